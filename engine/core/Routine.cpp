/*
 * Links routines that await each other into a chain sharing one RoutineState: a wait records the
 * innermost handle and its condition there, and a finished routine hands control back to the one
 * awaiting it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

compat::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // An awaited routine keeps its error in its own promise, where the parent's await_resume
    // rethrows it; only a routine without a parent marks the shared state done.
    if (p.continuation) return p.continuation;
    if (p.state) {
        p.state->done = true;
        p.state->error = p.error;
    }
    return compat::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

compat::coroutine_handle<> Routine::await_suspend(Handle parent) {
    // The child was created suspended. It takes the parent's state so that its own waits land
    // there, and returning its handle starts it at once.
    m_handle.promise().state = parent.promise().state;
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Routine::await_resume() {
    if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
}

static void Suspend(Routine::Handle h, RoutineWait wait) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->leaf = h;
    s->wait = wait;
    s->suspendedFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Until);
    if (RoutineState* s = h.promise().state) s->until = std::move(m_pred);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Seconds);
    if (RoutineState* s = h.promise().state) s->resumeAt = Time::time() + m_seconds;
}

}  // namespace engine
