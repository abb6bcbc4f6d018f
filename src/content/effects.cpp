#include "content/effects.hpp"

#include <algorithm>
#include <string>

#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/time.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// A burst is a ring that opens out from the tile and fades, so the tile's own face stays in sight
// while it goes: a pop, not a blank disc over it.
class RingBurst : public Component {
public:
    float lifetime = 0.5f;

    Ref<Transform> ring;

    void Start() override { Show(0); }
    void Update() override {
        m_age += Time::DeltaTime();
        Show(std::min(1.0f, m_age / lifetime));
    }

private:
    static constexpr float kFromScale = 0.7f, kToScale = 1.6f;
    // The ring is a child, so the burst keeps the scale its maker gives it.
    void Show(float t) {
        if (!ring) return;
        const float scale = Lerp(kFromScale, kToScale, t);
        ring->SetLocalScale({scale, scale, 1});
        if (auto* renderer = ring->gameObject().GetComponent<SpriteRenderer>()) renderer->color = {1, 1, 1, 1 - t};
    }
    float m_age = 0;
};

// The object is named after the last part of its path.
void RegisterBurst(const std::string& path, Color colour, float lifetime) {
    SpritePtr sprite = MakeShapeSprite(path, Sprite::Shape::Circle, {96, 96}, Color::Clear(), colour, 10);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    Resources::Register(path, [name, sprite, lifetime](Transform* parent) -> GameObject& {
        GameObject& burst = GameObject::Create(name, parent);
        GameObject& ring = GameObject::Create("Ring", &burst.transform());
        auto& renderer = ring.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = 5;
        auto& look = burst.AddComponent<RingBurst>();
        look.lifetime = lifetime;
        look.ring = &ring.transform();
        burst.world().Destroy(burst, lifetime);
        return burst;
    });
}

}  // namespace

void RegisterEffects() {
    RegisterBurst("Particle/Bubble/BubbleBlast1", Color::Rgb(150, 210, 255, 230), 0.5f);
    RegisterBurst("Particle/Effects/Items_particles", Color::Rgb(255, 210, 80, 240), 0.5f);
    RegisterBurst("Particle/Merge/MergeParticle", Color::Rgb(170, 235, 140, 240), 0.5f);
    RegisterBurst("Particle/Explosion/Explosion", Color::Rgb(255, 140, 60, 240), 0.6f);
}

}  // namespace tt
