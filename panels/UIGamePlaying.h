#pragma once
// The playing panel of the UI scene: shown in GamePlaying; win and lose end the level at once, the
// coin buttons add 2000 coins or spend 500 on the bag record (nothing is saved here).
#include "engine/ui/Button.h"
#include "panels/UIBasePanel.h"

class UIGamePlaying : public UIBasePanel {
public:
    static constexpr int kAddCoin = 2000;
    static constexpr int kReduceCoin = 500;

    engine::Ref<engine::ui::Button> m_winBtn;
    engine::Ref<engine::ui::Button> m_loseBtn;
    engine::Ref<engine::ui::Button> m_addCoinBtn;
    engine::Ref<engine::ui::Button> m_reduceCoinBtn;

    void Win();
    void Lose();
    void OnAddCoin();
    // Does nothing (and raises nothing) when fewer than 500 coins are held.
    void OnReduceCoin();

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};
