#pragma once
// The world's routines (coroutines stepped by the frame) and delayed calls (Invoke). Behaviour
// starts and cancels them; the frame loop resumes routines after Update and at the end of the
// frame, and runs due delayed calls after the routines.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // `owner` may be null for a world-level routine; an owner on an inactive object is refused (0).
    RoutineId StartRoutine(Routine routine, Behaviour* owner);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour* owner);
    size_t RunningRoutineCount() const;
    // Resumes the routines whose wait is over: those waiting for the end of the frame when
    // `endOfFrame`, the others otherwise.
    void ResumeRoutines(bool endOfFrame);

    void AddInvoke(Behaviour* owner, Delegate<void()> call, float seconds);
    void CancelInvokes(const Behaviour* owner, const Delegate<void()>* call);
    bool HasInvokes(const Behaviour* owner) const;
    // Runs the delayed calls that are due, earliest first, in the order they were made on a tie.
    void RunInvokes();

    // Drops finished and stopped routines.
    void Compact();
    // Every routine resumes no more; Clear then drops them and the delayed calls.
    void StopAll();
    void Clear();

private:
    struct RoutineEntry;
    struct InvokeEntry {
        Ref<Behaviour> owner;
        Delegate<void()> call;
        float dueTime;  // seconds of scaled game time
        std::uint64_t order;
    };
    void Resume(RoutineEntry& e);

    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::vector<InvokeEntry> m_invokes;
    RoutineId m_nextRoutineId = 1;
    std::uint64_t m_nextInvokeOrder = 0;
};

}  // namespace engine
