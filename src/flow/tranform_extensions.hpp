#pragma once

#include <string_view>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/transform.hpp"

namespace tt {

// Searches by name below an object: depth first, children in order, the first match wins; the
// object itself is never a match. The ...ToLower forms ignore case (ASCII letters).
class TranformExtensions {
public:
    static Transform* FindDeepChild(const Transform& parent, std::string_view name);
    static Transform* FindDeepChildToLower(const Transform& parent, std::string_view name);
    static Transform* FindDeepChildWithStartName(const Transform& parent, std::string_view prefix);
    static Transform* FindDeepChildWithStartNameToLower(const Transform& parent, std::string_view prefix);
    // Every descendant whose name starts with `prefix`; the search does not go on below a match.
    static std::vector<Transform*> FindDeepChildsWithStartName(const Transform& parent, std::string_view prefix);
    static std::vector<Transform*> FindDeepChildsWithStartNameToLower(const Transform& parent, std::string_view prefix);
    // The first descendant starting with `prefix`, then its siblings (itself included) that start
    // with it too; inactive ones only with `includeInactive`.
    static std::vector<Transform*> FindChildsSameDeep(const Transform& trans, std::string_view prefix,
                                                      bool includeInactive);
    static int GetChildCount(const Transform& trans, bool includeInactive);
    // The components of type T on the direct children, in child order.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenFD(const Transform& trans) {
        std::vector<T*> found;
        for (Transform* child : trans.children())
            if (T* component = child->gameObject().GetComponent<T>()) found.push_back(component);
        return found;
    }
};

}  // namespace tt
