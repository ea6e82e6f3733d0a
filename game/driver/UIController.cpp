/*
 * Shows and hides four optional scene objects through one Show call, so the visible set and
 * m_nShowResult change together. A timer calls init until the canvas exists; init then looks up
 * the children, wires the two result buttons and shows the start text. A tap takes the game from
 * Menu to Playing and starts the driver, and a tap on a result counts only in the Finish state.
 */
#include "game/driver/UIController.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "flow/GTimer.h"
#include "game/components/Context.h"
#include "game/driver/MainScript.h"
#include "statemachine/SetupGame.h"

namespace Huewave {

namespace {
// Also passed when clearing the poll, so setting and clearing must use the same value.
constexpr float kPollSeconds = 0.1f;

// Gives null when the canvas has no such child; init and Show test for that.
engine::SceneObject* ChildOf(engine::SceneObject* canvas, const char* name) {
    engine::Transform* t = canvas->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

UIController::UIController(Context* c) : context(c) {
    MoxUtils::GTimer::GetInstance()->SetTimer(
        kPollSeconds, engine::Delegate<void()>::Bind(this, &UIController::init), true);
}

UIController::~UIController() {
    // The poll is bound to this object; it must not outlive it.
    MoxUtils::GTimer::GetInstance()->ClearTimer(kPollSeconds,
                                                engine::Delegate<void()>::Bind(this, &UIController::init));
}

void UIController::init() {
    engine::SceneObject* canvas = engine::SceneObject::Find("UICanvas");
    if (!canvas) return;
    // Stopped before the buttons are wired, so a further tick cannot add their handlers a second
    // time.
    MoxUtils::GTimer::GetInstance()->ClearTimer(kPollSeconds,
                                                engine::Delegate<void()>::Bind(this, &UIController::init));
    Image_Click = ChildOf(canvas, "Image_Click");
    Text_Start = ChildOf(canvas, "Text_Start");
    Text_Win = ChildOf(canvas, "Text_Win");
    Text_Lost = ChildOf(canvas, "Text_Lost");
    if (Text_Win) {
        if (auto* b = Text_Win->GetComponent<engine::ui::Button>())
            b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIController::OnClick_Text_Win));
    }
    if (Text_Lost) {
        if (auto* b = Text_Lost->GetComponent<engine::ui::Button>())
            b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIController::OnClick_Text_Lost));
    }
    ShowStart();
}

void UIController::Show(bool start, bool win, bool lost, bool click, int result) {
    if (Text_Start) Text_Start->SetActive(start);
    if (Text_Win) Text_Win->SetActive(win);
    if (Text_Lost) Text_Lost->SetActive(lost);
    if (Image_Click) Image_Click->SetActive(click);
    m_nShowResult = result;
}

void UIController::ShowStart() {
    Show(true, false, false, true, 0);
}
void UIController::DoStart() {
    Show(false, false, false, false, 0);
}
// Without SetupGame::IsStart nothing changes, m_nShowResult included.
void UIController::ShowWin() {
    if (SetupGame::IsStart) Show(false, true, false, false, 1);
}
void UIController::ShowFail() {
    if (SetupGame::IsStart) Show(false, false, true, false, 2);
}

void UIController::DoClick() {
    // The state leaves Menu on the last line below, so a second tap fails here and does not start
    // the driver again.
    if (!context->CheckGameState(GameStateType::Menu)) return;
    DoStart();
    if (MainScript* driver = context->MainScript.get()) driver->DoStart();
    context->SetGameState(GameStateType::Playing);
}

void UIController::OnClick_Text_Win() {
    // Passes on 1 after a win and 2 after a fail. The stored result tells them apart, not the text
    // that was tapped, which is why both buttons can share this handler.
    if (context->CheckGameState(GameStateType::Finish) && m_nShowResult > 0)
        Context::GetInstance()->DoDestroy(m_nShowResult);
}

void UIController::OnClick_Text_Lost() {
    OnClick_Text_Win();
}

}  // namespace Huewave
