#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;
class RectTransform;
class SkeletonAnimation;
class Transform;

// The hero's outfits drawn in code over the rabbit's face: hats, glasses, scarves and headdresses
// made of the theme's cloth colours and a few emoji, one group of pieces per outfit, of which the
// hero shows the one he wears. The same pieces dress every picture of the hero: the story levels'
// rig, the avatar of the level's top bar, the map's balloon, the story page, the Hero tab and the
// new-outfit offer.
class HeroOutfit : public Component {
public:
    // The pieces of each outfit, by outfit id.
    std::vector<std::pair<std::string, Ref<GameObject>>> outfits;

    // From now on wears what the player chose, and changes with the choice.
    void FollowSelection();
    // From now on wears the skin of `view` each time it is put back to its setup pose (the story
    // rig, the Hero tab's preview).
    void FollowSkin(SkeletonAnimation& view);
    void OnEnable() override;

    // Shows the pieces of outfit `id`; an id with no pieces shows the rabbit as he comes.
    void Wear(std::string_view id);
    const std::string& worn() const { return m_worn; }

private:
    std::string m_worn;
    bool m_followsSelection = false;
};

namespace hero_outfit {

// Dresses the rabbit's face at `face` (its centre), `size` units across: a UI element (canvas
// units) or a world object (world units, pictures drawn at `order` and above). Built hidden
// except the outfit `worn`.
HeroOutfit& DressUi(RectTransform& face, float size, std::string_view worn);
HeroOutfit& DressWorld(Transform& face, float size, int order, std::string_view worn);

// A UI picture of the hero, `size` across at `position` of `parent`'s centre: the rabbit and his
// outfit, following the player's choice.
RectTransform& HeroFigure(const char* name, Transform& parent, Vec2 position, float size);
// A UI picture of the hero `size` across, made at the middle of `parent` for a row to place,
// wearing whichever outfit its view's skin names (every outfit is a skin of it).
SkeletonAnimation& HeroPreview(const char* name, Transform& parent, float size);

}  // namespace hero_outfit

}  // namespace tt
