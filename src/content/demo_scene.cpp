/*
 * Builds a small playable scene: a backdrop, seven tiles, a tray, a scrolling list and a sound
 * button. A tap goes from DemoTile to DemoBoard::Take, which checks that the tile is free and the
 * tray has room, marks it taken, retints the rest and starts its flight. Whether a tile is free is
 * worked out from positions each time, not stored, so taken must be set before the tiles are
 * retinted. Depth runs along z, with smaller values nearer the camera at -10. BuildDemoScene makes
 * the board before the tiles and the button, as both keep references to it.
 */
#include "content/demo_scene.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "content/ui_building.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/synth.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sprite.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

constexpr Color kSkyTop = Color::Rgb(166, 222, 196);
constexpr Color kSkyBottom = Color::Rgb(74, 158, 146);
constexpr Color kTileCream = Color::Rgb(255, 245, 222);
constexpr Color kTileEdge = Color::Rgb(214, 178, 126);
constexpr Color kTileOutline = Color::Rgb(160, 118, 74);
constexpr Color kCoveredTint = Color::Rgb(150, 150, 150);
constexpr Color kWood = Color::Rgb(176, 116, 64);
constexpr Color kWoodShade = Color::Rgb(120, 76, 40);
constexpr Color kWoodOutline = Color::Rgb(98, 60, 30);
constexpr Color kSlot = Color::Rgb(136, 86, 46);
constexpr Color kInk = Color::Rgb(66, 46, 30);
constexpr Color kPanel = Color::Rgb(255, 250, 236, 235);
constexpr Color kRowLight = Color::Rgb(255, 240, 210);
constexpr Color kRowDark = Color::Rgb(246, 224, 186);
constexpr Color kButton = Color::Rgb(244, 142, 70);
constexpr Color kButtonShade = Color::Rgb(196, 96, 40);

// Tile body in sprite pixels; 100 pixels make a world unit.
constexpr Vec2 kTileSize{110, 122};
// With 100 pixels to the unit, a tile is 1.10 by 1.22 world units; the covering test and the
// collider both rely on these.
constexpr float kTileWidth = kTileSize.x / 100;
constexpr float kTileHeight = kTileSize.y / 100;
constexpr float kLowerZ = 1;
constexpr float kUpperZ = 0;
constexpr float kTrayY = -3.33f;
constexpr float kTrayZ = 5;
constexpr int kTraySlots = 7;
constexpr float kSlotSpacing = 0.72f;
// Shrinks the 1.10-unit tile to about 0.64, which fits the 0.72 between slot centres.
constexpr float kTileInTrayScale = 0.58f;
constexpr float kFlightSeconds = 0.35f;

class DemoBoard;

// A tile of the demo board: tapped while free, it asks the board to take it into the tray.
class DemoTile : public Component {
public:
    Ref<DemoBoard> board;
    Ref<SpriteRenderer> body;
    Ref<SpriteRenderer> face;
    bool taken = false;

    void OnMouseDown() override;
};

// Keeps the demo's tiles and tray: which tiles are free, where the next one lands, the sounds.
class DemoBoard : public Component {
public:
    std::vector<Ref<DemoTile>> tiles;
    AudioClipPtr chime;
    AudioClipPtr landing;

    void Start() override { RefreshCovering(); }

    // A tile lies under another when a nearer tile overlaps its rectangle.
    bool IsFree(const DemoTile& tile) const {
        Vec3 p = tile.transform().position();
        for (const Ref<DemoTile>& other : tiles) {
            // Gone, taken and own entries cannot cover the tile. A taken one stays in the list and
            // flies at a z nearer than the board, so without this test it could count as covering
            // what it passes.
            if (!other || other.Get() == &tile || other->taken) continue;
            Vec3 q = other->transform().position();
            // Strictly nearer, so tiles of one layer never cover each other. The 0.01 keeps tiles
            // that only touch at the edges from counting as overlapping. The rabbit at (-1.1,
            // 1.69, 0) covers the strawberry at (-1.65, 2.3, 1): 0.55 is under 1.09 and 0.61 under
            // 1.21.
            if (q.z < p.z && std::fabs(q.x - p.x) < kTileWidth - 0.01f && std::fabs(q.y - p.y) < kTileHeight - 0.01f)
                return false;
        }
        return true;
    }

