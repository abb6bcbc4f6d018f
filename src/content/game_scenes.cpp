#include "content/game_scenes.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/level_loader.hpp"
#include "content/game_scene.hpp"
#include "content/sound_bank.hpp"
#include "content/splash_scene.hpp"
#include "content/tile_art.hpp"
#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "flow/test_mode.hpp"
#include "platform/game_object.hpp"
#include "platform/render_list.hpp"
#include "platform/scene_manager.hpp"
#include "platform/services/analytics.hpp"
#include "platform/world.hpp"
#include "progression/menu/menu_reference.hpp"

namespace tt {
namespace {

// What each loading step costs, in milliseconds as measured in the window on a desktop (software
// rendering): the level list read and checked about 1 (the boards are read as their levels start),
// a colour emoji picture drawn from the font and scaled about 0.6, a clip synthesized sample by
// sample about 6, the scene's objects about 0.3.
constexpr double kListWeight = 1;
constexpr double kPictureWeight = 0.6;
constexpr double kClipWeight = 6;
constexpr double kSceneWeight = 0.5;
constexpr std::size_t kPicturesPerStep = 8;

// The sound controller the whole run shares and how many of the sound bank's steps it has had.
// Made with the splash: only the steps up to the menu music run then, the rest are the game
// scene's loading.
struct SharedSound {
    Ref<SoundController> controller;
    std::size_t stepsDone = 0;
};

SharedSound& Sound() {
    static SharedSound shared;
    if (!shared.controller || shared.controller != SoundController::I.Get()) {
        shared.stepsDone = 0;
        shared.controller = SoundController::I;
        if (!shared.controller)
            shared.controller = &World::Current().CreateObject("SoundController").AddComponent<SoundController>();
    }
    return shared;
}

void RunSoundStep(const std::vector<std::function<void(SoundController&)>>& steps) {
    SharedSound& sound = Sound();
    if (sound.stepsDone < steps.size()) steps[sound.stepsDone++](*sound.controller);
}

std::vector<SceneLoadStep> SplashSteps() {
    return {{"menu music", kClipWeight,
             [] {
                 const auto steps = SoundBankSteps();
                 while (Sound().stepsDone < steps.size() && !Sound().controller->menu.Clip) RunSoundStep(steps);
             }},
            {"splash", 1, [] { BuildSplashScene(); }}};
}

std::vector<SceneLoadStep> GameSteps(const GameStartOptions& options) {
    std::vector<SceneLoadStep> steps;
    if (!options.levelsRead)
        steps.push_back({"level list", kListWeight, [dir = options.levelsDir] { RegisterLevelList(dir); }});

    auto pictures = std::make_shared<std::vector<SpritePtr>>(tile_art::AllPictures());
    for (std::size_t first = 0; first < pictures->size(); first += kPicturesPerStep) {
        const std::size_t last = std::min(pictures->size(), first + kPicturesPerStep);
        steps.push_back({"tile pictures", kPictureWeight * static_cast<double>(last - first), [pictures, first, last] {
                             IRenderer* renderer = World::Current().renderer();
                             if (!renderer) return;
                             for (std::size_t i = first; i < last; ++i) renderer->Prepare((*pictures)[i]);
                         }});
    }

    auto sounds = std::make_shared<const std::vector<std::function<void(SoundController&)>>>(SoundBankSteps());
    for (std::size_t i = Sound().stepsDone; i < sounds->size(); ++i)
        steps.push_back({"sound", kClipWeight, [sounds] { RunSoundStep(*sounds); }});

    steps.push_back({"game scene", kSceneWeight, [options] {
                         BuildGameScene(World::Current(), options.analytics, options.services);
                         auto& menu = World::Current().CreateObject("MenuReference").AddComponent<MenuReference>();
                         menu.firstLevel = options.firstLevel;
                         if (options.testMode) menu.gameObject().AddComponent<TestMode>();
                     }});
    return steps;
}

}  // namespace

void RegisterGameScenes(GameStartOptions options) {
    SceneManager::Register(std::string(GlobalInfo::SplashScene), [] { return SplashSteps(); });
    SceneManager::Register(std::string(GlobalInfo::GameScene), [options] { return GameSteps(options); });
}

}  // namespace tt
