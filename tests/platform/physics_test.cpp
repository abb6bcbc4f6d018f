/*
 * Checks overlap queries and trigger reports on boxes and circles. Queries see the scene as it
 * stands at the call, while enter and exit reports are delivered by the physics step inside
 * world.Frames. TriggerLog components write those reports to a shared list, which a test takes and
 * empties after each step, so every comparison covers only what is new. Shapes that merely touch
 * do not count as overlapping, and many positions are picked right at or just beside that border.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/physics/rigidbody_2d.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// Half of it is 0.65 by 0.75; most edge and corner positions below follow from these two numbers.
constexpr Vec2 kTile{1.3f, 1.5f};

// Writes "self+other" on enter and "self-other" on exit.
class TriggerLog : public Component {
public:
    // Keeps a reference, so the list must outlive the component.
    explicit TriggerLog(std::vector<std::string>& log) : m_log(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { m_log.push_back(name() + "+" + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { m_log.push_back(name() + "-" + other.name()); }

private:
    std::vector<std::string>& m_log;
};

// Changes the scene from within a callback, while other reports may still be waiting.
class DestroyOtherOnEnter : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { DestroyImmediate(other.gameObject()); }
};

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (Collider2D* c : hits) out.push_back(c->name());
    return out;
}

class PhysicsTest : public ::testing::Test {
protected:
    // The position is local to the parent if there is one, otherwise it is the world position.
    GameObject& Object(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.transform().SetLocalPosition(position);
        return o;
    }
    BoxCollider2D& Box(const std::string& name, Vec3 position, Vec2 size = kTile, Transform* parent = nullptr) {
        return Object(name, position, parent).AddComponent<BoxCollider2D>(size);
    }
    // A box that logs its trigger reports.
    GameObject& Tile(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject& o = Object(name, position, parent);
        o.AddComponent<BoxCollider2D>(kTile);
        o.AddComponent<TriggerLog>(log);
        return o;
    }
    // Returns the reports collected since the last call and leaves the list empty.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Declared before world and so destroyed after it: components hold a reference to this list
    // for as long as the world lives.
    std::vector<std::string> log;
    test::TestWorld world;
};

// Three layers: a 3x3 bottom layer on a grid of whole tiles (neighbours share edges), a 2x2 layer
// offset by half a tile, one tile on top. Created bottom first, so z decides the order, not creation.
TEST_F(PhysicsTest, CircleAndPointQueriesOnAPile) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            Box("a" + std::to_string(i) + std::to_string(j), {1.3f * i, 1.5f * j, 0});
    // A smaller z is nearer the viewer: this layer at -0.1 covers the bottom one at 0, and the
    // single tile at -0.2 lies on top.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            Box("b" + std::to_string(i) + std::to_string(j), {0.65f + 1.3f * i, 0.75f + 1.5f * j, -0.1f});
    Box("c", {1.3f, 1.5f, -0.2f});

    struct Case {
        const char* what;
        Vec2 point;
        float radius;
        std::vector<std::string> hits;
    };
    // Hits are listed nearest first. The point {1.3, 1.5} is the common corner of the four b tiles
    // and the centre of both c and a11. The circle at the outer corner is sqrt(0.06² + 0.08²) =
    // 0.1 away from it, exactly its radius, so it only touches.
    const Case cases[] = {
        {"top centre reaches the four corners beneath", {1.3f, 1.5f}, 0.1f, {"c", "b00", "b10", "b01", "b11", "a11"}},
        {"circle resting on an outer edge", {-0.75f, 0}, 0.1f, {}},
        {"circle 0.01 into an outer edge", {-0.74f, 0}, 0.1f, {"a00"}},
        {"circle resting on an outer corner", {-0.65f - 0.06f, -0.75f - 0.08f}, 0.1f, {}},
        {"circle on a shared edge", {0.65f, 0}, 0.05f, {"b00", "a00", "a10"}},
        {"point inside one bottom tile", {0.3f, -0.3f}, 0, {"a00"}},
        {"point on a shared edge lies in neither", {0.65f, -0.3f}, 0, {}},
        {"point just inside the edge", {0.649f, -0.3f}, 0, {"a00"}},
        {"far away", {20, 20}, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll(c.point, c.radius)), c.hits) << c.what;
        // A circle of radius 0 must give the same answer as the point query.
        if (c.radius == 0) {
            EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point)), c.hits) << c.what;
        }
    }
    ASSERT_NE(Physics2D::OverlapPoint({1.2f, 1.4f}), nullptr);
    // b00 and a11 cover this point too; c wins by its z.
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 1.4f})->name(), "c") << "the tile nearest the viewer";
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nullptr);
}

// A press exactly at a tile's centre lies deep inside it, whatever the numbers of its placement:
// the centres of a board laid out like the shipped levels, scaled, and turned.
TEST_F(PhysicsTest, APointAtABoxsCentreAlwaysHitsIt) {
    // Three scales, three angles and 13 by 15 boxes make 1755 centres. Misses are counted instead
    // of checked one by one, so a failure gives one message.
    int missed = 0, tried = 0;
    for (float scale : {1.0f, 0.8f, 1.7f}) {
        for (float angle : {0.0f, 30.0f, 45.0f}) {
            GameObject& board = Object("board", {0.13f, -0.41f, 0});
            board.transform().SetLocalScale({scale, scale, 1});
            board.transform().SetLocalEulerAngles({0, 0, angle});
            std::vector<BoxCollider2D*> boxes;
            for (int col = -6; col <= 6; ++col)
                for (int row = -7; row <= 7; ++row)
                    boxes.push_back(&Box("t", {0.38f * col, 0.4275f * row, 0}, kTile, &board.transform()));
            for (BoxCollider2D* box : boxes) {
                // Read back from the transform, so the point carries the same rounding as the
                // placed box.
                const Vec2 centre = box->transform().position().xy();
                const auto hits = Physics2D::OverlapPointAll(centre);
                ++tried;
                // The boxes stand closer together than they are wide, so other tiles are hit as
                // well and the result has to be searched for this one.
                if (std::find(hits.begin(), hits.end(), box) == hits.end()) ++missed;
            }
            // Clears the board before the next scale and angle, so that no tiles of an earlier
            // round remain in the scene.
            world.DestroyImmediate(board);
        }
    }
    EXPECT_EQ(missed, 0) << "of " << tried << " centres";
}

TEST_F(PhysicsTest, ShapesFollowScaleRotationAndOffset) {
    GameObject& parent = Object("parent", {10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    // One unit wide under a scale of 2, so it reaches from 9 to 11: 10.9 hits and 11.1 misses.
    Box("scaled", {0, 0, 0}, {1, 1}, &parent.transform());
    GameObject& round = Object("round", {20, 0, 0});
    // A circle stays a circle and takes the larger scale: 0.5 times 3 gives a radius of 1.5 in x
    // as well, so {21.4, 0} is a hit.
    round.transform().SetLocalScale({1, 3, 1});
    round.AddComponent<CircleCollider2D>(0.5f);
    GameObject& turned = Object("turned", {30, 0, 0});
    turned.transform().SetLocalEulerAngles({0, 0, 90});
    // The offset turns with the object. The centre moves from {31, 0} to {30, 1}, and the box
    // covers x from 29.9 to 30.1 and y from 0 to 2.
    turned.AddComponent<BoxCollider2D>(Vec2{2, 0.2f}).SetOffset({1, 0});

    struct Case {
        Vec2 point;
        std::optional<std::string> hit;
    };
    const Case cases[] = {
        {{10.9f, 0.9f}, "scaled"}, {{11.1f, 0}, std::nullopt},
        {{20, 1.4f}, "round"},     {{21.4f, 0}, "round"},      {{20, 1.6f}, std::nullopt},
        {{30, 1.9f}, "turned"},    {{31, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        Collider2D* found = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(found ? std::optional<std::string>(found->name()) : std::nullopt, c.hit)
            << "at " << c.point.x << ", " << c.point.y;
    }
    // The bounds belong to the turned shape, so the narrow side now lies along x.
    const Bounds2D b = turned.GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.min.x, 29.9f, 1e-4f);
    EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, QueriesSeeTheSceneAsItIsNow) {
    GameObject& holder = Object("holder", {0, 0, 0});
    BoxCollider2D& box = Box("tile", {0, 0, 0}, kTile, &holder.transform());
    // No frame is run in this test: each query has to notice the change made just before it.
    auto hitsAt = [](Vec2 p) { return Names(Physics2D::OverlapPointAll(p)); };
    const std::vector<std::string> tile{"tile"}, none{};

    EXPECT_EQ(hitsAt({0, 0}), tile);
    box.transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(hitsAt({0, 0}), none) << "moved in the same frame";
    EXPECT_EQ(hitsAt({5, 0}), tile);
    // The holder's {0, 5} and the local {5, 0} add up to {5, 5}.
    holder.transform().SetLocalPosition({0, 5, 0});
    EXPECT_EQ(hitsAt({5, 5}), tile) << "follows its parent";

    box.SetEnabled(false);
    EXPECT_EQ(hitsAt({5, 5}), none) << "disabled";
    box.SetEnabled(true);
    EXPECT_EQ(hitsAt({5, 5}), tile);
    holder.SetActive(false);
    EXPECT_EQ(hitsAt({5, 5}), none) << "parent deactivated";
    holder.SetActive(true);
    EXPECT_EQ(hitsAt({5, 5}), tile);

    // Centred at {5, 5}, the box now reaches to 15 on both axes, so 14 lies inside.
    box.SetSize({20, 20});
    EXPECT_EQ(hitsAt({14, 14}), tile) << "resized";

    GameObject& later = Object("later", {-10, 0, 0});
    later.SetActive(false);
    later.AddComponent<BoxCollider2D>();
    EXPECT_EQ(hitsAt({-10, 0}), none) << "added to an inactive object";
    later.SetActive(true);
    EXPECT_EQ(hitsAt({-10, 0}), (std::vector<std::string>{"later"}));
}

TEST_F(PhysicsTest, BoxesOverlapOnlyWhenTheyInterpenetrate) {
    struct Case {
        const char* what;
        Vec2 position;
        float angle;
        bool circle;
        bool reported;
    };
    // Two tiles share an edge when their centres are 1.3 apart in x, and a circle of radius 0.5
    // rests on it at 0.65 + 0.5 = 1.15. The turned tile's bounds begin at about {0.61, 0.71}, just
    // within the corner {0.65, 0.75} of A, while along the diagonal the shapes stay about 0.6
    // apart.
    const Case cases[] = {
        {"sharing an edge", {1.3f, 0}, 0, false, false},
        {"0.01 across the edge", {1.29f, 0}, 0, false, true},
        {"apart", {1.31f, 0}, 0, false, false},
        {"sharing a corner", {1.3f, 1.5f}, 0, false, false},
        {"0.01 across the corner", {1.29f, 1.49f}, 0, false, true},
        {"turned, bounds overlap but shapes do not", {1.6f, 1.7f}, 45, false, false},
        {"circle resting on the edge", {1.15f, 0}, 0, true, false},
        {"circle 0.01 across the edge", {1.14f, 0}, 0, true, true},
    };
    for (const Case& c : cases) {
        GameObject& a = Tile("A", {0, 0, 0});
        GameObject& b = Object("B", {c.position.x, c.position.y, 0});
        b.transform().SetLocalEulerAngles({0, 0, c.angle});
        if (c.circle)
            b.AddComponent<CircleCollider2D>(0.5f);
        else
            b.AddComponent<BoxCollider2D>(kTile);
        world.Frames(1);
        // Only A carries a TriggerLog, so an overlap gives one report and not two.
        EXPECT_EQ(TakeLog(), c.reported ? std::vector<std::string>{"A+B"} : std::vector<std::string>{}) << c.what;
        world.DestroyImmediate(a);
        world.DestroyImmediate(b);
        // Drops exits caused by the clean-up, so that the next case starts with an empty list.
        TakeLog();
    }
}

TEST_F(PhysicsTest, StaticCollidersReportEnterAndExitAsOneMoves) {
    Tile("A", {0, 0, 0});
    GameObject& b = Tile("B", {5, 0, 0});
    world.Frames(1);
    EXPECT_TRUE(TakeLog().empty());

    // One unit apart is less than the tile width of 1.3, so the two now overlap.
    b.transform().SetLocalPosition({1.0f, 0, 0});
    EXPECT_TRUE(TakeLog().empty()) << "reports wait for the physics step";
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+B", "B+A"}));
    // The overlap persists through three more steps without a new report.
    world.Frames(3);
    EXPECT_TRUE(TakeLog().empty()) << "one enter per overlap";

    b.transform().SetLocalPosition({1.3f, 0, 0});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-B", "B-A"})) << "moved to a shared edge";
}

// A board slid as a whole keeps the pairs among its tiles and still meets what it slides over.
TEST_F(PhysicsTest, ABoardShiftedAsAWholeKeepsItsPairsAndMeetsOthers) {
    // A, B and C start at x = 0, 1 and 5. Two tiles overlap while their centres are less than 1.3
    // apart.
    GameObject& board = Object("board", {0, 0, 0});
    Tile("A", {0, 0, 0}, &board.transform());
    GameObject& b = Tile("B", {1, 0, 0}, &board.transform());
    Tile("C", {5, 0, 0});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+B", "B+A"}));

    // A is at 3 and B at 4, so only B comes within reach of C. A and B moved together, and their
    // pair must not be reported again.
    board.transform().SetLocalPosition({3, 0, 0});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"B+C", "C+B"}));
    // A is at 4 and B at 5. B still overlaps C and stays silent; only A is new.
    board.transform().SetLocalPosition({4, 0, 0});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+C", "C+A"}));
    // Both tiles leave C in one step, while the pair between them lasts.
    board.transform().SetLocalPosition({10, 0, 0});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-C", "C-A", "B-C", "C-B"}));

    // A tile moved within the board, and the board scaled, are judged afresh.
    b.transform().SetLocalPosition({3, 0, 0});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A-B", "B-A"}));
    // Closer than a shared edge by less than the overlap tolerance; ten times larger, by more.
    b.transform().SetLocalPosition({1.3f - 5e-5f, 0, 0});
    world.Frames(1);
    EXPECT_TRUE(TakeLog().empty());
    // The board is still at x = 10, so A spans 3.5 to 16.5 and takes in C, which spans 4.35 to
    // 5.65. B is centred near 23 and does not reach C.
    board.transform().SetLocalScale({10, 10, 1});
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+B", "B+A", "A+C", "C+A"})) << "A, now 13 wide, reaches C too";
}

TEST_F(PhysicsTest, PairsNeedATriggerOrTwoStaticColliders) {
    struct Case {
        // Empty means B gets no Rigidbody2D; the first two cases show that this counts the same as
        // a static body.
        std::optional<RigidbodyType2D> body;
        bool trigger;
        bool reported;
    };
    // A has no body throughout. A kinematic B is reported only once its collider is a trigger.
    const Case cases[] = {
        {std::nullopt, false, true},
        {RigidbodyType2D::Static, false, true},
        {RigidbodyType2D::Kinematic, false, false},
        {RigidbodyType2D::Kinematic, true, true},
    };
    for (const Case& c : cases) {
        GameObject& a = Tile("A", {0, 0, 0});
        GameObject& b = Tile("B", {1, 0, 0});
        b.GetComponent<Collider2D>()->SetIsTrigger(c.trigger);
        if (c.body) b.AddComponent<Rigidbody2D>().SetBodyType(*c.body);
        world.Frames(1);
        // Both tiles log, so a reported pair gives two entries.
        EXPECT_EQ(TakeLog().size(), c.reported ? 2u : 0u)
            << "body " << (c.body ? static_cast<int>(*c.body) : -1) << " trigger " << c.trigger;
        world.DestroyImmediate(a);
        world.DestroyImmediate(b);
        TakeLog();
    }
}

TEST_F(PhysicsTest, EndingAColliderEndsItsPairs) {
    struct Case {
        const char* what;
        std::function<void(GameObject& a, GameObject& board)> end;
        std::vector<std::string> reports;
    };
    // Who reports depends on which log is still there. With only the collider destroyed, A keeps
    // its TriggerLog and both sides report; with the whole object destroyed only B is left to do
    // so, and A's name can still be read in that report. If both go, nobody reports.
    const Case cases[] = {
        {"collider disabled", [](GameObject& a, GameObject&) { a.GetComponent<Collider2D>()->SetEnabled(false); },
         {"A-B", "B-A"}},
        {"object deactivated", [](GameObject& a, GameObject&) { a.SetActive(false); }, {"A-B", "B-A"}},
        {"object destroyed", [](GameObject& a, GameObject&) { Destroy(a); }, {"B-A"}},
        {"object destroyed at once", [](GameObject& a, GameObject&) { DestroyImmediate(a); }, {"B-A"}},
        {"collider destroyed", [](GameObject& a, GameObject&) { Destroy(*a.GetComponent<Collider2D>()); },
         {"A-B", "B-A"}},
        {"both destroyed with their parent", [](GameObject&, GameObject& board) { Destroy(board); }, {}},
    };
    for (const Case& c : cases) {
        GameObject& board = Object("board", {0, 0, 0});
        GameObject& a = Tile("A", {0, 0, 0}, &board.transform());
        Tile("B", {1, 0, -0.1f}, &board.transform());
        // One case destroys the board itself, so the clean-up below asks this handle first and
        // does not touch the plain reference.
        Ref<GameObject> boardRef(board);
        world.Frames(1);
        ASSERT_EQ(TakeLog(), (std::vector<std::string>{"A+B", "B+A"})) << c.what;

        c.end(a, board);
        // Destroy works at the end of the first frame, so the second gives the physics step a
        // chance to report. It would also bring out an exit sent twice.
        world.Frames(2);
        EXPECT_EQ(TakeLog(), c.reports) << c.what;
        if (boardRef) {
            // B begins at x = 0.35, so 0.2 lies in A alone: an empty result means that A's
            // collider is out of the queries.
            EXPECT_TRUE(Physics2D::OverlapPointAll({0.2f, 0}).empty()) << c.what;
            world.DestroyImmediate(*boardRef);
        }
        TakeLog();
    }
}

// Has a world of its own in an inner block, because the list must be read after the world has
// ended; in the fixture both live until the test is over.
TEST(PhysicsTeardown, AnEndingWorldReportsNoExits) {
    std::vector<std::string> log;
    {
        test::TestWorld world;
        for (const char* name : {"a", "b"}) {
            // Both tiles stay where they were created, one on top of the other, so they overlap in
            // the first step.
            GameObject& tile = world.CreateObject(name);
            tile.AddComponent<BoxCollider2D>(kTile);
            tile.AddComponent<TriggerLog>(log);
        }
        world.Frames(1);
        ASSERT_EQ(log.size(), 2u) << "both sides entered";
    }
    EXPECT_EQ(log.size(), 2u) << "no exit reached a component while the world ended";
}

TEST_F(PhysicsTest, ReenabledColliderEntersAgainInTheSameStep) {
    GameObject& a = Tile("A", {0, 0, 0});
    Tile("B", {1, 0, 0});
    world.Frames(1);
    a.GetComponent<Collider2D>()->SetEnabled(false);
    world.Frames(1);
    // Drops the exits caused by the disabling.
    TakeLog();
    // Neither tile has moved. Enabling alone must form the pair anew and report it to both sides.
    a.GetComponent<Collider2D>()->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+B", "B+A"}));
}

// A handler that destroys what it touches while reports are being delivered: the destroyed
// collider's pending reports are settled, nothing reaches a dead component.
TEST_F(PhysicsTest, HandlerDestroyingItsPartnerDuringDelivery) {
    GameObject& a = Tile("A", {0, 0, 0});
    // Added after the TriggerLog that Tile attaches, and the expected list shows the enter written
    // before the partner is destroyed.
    a.AddComponent<DestroyOtherOnEnter>();
    // B and C each overlap A, and each other as well.
    Tile("B", {0.5f, 0, 0});
    Tile("C", {-0.5f, 0, 0});
    world.Frames(2);
    // Destroying B sends A its exit at once, before C is handled. B and C never write a line:
    // their own reports, including those about each other, are dropped with them.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A+B", "A-B", "A+C", "A-C"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"A"}));
}

TEST_F(PhysicsTest, BodiesMoveAndWriteBackTheirPosition) {
    GameObject& falling = Object("falling", {0, 10, 3});
    // Left at its default type, which falls under gravity.
    falling.AddComponent<Rigidbody2D>();
    falling.AddComponent<CircleCollider2D>(0.5f).SetIsTrigger(true);
    GameObject& sliding = Object("sliding", {-20, 0, 0});
    Rigidbody2D& slide = sliding.AddComponent<Rigidbody2D>();
    slide.SetBodyType(RigidbodyType2D::Kinematic);
    slide.SetVelocity({2, 0});
    // The ledge's top is at 6. After one second the circle's lowest point is near 10 - 4.9 - 0.5 =
    // 4.6, so the two have met by then.
    Tile("ledge", {0, 5, 0}).GetComponent<BoxCollider2D>()->SetSize({2, 2});

    world.Seconds(1);
    const Vec3 p = falling.transform().position();
    // Half of g times t², for one second. The body moves in discrete steps, which deviate from
    // this formula, hence the margin of a tenth.
    const float drop = 0.5f * 9.81f;
    EXPECT_NEAR(10 - p.y, drop, 0.1f * drop);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.z, 3) << "depth is kept";
    // From -20 at 2 units per second. Gravity does not act on a kinematic body, and its speed
    // stays as set.
    EXPECT_NEAR(sliding.transform().position().x, -18, 0.05f);
    EXPECT_NEAR(slide.velocity().x, 2, 1e-4f);
    // The falling object carries no TriggerLog, so only the ledge's side appears. As a trigger it
    // is not stopped by the ledge, which keeps the measured drop that of a free fall.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ledge+falling"})) << "a falling trigger meets the ledge";
}

}  // namespace
}  // namespace tt
