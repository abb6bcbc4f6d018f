/*
 * Turns plain structs into JSON objects and back by way of a visitor that TT_JSON_RECORD generates
 * for each struct. The macro writes two overloads of TtJsonRecordVisit, const for writing and
 * mutable for reading, and both hand over the name and reference of one field after another.
 * ToJson and FromJson pass a lambda to that visitor, and ValueToJson and ReadValue pick a branch
 * by field type at compile time, calling back into themselves for nested records and vectors.
 * While reading, a path string grows with the depth and problems are gathered in a list owned by
 * the caller, so one bad member does not stop the rest.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// JSON of plain records, members in the order they are listed. Use at the namespace scope of the
// struct, after its definition:
//
//     struct Example { int Coin = 0; std::string Name; std::vector<Inner> items; };
//     TT_JSON_RECORD(Example, Coin, Name, items)
//
// then tt::ToJson(example) and tt::FromJson(json, example, &problems). Reading is forgiving so that
// a stored record from another version keeps whatever it got right: a member that is missing or of
// the wrong type leaves the field as it was and is reported with its path ("items[2].Name: ...").
// Supported field types: int, long long, float, double, bool, std::string, records, and
// std::vector of any of these. Members the record does not list are ignored.
#define TT_JSON_RECORD(Type, ...)                                                          \
    inline void TtJsonRecordVisit(const Type& record, auto&& visit) {   \
        TT_JSON_RECORD_FOR_EACH(TT_JSON_RECORD_VISIT_FIELD, __VA_ARGS__) \
    }                                                                   \
    inline void TtJsonRecordVisit(Type& record, auto&& visit) {         \
        TT_JSON_RECORD_FOR_EACH(TT_JSON_RECORD_VISIT_FIELD, __VA_ARGS__) \
    }

// The field name is used twice: as text it becomes the JSON key, so renaming a struct member also
// changes the stored format.
#define TT_JSON_RECORD_VISIT_FIELD(field) visit(#field, record.field);

// Applies macro to each argument (up to 256); the nested expansions rescan the recursive step.
#define TT_JSON_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(TT_JSON_RECORD_EXPAND(TT_JSON_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
// Handles one argument and leaves the rest for a later scan. FOR_EACH_AGAIN is followed by PARENS
// rather than by a literal "()", so it is not yet a macro call when first scanned. Without that
// delay the preprocessor would see STEP inside its own expansion and refuse to expand it again.
// __VA_OPT__ ends the chain after the last argument.
#define TT_JSON_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(TT_JSON_RECORD_FOR_EACH_AGAIN TT_JSON_RECORD_PARENS(macro, __VA_ARGS__))
#define TT_JSON_RECORD_FOR_EACH_AGAIN() TT_JSON_RECORD_FOR_EACH_STEP
#define TT_JSON_RECORD_PARENS ()
// Each level passes its text through the next one four times, and four such levels give 4 * 4 * 4
// * 4 = 256 innermost passes. A rescan releases one more delayed step.
#define TT_JSON_RECORD_EXPAND(...) TT_JSON_RECORD_EXPAND3(TT_JSON_RECORD_EXPAND3(TT_JSON_RECORD_EXPAND3(TT_JSON_RECORD_EXPAND3(__VA_ARGS__))))
#define TT_JSON_RECORD_EXPAND3(...) TT_JSON_RECORD_EXPAND2(TT_JSON_RECORD_EXPAND2(TT_JSON_RECORD_EXPAND2(TT_JSON_RECORD_EXPAND2(__VA_ARGS__))))
#define TT_JSON_RECORD_EXPAND2(...) TT_JSON_RECORD_EXPAND1(TT_JSON_RECORD_EXPAND1(TT_JSON_RECORD_EXPAND1(TT_JSON_RECORD_EXPAND1(__VA_ARGS__))))
#define TT_JSON_RECORD_EXPAND1(...) TT_JSON_RECORD_EXPAND0(TT_JSON_RECORD_EXPAND0(TT_JSON_RECORD_EXPAND0(TT_JSON_RECORD_EXPAND0(__VA_ARGS__))))
#define TT_JSON_RECORD_EXPAND0(...) __VA_ARGS__

namespace tt {

// A struct that TT_JSON_RECORD describes (found by argument-dependent lookup).
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& record, const T& constRecord) {
    // Both overloads must exist, since FromJson needs the mutable one and ToJson the const one.
    TtJsonRecordVisit(record, [](const char*, auto&) {});
    TtJsonRecordVisit(constRecord, [](const char*, const auto&) {});
};

// Declared ahead of the detail functions because ValueToJson calls it for nested records.
template <JsonRecord T>
nlohmann::ordered_json ToJson(const T& record);

// True means only that `json` was an object; missing or mistyped members still give true, so pass
// `problems` to learn of them. The default argument stands here and may not be repeated at the
// definition.
template <JsonRecord T>
bool FromJson(const nlohmann::ordered_json& json, T& record, std::vector<std::string>* problems = nullptr);

namespace json_record_detail {

template <class T>
struct IsVector : std::false_type {};
// Element exists only in this specialization, so code must test `value` with if constexpr before
// naming it.
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

// The match is exact: unsigned, short or long fields are refused at compile time instead of being
// converted silently.
template <class T>
constexpr bool kIsSupported = std::same_as<T, int> || std::same_as<T, long long> || std::same_as<T, float> ||
                              std::same_as<T, double> || std::same_as<T, bool> || std::same_as<T, std::string> ||
                              JsonRecord<T>;

// Peels off vector layers until a plain type is left, so std::vector<std::vector<int>> is accepted
// because int is.
template <class T>
constexpr bool IsSupportedField() {
    if constexpr (IsVector<T>::value) {
        return IsSupportedField<typename IsVector<T>::Element>();
    } else {
        return kIsSupported<T>;
    }
}

// Only numbers are quoted by value; a string or object is named by its type, which keeps a large
// value out of the message.
inline std::string Found(const nlohmann::ordered_json& json) {
    if (json.is_number()) return "number " + json.dump();
    return json.type_name();
}

// With a null list the problem is dropped. An empty path means the top-level value, which has no
// name to put in front.
inline void Report(std::vector<std::string>* problems, const std::string& path, const std::string& text) {
    if (problems) problems->push_back(path.empty() ? text : path + ": " + text);
}

template <class T>
nlohmann::ordered_json ValueToJson(const T& value) {
    static_assert(IsSupportedField<T>(), "TT_JSON_RECORD field of a type that records do not support");
    if constexpr (JsonRecord<T>) {
        return ToJson(value);
    } else if constexpr (IsVector<T>::value) {
        // Starting from array() makes an empty vector come out as [] and not as null.
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(ValueToJson(element));
        return array;
    } else {
        return nlohmann::ordered_json(value);
    }
}

template <std::integral T>
bool ReadInteger(const nlohmann::ordered_json& json, T& out, const std::string& path,
                 std::vector<std::string>* problems) {
    constexpr auto kMin = std::numeric_limits<T>::min();
    constexpr auto kMax = std::numeric_limits<T>::max();
    // The unsigned test must come first, because is_number_integer is also true for unsigned
    // values and reading a huge one as long long would wrap it. For an int field, 3000000000
    // arrives here, exceeds 2147483647 and falls through to the range report.
    if (json.is_number_unsigned()) {
        const auto value = json.get<unsigned long long>();
        if (value <= static_cast<unsigned long long>(kMax)) {
            out = static_cast<T>(value);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        if (value >= kMin && value <= kMax) {
            out = static_cast<T>(value);
            return true;
        }
    } else if (json.is_number_float()) {
        // Whole numbers written as floats are accepted: 5.0 or 1e3 reads as 5 or 1000, while 5.5
        // is reported.
        const double value = json.get<double>();
        if (value != std::floor(value)) {
            Report(problems, path, "expected an integer, found " + Found(json));
            return false;
        }
        // Compared as doubles: kMax + 1 is a power of two and exact, kMax itself may not be.
        if (value >= static_cast<double>(kMin) && value < static_cast<double>(kMax) + 1.0) {
            out = static_cast<T>(value);
            return true;
        }
    } else {
        Report(problems, path, "expected an integer, found " + Found(json));
        return false;
    }
    Report(problems, path, json.dump() + " is out of range");
    return false;
}

template <class T>
bool ReadValue(const nlohmann::ordered_json& json, T& out, const std::string& path,
               std::vector<std::string>* problems) {
    static_assert(IsSupportedField<T>(), "TT_JSON_RECORD field of a type that records do not support");
    if constexpr (JsonRecord<T>) {
        if (!json.is_object()) {
            Report(problems, path, "expected an object, found " + Found(json));
            return false;
        }
        // The walk follows the fields of the record, not the keys of the JSON, so the order of
        // keys in the input does not matter.
        TtJsonRecordVisit(out, [&](const char* name, auto& field) {
            const std::string fieldPath = path.empty() ? std::string(name) : path + "." + name;
            const auto member = json.find(name);
            if (member == json.end()) {
                Report(problems, fieldPath, "missing");
            } else {
                // The result is ignored on purpose: a failed member keeps its old value, and its
                // siblings are still read.
                ReadValue(*member, field, fieldPath, problems);
            }
        });
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            Report(problems, path, "expected an array, found " + Found(json));
            return false;
        }
        // A bad element becomes a default one in its place, so the elements after it keep their index.
        T elements;
        // The new list is built aside and replaces the old one as a whole, so earlier elements are
        // not merged in. Reading [1, "x", 3] into a vector of int gives 1, 0, 3 and one report for
        // index 1; an empty array empties the field.
        elements.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename IsVector<T>::Element element{};
            ReadValue(json[i], element, path + "[" + std::to_string(i) + "]", problems);
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        // This branch has to precede the integral one, as bool satisfies std::integral too.
        // Numbers 0 and 1 are not taken as booleans.
        if (!json.is_boolean()) {
            Report(problems, path, "expected a boolean, found " + Found(json));
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::integral<T>) {
        return ReadInteger(json, out, path, problems);
    } else if constexpr (std::floating_point<T>) {
        if (!json.is_number()) {
            Report(problems, path, "expected a number, found " + Found(json));
            return false;
        }
        const double value = json.get<double>();
        // Checked before narrowing, since converting a double beyond the range of float is
        // undefined. For a float field 1e39 is reported and the field stays as it was.
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            Report(problems, path, json.dump() + " is out of range");
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else {
        if (!json.is_string()) {
            Report(problems, path, "expected a string, found " + Found(json));
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
}

}  // namespace json_record_detail

template <JsonRecord T>
nlohmann::ordered_json ToJson(const T& record) {
    // An explicit object makes a record without fields come out as {} instead of null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    TtJsonRecordVisit(record, [&json](const char* name, const auto& field) {
        json[name] = json_record_detail::ValueToJson(field);
    });
    return json;
}

template <JsonRecord T>
bool FromJson(const nlohmann::ordered_json& json, T& record, std::vector<std::string>* problems) {
    if (!json.is_object()) {
        json_record_detail::Report(problems, "", "expected an object, found " + json_record_detail::Found(json));
        return false;
    }
    // The empty starting path makes member paths begin with the bare field name, as in "Coin".
    return json_record_detail::ReadValue(json, record, "", problems);
}

}  // namespace tt
