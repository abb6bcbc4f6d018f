// The treasure reveal: over a dimmed map, the finished chapter's treasure house grows in, its door
// flashes open and the treasures burst out around it, with its name under it.
#include "content/screens/treasure_reveal_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/easing.hpp"
#include "platform/game_object.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/map/tresure_unlock_controller.hpp"

namespace tt {
namespace {

using namespace screens;

// At this length the house grows until 1.35 s, the door flashes from 1.58 to 2.48 s, the treasures
// fly from 2.03 to 3.6 s and the caption fades in from 2.48 to 3.38 s. The phases are fractions of
// the clip, so changing this stretches them all together.
constexpr float kClipSeconds = 4.5f;
constexpr float kBurstRadius = 360;

// Describes one view for BuildView: its object name, clip name, house emoji, treasure emojis and
// caption. The pointers are not owned; BuildView reads them during the call and keeps no reference
// to the struct.
struct TreasureArt {
    const char* name;
    const char* animation;
    const char* house;
    std::vector<const char*> treasures;
    const char* caption;
};

// Poses a view from its clip: the house grows in over the first 30 %, the door flashes at 35-55 %,
// the treasures fly out from 45 % and the caption fades in from 55 %.
class TreasureViewLook : public Component {
public:
    Ref<SkeletonAnimation> view;
    Ref<Transform> house;
    Ref<Image> flash;
    std::vector<Ref<Transform>> treasures;
    Ref<CanvasGroup> caption;

