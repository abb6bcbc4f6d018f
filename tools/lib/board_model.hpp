#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/level_file.hpp"
#include "lib/tray_model.hpp"

namespace tt {

// Circle against an axis-aligned box; they overlap only when the circle reaches more than
// kOverlapSkin into the box, so that shapes which merely touch do not.
constexpr float kOverlapSkin = 1e-4f;
bool CircleOverlapsBox(Vec2 centre, float radius, Vec2 boxCentre, Vec2 boxHalfSize);
bool BoxesOverlap(Vec2 centreA, Vec2 halfA, Vec2 centreB, Vec2 halfB);

// The fixed relations between the tiles of a level, as the game finds them with its collision
// areas: which tiles lie over which (the covering test of every tile's probe circles against the
// tap colliders of nearer tiles) and which bubble or empty tiles a taken tile reaches (colliders
// overlapping, in the same row or column within 0.09, at the depths the game accepts).
// Tile indices are the level file's order, which is the board list's order.
class BoardModel {
public:
    // `scale` is the board's scale on screen: probe points and colliders grow with it, the radii
    // (world units in the level data) do not.
    explicit BoardModel(const LevelFile& level, float scale = 1.0f);

    const LevelFile& Level() const { return *m_level; }
    int TileCount() const { return static_cast<int>(m_coveredBy.size()); }
    // Tiles lying over `tile`, in the order the covering test finds them.
    const std::vector<int>& CoveredBy(int tile) const { return m_coveredBy[Index(tile)]; }
    // Tiles that `tile` lies over.
    const std::vector<int>& Covers(int tile) const { return m_covers[Index(tile)]; }
    // Tiles whose bubble pops or whose blank takes a face when `tile` is taken (if they are still
    // bubble or empty then).
    const std::vector<int>& Reaches(int tile) const { return m_reaches[Index(tile)]; }
    // Index of the tile with this name, -1 when there is none.
    int Find(const std::string& name) const;

private:
    static std::size_t Index(int tile) { return static_cast<std::size_t>(tile); }

    const LevelFile* m_level;
    std::vector<std::vector<int>> m_coveredBy;
    std::vector<std::vector<int>> m_covers;
    std::vector<std::vector<int>> m_reaches;
};

// Sets every tile's face_up to whether it is free at the start.
void RefreshFaceUp(LevelFile& level);

// A board being played by taps, with no time: each take resolves completely before the next, as
// the game's routines do when the player leaves them the second they need. Taken tiles leave the
// board; a tile is free when no tile over it remains.
//
// Every kind of a Normal level plays as the game plays it: normal and mystery tiles go to the tray
// (a mystery tile shows its face there; the face is the one its level data holds, which the game
// never draws anew, so the model reads it as the level's author knows it), halves merge in pairs,
// gold tiles go to the coin counter (no tray, no neighbours), bubble and empty tiles wait for a
// neighbour's take, stone and frozen tiles are never taken, the story tiles of a Special board
// (formation, enemy, special_magic) are whole tiles of the special face name_110. A joker copies the tile before it in
// the tray (or, alone in front, the next tile to arrive) only when a whole tile of that face (else
// two halves) is still on the board to leave with it; it copies no half and no joker. When every
// tile left on board and in the tray is a joker, they all vanish.
class BoardState {
public:
    enum class Outcome { Playing, Win, OutOfSpace };

    // `tray`: what already waits in the tray; `traySlots`: tiles left after a resolution that are
    // out of space (seven in the game; fewer to measure how tight a level is).
    explicit BoardState(const BoardModel& model, const TrayModel& tray = {}, int traySlots = TrayModel::kSlots);

    const BoardModel& Model() const { return *m_model; }
    bool OnBoard(int tile) const { return m_onBoard[Index(tile)] != 0; }
    bool IsFree(int tile) const { return OnBoard(tile) && m_coverCount[Index(tile)] == 0; }
    // Tiles still on the board that lie over `tile`.
    int CoveringLeft(int tile) const { return m_coverCount[Index(tile)]; }
    // Free, and of a kind a tap takes (bubble and empty tiles wait for a neighbour).
    bool CanTake(int tile) const;
    TileType TypeOf(int tile) const { return m_type[Index(tile)]; }
    TileName FaceOf(int tile) const { return m_face[Index(tile)]; }
    int BoardCount() const { return m_boardCount; }
    const TrayModel& Tray() const { return m_tray; }
    int TraySlots() const { return m_traySlots; }
    Outcome GetOutcome() const { return m_outcome; }
    // A joker still on the board or in the tray.
    bool JokersLeft() const;
    // The tray's order does not matter for what follows: no half, blank or joker on the board or in
    // the tray (see the tray's hash).
    bool WholeTilesOnly() const;
    // Hash of the board's tiles, their current kinds and faces, and the tray (two independent words).
    uint64_t Hash1() const;
    uint64_t Hash2() const;

    // Takes a tile that CanTake allows and resolves the tray.
    Outcome Take(int tile);

    // Undo support: Mark before a take, Restore to go back to it.
    struct Mark {
        std::size_t journal = 0;
        TrayModel tray;
        Outcome outcome = Outcome::Playing;
        uint64_t hash1 = 0, hash2 = 0;
    };
    Mark Save() const;
    void Restore(const Mark& mark);

private:
    static std::size_t Index(int tile) { return static_cast<std::size_t>(tile); }
    void Change(int tile, TileType type, TileName face);
    void Remove(int tile);
    void Count(TileType type, int delta);
    // The taken tile's (or a joker's partner's) bubble and empty neighbours react.
    void TouchNeighbours(int tile, TileName face);
    void ConvertEmptyTilesToFace(TileName face);
    // The board tiles that leave with a joker's copy of `face`: the first whole one, else the first
    // two halves; empty when there are none.
    std::vector<int> Compensation(TileName face) const;
    bool CopyIntoMagic(int magicSlot, int sourceSlot);
    void DestroyResolution();
    void EndOfResolution();
    void CheckEnd();

    struct Undo {
        int tile;
        bool removal;  // else a change of kind and face
        TileType type;
        TileName face;
    };

    const BoardModel* m_model;
    std::vector<uint8_t> m_onBoard;
    std::vector<int> m_coverCount;
    std::vector<TileType> m_type;
    std::vector<TileName> m_face;
    int m_boardCount = 0;
    int m_halfOrEmptyOnBoard = 0;
    int m_magicOnBoard = 0;
    TrayModel m_tray;
    int m_traySlots = TrayModel::kSlots;
    Outcome m_outcome = Outcome::Playing;
    uint64_t m_hash1 = 0, m_hash2 = 0;  // of the board part
    std::vector<Undo> m_journal;
};

}  // namespace tt
