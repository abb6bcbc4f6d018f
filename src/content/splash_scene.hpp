#pragma once

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"

namespace tt {

class GameObject;
class Transform;

// The splash: the logo springs up, the menu music starts, and the game scene loads behind a
// progress bar that shows the real work done.
class splash : public Component {
public:
    static inline Ref<splash> instance;
    // The logo, scaled by the intro.
    Ref<Transform> logo;
    // The bar; its first child carries the fill image.
    Ref<GameObject> progressBar;

    void Awake() override { instance = this; }
    void Start() override;

    // Loads the game scene at once.
    void LoadGameScene();
    // Waits a second of real time, then loads the game scene.
    Coroutine wait();

private:
    Coroutine Intro();
};

// The splash scene's recipe: a camera, the sky, the logo, the bar and the splash itself.
void BuildSplashScene();

}  // namespace tt
