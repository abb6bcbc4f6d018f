#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.hpp"
#include "platform/world_system.hpp"

namespace tt {

class GameObject;

// One piece of the work of loading a scene. The weight says how long it takes compared with the
// other steps of the same scene, so the progress a loading screen shows follows the real work.
struct SceneLoadStep {
    std::string what;
    double weight = 1;
    std::function<void()> run;
};

// A scene is a list of steps: reading data, drawing pictures, making sounds, and at the end
// creating the scene's objects.
using SceneRecipe = std::function<std::vector<SceneLoadStep>()>;

// A load in progress, as the scene that started it sees it.
class SceneLoad {
public:
    const std::string& scene() const { return m_scene; }
    // Share of the steps' weight done, 0..1.
    float progress() const;
    bool isDone() const { return m_done; }

private:
    friend class SceneManager;
    std::string m_scene;
    std::vector<SceneLoadStep> m_steps;
    std::size_t m_next = 0;
    double m_doneWeight = 0;
    double m_totalWeight = 0;
    bool m_done = false;
    std::vector<Ref<GameObject>> m_oldRoots;
};

// Scenes by name. Loading a scene runs its steps (all at once, or a few each frame in the
// background), then ends the scene that was there: every object that existed when the load
// began is destroyed, except those kept across scenes.
class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world) : WorldSystem(world) {}

    Phase FramePhase() const override { return Phase::Late; }
    void Step() override;

    // Scenes are registered once for the run; a second registration of a name replaces the first.
    static void Register(std::string name, SceneRecipe recipe);
    static bool Has(std::string_view name);

    // Runs every step now. An unknown name is reported and changes nothing (false).
    bool LoadScene(std::string_view name);
    // Starts a background load: steps run from the next frame on, each frame until the frame
    // budget is spent. Null (reported) for an unknown name or while another load runs.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);

    // Seconds of work per frame for background loads; 0 runs a whole load in one frame, which keeps
    // headless runs the same from one run to the next.
    void SetFrameBudget(double seconds) { m_frameBudget = seconds; }

    // The object (a root) lives on when the scene around it ends.
    void DontDestroyOnLoad(GameObject& object);
    const std::string& activeScene() const { return m_activeScene; }

private:
    std::shared_ptr<SceneLoad> Begin(std::string_view name);
    void RunStep(SceneLoad& load);
    void Finish(SceneLoad& load);
    bool IsKept(const GameObject& object) const;

    std::shared_ptr<SceneLoad> m_loading;
    std::vector<Ref<GameObject>> m_kept;
    std::string m_activeScene;
    double m_frameBudget = 0.012;
};

// Shorthand on the current world.
void DontDestroyOnLoad(GameObject& object);

}  // namespace tt
