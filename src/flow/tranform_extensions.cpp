/*
 * Name searches over a transform tree, built from two recursive walks that take the name test as a
 * function. FirstBelow stops at the first match, while AllBelow gathers matches and stays out of
 * their subtrees. The public methods mostly choose a walk and a test: exact name or prefix, with
 * or without case. The tests hold views of the caller's text, which is enough because each walk
 * ends before the method returns.
 */
#include "flow/tranform_extensions.hpp"

#include <cctype>
#include <functional>

namespace tt {
namespace {

using NameTest = std::function<bool(std::string_view)>;

bool SameLetters(char a, char b) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameLetters(a[i], b[i])) return false;
    return true;
}

bool StartsIgnoringCase(std::string_view name, std::string_view prefix) {
    // The length test comes first, since a shorter name cannot match: "Til" fails against "tile",
    // while "TILE_3" passes by its first four characters.
    return name.size() >= prefix.size() && EqualsIgnoringCase(name.substr(0, prefix.size()), prefix);
}

// Tests a child, then everything below it, before the next sibling. With children A and B, a match
// inside A therefore wins over B itself. Returns nullptr when nothing matches.
Transform* FirstBelow(const Transform& parent, const NameTest& matches) {
    for (Transform* child : parent.children()) {
        if (matches(child->gameObject().name)) return child;
        if (Transform* found = FirstBelow(*child, matches)) return found;
    }
    return nullptr;
}

void AllBelow(const Transform& parent, const NameTest& matches, std::vector<Transform*>& found) {
    for (Transform* child : parent.children()) {
        // With prefix "tile", a "tile_1" holding a "tile_icon" yields only "tile_1".
        if (matches(child->gameObject().name))
            found.push_back(child);
        else
            AllBelow(*child, matches, found);
    }
}

std::vector<Transform*> AllBelow(const Transform& parent, const NameTest& matches) {
    std::vector<Transform*> found;
    AllBelow(parent, matches, found);
    return found;
}

}  // namespace

Transform* TranformExtensions::FindDeepChild(const Transform& parent, std::string_view name) {
    return FirstBelow(parent, [name](std::string_view n) { return n == name; });
}

Transform* TranformExtensions::FindDeepChildToLower(const Transform& parent, std::string_view name) {
    return FirstBelow(parent, [name](std::string_view n) { return EqualsIgnoringCase(n, name); });
}

Transform* TranformExtensions::FindDeepChildWithStartName(const Transform& parent, std::string_view prefix) {
    return FirstBelow(parent, [prefix](std::string_view n) { return n.starts_with(prefix); });
}

Transform* TranformExtensions::FindDeepChildWithStartNameToLower(const Transform& parent, std::string_view prefix) {
    return FirstBelow(parent, [prefix](std::string_view n) { return StartsIgnoringCase(n, prefix); });
}

std::vector<Transform*> TranformExtensions::FindDeepChildsWithStartName(const Transform& parent, std::string_view prefix) {
    return AllBelow(parent, [prefix](std::string_view n) { return n.starts_with(prefix); });
}

std::vector<Transform*> TranformExtensions::FindDeepChildsWithStartNameToLower(const Transform& parent,
                                                                              std::string_view prefix) {
    return AllBelow(parent, [prefix](std::string_view n) { return StartsIgnoringCase(n, prefix); });
}

std::vector<Transform*> TranformExtensions::FindChildsSameDeep(const Transform& trans, std::string_view prefix,
                                                               bool includeInactive) {
    // This search ignores the active state, so an inactive object can decide which level is listed
    // and still be left out of the result.
    const Transform* first = FindDeepChildWithStartName(trans, prefix);
    if (!first || !first->parent()) return {};
    std::vector<Transform*> found;
    for (Transform* sibling : first->parent()->children())
        if (sibling->gameObject().name.starts_with(prefix) && (includeInactive || sibling->gameObject().activeSelf()))
            found.push_back(sibling);
    return found;
}

int TranformExtensions::GetChildCount(const Transform& trans, bool includeInactive) {
    if (includeInactive) return trans.childCount();
    int count = 0;
    // Counts direct children by their own active flag, whatever the state of their parents.
    for (const Transform* child : trans.children()) count += child->gameObject().activeSelf() ? 1 : 0;
    return count;
}

}  // namespace tt
