#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/LayoutState.h"

namespace engine::ui {

HUEWAVE_COMPONENT(RectMask2D, "Engine.UI.RectMask2D");

// Clipping is part of each canvas's draw list.
void RectMask2D::OnEnable() {
    LayoutState::MarkDirty();
}
void RectMask2D::OnDisable() {
    LayoutState::MarkDirty();
}

}  // namespace engine::ui
