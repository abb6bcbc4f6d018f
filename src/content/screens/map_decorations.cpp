#include "content/screens/map_decorations.hpp"

#include <string>

#include "content/ui_building.hpp"
#include "platform/component.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/map/update_with_scroll.hpp"

namespace tt {
namespace {

// Keeps a decoration within its layer's height: one that leaves at the top comes in at the
// bottom, and the other way round.
class WrapInLayer : public Component {
public:
    void LateUpdate() override {
        auto* layer = dynamic_cast<RectTransform*>(transform().parent());
        auto* self = dynamic_cast<RectTransform*>(&transform());
        if (!layer || !self) return;
        const auto layerCorners = layer->GetWorldCorners();
        const auto ownCorners = self->GetWorldCorners();
        const float bottom = layerCorners[0].y, top = layerCorners[1].y;
        const float half = (ownCorners[1].y - ownCorners[0].y) / 2;
        const float span = top - bottom + 2 * half;
        const Vec3 at = transform().position();
        if (at.y - half > top)
            transform().SetPosition(at - Vec3{0, span, 0});
        else if (at.y + half < bottom)
            transform().SetPosition(at + Vec3{0, span, 0});
    }
};

struct Decoration {
    const char* name;
    const char* glyph;
    Vec2 at;  // fractions of the layer
    float side;
    float alpha;
    float speed;
};

// Far clouds first, so the nearer birds and leaves draw over them.
constexpr Decoration kDecorations[] = {
    {"Cloud 1", "☁️", {0.18f, 0.82f}, 260, 0.8f, 0.35f},
    {"Cloud 2", "☁️", {0.84f, 0.55f}, 220, 0.75f, 0.35f},
    {"Cloud 3", "☁️", {0.3f, 0.22f}, 240, 0.8f, 0.5f},
    {"Bird 1", "🐦", {0.8f, 0.9f}, 90, 0.95f, 0.7f},
    {"Bird 2", "🕊️", {0.12f, 0.45f}, 100, 0.95f, 0.7f},
    {"Leaf 1", "🍃", {0.9f, 0.3f}, 80, 1, 1.3f},
    {"Leaf 2", "🍂", {0.08f, 0.68f}, 70, 1, 1.3f},
};

}  // namespace

void AddMapDecorations(RectTransform& map, RectTransform& content) {
    RectTransform& layer = RectOf(GameObject::Create("Decorations", &map, true));
    layer.StretchToParent();
    for (const Decoration& d : kDecorations) {
        RectTransform& rect = RectOf(GameObject::Create(d.name, &layer, true));
        rect.anchorMin = rect.anchorMax = d.at;
        rect.sizeDelta = {d.side, d.side};
        auto& image = rect.gameObject().AddComponent<Image>();
        image.sprite = MakeEmojiSprite(std::string("Decoration ") + d.glyph, d.glyph);
        image.color = Color{1, 1, 1, d.alpha};
        image.raycastTarget = false;
        auto& parallax = rect.gameObject().AddComponent<UpdateWithScroll>();
        parallax.Content = &content;
        parallax.Speed = d.speed;
        rect.gameObject().AddComponent<WrapInLayer>();
    }
}

}  // namespace tt
