/*
 * Turns a TileDescription into a live object tree in one pass: root, visual parts, components,
 * probes, optional marker, then the field values. Creation order fixes the child indexes, and
 * activation comes last, so anything moved behind it would be missed by components as they wake.
 */
#include "board/tile_builder.hpp"

#include <cstddef>
#include <string>

#include "board/tile.hpp"
#include "board/tile_trigger.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"

namespace tt {

GameObject& BuildTile(const TileDescription& description, Transform& container) {
    GameObject& root = GameObject::Create(description.name, &container);
    // Held inactive while the tree grows: components wake when it is shown, complete.
    root.SetActive(false);
    root.transform().SetLocalPosition(description.localPosition);

    // Created before the probes and the marker so that it is child 0 of the root; in the same way
    // Face must precede Bubble under it.
    GameObject& visual = GameObject::Create("Visual", &root.transform());
    GameObject& face = GameObject::Create("Face", &visual.transform());
    face.AddComponent<SpriteRenderer>().sortingLayerName = description.sortingLayer;
    GameObject& bubble = GameObject::Create("Bubble", &visual.transform());
    auto& overlay = bubble.AddComponent<SpriteRenderer>();
    overlay.sortingOrder = 0;

    Tile& tile = root.AddComponent<Tile>();
    root.AddComponent<TileTrigger>();
    root.AddComponent<BoxCollider2D>(description.colliderSize);

    // Probes keep the order of the description. With the default points, Probe0 sits at (-0.332,
    // 0.3795, 0) from the tile's centre.
    for (std::size_t i = 0; i < description.probePoints.size(); ++i) {
        GameObject& probe = GameObject::Create("Probe" + std::to_string(i), &root.transform());
        probe.transform().SetLocalPosition({description.probePoints[i].x, description.probePoints[i].y, 0});
        tile.overlap_small.push_back(&probe.transform());
    }
    if (description.tutorialMarker) {
        GameObject& marker = GameObject::Create("TutorialMarker", &root.transform());
        marker.SetActive(false);
        tile.tutorialObject = &marker;
    }

    // These replace the defaults of Tile while it is still inactive; face_up, for one, starts
    // false there but is true in a default description.
    tile.tileType = description.type;
    tile.tileName = description.face;
    tile.goldValue = description.gold;
    tile.weapon_type = description.weapon;
    tile.weapon_level = description.weaponLevel;
    tile.col = description.col;
    tile.face_up = description.faceUp;
    tile.isClickable = description.clickable;
    tile.layerNo = description.layerNo;
    tile.big_radius = description.bigRadius;
    tile.small_radius = description.smallRadius;

    root.SetActive(true);
    return root;
}

}  // namespace tt
