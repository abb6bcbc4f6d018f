#include "content/tile_art.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/tile.hpp"
#include "board/tile_geometry.hpp"
#include "common/tile_types.hpp"
#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"

namespace tt {
namespace {

// Faces by number. The first eighteen follow the authoring names of the face chooser (apple,
// banana, berry, carrot, ...); face 4 is the carrot that story levels arm, face 18 the sheaf the
// hat turns three faces into. Neighbours in the list are kept apart in colour or shape.
constexpr std::array<std::string_view, tile_art::kFaceCount> kFaceGlyphs = {
    "🍎", "🍌", "🫐", "🫑", "🍒", "🌽", "💧", "🍆", "🍇", "🥝",  //   1 -  10
    "🍋", "🍊", "🍐", "🍍", "🍃", "🍓", "🍉", "🌾", "🔔", "🌵",  //  11 -  20
    "🪴", "🍄", "🍀", "🧶", "🌸", "🌺", "🐚", "🌷", "🪺", "🍬",  //  21 -  30
    "🪻", "🌹", "🌲", "🍁", "🌻", "🍑", "🍔", "🥥", "🥚", "🥑",  //  31 -  40
    "🥦", "🥒", "🧃", "🎂", "🧅", "🍕", "🍿", "🍡", "🥜", "🌮",  //  41 -  50
    "🍫", "🥨", "🐰", "🐻", "🐼", "🐨", "🐯", "🦁", "🐮", "🐷",  //  51 -  60
    "🐸", "🐵", "🐔", "🐧", "🐬", "🐤", "🦆", "🦉", "🐝", "🐞",  //  61 -  70
    "🦋", "🐌", "🐢", "🐙", "🐠", "🐳", "🦀", "🦊", "🦕", "🐭",  //  71 -  80
    "🦔", "🦄", "🐘", "🦒", "🦩", "🦥", "🐑", "🦜", "⭐", "🌙",  //  81 -  90
    "🌈", "🎈", "🎁", "🧸", "⚽", "🏀", "🎨", "🪁", "🧁", "🍩",  //  91 - 100
    "🍪", "🍦", "🍭", "🥐", "🧀", "🍯", "🎀", "🪀", "🔑", "💎",  // 101 - 110
};

constexpr Color kCream = Color::Rgb(255, 245, 222);
constexpr Color kCreamEdge = Color::Rgb(214, 178, 126);
constexpr Color kCreamOutline = Color::Rgb(160, 118, 74);
constexpr Color kCoinRim = Color::Rgb(184, 118, 18);
constexpr Color kCoinFill = Color::Rgb(255, 206, 64);
constexpr Color kCoinRing = Color::Rgb(226, 160, 36);
constexpr Color kBubbleFill = Color::Rgb(170, 222, 255, 90);
constexpr Color kBubbleOutline = Color::Rgb(255, 255, 255, 210);
constexpr Color kEmptyRing = Color::Rgb(190, 158, 116, 210);
// The story tiles stand out from every face on the board: the magic tile on a violet body, the
// trouble tile on a red one.
constexpr Color kMagicBody = Color::Rgb(214, 190, 255);
constexpr Color kMagicEdge = Color::Rgb(148, 104, 218);
constexpr Color kMagicOutline = Color::Rgb(96, 58, 160);
constexpr Color kTroubleBody = Color::Rgb(255, 196, 186);
constexpr Color kTroubleEdge = Color::Rgb(214, 92, 76);
constexpr Color kTroubleOutline = Color::Rgb(150, 44, 36);
// Covered tiles: dark enough that a covered face never passes for a free one.
constexpr Color kCoveredTint = Color::Rgb(150, 150, 150);

// Body pictures are drawn at twice the board's pixel density, so they stay crisp in the tray.
constexpr float kBodyPixelsPerUnit = 200;
constexpr Vec2 kBodyPixels{TileGeometry::kTileWidth * kBodyPixelsPerUnit, TileGeometry::kTileHeight * kBodyPixelsPerUnit};
constexpr float kBodyCorner = 0.18f;
constexpr float kBodyOutline = 4;
// The darker lower edge's share of the body's height (the shape rasterizer's band).
constexpr float kShadeBand = 0.12f;

// Faces sit on the light top of the body, above its darker lower edge.
constexpr float kFaceSize = 0.6f;
constexpr float kFaceLift = TileGeometry::kTileHeight * kShadeBand / 2;
// A half's face sits in the incircle of the kept (upper-left) triangle.
constexpr float kHalfFaceSize = 0.40f;
constexpr Vec2 kHalfFaceCentre{-0.14f, 0.185f};
constexpr float kCoinPileSize = 0.62f;

struct BodyArt {
    SpritePtr whole;
    SpritePtr half;
    SpritePtr magic;
    SpritePtr trouble;
};

std::uint32_t Pack(Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance (pixels, negative inside) to a rounded rectangle centred at (cx, cy).
float RoundedRectDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px - cx) - (halfW - radius);
    const float qy = std::fabs(py - cy) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Source-over blend of straight-alpha colours.
Color Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

std::shared_ptr<Sprite> PixelSprite(std::string name, int width, int height, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->art = Sprite::Art::Pixels;
    sprite->size = {static_cast<float>(width), static_cast<float>(height)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return sprite;
}

SpritePtr Emoji(std::string name, std::string_view glyph, float worldSize, Vec2 centre) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->art = Sprite::Art::Emoji;
    sprite->glyph = std::string(glyph);
    sprite->size = {worldSize * sprite->pixelsPerUnit, worldSize * sprite->pixelsPerUnit};
    // The pivot stays on the tile's centre; moving it off the picture's middle places the picture.
    sprite->pivot = {0.5f - centre.x / worldSize, 0.5f - centre.y / worldSize};
    return sprite;
}

SpritePtr Body(std::string name, Color fill, Color outline, Color edge) {
    auto sprite = std::make_shared<Sprite>(
        *MakeShapeSprite(std::move(name), Sprite::Shape::RoundedRect, kBodyPixels, fill, outline, kBodyOutline, edge, kBodyCorner));
    sprite->pixelsPerUnit = kBodyPixelsPerUnit;
    return sprite;
}

SpritePtr WholeBody() { return Body("TileBody", kCream, kCreamOutline, kCreamEdge); }

// The whole body, cut along the diagonal from its top-right to its bottom-left corner: the
// upper-left half is solid, the lower-right half a pale ghost of the missing partner.
SpritePtr HalfBody() {
    const int w = static_cast<int>(kBodyPixels.x), h = static_cast<int>(kBodyPixels.y);
    auto sprite = PixelSprite("TileBodyHalf", w, h, kBodyPixelsPerUnit);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float radius = kBodyCorner * 2 * std::min(fw, fh) / 2;
    const float band = std::round(fh * kShadeBand);
    const float diagonalNorm = std::sqrt(1 / (fw * fw) + 1 / (fh * fh));
    constexpr float kCutHalfWidth = 2.5f;
    constexpr float kGhostAlpha = 0.4f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float bodyDistance = RoundedRectDistance(px, py, fw / 2, fh / 2, fw / 2, fh / 2, radius);
            const float bodyCover = Coverage(bodyDistance);
            if (bodyCover <= 0) continue;
            const float faceCover =
                Coverage(RoundedRectDistance(px, py, fw / 2, (fh - band) / 2, fw / 2, (fh - band) / 2, radius));
            Color c = Lerp(kCreamEdge, kCream, std::min(1.0f, faceCover / bodyCover));
            const float inner = Coverage(bodyDistance + kBodyOutline);
            c = Lerp(c, kCreamOutline, std::clamp((bodyCover - inner) / bodyCover, 0.0f, 1.0f));
            // Distance from the cut line, positive on the missing side.
            const float cut = (px / fw + py / fh - 1) / diagonalNorm;
            if (cut > 0) c.a = kGhostAlpha;
            const float line = Coverage(std::fabs(cut) - kCutHalfWidth);
            c = Lerp(c, kCreamOutline, line);
            c.a *= bodyCover;
            sprite->pixels[static_cast<std::size_t>(y) * w + x] = Pack(c);
        }
    }
    return sprite;
}

