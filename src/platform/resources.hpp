#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"

namespace tt {

class GameObject;
class Transform;

// A template object registered under a resource path ("Prefab/UI/UI"). Instantiating it runs its
// builder, which creates a fresh object tree under the given parent.
class Prefab {
public:
    using Builder = std::function<GameObject&(Transform* parent)>;

    Prefab() = default;
    const std::string& path() const { return m_path; }
    explicit operator bool() const { return m_builder != nullptr; }

private:
    friend class Resources;
    Prefab(std::string path, std::shared_ptr<const Builder> builder)
        : m_path(std::move(path)), m_builder(std::move(builder)) {}
    std::string m_path;
    std::shared_ptr<const Builder> m_builder;
};

class Resources {
public:
    // Registers (or replaces) the builder of a path.
    static void Register(std::string path, Prefab::Builder builder);
    static bool Has(std::string_view path);
    static void Unregister(std::string_view path);
    // The prefab of a path; an unknown path is reported (naming it) and gives an empty prefab.
    static Prefab Load(std::string_view path);
    static std::vector<std::string> Paths();
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
};

// Creates an instance of a prefab; nullptr (and a report) for an empty prefab or unknown path.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Transform* parent = nullptr);

}  // namespace tt
