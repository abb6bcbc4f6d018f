/*
 * Checks that JSON text is parsed within limits on nesting and object size, that a refusal says
 * where it happened, and that a key repeated in one object is found with its line. The excerpt and
 * log tests cover the other half, turning arbitrary bytes into short, single-line text. Most cases
 * are tables of input and expected result, with an empty error standing for input that must parse.
 */
#include "platform/json_parse.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.hpp"

namespace tt {
namespace {

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

// The keys differ, so the count is the only thing that can be refused: Members(2) gives
// "k0":1,"k1":1, and the caller adds the braces.
std::string Members(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text;
}

TEST(JsonParse, RefusesDeepNestingAndNamesWhereSyntaxFails) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // empty: parses
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Both limits are tested from each side: 64 levels parse and the 65th bracket, in column 65,
    // is refused; 10000 members parse and 10001 do not. The cut-short text has 11 characters, so
    // its error lies in column 12, just past the end.
    const Case cases[] = {
        {"a record", R"({"Coin": 5, "Levels": [{"IsOpen": true}]})", ""},
        {"64 deep", std::string(64, '[') + std::string(64, ']'), ""},
        {"65 deep", std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels at line 1, column 65"},
        {"100 000 deep", deep, "nested deeper than 64 levels"},
        {"brackets inside strings do not count", "[\"" + std::string(200, '[') + "\"]", ""},
        {"an escaped quote does not end a string", R"(["\"[[[[", 1])", ""},
        {"10 000 members", "{" + Members(10000) + "}", ""},
        {"10 001 members", "{" + Members(10001) + "}", "an object of more than 10000 members"},
        {"an array's commas inside an object do not count", "{\"a\": [" + Repeat("1,", 20000) + "1]}", ""},
        {"broken on line 3", "{\n  \"a\": 1,\n  \"b\": tru\n}", "not valid JSON at line 3, column 11: syntax error while parsing value - invalid literal"},
        {"cut short", "{\"a\": [1, 2", "not valid JSON at line 1, column 12"},
        {"empty", "", "not valid JSON at line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto json = ParseJson(c.text, error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(json) << error;
        } else {
            EXPECT_FALSE(json);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // The bound keeps the input itself out of the message, even for the 200000 characters
            // of `deep`.
            EXPECT_LT(error.size(), 200u) << error;
        }
    }
}

TEST(JsonParse, AKeyGivenTwiceInOneObjectIsFoundWithItsLine) {
    const struct {
        const char* text;
        std::optional<std::string> key;
        std::size_t line;
    } cases[] = {
        {R"({"a": 1, "b": 2})", std::nullopt, 0},
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", "a", 3},
        {R"({"a": 1, "\u0061": 2})", "a", 1},
        {R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})", std::nullopt, 0},
        {R"({"t": [{"x": 1, "y": "x", "x": 3}]})", "x", 1},
        {R"({"s": "{\"a\": 1, \"a\": 2}"})", std::nullopt, 0},
        {"{\"a\": \"line\\nbreak\",\n\"b\": 1, \"b\": 2}", "b", 2},
        {R"(["a", "a"])", std::nullopt, 0},
        {R"({"a": 1, "a)", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DuplicateKey> found = FindDuplicateKey(c.text);
        ASSERT_EQ(found.has_value(), c.key.has_value());
        if (!found) continue;
        EXPECT_EQ(found->key, *c.key);
        EXPECT_EQ(found->line, c.line);
    }
}

TEST(JsonParse, ExcerptsAreShortSingleLinesAndKeepUtf8Whole) {
    const nlohmann::ordered_json big = std::string(100000, 'x');
    // The limit of 20 counts the opening quote but not the three dots.
    EXPECT_EQ(JsonExcerpt(big, 20), "\"xxxxxxxxxxxxxxxxxxx...");
    EXPECT_EQ(JsonExcerpt(nlohmann::ordered_json::array({1, 2})), "[1,2]");
    // The length of 9 is given because a plain C string would end at the zero byte.
    EXPECT_EQ(TextExcerpt(std::string("tile\0\x1b[2J", 9)), "tile\\x00\\x1b[2J");
    // "é" is two bytes: a cut between them would leave half a character.
    EXPECT_EQ(TextExcerpt("abé", 3), "ab...");
    // The text is four bytes long, so it just fits and gets no dots.
    EXPECT_EQ(TextExcerpt("abé", 4), "abé");
}

TEST(Log, TheDefaultSinkWritesControlBytesEscapedOnOneLine) {
    ::testing::internal::CaptureStderr();
    Log::Error(std::string("tile 'a\0b' refused", 18));
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "[error] tile 'a\\x00b' refused\n");
}

}  // namespace
}  // namespace tt