const BodyArt& Bodies() {
    static const BodyArt art{WholeBody(), HalfBody(), Body("TileBodyMagic", kMagicBody, kMagicOutline, kMagicEdge),
                             Body("TileBodyTrouble", kTroubleBody, kTroubleOutline, kTroubleEdge)};
    return art;
}

// A pile of `count` coins, drawn bottom row first so the upper coins lie on the lower ones.
SpritePtr CoinPile(int count) {
    struct Coin {
        float x, y;
    };
    std::vector<Coin> coins;
    float r = 0;
    switch (count) {
        case 3:
            r = 24;
            coins = {{40, 88}, {88, 88}, {64, 52}};
            break;
        case 6:
            r = 19;
            coins = {{26, 100}, {64, 100}, {102, 100}, {45, 70}, {83, 70}, {64, 40}};
            break;
        default:
            assert(count == 8);
            r = 16;
            coins = {{19, 104}, {49, 104}, {79, 104}, {109, 104}, {34, 78}, {64, 78}, {94, 78}, {64, 50}};
            break;
    }
    constexpr int kSize = 128;
    auto sprite = PixelSprite("Gold" + std::to_string(count), kSize, kSize, kSize / kCoinPileSize);
    std::vector<Color> canvas(static_cast<std::size_t>(kSize) * kSize, Color::Clear());
    for (const Coin& coin : coins) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float d = std::hypot(x + 0.5f - coin.x, y + 0.5f - coin.y);
                const float outer = Coverage(d - r);
                if (outer <= 0) continue;
                const float face = Coverage(d - (r - 3));
                Color c = Lerp(kCoinRim, kCoinFill, face / outer);
                c = Lerp(c, kCoinRing, Coverage(std::fabs(d - 0.62f * r) - 1.2f));
                c.a = outer;
                Color& dst = canvas[static_cast<std::size_t>(y) * kSize + x];
                dst = Over(dst, c);
            }
        }
    }
    for (std::size_t i = 0; i < canvas.size(); ++i) sprite->pixels[i] = Pack(canvas[i]);
    return sprite;
}

}  // namespace

