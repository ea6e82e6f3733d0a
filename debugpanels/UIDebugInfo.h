#pragma once
// The debug info panel: shown and hidden by Debug_Info (its first value, a bool); while shown it
// displays the average frame rate since the app started.
#include "engine/ui/Text.h"
#include "panels/UIBasePanel.h"

class UIDebugInfo : public UIBasePanel {
public:
    engine::Ref<engine::ui::Text> m_fpsTxt;
    float m_fps = 0;  // frames per second of game time, averaged over the whole run

    bool OnDebugInfo(IEvent& evt);

    void Start() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;
};
