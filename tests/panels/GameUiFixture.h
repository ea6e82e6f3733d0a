#pragma once
// The shipped UI scene loaded alone in a headless world at 540 x 960, with its components started,
// and the log lines of the run collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/EventSystem.h"
#include "tests/statemachine/LogLinesFixture.h"

class GameUiFixture : public LogLinesFixture {
protected:
    void SetUp() override {
        LogLinesFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        ASSERT_TRUE(engine::SceneManager::LoadScene("GameUI"));
        w.Step(2);
    }
    // Presses and releases the pointer at the centre of the named UI object, one frame each.
    void Click(const std::string& name) {
        const auto at = engine::ui::EventSystem::ScreenCenterOf(name);
        ASSERT_TRUE(at) << name << " is not on screen";
        w.Down(*at);
        w.Step();
        w.Up(*at);
        w.Step();
    }
    int Logged(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    template <class T>
    static T* Find() {
        return engine::FindObjectOfType<T>(true);
    }

    engine::testing::HeadlessWorld w{{.quietConsole = true}};
};
