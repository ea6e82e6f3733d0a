#pragma once
// Binding a panel's button to one of its methods, for the panels of the UI and debug scenes. A
// missing button is skipped: the panel still works through its other controls.
#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"

template <class T>
void BindClick(const engine::Ref<engine::ui::Button>& button, T* target, void (T::*method)()) {
    if (button) button->onClick.Add(engine::Delegate<void()>::Bind(target, method));
}

template <class T>
void BindClick(engine::ui::Button* button, T* target, void (T::*method)()) {
    if (button) button->onClick.Add(engine::Delegate<void()>::Bind(target, method));
}
