#pragma once
// A handler of the event bus: takes the event, returns a bool the bus ignores. Bind methods with
// `EventHandle::Bind(this, &Panel::OnGameWin)` so that detaching finds "same target, same method";
// a wrapped lambda equals only its own copies.
#include "engine/core/Delegate.h"
#include "flow/IEvent.h"

using EventHandle = engine::Delegate<bool(IEvent&)>;
