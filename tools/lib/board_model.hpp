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

// A board being played by taps, with no time: each take resolves completely before the next.
// Taken tiles leave the board; a tile is free when no tile over it remains.
class BoardState {
public:
    enum class Outcome { Playing, Win, OutOfSpace };

    // `tray`: what already waits in the tray.
    explicit BoardState(const BoardModel& model, const TrayModel& tray = {});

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
    Outcome GetOutcome() const { return m_outcome; }
    // No half or blank tile left on the board or in the tray.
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
    void ConvertEmptyTilesToFace(TileName face);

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
    TrayModel m_tray;
    Outcome m_outcome = Outcome::Playing;
    uint64_t m_hash1 = 0, m_hash2 = 0;  // of the board part
    std::vector<Undo> m_journal;
};

}  // namespace tt
