#include "content/screens/map_decorations.hpp"

#include <string>

#include "content/ui_building.hpp"
#include "platform/component.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/map/map_layout.hpp"
#include "progression/map/update_with_scroll.hpp"

namespace tt {
namespace {

// Keeps a decoration within its layer's height: one that leaves at the top comes in at the
// bottom, and the other way round.
class WrapInLayer : public Component {
public:
    // Waits until the whole picture is out, then moves it by the layer's height plus its own. In a
    // layer from 0 to 1000, a picture 100 high with its centre at 1051 goes to -49, with its top
    // edge just showing. It moves one span per frame at most.
    void LateUpdate() override {
        auto* layer = dynamic_cast<RectTransform*>(transform().parent());
        auto* self = dynamic_cast<RectTransform*>(&transform());
        // Without a rect parent there is no edge to measure against, so the picture is left where
        // it is.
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

// Which side of the road a decoration drifts down.
enum class Side { Left = -1, Right = 1 };

struct Decoration {
    const char* name;
    const char* glyph;
    Side side;
    float height;  // a fraction of the layer
    float size;
    float alpha;
    // Handed to UpdateWithScroll as its Speed; the table gives distant things smaller values than
    // near ones.
    float speed;
};

// Between a decoration and the road it runs beside.
constexpr float kRoadGap = 16;

// Far clouds first, so the nearer birds and leaves draw over them. They drift down the lanes
// beside the road, never over a button or a gate, at every scroll and parallax speed; a big cloud
// runs out over the screen's edge on a narrow phone.
constexpr Decoration kDecorations[] = {
    {"Cloud 1", "☁️", Side::Left, 0.82f, 210, 0.8f, 0.35f},
    {"Cloud 2", "☁️", Side::Right, 0.55f, 190, 0.75f, 0.35f},
    {"Cloud 3", "☁️", Side::Left, 0.22f, 200, 0.8f, 0.5f},
    {"Bird 1", "🐦", Side::Right, 0.9f, 90, 0.95f, 0.7f},
    {"Bird 2", "🕊️", Side::Left, 0.45f, 100, 0.95f, 0.7f},
    {"Leaf 1", "🍃", Side::Right, 0.3f, 80, 1, 1.3f},
    {"Leaf 2", "🍂", Side::Left, 0.68f, 70, 1, 1.3f},
};

// The decoration's centre across the layer, from its middle, where the content's centre line is.
float LaneX(const Decoration& d) {
    return static_cast<float>(static_cast<int>(d.side)) * (map_layout::kRoadHalfWidth + kRoadGap + d.size / 2);
}

}  // namespace

void AddMapDecorations(RectTransform& map, RectTransform& content) {
    RectTransform& layer = RectOf(GameObject::Create("Decorations", &map, true));
    layer.StretchToParent();
    for (const Decoration& d : kDecorations) {
        RectTransform& rect = RectOf(GameObject::Create(d.name, &layer, true));
        rect.anchorMin = rect.anchorMax = {0.5f, d.height};
        rect.anchoredPosition = {LaneX(d), 0};
        rect.sizeDelta = {d.size, d.size};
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
