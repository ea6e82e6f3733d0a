#pragma once
// The win panel of the UI scene: shown in GameWin; next marks the level passed, unlocks the next
// one and loads it (the last level loads again).
#include "engine/ui/Button.h"
#include "panels/UIBasePanel.h"

class UIGameWin : public UIBasePanel {
public:
    engine::Ref<engine::ui::Button> m_nextBtn;

    void NextLevel();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
