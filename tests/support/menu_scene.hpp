#pragma once

// The game scene with its main menu open on a map of a chosen length, headless.
#include <gtest/gtest.h>

#include <string>

#include "content/game_scene.hpp"
#include "content/screens/map_screens.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/resources.hpp"
#include "platform/world.hpp"
#include "support/active_settings.hpp"

namespace tt::test {

class MenuScene : public ::testing::Test {
protected:
    ~MenuScene() override { RegisterMapScreens(); }

    // Opens the main menu with `levels` level buttons on the progress set so far.
    void OpenMap(int levels) {
        Resources::Register(std::string(GlobalInfo::UIMenuMain),
                            [levels](Transform* parent) -> GameObject& { return BuildMainMenu(parent, levels); });
        ASSERT_TRUE(CanvasManager::Push(GlobalInfo::UIMenuMain));
        backend.Step();
        backend.Step();
    }
    GameData& Data() { return *GameData::Instance(); }

    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
};

}  // namespace tt::test
