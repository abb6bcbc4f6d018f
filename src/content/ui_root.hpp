#pragma once

namespace tt {

// Registers the UI root prefab "Prefab/UI/UI": a full-screen "UI" object with one full-screen
// container per UI layer ("Background", "Menu", "Popup", "AlwaysOnTop", in that order). The
// "Popup" container is also the dimmer drawn behind the popups: an image and an animator with the
// states "Hide" (the default) and "Show", fading it out and in.
void RegisterUIRoot();

}  // namespace tt
