#pragma once
// engine::compat names for the coroutine support types: <coroutine> where the library has it, else
// the pre-standard <experimental/coroutine> that the same compiler drives. Used by engine::Routine.
#if __has_include(<coroutine>)
#include <coroutine>
#define HUEWAVE_COROUTINE_NS std
#else
#include <experimental/coroutine>
#define HUEWAVE_COROUTINE_NS std::experimental
#endif

namespace engine::compat {

template <typename Promise = void>
using coroutine_handle = HUEWAVE_COROUTINE_NS::coroutine_handle<Promise>;
using HUEWAVE_COROUTINE_NS::noop_coroutine;
using HUEWAVE_COROUTINE_NS::suspend_always;
using HUEWAVE_COROUTINE_NS::suspend_never;

}  // namespace engine::compat

#undef HUEWAVE_COROUTINE_NS
