#pragma once

namespace tt {

// The drawing layers of the UI root, back to front; each is one container under the root.
enum class eUILayer : int {
    Background = 0,
    Menu = 1,
    Popup = 2,
    AlwaysOnTop = 3,
};

constexpr int kUILayerCount = 4;

}  // namespace tt
