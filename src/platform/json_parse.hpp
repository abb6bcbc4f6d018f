#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tt {

// Every JSON text the game reads from outside (settings, the saved record, level files, the level
// list, scripts, remote values) goes through ParseJson: nesting is limited so that a hostile file
// cannot exhaust the stack or stall the game with one enormous object, and a syntax fault names its
// line and column.
//
// No file of ours nests deeper than 5; 64 leaves room for any format to grow.
constexpr int kMaxJsonDepth = 64;
// Members of one object: the settings file, the largest, holds a few hundred keys. Arrays are not
// limited here (a level's tile list is bounded by its own rules).
constexpr std::size_t kMaxJsonMembers = 10000;

// The parsed value, or nullopt with `error` set to a short reason such as
// "not valid JSON at line 3, column 14: invalid literal", "nested deeper than 64 levels at line 1,
// column 65" or "an object of more than 10000 members at ...". The reason never quotes the text itself at length.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string& error,
                                                int maxDepth = kMaxJsonDepth);

// A member name given twice in one object of `text`, which the parser takes silently (the last
// value wins): the name and the 1-based line of its second use. Keys are compared as the parser
// reads them, so "a" and "\u0061" are the same key. Nothing for text with no such key; text that
// is not JSON may give either, the parser says what is wrong with it.
struct DuplicateKey {
    std::string key;
    std::size_t line = 0;
};
std::optional<DuplicateKey> FindDuplicateKey(std::string_view text);

// A value for an error message: its JSON text, cut to about `maxChars` with "..." when longer, so a
// message about a bad value never prints the whole of it.
std::string JsonExcerpt(const nlohmann::ordered_json& value, std::size_t maxChars = 80);

// The same for text taken from a file (a tile name, a key): control characters are escaped and
// the text is cut, so one line of the log stays one readable line.
std::string TextExcerpt(std::string_view text, std::size_t maxChars = 80);

}  // namespace tt
