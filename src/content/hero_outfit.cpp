#include "content/hero_outfit.hpp"

#include <span>

#include "common/skins.hpp"
#include "content/screens/popup_look.hpp"
#include "content/story_art.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_data.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sprite.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

// One piece of an outfit, placed on the rabbit's face in fractions of its size from the face's
// centre (y up): an emoji, or a shape in a cloth colour. Pieces draw in order, the later over.
struct Piece {
    const char* glyph;  // empty: a shape
    Sprite::Shape shape;
    Color fill;
    Vec2 at;
    Vec2 size;
    float angle = 0;
    float radius = 0.4f;
};

constexpr Sprite::Shape kRound = Sprite::Shape::RoundedRect;
constexpr Sprite::Shape kDisc = Sprite::Shape::Circle;
constexpr Sprite::Shape kBlock = Sprite::Shape::Rect;

Piece Glyph(const char* glyph, Vec2 at, float size, float angle = 0) {
    return {glyph, kRound, Color::White(), at, {size, size}, angle};
}
Piece Cloth(Sprite::Shape shape, Color fill, Vec2 at, Vec2 size, float angle = 0, float radius = 0.4f) {
    return {"", shape, fill, at, size, angle, radius};
}

// The rabbit's face as the emoji draws it: eyes a little under the middle, the chin at -0.42,
// the ears from 0.08 up to the top.
std::span<const Piece> PiecesOf(std::string_view id) {
    using namespace theme;
    // Rave Vidovad: dark glasses, a glowing scarf with its tail.
    static const Piece kHipster[] = {
        Cloth(kRound, kOutfitRave, {0.0f, -0.47f}, {0.62f, 0.11f}),
        Cloth(kRound, kOutfitRave, {0.2f, -0.55f}, {0.11f, 0.2f}, -15),
        Cloth(kBlock, kOutfitRaveTrim, {0.0f, -0.47f}, {0.62f, 0.03f}),
        Glyph("🕶️", {0.0f, -0.05f}, 0.52f),
    };
    // Burrowjack: a felt hat with its band, and a red neckerchief.
    static const Piece kIndiana[] = {
        Cloth(kRound, kOutfitFelt, {0.0f, 0.26f}, {0.46f, 0.26f}, 0, 0.3f),
        Cloth(kBlock, kOutfitFeltBand, {0.0f, 0.17f}, {0.46f, 0.07f}),
        Cloth(kRound, kOutfitFelt, {0.0f, 0.12f}, {0.86f, 0.09f}, 0, 0.5f),
        Cloth(kBlock, kOutfitNeckerchief, {0.0f, -0.5f}, {0.2f, 0.2f}, 45),
        Cloth(kRound, kOutfitNeckerchief, {0.0f, -0.45f}, {0.5f, 0.08f}),
    };
    // Sultan's Swag: a white headcloth falling to the shoulders, held by a black cord.
    static const Piece kArab[] = {
        Cloth(kRound, kOutfitClothShade, {-0.37f, -0.16f}, {0.2f, 0.5f}, 6),
        Cloth(kRound, kOutfitClothShade, {0.37f, -0.16f}, {0.2f, 0.5f}, -6),
        Cloth(kRound, kOutfitCloth, {0.0f, 0.2f}, {0.84f, 0.42f}, 0, 0.45f),
        Cloth(kRound, kOutfitCord, {0.0f, 0.09f}, {0.7f, 0.08f}),
        Cloth(kRound, kOutfitCord, {0.0f, 0.17f}, {0.62f, 0.05f}),
    };
    // Desert Dazzler: a striped gold and lapis headdress with its lappets, and a broad collar.
    static const Piece kEgyptian[] = {
        Cloth(kRound, kOutfitGold, {-0.38f, -0.18f}, {0.18f, 0.5f}, 4, 0.3f),
        Cloth(kRound, kOutfitGold, {0.38f, -0.18f}, {0.18f, 0.5f}, -4, 0.3f),
        Cloth(kBlock, kOutfitLapis, {-0.38f, -0.2f}, {0.18f, 0.05f}, 4),
        Cloth(kBlock, kOutfitLapis, {0.38f, -0.2f}, {0.18f, 0.05f}, -4),
        Cloth(kRound, kOutfitGold, {0.0f, 0.21f}, {0.86f, 0.4f}, 0, 0.35f),
        Cloth(kBlock, kOutfitLapis, {0.0f, 0.27f}, {0.8f, 0.05f}),
        Cloth(kBlock, kOutfitLapis, {0.0f, 0.15f}, {0.84f, 0.05f}),
        Cloth(kRound, kOutfitLapis, {0.0f, -0.48f}, {0.62f, 0.12f}),
        Cloth(kRound, kOutfitGold, {0.0f, -0.48f}, {0.54f, 0.05f}),
    };
    // Lantern Lord: a red lacquered hat with its knob, and a lantern in the paw.
    static const Piece kChinese[] = {
        Cloth(kRound, kOutfitLacquer, {0.0f, 0.13f}, {0.9f, 0.1f}, 0, 0.5f),
        Cloth(kRound, kOutfitLacquer, {0.0f, 0.21f}, {0.5f, 0.16f}, 0, 0.5f),
        Cloth(kDisc, kOutfitGold, {0.0f, 0.31f}, {0.1f, 0.1f}),
        Glyph("🏮", {0.42f, -0.32f}, 0.34f),
    };
    if (id == skins::kSkins[1].id) return kHipster;
    if (id == skins::kSkins[2].id) return kIndiana;
    if (id == skins::kSkins[3].id) return kArab;
    if (id == skins::kSkins[4].id) return kEgyptian;
    if (id == skins::kSkins[5].id) return kChinese;
    return {};
}