namespace tile_art {

std::string_view FaceGlyph(int number) {
    assert(number >= 1 && number <= kFaceCount);
    return kFaceGlyphs[static_cast<std::size_t>(number - 1)];
}

namespace {

// Every tile picture, made once for the run: the loading screen draws them, every game scene
// shares them.
struct TilePictures {
    std::vector<SpritePtr> faces;
    std::vector<SpritePtr> halves;
    std::vector<SpritePtr> gold;
    SpritePtr bubble, magic, question, empty, stone, formation, deFormation, enemy, magic2, attack;
};

const TilePictures& Pictures() {
    static const TilePictures pictures = [] {
        const Vec2 faceCentre{0, kFaceLift};
        TilePictures p;
        for (int n = 1; n <= kFaceCount; ++n) {
            p.faces.push_back(Emoji("face_" + std::to_string(n), FaceGlyph(n), kFaceSize, faceCentre));
            p.halves.push_back(Emoji("half_" + std::to_string(n), FaceGlyph(n), kHalfFaceSize, kHalfFaceCentre));
        }
        p.gold = {CoinPile(3), CoinPile(6), CoinPile(8)};
        p.bubble = MakeShapeSprite("Bubble", Sprite::Shape::Circle, {80, 88}, kBubbleFill, kBubbleOutline, 3);
        p.magic = Emoji("magic", "🪄", kFaceSize, faceCentre);
        p.question = Emoji("question", "❓", kFaceSize, faceCentre);
        p.empty = MakeShapeSprite("empty", Sprite::Shape::Circle, {44, 44}, Color::Clear(), kEmptyRing, 4);
        p.stone = Emoji("stone", "🪨", kFaceSize, faceCentre);
        p.formation = Emoji("formation", "🧱", kFaceSize, faceCentre);
        p.deFormation = Emoji("deFormation", "🪵", kFaceSize, faceCentre);
        // The trouble tile shows what it calls in: a snake.
        p.enemy = Emoji("enemy", "🐍", kFaceSize, faceCentre);
        p.magic2 = Emoji("magic2", "🔮", kFaceSize, faceCentre);
        // The carrot a story level fires: the tile the intro card asks to match shows one, and no
        // face of the board looks like it.
        p.attack = Emoji("attack", "🥕", kFaceSize, faceCentre);
        return p;
    }();
    return pictures;
}

}  // namespace

SpritePtr SpecialMagicPicture() { return Pictures().magic2; }
SpritePtr EnemyPicture() { return Pictures().enemy; }

SpritePtr BodyPictureOf(TileType type) {
    switch (type) {
        case TileType::half: return Bodies().half;
        case TileType::special_magic: return Bodies().magic;
        case TileType::enemy: return Bodies().trouble;
        default: return Bodies().whole;
    }
}

std::vector<SpritePtr> AllPictures() {
    const TilePictures& p = Pictures();
    std::vector<SpritePtr> all = p.faces;
    all.insert(all.end(), p.halves.begin(), p.halves.end());
    all.insert(all.end(), p.gold.begin(), p.gold.end());
    for (const SpritePtr& one : {p.bubble, p.magic, p.question, p.empty, p.stone, p.formation, p.deFormation,
                                 p.enemy, p.magic2, p.attack, Bodies().whole, Bodies().half, Bodies().magic,
                                 Bodies().trouble})
        all.push_back(one);
    return all;
}

void FillTilePictures(GameManager& gm) {
    const TilePictures& p = Pictures();
    gm.tileSprites = p.faces;
    gm.halfTileSprites = p.halves;
    gm.goldTileSprite = p.gold;
    gm.bubbleTile = p.bubble;
    gm.magicTileSprite = p.magic;
    gm.questionTileSprite = p.question;
    gm.emptyTileSprite = p.empty;
    gm.stoneTileSprite = p.stone;
    gm.formatiionTileSprite = p.formation;
    gm.deFormatiionTileSprite = p.deFormation;
    gm.enemyTileSprite = p.enemy;
    gm.magic2TileSprite = p.magic2;
    gm.attackTileSprite = p.attack;
    gm.tileDeactiveColor = kCoveredTint;
}

void DressTiles(Transform& root) {
    for (Tile* tile : root.gameObject().GetComponentsInChildren<Tile>(true)) {
        if (tile->transform().childCount() == 0) continue;
        GameObject& visual = tile->transform().GetChild(0)->gameObject();
        if (visual.GetComponent<TileBody>()) continue;
        auto& renderer = visual.AddComponent<SpriteRenderer>();
        renderer.sprite = BodyPictureOf(tile->tileType);
        auto& body = visual.AddComponent<TileBody>();
        body.tile = tile;
        body.body = &renderer;
    }
}

}  // namespace tile_art

void TileBody::LateUpdate() {
    if (!tile || !body) return;
    body->sprite = tile_art::BodyPictureOf(tile->tileType);
    if (const SpriteRenderer* face = tile->TileFaceView.Get()) {
        body->color = face->color;
        body->sortingLayerName = face->sortingLayerName;
        body->sortingOrder = face->sortingOrder;
        // The bubble lies over a covered face too, so it is dimmed with it.
        if (tile->bubbleOfTile)
            if (auto* bubble = tile->bubbleOfTile->GetComponent<SpriteRenderer>()) bubble->color = face->color;
    }
}

}  // namespace tt
