#include "engine/ui/RectMask2D.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine::ui {

HUEWAVE_COMPONENT(RectMask2D, "Engine.UI.RectMask2D");

}  // namespace engine::ui