    void RefreshCovering() {
        for (const Ref<DemoTile>& tile : tiles) {
            if (!tile || tile->taken) continue;
            Color tint = IsFree(*tile) ? Color::White() : kCoveredTint;
            tile->body->color = tint;
            tile->face->color = tint;
        }
    }

    void Take(DemoTile& tile) {
        if (tile.taken || !IsFree(tile) || m_traySize >= kTraySlots) return;
        tile.taken = true;
        if (auto* collider = tile.GetComponent<Collider2D>()) collider->SetEnabled(false);
        // Centres the row on x = 0: the first tile goes to (0 - 3) * 0.72 = -2.16, the fourth to 0
        // and the seventh to 2.16.
        float x = (m_traySize - (kTraySlots - 1) * 0.5f) * kSlotSpacing;
        // Counted at the tap, not on landing, so a second tile tapped during the flight gets the
        // next slot.
        ++m_traySize;
        // Needs taken to be set, so the tiles that only this one covered light up as it leaves.
        RefreshCovering();

        Transform& t = tile.transform();
        // Flies in front of everything, then settles just in front of the tray.
        Vec3 start = t.position();
        t.SetPosition({start.x, start.y, -1});
        // At z 4.5 the tile rests in front of the slot marks at 4.9 and the tray at 5.
        Vec3 end{x, kTrayY + 0.04f, kTrayZ - 0.5f};
        // The flight stays at z -1, in front of the tile layers at 0 and 1; the resting depth is
        // set only on completion. Tile and board are held by Ref and tested, as either may be gone
        // by then.
        DOMove(t, {end.x, end.y, -1}, kFlightSeconds)
            .SetEase(Ease::InOutSine)
            .OnComplete([self = Ref<DemoBoard>(this), moving = Ref<Transform>(&t), end] {
                if (moving) moving->SetPosition(end);
                if (!self) return;
                if (auto* source = self->GetComponent<AudioSource>()) source->PlayOneShot(self->landing, 0.6f);
            });
        DOScale(t, kTileInTrayScale, kFlightSeconds);
    }

    // The button's action: a chime and a pulse of the first tile still on the board.
    void PlayChime() {
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(chime);
        for (const Ref<DemoTile>& tile : tiles) {
            if (!tile || tile->taken || !IsFree(*tile)) continue;
            // Two loops with Yoyo grow the tile and bring it back, so it ends at the size it had.
            // The first free tile in build order is picked: at the start that is Tile 5, as the
            // upper row covers the four before it.
            DOScale(tile->transform(), 1.18f, 0.14f).SetLoops(2, LoopType::Yoyo);
            return;
        }
    }

private:
    int m_traySize = 0;
};

void DemoTile::OnMouseDown() {
    if (board) board->Take(*this);
}

// A vertical gradient, stretched over the whole view behind everything.
void BuildBackdrop(World& world) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "DemoSky";
    sprite->art = Sprite::Art::Pixels;
    sprite->size = {1, 64};
    // Sprite pixels are 0xRRGGBBAA.
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    for (int i = 0; i < 64; ++i) {
        // Dividing by 63 rather than 64 makes the first pixel pure kSkyTop and the last pure
        // kSkyBottom.
        Color c = Lerp(kSkyTop, kSkyBottom, i / 63.0f);
        // Red goes to the highest byte: an opaque (166, 222, 196) becomes 0xA6DEC4FF.
        sprite->pixels.push_back(byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a));
    }
    GameObject& backdrop = world.CreateObject("Backdrop");
    backdrop.transform().SetPosition({0, 0, 20});
    Vec2 size = sprite->WorldSize();
    // Dividing by the sprite's own size makes the result 14 by 10.5 units whatever its pixel
    // count; the camera shows 10 units of height, so a little spills over.
    backdrop.transform().SetLocalScale({14 / size.x, 10.5f / size.y, 1});
    auto& renderer = backdrop.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = -100;
}

