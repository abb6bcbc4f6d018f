#include "story/rock.hpp"

#include <string>

#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/world.hpp"
#include "story/minigames/story_game.hpp"

namespace tt {

void Rock::OnTriggerEnter2D(Collider2D& other) {
    // A rock that lands on the hero and the shield in one step hurts once.
    if (m_spent) return;
    const std::string& what = other.name();
    if (what == kHero) {
        if (game) {
            game->StunnedToIdle();
            for (const Ref<HealthBarCut>& bar : game->ShotBars())
                if (bar) bar->ApplyDamage_ThievesLevel();
        }
    } else if (what != kShield && what != kMask) {
        return;
    }
    m_spent = true;
    Destroy(gameObject());
}

}  // namespace tt
