#pragma once
// Opens the data-config debug panel under its own object when it starts and whenever its handler
// runs (a scene binding), without the debug panel.
#include <string>

#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"

class UIDebugExtend : public engine::Behaviour {
public:
    engine::AssetRef<const engine::TemplateFile> m_dataConfigTemplate;

    void On_Button_DataConfig();

    void Start() override { On_Button_DataConfig(); }
    void Reflect(engine::FieldVisitor& v) override;
};
