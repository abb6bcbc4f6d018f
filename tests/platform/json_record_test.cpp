/*
 * Round-trips two sample records through JSON and then feeds damaged input to FromJson to pin down
 * how it recovers. A member that cannot be read leaves its field alone and adds one line to the
 * problem list, while reading goes on with the next field. The return value says only whether the
 * input was an object at all. The expected lists are compared whole, so the order and wording of
 * the problems are part of what is tested.
 */
#include "platform/json_record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tt {
namespace {

using Json = nlohmann::ordered_json;

// The defaults are chosen to be recognisable: "inner" turns up later wherever a fresh Inner stands
// in for an element that could not be read.
struct Inner {
    std::string Name = "inner";
    int Count = 1;
};
TT_JSON_RECORD(Inner, Name, Count)

// Declared in an order that sorting by name would change.
struct Example {
    int Coin = 0;
    std::string Name;
    std::vector<int> Stars;
    bool Flag = false;
    long long Big = 0;
    float Ratio = 0.5f;
    double Precise = 0.25;
    Inner inner;
    std::vector<Inner> items;
};
// The order of this list decides the order of the written members and also the order in which
// problems are reported.
TT_JSON_RECORD(Example, Coin, Name, Stars, Flag, Big, Ratio, Precise, inner, items)

TEST(JsonRecordTest, WritesMembersInFieldOrderAndReadsThemBack) {
    Example example;
    example.Coin = 250;
    example.Name = "Hipster";
    example.Stars = {3, 0, 2};
    example.Flag = true;
    // 2 to the power of 40 is 1099511627776, too large for a 32-bit int, so a narrowing on either
    // way would show.
    example.Big = 1LL << 40;
    example.Ratio = 0.75f;
    example.Precise = 0.1;
    example.inner = {"x", 4};
    example.items = {{"a", 1}, {"b", 2}};

    const Json json = ToJson(example);
    EXPECT_EQ(json.dump(),
              R"({"Coin":250,"Name":"Hipster","Stars":[3,0,2],"Flag":true,"Big":1099511627776,"Ratio":0.75,)"
              R"("Precise":0.1,"inner":{"Name":"x","Count":4},"items":[{"Name":"a","Count":1},{"Name":"b","Count":2}]})");

    Example back;
    std::vector<std::string> problems;
    // Goes through the dumped text and not straight from json, so that reading is tested on what a
    // parser delivers.
    ASSERT_TRUE(FromJson(Json::parse(json.dump()), back, &problems));
    EXPECT_TRUE(problems.empty());
    // Example has no equality operator, so the two records are compared by their JSON form.
    EXPECT_EQ(ToJson(back), json);
}

TEST(JsonRecordTest, BadMembersKeepTheirValueAndAreNamed) {
    Example example;
    example.Coin = 7;
    example.Name = "kept";
    example.Stars = {1, 2};
    example.Big = 5;
    example.Ratio = 2.0f;
    example.inner = {"kept inner", 9};

    std::vector<std::string> problems;
    // Name and items are left out on purpose and must be reported as missing; the unknown member
    // "extra" must not be reported.
    const Json json = Json::parse(R"({
        "Coin": "many",
        "Stars": {"0": 3},
        "Flag": 1,
        "Big": 1e30,
        "Ratio": "wide",
        "Precise": 0.5,
        "inner": [],
        "extra": "ignored"
    })");
    // True although just one member is usable, because the input is an object.
    ASSERT_TRUE(FromJson(json, example, &problems));

    EXPECT_EQ(example.Coin, 7);
    EXPECT_EQ(example.Name, "kept");
    EXPECT_EQ(example.Stars, (std::vector<int>{1, 2}));
    // The number 1 is not converted to true.
    EXPECT_FALSE(example.Flag);
    EXPECT_EQ(example.Big, 5);
    EXPECT_EQ(example.Ratio, 2.0f);
    // Precise stands after several bad members, which shows that a failure does not stop the
    // reading.
    EXPECT_EQ(example.Precise, 0.5);
    EXPECT_EQ(example.inner.Name, "kept inner");
    // Problems follow the field list and not the JSON text: Name comes second although the text
    // does not contain it.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Coin: expected an integer, found string",
                            "Name: missing",
                            "Stars: expected an array, found object",
                            "Flag: expected a boolean, found number 1",
                            "Big: 1e+30 is out of range",
                            "Ratio: expected a number, found string",
                            "inner: expected an object, found array",
                            "items: missing",
                        }));
}

