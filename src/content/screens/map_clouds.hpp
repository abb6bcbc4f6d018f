#pragma once

#include <vector>

#include "platform/object.hpp"

namespace tt {

class GameObject;
class RectTransform;

// The covers over the later chapters' part of the map, in the map's content: for every chapter
// with a cloud that a list of `levelCount` levels reaches into, its cloud (padlock and opening
// level on it) and, under it, the chapter's gate sign, which goes once the chapter is reached.
// `zones` are the map's zones, bottom first: a cloud draws only its part in the zones on.
void BuildMapCovers(RectTransform& content, int levelCount, const std::vector<Ref<GameObject>>& zones);

}  // namespace tt
