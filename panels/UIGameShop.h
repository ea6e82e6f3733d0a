#pragma once
// The shop panel of the UI scene: opens over the prepare panel on System_Shop; close returns the
// game to GamePrepare and hides the shop.
#include "engine/ui/Button.h"
#include "panels/UIBasePanel.h"

class UIGameShop : public UIBasePanel {
public:
    engine::Ref<engine::ui::Button> m_closeBtn;

    void CloseShop();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
