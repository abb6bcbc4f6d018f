/*
 * Loads scenes registered by name: a recipe gives a list of weighted steps, run in one call or
 * spread over frames. Both ways take the same path: Begin notes the root objects present, RunStep
 * does the work, and Finish destroys the noted roots, so the old scene's objects stay until the
 * last step has run. One background load at a time is held in m_loading.
 */
#include "platform/scene_manager.hpp"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

std::map<std::string, SceneRecipe, std::less<>>& Recipes() {
    static std::map<std::string, SceneRecipe, std::less<>> recipes;
    return recipes;
}

}  // namespace

// With weights 1 and 3, the first step brings this to 0.25. A total weight of 0 reads as 0 until
// the load is done.
float SceneLoad::progress() const {
    if (m_done || m_totalWeight <= 0) return m_done ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(m_doneWeight / m_totalWeight, 0.0, 1.0));
}

void SceneManager::Register(std::string name, SceneRecipe recipe) { Recipes()[std::move(name)] = std::move(recipe); }

bool SceneManager::Has(std::string_view name) { return Recipes().contains(name); }

std::shared_ptr<SceneLoad> SceneManager::Begin(std::string_view name) {
    const auto it = Recipes().find(name);
    if (it == Recipes().end()) {
        Log::Error("scene '", name, "' is not registered; nothing loaded");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->m_scene = std::string(name);
    load->m_steps = it->second();
    for (const SceneLoadStep& step : load->m_steps) load->m_totalWeight += std::max(0.0, step.weight);
    for (Transform* root : world().roots())
        if (!IsKept(root->gameObject())) load->m_oldRoots.emplace_back(root->gameObject());
    return load;
}

void SceneManager::RunStep(SceneLoad& load) {
    // Advanced before the step runs, so a step that throws is passed over and not run again.
    SceneLoadStep& step = load.m_steps[load.m_next++];
    try {
        if (step.run) step.run();
    } catch (const std::exception& e) {
        Log::Error("scene '", load.m_scene, "': loading ", step.what, " failed: ", e.what());
    }
    // Counted after a caught failure too, and negative weights count as 0 as in Begin, so the sum
    // still reaches the total.
    load.m_doneWeight += std::max(0.0, step.weight);
}

void SceneManager::Finish(SceneLoad& load) {
    // Asks IsKept again, since a step may have kept an object after Begin listed it.
    for (const Ref<GameObject>& old : load.m_oldRoots)
        if (old && !IsKept(*old)) world().Destroy(*old);
    load.m_oldRoots.clear();
    load.m_done = true;
    m_activeScene = load.m_scene;
    Log::Info("scene '", load.m_scene, "' loaded");
    world().StartNewBehaviours();
}

bool SceneManager::LoadScene(std::string_view name) {
    auto load = Begin(name);
    if (!load) return false;
    while (load->m_next < load->m_steps.size()) RunStep(*load);
    Finish(*load);
    return true;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    if (m_loading) {
        Log::Error("scene '", name, "' asked for while '", m_loading->m_scene, "' is still loading; ignored");
        return nullptr;
    }
    m_loading = Begin(name);
    return m_loading;
}

void SceneManager::Step() {
    if (!m_loading) return;
    // The load may be dropped by a step that starts another scene; keep it alive for this frame.
    std::shared_ptr<SceneLoad> load = m_loading;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(m_frameBudget);
    while (load->m_next < load->m_steps.size()) {
        RunStep(*load);
        // Checked after a step, so each frame runs at least one: with a budget of 12 ms and steps
        // of 5 ms, three run.
        if (m_frameBudget > 0 && std::chrono::steady_clock::now() - start >= budget) break;
    }
    if (load->m_next < load->m_steps.size()) return;
    // Cleared before Finish, so code that Finish sets off can already ask for the next scene.
    m_loading.reset();
    Finish(*load);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Begin and Finish look at roots only, so the topmost parent is the one to keep.
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (!IsKept(*root)) m_kept.emplace_back(*root);
}

bool SceneManager::IsKept(const GameObject& object) const {
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const Ref<GameObject>& kept) { return kept.Get() == &object; });
}

void DontDestroyOnLoad(GameObject& object) { World::Current().GetSystem<SceneManager>().DontDestroyOnLoad(object); }

}  // namespace tt
