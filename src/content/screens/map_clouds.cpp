// The chapter clouds drawn over the map: rows of puffs in pieces per zone, gathering while on
// screen and parting when the chapter opens.
#include "content/screens/map_clouds.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/chapters.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/map/lock_active_deactive.hpp"
#include "progression/map/map_layout.hpp"

namespace tt {
namespace {

using namespace map_layout;

// The puffs run out past this width: their outermost centres lie at 3 * 290 = 870 from the middle,
// and 145 further on the shifted side of odd rows.
constexpr float kCoverWidth = 1500;
// Smaller than a puff's height of 330, so rows overlap. Even when the wobble moves two rows 60
// further apart, 290 is still less than 330 and no gap opens.
constexpr float kRowStep = 230;
constexpr float kPuffSpacing = 290;
constexpr Vec2 kPuffSize{520, 330};
// How thin a cloud off screen is; a clearing cloud goes to nothing.
constexpr float kRestingAlpha = 0.75f;
constexpr float kGatherSeconds = 0.6f;
// Parting takes the clearing's first step.
constexpr float kPartSeconds = LockActiveDeactive::kPartSeconds;

// Poses a cloud from its animator ("Hidden", "Show", "Hide") and keeps on only the pieces whose
// zone the map keeps on.
class CloudCover : public Component {
public:
    Ref<LockActiveDeactive> cover;
    Ref<Animator> animator;
    Ref<CanvasGroup> group;
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> pieces;  // piece, its zone

