#pragma once

namespace tt {

class GameObject;

// The main menu's chapter tab under `root`: a book for every chapter that a list of `levelCount`
// levels reaches into. Built hidden.
GameObject& BuildChapterScreen(GameObject& root, int levelCount);

}  // namespace tt
