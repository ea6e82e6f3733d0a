#pragma once
// A level's own minimal interface: a start text over a full-screen tap area, and win and fail texts
// that leave the level when tapped. It binds itself to "UICanvas" once that exists, polling on the
// frame timer; the shipped level flow leaves it out and uses the framework's panels.
#include "engine/core/SceneObject.h"

namespace Huewave {

class Context;

class UIController {
public:
    explicit UIController(Context* context);
    ~UIController();
    UIController(const UIController&) = delete;
    UIController& operator=(const UIController&) = delete;

    engine::Ref<engine::SceneObject> Image_Click;
    engine::Ref<engine::SceneObject> Text_Start;
    engine::Ref<engine::SceneObject> Text_Win;
    engine::Ref<engine::SceneObject> Text_Lost;
    Context* context = nullptr;
    int m_nShowResult = 0;  // 0 nothing shown, 1 win shown, 2 fail shown

    void init();
    bool IsInited() const { return static_cast<bool>(Image_Click); }
    void ShowStart();
    void DoStart();
    void ShowWin();
    void ShowFail();
    void On_Image_Click() { DoClick(); }
    void DoClick();
    void OnClick_Text_Win();
    void OnClick_Text_Lost();
    void SetDiamond(int) {}

private:
    void Show(bool start, bool win, bool lost, bool click, int result);
};

}  // namespace Huewave
