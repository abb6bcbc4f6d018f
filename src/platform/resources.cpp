/*
 * Maps resource paths to builder functions in one process-wide table and runs those builders to
 * make objects. Load hands out a Prefab that shares the stored builder, and the Instantiate
 * overloads all end in Resources::Instantiate, where a std::exception from a builder becomes a log
 * line and a null result.
 */
#include "platform/resources.hpp"

#include <exception>
#include <map>

#include "platform/game_object.hpp"
#include "platform/log.hpp"

namespace tt {
namespace {
// Built on first use, so a Register call from another file's static initialiser finds a ready map.
// std::less<> lets find take a string_view directly.
std::map<std::string, std::shared_ptr<const Prefab::Builder>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Prefab::Builder>, std::less<>> registry;
    return registry;
}
}  // namespace

void Resources::Register(std::string path, Prefab::Builder builder) {
    Registry()[std::move(path)] = std::make_shared<const Prefab::Builder>(std::move(builder));
}

bool Resources::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

void Resources::Unregister(std::string_view path) {
    if (auto it = Registry().find(path); it != Registry().end()) Registry().erase(it);
}

Prefab Resources::Load(std::string_view path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("no resource is registered at path '", path, "'");
        return {};
    }
    // The prefab shares ownership of the builder, so it still works after its path is unregistered
    // or given another builder.
    return Prefab(it->first, it->second);
}

std::vector<std::string> Resources::Paths() {
    std::vector<std::string> paths;
    for (const auto& entry : Registry()) paths.push_back(entry.first);
    return paths;
}

GameObject* Resources::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("cannot instantiate an empty prefab", prefab.path().empty() ? "" : " '", prefab.path(),
                   prefab.path().empty() ? "" : "'");
        return nullptr;
    }
    try {
        return &(*prefab.m_builder)(parent);
    } catch (const std::exception& e) {
        Log::Error("building '", prefab.path(), "' failed: ", e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) { return Resources::Instantiate(prefab, parent); }

GameObject* Instantiate(std::string_view path, Transform* parent) {
    // Load has already logged an unknown path; testing here avoids a second error about an empty
    // prefab.
    Prefab prefab = Resources::Load(path);
    return prefab ? Resources::Instantiate(prefab, parent) : nullptr;
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Transform* parent) {
    GameObject* object = Resources::Instantiate(prefab, parent);
    if (object) object->transform().SetPosition(position);
    return object;
}

}  // namespace tt