TEST(JsonRecordTest, IntegersAcceptOnlyWholeNumbersInRange) {
    struct Case {
        const char* value;
        int expected;  // the field starts at -1
        bool accepted;
    };
    // A fraction of zero is accepted, so 3.0 reads as 3. The limits of a 32-bit int are tried on
    // both sides, and 2147483648.0 is whole but still one too large.
    const Case cases[] = {
        {"3.0", 3, true},          {"-2147483648", -2147483648, true}, {"2147483647", 2147483647, true},
        {"2147483648", -1, false}, {"-2147483649", -1, false},         {"3.5", -1, false},
        {"2147483648.0", -1, false}, {"true", -1, false},              {"null", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Inner inner;
        // Neither the default 1 nor an accepted value in the table, so an untouched field can be
        // told from a written one.
        inner.Count = -1;
        std::vector<std::string> problems;
        // Name is supplied and valid, so a problem can come only from Count.
        FromJson(Json::parse(std::string(R"({"Name": "n", "Count": )") + c.value + "}"), inner, &problems);
        EXPECT_EQ(inner.Count, c.expected);
        EXPECT_EQ(problems.size(), c.accepted ? 0u : 1u);
        if (!problems.empty()) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            EXPECT_EQ(problems[0].rfind("Count: ", 0), 0u) << problems[0];
        }
    }
}

TEST(JsonRecordTest, NestedAndVectorProblemsCarryTheirPath) {
    Example example;
    std::vector<std::string> problems;
    const Json json = Json::parse(R"({
        "Coin": 1, "Name": "n", "Flag": false, "Big": 2, "Ratio": 1, "Precise": 2,
        "Stars": [3, "two", 1],
        "inner": {"Name": 5, "Count": 2},
        "items": [{"Name": "a", "Count": 1}, "not a record", {"Name": false}]
    })");
    ASSERT_TRUE(FromJson(json, example, &problems));

    // A bad element is replaced by a default one, so the elements behind it keep their index.
    EXPECT_EQ(example.Stars, (std::vector<int>{3, 0, 1}));
    // Unlike a bad vector element, a bad member inside a nested record costs only itself: Count
    // beside it is still read as 2.
    EXPECT_EQ(example.inner.Name, "inner");
    EXPECT_EQ(example.inner.Count, 2);
    ASSERT_EQ(example.items.size(), 3u);
    EXPECT_EQ(example.items[0].Name, "a");
    EXPECT_EQ(example.items[1].Name, "inner");
    EXPECT_EQ(example.items[2].Name, "inner");
    // A path is built from the outside in, with the index in brackets and a dot before the member,
    // as in items[2].Name.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Stars[1]: expected an integer, found string",
                            "inner.Name: expected a string, found number 5",
                            "items[1]: expected an object, found string",
                            "items[2].Name: expected a string, found boolean",
                            "items[2].Count: missing",
                        }));
}

TEST(JsonRecordTest, OnlyAnObjectIsARecord) {
    Inner inner{"kept", 3};
    std::vector<std::string> problems;
    EXPECT_FALSE(FromJson(Json::parse("[1]"), inner, &problems));
    // At the top level there is no path, so the message has no prefix.
    EXPECT_EQ(problems, (std::vector<std::string>{"expected an object, found array"}));
    EXPECT_EQ(inner.Name, "kept");
    // An empty object still counts as a record. The problem list may be left out, and the missing
    // members keep "kept" and 3.
    EXPECT_TRUE(FromJson(Json::object(), inner));
    EXPECT_EQ(inner.Count, 3);
}

}  // namespace
}  // namespace tt
