#pragma once

namespace tt {

// Registers the lesson overlay "UI/TutorialManager": the shade, the lesson panel with its text
// and picture, the hand, the close button, and the pages of every lesson.
void RegisterLessonOverlay();

}  // namespace tt
