#pragma once
// The debug corner of the prepare screen: shown in GamePrepare, hidden in every other state; its
// button toggles a child panel (the level list), which starts hidden.
#include "engine/ui/Button.h"
#include "panels/UIBasePanel.h"

class UIDebug : public UIBasePanel {
public:
    engine::Ref<engine::SceneObject> m_debugPanel;
    engine::Ref<engine::ui::Button> m_debugBtn;

    void ToggleDebugPanel();

    void Awake() override;
    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
