#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/resources.hpp"

namespace tt {

class GameObject;
class Transform;

// Every controller a story level's scene piece can carry. The order lists below name these.
enum class MiniGameKind {
    // The carrot-attack games.
    DestroyCatapult,
    BeatTheThieves,
    BreakTheCage,
    DestroyBearTraps,
    DestroyTheStatueFace,
    DestroyWallwithCarrot,
    PlaneChaseBunny,
    SaveTheCrystal,
    SaveTheMonkey,
    StealTheMap,
    BunnyFindsMap,
    BunnyPlaneCrash,
    TigerHealth,
    // The build and magic games.
    BuildTheBridge,
    BuildThePathAndDestroy,
    GrowTheFlower,
    PathToTotam,
    CrossThePathOfCoal,
    CrossThePath,
    DestroyLaserBeam,
    CookTheFood,
    EnterInThePalace,
    ValleyOfFallingRock,
    FillThePond,
    CollectTheWatermelon,
    BeatTheWazir,
    ChangeCamelCloths,
    CrossTheMaze,
};

// Why a mini-game's villain stops attacking for a while.
enum class Suspension { OutOfSpace, Pause };

// Where a carrot flies and how it lands, as the game receiving it wants it.
struct CarrotFlight {
    // The carrot flies to this object's world position (0.35 s) and waits there (0.4 s); none:
    // it stays where it was made and does not wait.
    Ref<Transform> moveTo;
    // After the stay a trail spirals and settles on `endPoint`, where an impact shows; without a
    // trail the landing comes straight after the stay. Empty templates: the carrot's own.
    bool trail = true;
    Prefab trailTemplate;
    bool impact = true;
    Prefab impactTemplate;
    Ref<Transform> endPoint;
    // The carrot goes the moment its hit starts, instead of half a second later.
    bool destroyAtHit = false;
};

// What the level flow, the tray, the popups, the hero's health bar and the flying carrots ask of a
// story level's mini-game. Each controller implements the operations its story has; the rest do
// nothing. Which controller answers which question is decided by the order lists below, never by
// the caller naming controllers.
class MiniGame : public Component {
public:
    virtual MiniGameKind Kind() const = 0;

