#pragma once
// One row of the debug level list: pressing it makes its level current in the save record (without
// saving or changing any level state) and loads it.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIDebugLevelItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> m_btn;
    engine::Ref<engine::ui::Text> m_txt;
    int m_levelid = 0;

    void OnClick();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
