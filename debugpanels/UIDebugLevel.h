#pragma once
// The debug level list: shows the current level's name and one row per level of the level table,
// in table order, made from the row template.
#include <string>

#include "engine/assets/TemplateFile.h"
#include "engine/ui/Text.h"

class UIDebugLevel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_levelParent;              // the rows' container
    engine::AssetRef<const engine::TemplateFile> m_levelItem;  // a row (UIDebugLevelItem)
    engine::Ref<engine::ui::Text> m_curLevelName;

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
