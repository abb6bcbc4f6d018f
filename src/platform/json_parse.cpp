#include "platform/json_parse.hpp"

#include <cstdio>
#include <set>
#include <vector>

namespace tt {
namespace {

using Json = nlohmann::ordered_json;

struct Place {
    std::size_t line = 1;
    std::size_t column = 1;
};

Place PlaceOf(std::string_view text, std::size_t offset) {
    Place place;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::string At(std::string_view text, std::size_t offset) {
    const Place place = PlaceOf(text, offset);
    return "at line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

// The parser itself keeps its own stack, but the values it builds are copied, compared and
// written recursively, so depth is refused before any value is built; and an object looks up its
// members one by one (the ordered kind keeps them in a list), so a huge one would take minutes to
// build. Brackets inside strings do not count; for any text the parser accepts (or any prefix it
// reads before failing) the depth and member counts are those of the values built.
std::optional<std::string> Refusal(std::string_view text, int maxDepth, std::size_t& offset) {
    struct Open {
        bool object;
        std::size_t members;
    };
    std::vector<Open> open;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            open.push_back({c == '{', 1});
            if (static_cast<int>(open.size()) > maxDepth) {
                offset = i;
                return "nested deeper than " + std::to_string(maxDepth) + " levels";
            }
        } else if (c == ']' || c == '}') {
            if (!open.empty()) open.pop_back();
        } else if (c == ',' && !open.empty() && open.back().object && ++open.back().members > kMaxJsonMembers) {
            offset = i;
            return "an object of more than " + std::to_string(kMaxJsonMembers) + " members";
        }
    }
    return std::nullopt;
}

// "syntax error while parsing value - invalid literal" out of the library's message, without
// its prefix, its own position and the token it read last (which may be the whole bad text).
std::string Reason(const std::string& what) {
    std::string reason = what;
    if (const std::size_t column = reason.find("column "); column != std::string::npos) {
        if (const std::size_t colon = reason.find(": ", column); colon != std::string::npos)
            reason = reason.substr(colon + 2);
    }
    if (const std::size_t lastRead = reason.find("; last read:"); lastRead != std::string::npos)
        reason.resize(lastRead);
    return TextExcerpt(reason, 120);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error, int maxDepth) {
    std::size_t offset = 0;
    if (const std::optional<std::string> refusal = Refusal(text, maxDepth, offset)) {
        error = *refusal + " " + At(text, offset);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The library counts the byte it stopped at from 1.
        offset = e.byte > 0 ? e.byte - 1 : 0;
        error = "not valid JSON " + At(text, offset) + ": " + Reason(e.what());
    } catch (const Json::exception& e) {
        error = "not valid JSON: " + Reason(e.what());
    }
    return std::nullopt;
}

std::optional<DuplicateKey> FindDuplicateKey(std::string_view text) {
    // One entry per open bracket: for an object, the keys it has had so far.
    std::vector<std::optional<std::set<std::string>>> open;
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '{') {
            open.emplace_back(std::set<std::string>{});
        } else if (c == '[') {
            open.emplace_back(std::nullopt);
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back();
        } else if (c == '"') {
            const std::size_t start = i;
            const std::size_t startLine = line;
            bool escaped = false;
            for (++i; i < text.size(); ++i) {
                if (text[i] == '\n') ++line;
                if (escaped)
                    escaped = false;
                else if (text[i] == '\\')
                    escaped = true;
                else if (text[i] == '"')
                    break;
            }
            if (i >= text.size()) return std::nullopt;
            if (open.empty() || !open.back()) continue;
            std::size_t next = i + 1;
            while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r' || text[next] == '\n'))
                ++next;
            if (next >= text.size() || text[next] != ':') continue;
            std::string key;
            try {
                key = Json::parse(text.substr(start, i - start + 1)).get<std::string>();
            } catch (const Json::exception&) {
                continue;
            }
            if (!open.back()->insert(key).second) return DuplicateKey{key, startLine};
        }
    }
    return std::nullopt;
}

std::string TextExcerpt(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t used = 0;
    for (; used < text.size() && out.size() < maxChars; ++used) {
        const unsigned char c = static_cast<unsigned char>(text[used]);
        if (c < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (used < text.size()) {
        // Never end inside a UTF-8 sequence.
        std::size_t continuation = 0;
        while (continuation < out.size() &&
               (static_cast<unsigned char>(out[out.size() - 1 - continuation]) & 0xC0) == 0x80)
            ++continuation;
        if (continuation < out.size()) {
            const std::size_t lead = out.size() - 1 - continuation;
            const unsigned char first = static_cast<unsigned char>(out[lead]);
            const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (continuation + 1 < length) out.resize(lead);
        }
        out += "...";
    }
    return out;
}

std::string JsonExcerpt(const Json& value, std::size_t maxChars) {
    return TextExcerpt(value.dump(-1, ' ', false, Json::error_handler_t::replace), maxChars);
}

}  // namespace tt
