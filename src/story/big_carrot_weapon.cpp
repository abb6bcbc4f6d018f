/*
 * Trigger events keep a list of the tiles lying over the weapon, and the exit that empties it
 * starts one firing coroutine. That coroutine spawns the carrots at the weapon's position and then
 * switches the weapon off.
 */
#include "story/big_carrot_weapon.hpp"

#include <algorithm>

#include "board/tile.hpp"
#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt {

void BigCarrotWeapon::OnTriggerEnter2D(Collider2D& other) {
    if (!other.GetComponent<Tile>()) return;
    Ref<GameObject> tile(other.gameObject());
    // A tile is listed once however often it enters, so one exit is enough to clear it.
    if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) tiles.push_back(tile);
}

void BigCarrotWeapon::OnTriggerExit2D(Collider2D& other) {
    std::erase(tiles, Ref<GameObject>(other.gameObject()));
    // One salvo: further exits while it is firing change nothing.
    if (tiles.empty() && !m_fired) {
        m_fired = true;
        StartCoroutine(Fire());
    }
}

Coroutine BigCarrotWeapon::Fire() {
    const auto* gm = GameManager::instance.Get();
    const std::string path = gm ? gm->weapon_carrot : std::string{};
    if (path.empty() || !Resources::Has(path)) Log::Error("big carrot: no carrot registered at '", path, "'");
    for (int i = 0; i < totalCarrotToFire; ++i) {
        // The gap comes only between carrots: five of them take four gaps, 0.8 s in all.
        if (i > 0) co_await WaitForSeconds(kFireGap);
        if (path.empty() || !Resources::Has(path)) break;
        if (GameObject* carrot = Instantiate(path)) carrot->transform().SetPosition(transform().position());
    }
    // Reached also with no carrot registered or a count of zero, so the weapon disappears either
    // way.
    gameObject().SetActive(false);
}

}  // namespace tt
