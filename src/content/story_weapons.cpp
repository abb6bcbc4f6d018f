#include "content/story_weapons.hpp"

#include "board/level_file.hpp"
#include "content/story_art.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_manager.hpp"
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "story/big_carrot_weapon.hpp"
#include "story/formation_object.hpp"
#include "story/health_bar.hpp"
#include "story/health_bar_cut_fall_down.hpp"

namespace tt::story_weapons {
namespace {

using story_art::AddPicture;
using story_art::Emoji;
using story_art::kSceneOrder;
using story_art::Shape;

// Under the tiles (their faces draw at order 0), over the board's sky.
constexpr int kUnderTiles = -5;
// The big carrot's own area: smaller than a tile, so the tiles lying on it are the ones that hide it.
constexpr Vec2 kBigCarrotArea{0.5f, 0.5f};

GameObject& BuildBigCarrot(Transform* parent) {
    GameObject& carrot = GameObject::Create("BigCarrotWeapon", parent);
    auto& renderer = carrot.AddComponent<SpriteRenderer>();
    renderer.sprite = Emoji("🥕", 1.1f);
    renderer.sortingOrder = kUnderTiles;
    // As a trigger it reports overlaps without pushing anything away.
    carrot.AddComponent<BoxCollider2D>(kBigCarrotArea).SetIsTrigger(true);
    carrot.AddComponent<BigCarrotWeapon>();
    // It glows while it waits, so a corner of it showing between tiles catches the eye.
    auto& glow = AddPicture(carrot.transform(), "Glow", Shape("BigCarrotGlow", Sprite::Shape::Circle, {1.0f, 1.0f}, theme::kCarrotGlow),
                            {0, 0, 0.01f}, kUnderTiles - 1);
    // The scale runs from 1 to 1.2 in 0.6 s and back again, so one full pulse takes 1.2 s and
    // repeats without end.
    DOScale(glow.transform(), 1.2f, 0.6f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    return carrot;
}

// A matched build tile becomes a brick, a matched magic tile a crystal ball; both fly the same way.
GameObject& BuildEffect(Transform* parent, const char* name, const char* glyph) {
    GameObject& effect = GameObject::Create(name, parent);
    AddPicture(effect.transform(), "Picture", Emoji(glyph, 0.6f), {0, 0, 0}, kSceneOrder + 10);
    effect.AddComponent<FormationObject>();
    return effect;
}

// ---- The bar's broken-off pieces ---------------------------------------------------------------

class BarChips : public Component {
public:
    Ref<HealthBarCut> bar;
    Ref<RectTransform> track;
    void LateUpdate() override {
        if (!bar || !bar->barImage || !track) return;
        const float fill = bar->barImage->fillAmount;
        // The small margin keeps float noise from shedding slivers. A rising fill makes no chip
        // but still updates m_last, so a later loss is measured from the refilled level.
        if (fill < m_last - 1e-4f) Break(m_last, fill);
        m_last = fill;
    }

private:
    // Cuts a chip covering the lost span, assuming the bar fills from the left. The track's centre
    // is the origin, hence the -0.5: a fall from 1 to 0.75 gives a chip a quarter of the track
    // wide, centred 0.375 widths right of the middle.
    void Break(float from, float to) {
        const float width = track->sizeDelta.x;
        const float height = track->sizeDelta.y;
        RectTransform& chip = UiElement("Chip", *track, {0.5f, 0.5f}, {width * ((from + to) / 2 - 0.5f), 0},
                                        {width * (from - to), height});
        auto& image = chip.gameObject().AddComponent<Image>();
        image.color = bar->barImage->color;
        // The falling piece must not catch touches meant for the controls beneath it.
        image.raycastTarget = false;
        chip.gameObject().AddComponent<HealthBarCutFallDown>();
    }
    // Starts at a full bar, so the first loss is measured from 1.
    float m_last = 1;
};

}  // namespace

void Register(GameManager& gm) {
    Resources::Register(kBigCarrotWeaponPath, BuildBigCarrot);
    Resources::Register(kFormationObject, [](Transform* parent) -> GameObject& { return BuildEffect(parent, "FormationObject", "🧱"); });
    Resources::Register(kMagicObject, [](Transform* parent) -> GameObject& { return BuildEffect(parent, "MagicObject", "🔮"); });
    gm.formation_object = kFormationObject;
    gm.magic_object = kMagicObject;
}

void AddBarChips(HealthBarCut& bar, RectTransform& track) {
    auto& chips = bar.gameObject().AddComponent<BarChips>();
    chips.bar = &bar;
    chips.track = &track;
}

}  // namespace tt::story_weapons
