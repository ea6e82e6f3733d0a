#pragma once
// Components that scenes carry for their bindings but whose handlers do nothing: a pointer-click
// receiver, a camera-stack hook and a pipeline camera setter.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

class PointerClickHandler : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    void OnPointerClick(engine::ui::PointerEventData&) override {}
};

class AddToCameraStack : public engine::Behaviour {
public:
    void Start() override {}
};

class PipelineCameraSetter : public engine::Behaviour {};