void BuildBoard(GameObject& boardObject, DemoBoard& board) {
    SpritePtr body = MakeShapeSprite("DemoTileBody", Sprite::Shape::RoundedRect, kTileSize, kTileCream, kTileOutline,
                                     3, kTileEdge, 0.18f);
    std::map<std::string, SpritePtr> faces;
    struct Placement {
        const char* glyph;
        float x, y, z;
    };
    // Half a tile lower and, in the table, half a tile sideways, so the three upper tiles overlap
    // all four below and start as the only free ones.
    const float lowerY = 2.3f, upperY = lowerY - kTileHeight * 0.5f;
    const std::array<Placement, 7> placements{{
        {"🍓", -1.65f, lowerY, kLowerZ},
        {"🥕", -0.55f, lowerY, kLowerZ},
        {"🌻", 0.55f, lowerY, kLowerZ},
        {"🍄", 1.65f, lowerY, kLowerZ},
        {"🐰", -1.1f, upperY, kUpperZ},
        {"🥕", 0.0f, upperY, kUpperZ},
        {"🍓", 1.1f, upperY, kUpperZ},
    }};
    int index = 0;
    for (const Placement& p : placements) {
        GameObject& tileObject =
            boardObject.world().CreateObject("Tile " + std::to_string(++index), &boardObject.transform());
        tileObject.transform().SetPosition({p.x, p.y, p.z});
        auto& bodyRenderer = tileObject.AddComponent<SpriteRenderer>();
        bodyRenderer.sprite = body;
        tileObject.AddComponent<BoxCollider2D>(Vec2{kTileWidth, kTileHeight});

        // The lookup adds an empty entry for a glyph not seen before, which the next line fills.
        // Strawberry and carrot come twice, so seven tiles share five sprites.
        SpritePtr& face = faces[p.glyph];
        if (!face) face = MakeEmojiSprite(std::string("DemoFace ") + p.glyph, p.glyph, {80, 80});
        GameObject& faceObject = tileObject.world().CreateObject("Face", &tileObject.transform());
        // Centred on the cream top, above the darker lower edge.
        faceObject.transform().SetLocalPosition({0, 0.07f, -0.01f});
        auto& faceRenderer = faceObject.AddComponent<SpriteRenderer>();
        faceRenderer.sprite = face;

        auto& tile = tileObject.AddComponent<DemoTile>();
        tile.board = &board;
        tile.body = &bodyRenderer;
        tile.face = &faceRenderer;
        board.tiles.emplace_back(&tile);
    }
}

void BuildTray(World& world) {
    GameObject& tray = world.CreateObject("Tray");
    tray.transform().SetPosition({0, kTrayY, kTrayZ});
    auto& bar = tray.AddComponent<SpriteRenderer>();
    bar.sprite = MakeShapeSprite("DemoTray", Sprite::Shape::RoundedRect, {530, 100}, kWood, kWoodOutline, 4,
                                 kWoodShade, 0.3f);
    SpritePtr slot = MakeShapeSprite("DemoTraySlot", Sprite::Shape::RoundedRect, {64, 74}, kSlot, Color::Clear(), 0,
                                     Color::Clear(), 0.25f);
    for (int i = 0; i < kTraySlots; ++i) {
        GameObject& mark = world.CreateObject("Slot " + std::to_string(i + 1), &tray.transform());
        // The same spacing formula as in DemoBoard::Take, so each tile lands on its mark; change
        // both together.
        mark.transform().SetLocalPosition({(i - (kTraySlots - 1) * 0.5f) * kSlotSpacing, 0.06f, -0.1f});
        mark.AddComponent<SpriteRenderer>().sprite = slot;
    }
}

