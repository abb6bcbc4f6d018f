/*
 * Registers one factory per burst path; each call makes a new object showing a coloured circle
 * that is destroyed after its lifetime.
 */
#include "content/effects.hpp"

#include <string>

#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// The object is named after the last part of its path.
void RegisterBurst(const std::string& path, Color colour, float lifetime) {
    SpritePtr sprite = MakeShapeSprite(path, Sprite::Shape::Circle, {96, 96}, colour);
    // "Particle/Merge/MergeParticle" gives "MergeParticle"; without a slash, npos + 1 wraps to 0
    // and the whole path is kept.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // Captures by value because the factory outlives this call; bursts of one path share the
    // sprite.
    Resources::Register(path, [name, sprite, lifetime](Transform* parent) -> GameObject& {
        GameObject& burst = GameObject::Create(name, parent);
        auto& renderer = burst.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.sortingOrder = 5;
        // The removal is scheduled here, so a caller must not keep the returned reference past the
        // lifetime.
        burst.world().Destroy(burst, lifetime);
        return burst;
    });
}

}  // namespace

void RegisterEffects() {
    RegisterBurst("Particle/Bubble/BubbleBlast1", Color::Rgb(150, 210, 255, 200), 0.5f);
    RegisterBurst("Particle/Effects/Items_particles", Color::Rgb(255, 230, 120, 220), 0.5f);
    RegisterBurst("Particle/Merge/MergeParticle", Color::Rgb(200, 255, 170, 220), 0.5f);
    RegisterBurst("Particle/Explosion/Explosion", Color::Rgb(255, 140, 60, 230), 0.6f);
}

}  // namespace tt