    // The intro card is put away (or was seen before): the villain starts.
    virtual void SpecialLevelStart() {}
    // Villain attacks stop (isLevelComplete) and start again.
    virtual void SuspendAttacks(Suspension why) { (void)why; }
    virtual void ResumeAttacks(Suspension why) { (void)why; }
    // The win chain of the level manager, for the games that leave the Win to others.
    virtual void WinAnimationStart() {}
    // The hero's health ran out.
    virtual void LoseAnimation() {}
    // The hero's health passed 70 % (stage 1) or 40 % (stage 2), and (stage 3) ran out.
    virtual void HeroHealthThreshold(int stage) { (void)stage; }
    // A carrot is made: where it goes. Empty for a game that takes no carrots.
    virtual std::optional<CarrotFlight> AimCarrot() { return std::nullopt; }
    // The carrot of `flight` has landed: the game's hit routine (it outlives the carrot).
    virtual void CarrotHit(const CarrotFlight& flight) { (void)flight; }
    // A matched triple of build (formation or special_magic) tiles, with its last tile.
    virtual void BuildStep() {}
    // A matched triple of enemy tiles, with its last tile.
    virtual void EnemyCalled() {}
    // An enemy effect is made: where it flies (the same legs as a carrot's). Empty: it vanishes.
    virtual std::optional<CarrotFlight> AimEnemy() { return std::nullopt; }
    // A build effect is made: the trail it sends to this game (its template and end point; no
    // move, no impact). Empty: this game takes none.
    virtual std::optional<CarrotFlight> AimBuild() { return std::nullopt; }
};

// The orders in which the game looks for the controller that answers.
namespace mini_game_order {
using enum MiniGameKind;
// Started by the intro card.
inline constexpr MiniGameKind kStart[] = {DestroyCatapult, PlaneChaseBunny, DestroyLaserBeam,
                                          SaveTheCrystal,  BeatTheThieves,  ValleyOfFallingRock};
// Frozen on out of space and thawed by its continue.
// The statue, whose eyes fire a laser, comes last: no level holds it with another of these.
inline constexpr MiniGameKind kOutOfSpace[] = {PlaneChaseBunny, DestroyCatapult,     DestroyLaserBeam,    SaveTheCrystal,
                                               BeatTheThieves,  ValleyOfFallingRock, DestroyTheStatueFace};
// Frozen by the pause popup and thawed when it closes; the plane chase flies on.
inline constexpr MiniGameKind kPause[] = {DestroyCatapult,     DestroyLaserBeam,    SaveTheCrystal,
                                          BeatTheThieves,      ValleyOfFallingRock, DestroyTheStatueFace};
// The level manager's win chain: the first found plays its win animation.
inline constexpr MiniGameKind kWinChain[] = {BunnyPlaneCrash, BunnyFindsMap, DestroyWallwithCarrot, TigerHealth,
                                             BuildTheBridge,  GrowTheFlower, PathToTotam,           CrossThePathOfCoal,
                                             CrossThePath,    BuildThePathAndDestroy};
// The hero's bar at 70 % and 40 % (every one present).
inline constexpr MiniGameKind kHealthThreshold[] = {DestroyCatapult, PlaneChaseBunny};
// The hero's bar empty: the shield first, then every present game's lose animation.
inline constexpr MiniGameKind kHealthEmpty[] = {PlaneChaseBunny, DestroyLaserBeam, SaveTheCrystal,
                                                DestroyCatapult, BeatTheThieves,   ValleyOfFallingRock};
// Where a carrot flies: the first found.
inline constexpr MiniGameKind kCarrot[] = {DestroyWallwithCarrot, TigerHealth,      SaveTheCrystal, DestroyTheStatueFace,
                                           BreakTheCage,          StealTheMap,      DestroyBearTraps, DestroyCatapult,
                                           PlaneChaseBunny,       SaveTheMonkey,    BeatTheThieves};
// Matched formation tiles: the games that take their build effects, and whose step starts.
inline constexpr MiniGameKind kFormation[] = {BuildTheBridge,   BuildThePathAndDestroy, PathToTotam,
                                              CrossThePathOfCoal, DestroyLaserBeam,     CookTheFood,
                                              EnterInThePalace, ValleyOfFallingRock,    CrossThePath};
inline constexpr MiniGameKind kFormationStep[] = {BuildTheBridge,   PathToTotam,         CrossThePath,
                                                  BuildThePathAndDestroy, DestroyLaserBeam, CookTheFood,
                                                  EnterInThePalace, CrossThePathOfCoal,  ValleyOfFallingRock};
// Matched special_magic tiles.
inline constexpr MiniGameKind kMagic[] = {GrowTheFlower, FillThePond, CollectTheWatermelon, BeatTheWazir,
                                          ChangeCamelCloths};
inline constexpr MiniGameKind kMagicStep[] = {GrowTheFlower, ChangeCamelCloths, FillThePond, CollectTheWatermelon,
                                              CrossTheMaze,  BeatTheWazir};
// A build effect sends one trail to each of these present, in this order.
inline constexpr MiniGameKind kBuildFlight[] = {BuildTheBridge,     BuildThePathAndDestroy, GrowTheFlower,
                                                DestroyLaserBeam,   PathToTotam,            CrossThePathOfCoal,
                                                CrossThePath,       ChangeCamelCloths,      CookTheFood,
                                                FillThePond,        CollectTheWatermelon,   EnterInThePalace,
                                                ValleyOfFallingRock, BeatTheWazir};
// Matched enemy tiles.
inline constexpr MiniGameKind kEnemy[] = {SaveTheMonkey};
}  // namespace mini_game_order

// The one lookup: the mini-game object is child 1 of the level board (child 0 is the level's
// board); it carries the controllers.
namespace mini_games {
// The level's scene piece; null when no story level is loaded.
GameObject* MiniGameObject();
// The first controller of `order` that the piece carries, or null.
MiniGame* Find(std::span<const MiniGameKind> order);
// Every controller the piece carries that `order` names, in that order.
std::vector<MiniGame*> FindAll(std::span<const MiniGameKind> order);

// What the level flow and the popups call.
// Out of space on a story level; the out-of-space continue (specialLevelResume).
void FreezeForOutOfSpace();
void ResumeAfterOutOfSpace();
// The pause popup opens (GamePause) and closes (GameResume).
void GamePause();
void GameResume();
// The level manager's win chain of a story level.
void StartWinChain();
}  // namespace mini_games

}  // namespace tt