void BuildUi(World& world, DemoBoard& board) {
    GameObject& canvasObject = world.CreateObject("Canvas", nullptr, true);
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.transform();
    const Vec2 top{0.5f, 1};

    AddText(UiElement("Title", canvas, top, {0, -130}, {1000, 140}), "Tiletrail", 104, kInk, true);
    AddText(UiElement("Subtitle", canvas, top, {0, -232}, {1000, 70}), "Tap a free tile to send it to the tray", 40,
            kInk, false);

    // The list: a panel that clips its scrolled content.
    RectTransform& view = UiElement("Scroll View", canvas, top, {0, -1020}, {900, 440});
    auto& panel = view.gameObject().AddComponent<Image>();
    panel.sprite = MakeShapeSprite("DemoPanel", Sprite::Shape::RoundedRect, {180, 88}, Color::White(), kTileOutline, 2,
                                   Color::Clear(), 0.12f);
    panel.color = kPanel;
    const char* const rows[] = {"Meadow",       "Carrot Patch", "Old Mill",   "Sunflower Field", "Duck Pond",
                                "Orchard",      "Bramble Lane", "Fox Hollow", "Windy Hill",      "Berry Bush",
                                "Stone Bridge", "Moonlit Barn"};
    const float rowHeight = 84;
    const int rowCount = static_cast<int>(std::size(rows));
    RectTransform& content = RectOf(world.CreateObject("Content", &view, true));
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    // Twelve rows of 84 plus 16 make 1024 units, more than the view's 440, so there is something
    // to scroll. Anchored and pivoted at the top, the content starts at its first row and extends
    // downwards.
    content.sizeDelta = {0, rowHeight * rowCount + 16};
    SpritePtr rowSprite = MakeShapeSprite("DemoRow", Sprite::Shape::RoundedRect, {200, 40}, Color::White(),
                                          Color::Clear(), 0, Color::Clear(), 0.25f);
    for (int i = 0; i < rowCount; ++i) {
        RectTransform& row = RectOf(world.CreateObject("Row " + std::to_string(i + 1), &content, true));
        row.anchorMin = {0, 1};
        row.anchorMax = {1, 1};
        row.pivot = {0.5f, 1};
        // Rows hang from the top edge: the first at -8, the second at -92. Each is 74 high, which
        // leaves a gap of 10.
        row.anchoredPosition = {0, -8 - rowHeight * i};
        row.sizeDelta = {-32, rowHeight - 10};
        auto& image = row.gameObject().AddComponent<Image>();
        image.sprite = rowSprite;
        image.color = i % 2 ? kRowDark : kRowLight;
        RectTransform& label = RectOf(world.CreateObject("Label", &row, true));
        label.StretchToParent();
        label.sizeDelta = {-56, 0};
        AddText(label, "Level " + std::to_string(i + 1) + "  -  " + rows[i], 38, kInk, false, Text::Alignment::Left);
    }
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;

    RectTransform& buttonRect = UiElement("Play Button", canvas, top, {0, -1350}, {460, 124});
    auto& buttonImage = buttonRect.gameObject().AddComponent<Image>();
    buttonImage.sprite = MakeShapeSprite("DemoButton", Sprite::Shape::RoundedRect, {230, 62}, kButton,
                                         kButtonShade, 2, kButtonShade, 0.4f);
    auto& button = buttonRect.gameObject().AddComponent<Button>();
    Ref<DemoBoard> target(&board);
    button.onClick.AddListener([target] {
        if (target) target->PlayChime();
    });
    RectTransform& caption = RectOf(world.CreateObject("Caption", &buttonRect, true));
    caption.StretchToParent();
    caption.anchoredPosition = {0, 6};
    AddText(caption, "Play sound", 50, Color::White(), true);

    AddText(UiElement("Hint", canvas, {0.5f, 0}, {0, 50}, {1000, 60}), "F11: full screen", 30,
            Color::Rgb(236, 250, 244), false);
}

AudioClipPtr MakeChime() {
    std::vector<SynthNote> notes;
    // The notes 72, 76, 79 and 84 are a C major chord climbing to the octave; the chord mixed in
    // further down repeats 72 and 79 under them at 0.45.
    for (int midi : {72, 76, 79, 84}) notes.push_back({Synth::NoteFrequency(midi), 1});
    Envelope envelope{0.004f, 0.06f, 0.5f, 0.12f};
    Synth::Samples samples = Synth::Sequence(notes, 520, envelope, Waveform::Triangle, 0.5f);
    Synth::MixInto(samples, Synth::Chord({Synth::NoteFrequency(72), Synth::NoteFrequency(79)}, 0.5f,
                                         {0.01f, 0.1f, 0.4f, 0.3f}, Waveform::Sine, 0.3f),
                   0.45f);
    return Synth::MakeClip("DemoChime", std::move(samples));
}

AudioClipPtr MakeLanding() {
    return Synth::MakeClip("DemoLanding", Synth::Sweep(520, 880, 0.09f, {0.002f, 0.03f, 0.4f, 0.04f},
                                                       Waveform::Sine, 0.5f));
}

}  // namespace

void BuildDemoScene(World& world) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    // Matches the gradient's lower colour, so anything the backdrop leaves uncovered at the sides
    // blends in.
    camera.backgroundColor = kSkyBottom;

    BuildBackdrop(world);
    GameObject& boardObject = world.CreateObject("Board");
    auto& board = boardObject.AddComponent<DemoBoard>();
    // Take and PlayChime look this source up on the board's own object; without it they stay
    // silent.
    boardObject.AddComponent<AudioSource>();
    board.chime = MakeChime();
    board.landing = MakeLanding();
    BuildBoard(boardObject, board);
    BuildTray(world);
    BuildUi(world, board);
}

}  // namespace tt
