#pragma once

#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"

namespace tt {

class SpriteRenderer;
class StoryGame;
class Transform;

// One picture list of a character animation (one per skin theme).
struct SpriteAnim {
    std::vector<SpritePtr> charAnimList;
};

// Index of a skin id among the themed hero animations: "Arab" 1, "Hipster" 2, "Egyptian" 3,
// "Chinese" 4, "Indiana" 5, any other id 0. (Not the cage and map order of HeroSkinIndex.)
int ThemeIndexOf(const std::string& skinId);

// A hero animated picture by picture in the chosen skin, throwing at the villain on its own: it
// winds up through its pictures (0.1 s each), lets a throw go after the fifth and pauses 1 to 5 s,
// again and again until its game's duel is over.
class CharacterThemeAnimation : public Component {
public:
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr std::size_t kThrowAfterFrame = 4;

    std::vector<SpriteAnim> characterANim;
    std::string bunnyTheme;
    int bunnyThemeIndex = 0;
    // The throw's template (a BunnyThrow) and where each throw starts.
    Prefab throwObject;
    Ref<Transform> attackItemInitPos;
    Ref<StoryGame> game;
    // The picture being swapped; the one on this object when none is named.
    Ref<SpriteRenderer> image;

    void Awake() override;
    void Start() override;

private:
    Coroutine AttackLoop();
    void Throw();
};

}  // namespace tt
