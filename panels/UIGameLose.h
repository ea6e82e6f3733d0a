#pragma once
// The lose panel of the UI scene: shown in GameLose; restart reloads the current level.
#include "engine/ui/Button.h"
#include "panels/UIBasePanel.h"

class UIGameLose : public UIBasePanel {
public:
    engine::Ref<engine::ui::Button> m_restartBtn;

    void RestartLevel();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
