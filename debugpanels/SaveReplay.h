#pragma once
// The debug panel's "save replay" button: writes the run's recording so far into the data folder
// (a tester hands that one file over with a bug) and says on the button whether it did. The play
// command sets the hook, since the recorder sits above the panels.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace PanelDebugCode {

class SaveReplay : public engine::Behaviour {
public:
    // Writes the recording: true with the file's path in `message`, false with why not.
    static inline std::function<bool(std::string* message)> s_save;

    engine::Ref<engine::ui::Text> m_txt;  // the button's label; shows the outcome

    void On_Button_SaveReplay();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace PanelDebugCode