    // The whole pose is worked out from the clip's normalised time and nothing is carried over
    // between frames, so a clip that starts again also starts the pose again.
    void LateUpdate() override {
        if (!view) return;
        const float t = view->NormalizedTime();
        // Turns a stretch of the clip into 0 to 1, held at 0 before it and at 1 after it. For 0.35
        // to 0.55, a time of 0.45 gives 0.5.
        auto phase = [t](float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); };
        if (house) house->SetLocalScale(Vec3::One() * Evaluate(Ease::OutBack, phase(0, 0.3f)));
        // Half a sine wave: the flash is clear at both ends of its phase and fully opaque midway,
        // at 45 % of the clip.
        if (flash) flash->color.a = std::sin(phase(0.35f, 0.55f) * kPi);
        // OutBack runs past 1 before it settles, so the treasures fly a little beyond the burst
        // radius and come back.
        const float burst = Evaluate(Ease::OutBack, phase(0.45f, 0.8f));
        for (std::size_t i = 0; i < treasures.size(); ++i) {
            if (!treasures[i]) continue;
            // Spreads the treasures over an arc from 27 to 153 degrees, right to left. Five of
            // them land at 27, 58.5, 90, 121.5 and 153 degrees. The lower bound of 1 prevents a
            // division by zero when there is a single treasure.
            const float angle = kPi * (0.15f + 0.7f * static_cast<float>(i) / std::max<std::size_t>(1, treasures.size() - 1));
            // The arc is centred on the house at height 60, so at burst 0 the treasures are all at
            // the house and at burst 1 the middle one of five is at (0, 420).
            treasures[i]->SetLocalPosition({std::cos(angle) * kBurstRadius * burst, 60 + std::sin(angle) * kBurstRadius * burst, 0});
            // The cap keeps the overshoot out of the size, so only the position swings past its
            // end.
            treasures[i]->SetLocalScale(Vec3::One() * std::min(1.0f, burst));
        }
        if (caption) caption->alpha = phase(0.55f, 0.75f);
    }
};

// Builds one hidden view and links its parts to the look that poses them. Creation order sets the
// layering: glow, treasures, house, flash, caption. The treasures are made before the house so
// that they come out from behind it.
Ref<SkeletonAnimation> BuildView(Transform& stage, const TreasureArt& art) {
    RectTransform& rect = UiElement(art.name, stage, {1000, 1000});
    auto& view = rect.gameObject().AddComponent<SkeletonAnimation>();
    view.AddClip(art.animation, kClipSeconds);
    auto& look = rect.gameObject().AddComponent<TreasureViewLook>();
    look.view = &view;

    RectTransform& glow = UiElement("Glow", rect, {0.5f, 0.5f}, {0, 60}, {760, 760});
    auto& glowImage = glow.gameObject().AddComponent<Image>();
    glowImage.sprite = MakeShapeSprite("TreasureGlow", Sprite::Shape::Circle, {128, 128}, theme::kMarkerGlow);
    glowImage.raycastTarget = false;
    for (std::size_t i = 0; i < art.treasures.size(); ++i)
        look.treasures.push_back(&AddIcon(("Treasure " + std::to_string(i + 1)).c_str(), rect, {0.5f, 0.5f}, {0, 60}, 150,
                                          art.treasures[i])
                                      .transform());
    look.house = &AddIcon("House", rect, {0.5f, 0.5f}, {0, 60}, 420, art.house).transform();
    RectTransform& flash = UiElement("Flash", rect, {0.5f, 0.5f}, {0, 40}, {300, 300});
    look.flash = &flash.gameObject().AddComponent<Image>();
    look.flash->sprite = MakeShapeSprite("DoorFlash", Sprite::Shape::Circle, {128, 128}, Color::White());
    look.flash->raycastTarget = false;
    RectTransform& caption = UiElement("Caption", rect, {0.5f, 0.5f}, {0, -380}, {900, 200});
    look.caption = &caption.gameObject().AddComponent<CanvasGroup>();
    AddLine("Found", caption, {0, 40}, {900, 80}, "Treasure found!", theme::kBodySize, theme::kButtonText, true);
    AddLine("Name", caption, {0, -40}, {900, 90}, art.caption, theme::kHeadingSize, theme::kChosen, true);
    rect.gameObject().SetActive(false);
    return &view;
}

GameObject& BuildReveal(Transform* parent) {
    GameObject& root = GameObject::Create("TresureUnlock", parent, true);
    RectOf(root).StretchToParent();
    // Switched off before the components and views are added, so they join an inactive object. The
    // root is returned that way, and since each view is inactive too, both must be activated for a
    // treasure to show.
    root.SetActive(false);
    root.AddComponent<Canvas>().sortingOrder = 5;
    auto& dim = root.AddComponent<Image>();
    // The dimming image is on the root itself, so it lies behind the views, which are its
    // children, and serves all of them.
    dim.sprite = MakeShapeSprite("RevealDim", Sprite::Shape::Rect, {16, 16}, theme::kDim);
    auto& controller = root.AddComponent<TresureUnlockController>();
    // Each view takes its clip name from the controller's own constant, so the name registered
    // here and the one the controller knows cannot drift apart.
    controller.templeOfToza = BuildView(root.transform(), {"templeOfToza", TresureUnlockController::kTempleOfTozaAnimation, "🛕",
                                                           {"💎", "👑", "🏺", "💰", "📿"}, "Temple of Toza"});
    controller.arabianAdventure = BuildView(root.transform(), {"arabianAdventure", TresureUnlockController::kArabianAdventureAnimation,
                                                               "🕌", {"🪔", "💍", "💰", "🧿", "💎"}, "Arabian Adventure"});
    controller.chineseMapCityGoldenDragon = BuildView(root.transform(), {"chineseMapCityGoldenDragon", TresureUnlockController::kChineseAnimation,
                                                                         "🏯", {"🐉", "🧧", "🏮", "💰", "🪭"}, "City of the Golden Dragon"});
    controller.treasureOfPharos = BuildView(root.transform(), {"treasureOfPharos", TresureUnlockController::kPharosAnimation, "🏜️",
                                                               {"⚱️", "👑", "🪲", "💰", "💎"}, "Treasure of the Pharaohs"});
    return root;
}

}  // namespace

void RegisterTreasureReveal() { Resources::Register(std::string(kTreasureRevealPath), BuildReveal); }

}  // namespace tt
