#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;

// The operations an object's animation events may call, by name. Animation data names an
// operation ("playWinSound"); the component that implements it registers it here when it wakes:
//
//     AnimationEventReceiver::Of(gameObject()).RegisterOperation("playWinSound", *this, &Rig::playWinSound);
//
// Events of an Animator, SkeletonAnimation or Animation reach every receiver on their own object.
class AnimationEventReceiver : public Component {
public:
    // The receiver of `object`, added on first use.
    static AnimationEventReceiver& Of(GameObject& object);

    // `operation` runs while `owner` lives; a destroyed owner's operations are skipped.
    void RegisterOperation(std::string name, Component& owner, std::function<void()> operation);
    template <class T>
    void RegisterOperation(std::string name, T& owner, void (T::*method)()) {
        T* target = &owner;
        RegisterOperation(std::move(name), owner, [target, method] { (target->*method)(); });
    }
    bool HasOperation(const std::string& name) const;

    // Runs every live registration of `name` (each guarded: a throw is logged and the rest run);
    // false when there was none.
    bool Call(const std::string& name);

private:
    struct Registration {
        std::string name;
        Ref<Component> owner;
        std::function<void()> operation;
    };
    std::vector<Registration> m_operations;
};

}  // namespace tt
