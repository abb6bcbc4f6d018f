#pragma once

#include <iterator>
#include <string_view>

// The hero's outfits. The id is the name of the outfit in the hero's skeleton and is what the
// store keeps ("CharacterName", "is<index>CharacterLocked", "is<index>CharacterPurchased"); the
// index is the outfit's place on the Hero tab and in those keys.
namespace tt::skins {

struct Skin {
    int index;
    const char* id;
    const char* displayName;
    int cost;
    // How it is unlocked, said on the Hero tab while it is locked.
    const char* howToGet;
};

inline constexpr Skin kSkins[] = {
    {0, "Zavodid Izevir", "Trail Hopper", 0, ""},
    {1, "Hipster", "Rave Vidovad", 250, "Reach level 9"},
    {2, "Indiana", "Burrowjack", 500, "Reach level 16"},
    {3, "Arab", "Sultan's Swag", 500, "Find the Temple of Toza"},
    {4, "Egyptian", "Desert Dazzler", 500, "Find the Arabian treasure"},
    // In the hero's wardrobe, but no offer brings it yet.
    {5, "Chinese", "Lantern Lord", 500, "Coming to the trail soon"},
};
inline constexpr int kSkinCount = static_cast<int>(std::size(kSkins));
// Owned and worn from the first start.
inline constexpr const Skin& kStartingSkin = kSkins[0];

// The outfits offered on the map, each once, by its guard key.
inline constexpr const Skin& kOfferOfLevel9 = kSkins[1];
inline constexpr const Skin& kOfferOfLevel16 = kSkins[2];
inline constexpr const Skin& kOfferOfTemple = kSkins[3];
inline constexpr const Skin& kOfferOfArabia = kSkins[4];

// The outfit of that id; nullptr for an id the hero has no outfit of.
constexpr const Skin* Find(std::string_view id) {
    for (const Skin& skin : kSkins)
        if (id == skin.id) return &skin;
    return nullptr;
}

}  // namespace tt::skins
