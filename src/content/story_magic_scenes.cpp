/*
 * Builds four scenes in which one picture is replaced step by step: a flower, a pond, a counter
 * and a camel's cloth. A builder lays out the scenery, gives its game the list of pictures in
 * order and the renderer that shows them, and ends with AimMagic, which sets the effect prefabs
 * and the places where they arrive. The pictures' order is the order of progress, so a new stage
 * belongs at its place in the list.
 */
#include "content/story_magic_scenes.hpp"

#include <string>
#include <vector>

#include "content/story_art.hpp"
#include "content/story_desert_scenes.hpp"
#include "content/theme.hpp"
#include "platform/game_object.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "story/minigames/change_camel_cloths.hpp"
#include "story/minigames/collect_the_watermelon.hpp"
#include "story/minigames/fill_the_pond.hpp"
#include "story/minigames/grow_the_flower.hpp"

namespace tt {
namespace {

using namespace story_art;

// ---- The magic effects -------------------------------------------------------------------------

// A burst of stars that swells as it lands.
GameObject& BuildMagicSparkle(Transform* parent) {
    GameObject& sparkle = GameObject::Create("MagicSparkle", parent);
    // The stars and glow sit under an inner object that does the swelling, so the root's own scale
    // stays free for whoever places the sparkle.
    GameObject& burst = GameObject::Create("Burst", &sparkle.transform());
    AddPicture(burst.transform(), "Glow", Shape("MagicSparkleGlow", Sprite::Shape::Circle, {0.9f, 0.9f}, theme::kStoryMagicPath),
               {0, 0, 0}, kSceneOrder + 8);
    AddPicture(burst.transform(), "Stars", Emoji("✨", 0.8f), {0, 0, -0.01f}, kSceneOrder + 9);
    // Set before the tween, which grows the burst from 0.3 to full size; OutBack takes it slightly
    // beyond 1 before it settles.
    burst.transform().SetLocalScale({0.3f, 0.3f, 1});
    DOScale(burst.transform(), 1.0f, 0.3f).SetEase(Ease::OutBack);
    return sparkle;
}

// Registers the prefab on first use, so the builders can run in any order and more than once.
Prefab Sparkle() {
    if (!Resources::Has(story_paths::kMagicSparkle)) Resources::Register(story_paths::kMagicSparkle, BuildMagicSparkle);
    return Resources::Load(story_paths::kMagicSparkle);
}

// The trail settles on `target`; the sparkle lands at `landing` (both in the piece's units).
void AimMagic(MagicPictureGame& game, Transform& piece, Vec3 target, Vec3 landing) {
    // The trail is only loaded here, unlike the sparkle, so its path has to be registered
    // elsewhere beforehand.
    game.particleTrail = Resources::Load(story_paths::kMagicTrail);
    game.particleObjects = Sparkle();
    game.destinationPosition = &Marker(piece, "DestinationPosition", target);
    // The piece itself is the parent, so both markers and whatever lands under it share the same
    // units.
    game.parentObject = &piece;
    game.positionObj = &Marker(piece, "PositionObj", landing);
}

// ---- The flower --------------------------------------------------------------------------------

constexpr Vec3 kPotAt{1.0f, 1.72f, 0};

}  // namespace

GameObject& BuildGrowTheFlower(Transform* parent) {
    GameObject& piece = GameObject::Create("GrowTheFlower", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    AddPicture(t, "Sun", Emoji("☀️", 0.6f), {2.5f, 4.1f, 0.1f}, kSceneOrder);
    auto& game = piece.AddComponent<GrowTheFlower>();
    game.hero = &BuildHero(t, kHeroAt);
    AddPicture(t, "Pot", Shape("FlowerPot", Sprite::Shape::RoundedRect, {0.8f, 0.45f}, theme::kStoryPot, theme::kInk, 0.25f),
               kPotAt, kSceneOrder + 2);
    // Drawn one order below the pot, whose top edge is at 1.72 + 0.225 = 1.945, so the pot covers
    // the foot of the plant set at 1.87.
    SpriteRenderer& flower = AddPicture(t, "Flower", Standing(Emoji("🌰", 0.35f)), {kPotAt.x, kPotAt.y + 0.15f, 0.05f},
                                        kSceneOrder + 1);
    game.flowerObjs.emplace_back(flower.gameObject());
    // The stages grow from the seed's 0.35 through 0.6, 0.85, 1.05 and 1.3 to 1.6. The flower
    // object stays the same; the sprites are what differ.
    game.stage0 = Standing(Emoji("🌱", 0.6f));
    game.stage1 = {Standing(Emoji("🌿", 0.85f)), Standing(Emoji("🌷", 1.05f))};
    game.stage2 = {Standing(Emoji("🌼", 1.3f)), Standing(Emoji("🌻", 1.6f))};
    // The trail ends 0.8 above the pot's centre and the sparkle bursts 0.2 lower, both in front of
    // the plant.
    AimMagic(game, t, {kPotAt.x, kPotAt.y + 0.8f, -0.2f}, {kPotAt.x, kPotAt.y + 0.6f, -0.2f});
    return piece;
}

namespace {

// ---- The pond ----------------------------------------------------------------------------------

constexpr Vec3 kPondAt{0.9f, 1.6f, 0};

// Passes no outline colour, so the water has no rim of its own inside the outlined bed.
SpritePtr Water(const char* name, Vec2 size, Color colour) {
    return Shape(name, Sprite::Shape::Circle, size, colour);
}

}  // namespace

GameObject& BuildFillThePond(Transform* parent) {
    GameObject& piece = GameObject::Create("FillThePond", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyForest);
    auto& game = piece.AddComponent<FillThePond>();
    game.hero = &BuildHero(t, kHeroAt);
    AddPicture(t, "Bed", Shape("PondBed", Sprite::Shape::Circle, {2.6f, 0.7f}, theme::kStoryPondBed, theme::kInk), kPondAt,
               kSceneOrder + 1);
    // The dry bed's mud, then the water rising to the full pond.
    game.waterPond = {Water("PondMud", {1.2f, 0.3f}, theme::kStoryPondMud), Water("PondWater1", {1.3f, 0.32f}, theme::kStoryWater),
                      Water("PondWater2", {1.9f, 0.48f}, theme::kStoryWater), Water("PondWater3", {2.45f, 0.6f}, theme::kStoryWater)};
    // Starts on the mud, so waterPond must be filled first. The fullest water is 2.45 by 0.6 in a
    // bed of 2.6 by 0.7, which leaves a thin edge of bed on all sides.
    SpriteRenderer& pond = AddPicture(t, "Pond", game.waterPond.front(), {kPondAt.x, kPondAt.y, -0.02f}, kSceneOrder + 2);
    game.pond = &pond;
    for (float dx : {-1.35f, 1.4f})
        AddPicture(t, "Reeds", Standing(Emoji("🌾", 0.6f)), {kPondAt.x + dx, kPondAt.y - 0.1f, -0.04f}, kSceneOrder + 3);
    AddPicture(t, "Cloud", Emoji("☁️", 0.7f), {1.8f, 4.0f, 0.1f}, kSceneOrder);
    AimMagic(game, t, {kPondAt.x, kPondAt.y + 0.3f, -0.2f}, {kPondAt.x, kPondAt.y + 0.25f, -0.2f});
    return piece;
}

namespace {

// ---- The watermelons ---------------------------------------------------------------------------

// The counter from none to the harvest, as keycaps.
constexpr const char* kCounterGlyphs[] = {"0️⃣", "1️⃣", "2️⃣", "3️⃣", "4️⃣"};
constexpr Vec3 kCounterAt{2.3f, 3.95f, 0};
constexpr Vec3 kBasketAt{0.8f, 1.85f, 0};

}  // namespace

GameObject& BuildCollectTheWatermelon(Transform* parent) {
    GameObject& piece = GameObject::Create("CollectTheWatermelon", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyMeadow);
    auto& game = piece.AddComponent<CollectTheWatermelon>();
    game.hero = &BuildHero(t, kHeroAt);
    // The glyphs run from 0 to 4, so a picture's index equals the number it shows; keep it so when
    // the harvest's size changes, and match the melons in the patch.
    for (const char* glyph : kCounterGlyphs) game.counterSprites.push_back(Emoji(glyph, 0.55f));
    // The badge is centred 0.3 left of the number and spans x 1.25 to 2.75, which leaves room for
    // the melon icon at 1.65 and the digit at 2.3.
    AddPicture(t, "CounterBadge", Shape("CounterBadge", Sprite::Shape::RoundedRect, {1.5f, 0.75f}, theme::kCard, theme::kOutline, 0.4f),
               {kCounterAt.x - 0.3f, kCounterAt.y, 0.05f}, kSceneOrder);
    AddPicture(t, "CounterIcon", Emoji("🍉", 0.55f), {kCounterAt.x - 0.65f, kCounterAt.y, 0}, kSceneOrder + 1);
    // Shows the zero at the start; front() needs the list that the loop above has filled.
    SpriteRenderer& counter = AddPicture(t, "Counter", game.counterSprites.front(), kCounterAt, kSceneOrder + 1);
    game.watremelonCounter = &counter;
    AddPicture(t, "Basket", Emoji("🧺", 0.9f), kBasketAt, kSceneOrder + 2);
    // The patch the four melons come from.
    for (float dx : {0.0f, 0.42f, 0.84f, 1.26f})
        AddPicture(t, "Patch", Emoji("🍉", 0.4f), {kBasketAt.x + 0.7f + dx, kGroundY + 0.2f, 0}, kSceneOrder + 1);
    AimMagic(game, t, {kBasketAt.x, kBasketAt.y + 0.2f, -0.2f}, {kBasketAt.x, kBasketAt.y + 0.1f, -0.2f});
    return piece;
}

namespace {

// ---- The camel ---------------------------------------------------------------------------------

constexpr Vec3 kCamelAt{1.2f, 2.35f, 0};

// The cloths share one size, so changing from one to the next alters the colours and never the fit
// on the camel.
SpritePtr Cloth(const char* name, Color fill, Color edge) {
    return Shape(name, Sprite::Shape::RoundedRect, {0.82f, 0.4f}, fill, edge, 0.3f);
}

}  // namespace

GameObject& BuildChangeCamelCloths(Transform* parent) {
    GameObject& piece = GameObject::Create("ChangeCamelCloths", parent);
    Transform& t = piece.transform();
    AddBackdrop(t, theme::kStorySkyDesert);
    AddPicture(t, "Sun", Emoji("☀️", 0.6f), {-0.6f, 4.1f, 0.1f}, kSceneOrder);
    AddPicture(t, "Cactus", Standing(Emoji("🌵", 0.7f)), {2.6f, kGroundY, 0.05f}, kSceneOrder + 1);
    auto& game = piece.AddComponent<ChangeCamelCloths>();
    game.hero = &BuildHero(t, kHeroAt);
    AddPicture(t, "Camel", Emoji("🐫", 1.6f), kCamelAt, kSceneOrder + 1);
    // Worn, then blue, red and the festival gold.
    game.camelCloths = {Cloth("ClothWorn", theme::kStoryClothWorn, theme::kInkSoft), Cloth("ClothBlue", theme::kBadge, theme::kInk),
                        Cloth("ClothRed", theme::kHeart, theme::kCoin), Cloth("ClothGold", theme::kCoin, theme::kCoinRim)};
    // A picture of its own just in front of the camel, so the cloth can change without touching
    // the animal.
    SpriteRenderer& cloth = AddPicture(t, "Cloth", game.camelCloths.front(), {kCamelAt.x + 0.08f, kCamelAt.y + 0.1f, -0.05f},
                                       kSceneOrder + 2);
    // The field gets the cloth's renderer and not the camel's; giving it the animal would replace
    // the whole camel with a piece of cloth.
    game.camel = &cloth;
    AimMagic(game, t, {kCamelAt.x, kCamelAt.y + 0.2f, -0.2f}, {kCamelAt.x, kCamelAt.y + 0.1f, -0.2f});
    return piece;
}

}  // namespace tt