    // Fades between the resting alpha and 1 by the state's progress. With a rest of 0.75, Show at
    // half time gives 0.75 + 0.25 * 0.5 = 0.875; with a rest of 0, Hide at a quarter gives 0.75.
    // Hide ends on the resting value, so passing on to Hidden makes no jump.
    void LateUpdate() override {
        // Done before the early return below, so the pieces follow their zones even without an
        // animator or group. The comparison keeps SetActive to real changes.
        for (auto& [piece, zone] : pieces)
            if (piece && zone && piece->activeSelf() != zone->activeSelf()) piece->SetActive(zone->activeSelf());
        if (!animator || !group) return;
        // Read afresh on each update, so a change of cloudShow alters the end point of a fade
        // already running.
        const float rest = cover && cover->cloudShow ? 0.0f : kRestingAlpha;
        const float t = animator->NormalizedTime();
        float alpha = rest;
        if (animator->IsInState("Show")) alpha = rest + (1 - rest) * t;
        if (animator->IsInState("Hide")) alpha = 1 + (rest - 1) * t;
        group->alpha = alpha;
        // Thinning clouds drift apart.
        const float spread = 1 + (1 - alpha) * 0.5f;
        // Only the width is stretched: 1 at full alpha, 1.125 at the resting 0.75 and 1.5 when the
        // cloud is gone.
        group->transform().SetLocalScale({spread, 1, 1});
    }
};

// The position is measured from the parent's middle. The picture takes no presses, so it doesn't
// block the map under it.
Image& AddPicture(const char* name, Transform& parent, Vec2 position, Vec2 size, const SpritePtr& sprite) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// The middle of the cloud's sign, just over the chapter's first level, clear of the balloon on
// the level before.
float SignY(const chapters::Chapter& chapter) { return ButtonPosition(chapter.firstLevel - 1).y + 120; }

// The flag isShow drives the cloud: true leads to Show from Hidden or from a running Hide, false
// leads from Show to Hide. Hide names Hidden as the state that follows it, while Show names none
// and waits for the flag.
Animator& AddGathering(GameObject& clouds) {
    auto& animator = clouds.AddComponent<Animator>();
    animator.AddState({"Hidden", 0, false, ""});
    animator.AddState({"Show", kGatherSeconds, false, ""});
    animator.AddState({"Hide", kPartSeconds, false, "Hidden"});
    animator.AddTransition("Hidden", "Show", AnimatorCondition::Bool("isShow", true));
    animator.AddTransition("Hide", "Show", AnimatorCondition::Bool("isShow", true));
    animator.AddTransition("Show", "Hide", AnimatorCondition::Bool("isShow", false));
    return animator;
}

// The puffs of the cover between `bottom` and `top` (content units), in one piece per zone.
void BuildPuffs(GameObject& clouds, CloudCover& look, float centre, float bottom, float top,
                const std::vector<Ref<GameObject>>& zones) {
    // Both sprites are made on the first call and shared by the puffs of every cloud.
    static const SpritePtr light = MakeShapeSprite("CloudPuff", Sprite::Shape::Circle, {130, 82}, theme::kCloud);
    static const SpritePtr shade = MakeShapeSprite("CloudPuffShade", Sprite::Shape::Circle, {130, 82}, theme::kCloudShade);
    for (int zone = 0; zone < static_cast<int>(zones.size()); ++zone) {
        // The part of the cover inside this zone: a cover from 1000 to 3000 and a zone from 2000
        // to 4000 give 2000 to 3000. Without an overlap `from` is not below `to`, and the zone
        // gets no piece.
        const float from = std::max(bottom, ZoneBottom(zone)), to = std::min(top, ZoneBottom(zone + 1));
        if (from >= to) continue;
        GameObject& piece = GameObject::Create("Piece " + std::to_string(zone), &clouds.transform(), true);
        RectOf(piece).StretchToParent();
        int row = 0;
        // The loop runs half a step past the top so that the upper edge is covered, and a row
        // beyond it is pulled back to the edge. From 0 to 500 the rows fall at 115, 345 and 575,
        // and the last is drawn at 500.
        for (float y = from + kRowStep / 2; y < to + kRowStep / 2; y += kRowStep, ++row) {
            // Odd rows move half a spacing sideways, so their puffs cover the joints of the rows
            // below and above.
            const float shift = row % 2 == 0 ? 0 : kPuffSpacing / 2;
            for (int i = -3; i <= 3; ++i) {
                const float x = static_cast<float>(i) * kPuffSpacing + shift;
                // Computed from row and column instead of drawn at random, so a cloud looks the
                // same each time it is built.
                const float wobble = 30 * std::sin(static_cast<float>(row * 7 + i));
                // y is in content units, so the cover's centre is taken off to place the puff
                // inside the piece. Every third puff of a row is the shaded one; this holds for
                // negative columns too, since -3 % 3 is 0.
                AddPicture("Puff", piece.transform(), {x, std::min(y, to) - centre + wobble}, kPuffSize,
                           (row + i) % 3 == 0 ? shade : light);
            }
        }
        look.pieces.emplace_back(&piece, zones[static_cast<std::size_t>(zone)]);
    }
}

void BuildCloud(RectTransform& content, int chapter, int levelCount, const std::vector<Ref<GameObject>>& zones) {
    const chapters::Chapter& info = chapters::kChapters[chapter];
    const int last = chapters::LastLevelIn(chapter, levelCount);
    // firstLevel counts from 1 and ButtonPosition from 0, hence the - 1.
    const float bottom = ButtonPosition(info.firstLevel - 1).y - kLevelSpacing / 2;
    // A cloud that holds the list's last level also covers the margin above it; others stop half a
    // spacing over their last button.
    const float top = last == levelCount ? ContentHeight(levelCount) : ButtonPosition(last - 1).y + kLevelSpacing / 2;
    const float centre = (bottom + top) / 2;
    const std::string name = "Cloud " + std::to_string(info.cloudIndex);
    RectTransform& rect = UiElement(name.c_str(), content, {0.5f, 0}, {0, centre}, {kCoverWidth, top - bottom});
    auto& cover = rect.gameObject().AddComponent<LockActiveDeactive>();
    cover.can_CloudShow = true;
    cover.cloudAt = info.firstLevel;
    cover.cloudindex = info.cloudIndex;
    cover.m_renderer = &rect;

    // The fading and stretching apply to this child alone, so the sign, padlock and text beside it
    // keep their full look.
    GameObject& clouds = GameObject::Create("Clouds", &rect, true);
    RectOf(clouds).StretchToParent();
    auto& look = rect.gameObject().AddComponent<CloudCover>();
    look.cover = &cover;
    look.animator = &AddGathering(clouds);
    look.group = &clouds.AddComponent<CanvasGroup>();
    BuildPuffs(clouds, look, centre, bottom, top, zones);
    cover.clouds = &clouds;

    // The padlock and the opening level stand on the chapter's first level, over the puffs.
    const float signY = SignY(info) - centre;
    // Created after the puffs' object, as later children draw over earlier ones.
    AddPicture("Sign", rect, {0, signY}, {560, 330},
               MakeShapeSprite("CloudSign", Sprite::Shape::RoundedRect, {140, 82}, theme::kCard, theme::kOutline, 2,
                               theme::kCardShade, theme::kCardRadius));
    cover.lockImg = &screens::AddIcon("Padlock", rect, {0.5f, 0.5f}, {0, signY + 60}, 170, "🔒");
    cover.unlockSprite = MakeEmojiSprite("Icon 🔓", "🔓");
    Text& opens = screens::AddLine("Opens", rect, {0, signY - 90}, {520, 70},
                                   "Opens at level " + std::to_string(info.firstLevel), theme::kBodySize, theme::kInk, true);
    cover.textData = &opens.gameObject();
}

// The chapter's gate on the cloud's sign: its name, until the chapter is reached.
void BuildGate(RectTransform& content, int chapter) {
    const chapters::Chapter& info = chapters::kChapters[chapter];
    // In content units, because the gate hangs on the content and not on the cloud. The sign is
    // 330 high, so its top edge is 165 over its middle and the gate's centre lies 10 above that
    // edge.
    const float y = SignY(info) + 175;
    const std::string name = "Gate " + std::to_string(chapter + 1);
    RectTransform& rect = UiElement(name.c_str(), content, {0.5f, 0}, {0, y}, kGateSize);
    auto& gate = rect.gameObject().AddComponent<LockActiveDeactive>();
    // The gate sets unlockAt where the cloud sets cloudAt, so the same component treats the two
    // differently.
    gate.unlockAt = info.firstLevel;
    AddPicture("Ribbon", rect, {0, 0}, kGateSize,
               MakeShapeSprite("GateRibbon", Sprite::Shape::RoundedRect, {180, 28}, theme::kRibbon, Color::Clear(), 0,
                               theme::kRibbonShade, theme::kBarRadius));
    screens::AddLine("Name", rect, {0, 4}, kGateSize - Vec2{20, 10}, "Chapter " + std::to_string(chapter + 1) + ": " + info.title,
                     theme::TextSize(theme::TextRole::Line), theme::kButtonText, true);
}

}  // namespace

void BuildMapCovers(RectTransform& content, int levelCount, const std::vector<Ref<GameObject>>& zones) {
    for (int chapter = 0; chapter < chapters::CountFor(levelCount); ++chapter) {
        // A cloud index of 0 marks a chapter that is never covered; it gets no gate either.
        if (chapters::kChapters[chapter].cloudIndex == 0) continue;
        BuildCloud(content, chapter, levelCount, zones);
        BuildGate(content, chapter);
    }
}

}  // namespace tt
