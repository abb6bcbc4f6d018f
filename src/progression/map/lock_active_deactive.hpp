#pragma once

#include "flow/level_hooks.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Animator;
class GameObject;
class Image;
class RectTransform;

// A cover over a later chapter's part of the map: a cloud (with its padlock and the level that
// opens it) that clears once when the player arrives at the chapter, or a lock overlay that goes
// once the player has reached `unlockAt`.
class LockActiveDeactive : public MapLock {
public:
    // The last one created.
    static inline Ref<LockActiveDeactive> instance;
    // The clearing: the clouds part, then the padlock opens, then the cover goes.
    static constexpr float kPartSeconds = 1;
    static constexpr float kOpenSeconds = 2;

    int unlockAt = 0;
    bool can_CloudShow = false;
    // The first level the cloud covers.
    int cloudAt = 0;
    // The cloud's pictures; their animator's bool "isShow" says whether they gather (on screen).
    Ref<GameObject> clouds;
    // The cover's area: while any of it is on screen the clouds gather.
    Ref<RectTransform> m_renderer;
    Ref<Image> lockImg;
    SpritePtr unlockSprite;
    Ref<GameObject> textData;

    void Awake() override { instance = this; }
    // Joins the level manager's map covers.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // A cloud shows until its chapter is reached: cleared once (its key stored), or passed by a
    // player who got beyond its first level. A lock overlay goes once unlockAt is reached.
    void showMap() override;
    void unlockMap() override;
    // Whether the cover's area is on screen now.
    bool IsOnScreen() const;

private:
    Animator* CloudAnimator() const;
    // Stores the cloud's key, hides it and runs the new-skin check of its milestone.
    void Cleared();
    Coroutine Clearing(Ref<LockActiveDeactive> self);
    bool m_clearing = false;
    // The map was left while the cover cleared; it goes once the map shows again.
    bool m_cutShort = false;
};

}  // namespace tt
