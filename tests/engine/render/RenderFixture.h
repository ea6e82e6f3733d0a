#pragma once
// The pixel test fixture lives in engine/testing now; this name stays for tests written before.
#include "engine/testing/RenderFixture.h"
