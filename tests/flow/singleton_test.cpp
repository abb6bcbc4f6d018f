/*
 * Checks how four singleton bases create, find, replace and lose their instance. The plain one is
 * used without a world, while the component ones live on game objects, so their tests build a
 * world first. SingletonMono makes a missing instance on demand; the two manual bases hold what
 * was added and differ on whether a later object takes over.
 */
#include "flow/singleton.hpp"

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/world.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

class Counter : public Singleton<Counter> {
public:
    int value = 0;
};

class Radio : public SingletonMono<Radio> {};
class Referee : public ManualSingleton<Referee> {};
class Keeper : public ManualSingletonMono<Keeper> {};

TEST(SingletonTest, APlainSingletonIsMadeOnceAndKept) {
    Counter::instance().value = 3;
    EXPECT_EQ(&Counter::I(), &Counter::instance());
    EXPECT_EQ(Counter::I().value, 3);
}

TEST(SingletonTest, AComponentSingletonFindsTheSceneOneOrMakesItsOwn) {
    test::TestWorld world;
    Radio& placed = GameObject::Create("Radio").AddComponent<Radio>();
    EXPECT_EQ(&Radio::instance(), &placed);

    DestroyImmediate(placed.gameObject());
    EXPECT_FALSE(Radio::IsInstanceValid());
    // With the placed object gone, this request has to build a new object, and later requests must
    // return that same one.
    Radio& made = Radio::I();
    EXPECT_EQ(made.gameObject().name, "[@Radio]");
    EXPECT_EQ(&Radio::instance(), &made);
    EXPECT_EQ(world.FindObjectsOfType<Radio>().size(), 1u);
}

TEST(SingletonTest, ManualSingletonsDifferOnWhichOfTwoWins) {
    test::TestWorld world;
    Referee& firstReferee = GameObject::Create("Referee").AddComponent<Referee>();
    Referee& secondReferee = GameObject::Create("Referee").AddComponent<Referee>();
    EXPECT_EQ(Referee::Instance(), &secondReferee) << "the newest replaces the earlier one";
    (void)firstReferee;

    Keeper& firstKeeper = GameObject::Create("Keeper").AddComponent<Keeper>();
    GameObject::Create("Keeper").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::I(), &firstKeeper) << "the first one stays";
    DestroyImmediate(firstKeeper.gameObject());
    // The second Keeper does not step in when the holder goes: the slot stays null until another
    // one is created.
    EXPECT_EQ(Keeper::instance(), nullptr);
    Keeper& nextKeeper = GameObject::Create("Keeper").AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance(), &nextKeeper);
}

}  // namespace
}  // namespace tt
