#pragma once
// The GLES 3.0 headers, included only by engine/render and engine/platform sources.
#include <GLES3/gl3.h>
