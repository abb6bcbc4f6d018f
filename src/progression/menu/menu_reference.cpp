/*
 * Brings up the main menu at start, then lays the opening story, a requested level or a
 * damaged-save notice on top as needed. The order in Start matters, as the canvas manager is
 * initialised before screens are pushed or cleared. StartLevel is static and can be called by
 * itself; it logs and changes nothing when the game or level manager is absent.
 */
#include "progression/menu/menu_reference.hpp"

#include <string>

#include "common/stored_keys.hpp"
#include "flow/crossscene_data.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "progression/menu/map_bottom_controller.hpp"

namespace tt {

void MenuReference::Awake() {
    if (!Instance) Instance = this;
}

void MenuReference::OnEnable() {
    Listen(LevelManager::OnMapState, [] {
        if (auto* bar = MapBottomController::Instance.Get())
            bar->gameObject().SetActive(PlayerPrefs::GetInt(stored_keys::kFirstTimeInstall) == 1);
    });
}

void MenuReference::Start() {
    // Asked once, before FirstTimeInstall runs, so the story and the gifts follow the same answer.
    const bool firstRun = !PlayerPrefs::HasKey(stored_keys::kFirstTimeInstall);
    CanvasManager::Init("UI/", GlobalInfo::UIMenuMain);
    // After the menu, which as a Menu-layer screen would close it: the opening story goes over the
    // map, unless a level asked for on the command line starts at once.
    if (firstRun && !firstLevel) CanvasManager::Push(GlobalInfo::OpeningStory);
    if (firstRun)
        if (auto* data = GameData::Instance()) data->FirstTimeInstall();
    if (firstLevel) StartLevel(*firstLevel);
    TellAboutDamagedSaves();
}

void MenuReference::StartLevel(int number) {
    auto* gm = GameManager::instance.Get();
    auto* lm = LevelManager::Instance.Get();
    if (!gm || !lm) {
        Log::Error("menu: the scene has no game or level manager; level ", number, " not started");
        return;
    }
    CanvasManager::PopAllLayer(eUILayer::Menu);
    gm->ReloadAllData();
    // CurrentSelectedLevel and the record take the 1-based number, while LoadLevel is given a
    // 0-based one: level 12 is loaded as 11.
    CrosssceneData::CurrentSelectedLevel = number;
    if (auto* data = GameData::Instance()) data->SetCurLevelIndex(number);
    gm->chapterNo = GameManager::ChapterOfLevel(number, gm->chapterNo);
    // A chapter outside the list of backgrounds keeps the present picture.
    if (gm->BG && gm->chapterNo >= 0 && gm->chapterNo < static_cast<int>(gm->chapterBG_before.size()))
        gm->BG->sprite = gm->chapterBG_before[static_cast<std::size_t>(gm->chapterNo)];
    // A flag left standing would have the next arrival on the map pay a coin pile.
    lm->creditCoin = false;
    lm->LoadLevel(number - 1);
}

void MenuReference::TellAboutDamagedSaves() {
    if (!CanvasManager::IsInstanceValid()) return;
    const SettingsStore* store = SettingsStore::Active();
    const auto* data = GameData::Instance();
    std::string line;
    // A damaged settings file takes precedence, so one notice appears even if the record was set
    // aside too.
    if (store && store->loadProblem().unreadable) {
        const auto& problem = store->loadProblem();
        line = problem.keptAs ? "It was kept aside as " + problem.keptAs->filename().string() + "; " : "";
        line += problem.restoredFromBackup ? "the last good copy was loaded." : "a new game has started.";
    } else if (data && data->recordKeptAside) {
        line = "It was kept aside, unchanged, and a new game has started.";
    } else {
        return;
    }
    CanvasManager::Push(GlobalInfo::UINoticePopup, {std::string("Your saved game could not be read"), line});
}

}  // namespace tt
