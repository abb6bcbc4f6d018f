#pragma once

namespace tt {

class RectTransform;

// Clouds, birds and leaves drifting down the lanes beside the map's road as it scrolls, each layer
// at its own speed: the far clouds move at a third of the scroll, the leaves a little faster than
// the map itself. They sit in a layer over `map` that takes no presses, and come back in at the
// other edge when the scroll carries them out of view.
void AddMapDecorations(RectTransform& map, RectTransform& content);

}  // namespace tt
