#pragma once
// The prepare panel of the UI scene: shown in GamePrepare; start enters GamePlaying, shop opens the
// shop over it.
#include "engine/ui/Button.h"
#include "panels/UIBasePanel.h"

class UIGamePrepare : public UIBasePanel {
public:
    engine::Ref<engine::ui::Button> m_startBtn;
    engine::Ref<engine::ui::Button> m_shopBtn;

    void StartGame();
    void OpenShop();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
