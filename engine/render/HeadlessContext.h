#pragma once
// A GLES 3 context with no window and no X server: EGL on Mesa's surfaceless platform. The device
// draws into its own offscreen frame on it. Made by Device::CreateHeadless.
#include <memory>
#include <string>

#include "engine/render/Device.h"

namespace engine::render {

std::unique_ptr<DeviceContext> CreateHeadlessContext(std::string* error);

}  // namespace engine::render
