#pragma once
// The win card's words for what its next button does: go on to the next level, or, after the last
// level (whose next button loads it again), play it again. Set each time the win panel is shown.
#include <string>

#include "engine/ui/Text.h"
#include "flow/IEvent.h"

class UIGameWinNext : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> m_subTxt;   // the line under the title
    engine::Ref<engine::ui::Text> m_nextTxt;  // the next button's label
    std::string m_szNextSub, m_szNextBtn;     // a next level follows
    std::string m_szLastSub, m_szLastBtn;     // the last level: next plays it again

    // Whether the current level has a next one in the level table.
    static bool HasNextLevel();
    bool OnWin(IEvent& evt);

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
