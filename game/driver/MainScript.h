#pragma once
// The level driver: registers in the Context, builds the run's objects 0.1 s after it starts, plays
// the intro timeline, steps the run each frame and answers the timelines' markers and the end
// triggers of the road.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/timeline/TimelinePlayer.h"
#include "flow/IEvent.h"
#include "game/components/ColliderListenerType.h"

namespace Huewave {

class Context;
namespace BrushCode {
class BrushDraw;
}

class MainScript : public engine::Behaviour {
public:
    bool m_bEnable = false;  // the run's per-frame step is on
    Context* context = nullptr;
    int m_nGameStep = 0;
    engine::Ref<engine::TimelinePlayer> m_timelinePlayer;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

    void Initial();
    void DoStart();
    void PlayTimeline(int i);
    bool IsEnable() const { return m_bEnable; }
    // Also the context's driverStepOn while this is the registered driver (or none is).
    void SetEnable(bool b);

    // Timeline hooks, bound by name to the level's markers.
    void OnTimeline(int nValue);
    void OnTimelineDecalLogo();
    void TimelinePause();
    void OnTimelineDebugLog();

    bool On_Game_Playing(IEvent& evt);
    void OnColliderListener(Huewave::Component::ColliderListenerType type);
    void SetGameResult(bool bWinOrLost);

private:
    // The painter this driver built: its GPU targets and material copies go with the level's scene,
    // even while the Context still holds the painter until the next level replaces it.
    std::weak_ptr<BrushCode::BrushDraw> m_painter;
};

}  // namespace Huewave
