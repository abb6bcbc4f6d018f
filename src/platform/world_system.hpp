#pragma once

namespace tt {

class Component;
class World;

// A service of the world that runs at a fixed point of every frame (input routing, collision
// areas, tweens, layout). Systems are created on first use with World::GetSystem<T>().
class WorldSystem {
public:
    enum class Phase {
        Input,        // before collision areas and behaviours: pointer and key routing
        Physics,      // before behaviours' Update: collision areas and trigger reports
        AfterUpdate,  // after Update, delayed calls and sequences: tweens
        Late,         // after LateUpdate: layout and anything that reads the frame's final state
    };

    explicit WorldSystem(World& world) : m_world(world) {}
    virtual ~WorldSystem() = default;
    WorldSystem(const WorldSystem&) = delete;
    WorldSystem& operator=(const WorldSystem&) = delete;

    virtual Phase FramePhase() const = 0;
    virtual void Step() = 0;
    // A component is about to be destroyed: drop everything that points at it.
    virtual void OnComponentDestroyed(Component& component) { (void)component; }

protected:
    World& world() const { return m_world; }

private:
    World& m_world;
};

}  // namespace tt