// The sprite of a piece `size` across at the scale of the picture it dresses (pixels per unit
// chosen by the caller).
SpritePtr PieceSprite(const Piece& piece, Vec2 pixels) {
    if (*piece.glyph) return MakeEmojiSprite(std::string("Outfit ") + piece.glyph, piece.glyph);
    return MakeShapeSprite("OutfitCloth", piece.shape, pixels, piece.fill, Color::Clear(), 0, Color::Clear(), piece.radius);
}

}  // namespace

void HeroOutfit::FollowSelection() {
    m_followsSelection = true;
    Listen(GameData::OnCharacterChanged, [this] { Wear(GameData::SelectedCharacter()); });
    Wear(GameData::SelectedCharacter());
}

void HeroOutfit::FollowSkin(SkeletonAnimation& view) {
    Ref<SkeletonAnimation> skeleton(&view);
    view.OnSetupPose.Add(
        [this, skeleton] {
            if (skeleton) Wear(skeleton->Skin());
        },
        this);
    Wear(view.Skin());
}

void HeroOutfit::OnEnable() {
    // A choice made while hidden shows when it is shown again.
    if (m_followsSelection) Wear(GameData::SelectedCharacter());
}

void HeroOutfit::Wear(std::string_view id) {
    m_worn = std::string(id);
    for (const auto& [outfit, pieces] : outfits)
        if (pieces) pieces->SetActive(outfit == id);
}

namespace hero_outfit {

HeroOutfit& DressUi(RectTransform& face, float size, std::string_view worn) {
    auto& outfit = face.gameObject().AddComponent<HeroOutfit>();
    for (const skins::Skin& skin : skins::kSkins) {
        RectTransform& group = UiElement(skin.id, face, {size, size});
        for (const Piece& piece : PiecesOf(skin.id)) {
            RectTransform& rect = UiElement("Piece", group, {0.5f, 0.5f}, piece.at * size, piece.size * size);
            rect.SetLocalEulerAngles({0, 0, piece.angle});
            auto& image = rect.gameObject().AddComponent<Image>();
            // Shapes at a quarter of their canvas size are sharp enough and cheap to make.
            image.sprite = PieceSprite(piece, piece.size * size * 0.25f);
            image.raycastTarget = false;
        }
        outfit.outfits.emplace_back(skin.id, &group.gameObject());
    }
    outfit.Wear(worn);
    return outfit;
}

HeroOutfit& DressWorld(Transform& face, float size, int order, std::string_view worn) {
    auto& outfit = face.gameObject().AddComponent<HeroOutfit>();
    for (const skins::Skin& skin : skins::kSkins) {
        GameObject& group = GameObject::Create(skin.id, &face);
        // All at one order, so that what a scene draws over the hero stays over his outfit; each
        // piece a little nearer than the one before.
        float z = 0;
        for (const Piece& piece : PiecesOf(skin.id)) {
            z -= 0.001f;
            const Vec2 worldSize = piece.size * size;
            const SpritePtr sprite = *piece.glyph ? story_art::Emoji(piece.glyph, worldSize.x)
                                                  : story_art::Shape("OutfitCloth", piece.shape, worldSize, piece.fill,
                                                                     Color::Clear(), piece.radius);
            SpriteRenderer& renderer =
                story_art::AddPicture(group.transform(), "Piece", sprite, {piece.at.x * size, piece.at.y * size, z}, order);
            renderer.transform().SetLocalEulerAngles({0, 0, piece.angle});
        }
        outfit.outfits.emplace_back(skin.id, &group);
    }
    outfit.Wear(worn);
    return outfit;
}

RectTransform& HeroFigure(const char* name, Transform& parent, Vec2 position, float size) {
    Image& rabbit = screens::AddIcon(name, parent, {0.5f, 0.5f}, position, size, "🐰");
    rabbit.raycastTarget = false;
    RectTransform& face = RectOf(rabbit.gameObject());
    DressUi(face, size, skins::kStartingSkin.id).FollowSelection();
    return face;
}

SkeletonAnimation& HeroPreview(const char* name, Transform& parent, float size) {
    Image& rabbit = screens::Icon(name, parent, "🐰", size);
    rabbit.raycastTarget = false;
    auto& view = rabbit.gameObject().AddComponent<SkeletonAnimation>();
    for (const skins::Skin& skin : skins::kSkins) view.AddSkin(skin.id);
    view.SetSkin(skins::kStartingSkin.id);
    DressUi(RectOf(rabbit.gameObject()), size, skins::kStartingSkin.id).FollowSkin(view);
    return view;
}

}  // namespace hero_outfit

}  // namespace tt
