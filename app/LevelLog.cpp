#include "app/LevelLog.h"

#include "app/FrameSlots.h"
#include "app/LevelLoadClock.h"
#include "app/SoakMeter.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "flow/EventManager.h"
#include "framework/GameLevelManager.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/GameResultType.h"
#include "game/road/RoadItemSink.h"

namespace app {

namespace {

struct Log {
    bool started = false;
    std::vector<LevelLog::Entry> entries;
    engine::Ref<EventManager> listeningOn;
    int stopAfter = 0;
    int graceFrames = 0;
    int endedAt = -1;  // frame count when the stop count was reached
};

Log& L() {
    static Log l;
    return l;
}

LevelLog::Entry* Open() {
    auto& e = L().entries;
    return !e.empty() && !e.back().ended ? &e.back() : nullptr;
}

// What the level's run did so far, read from the run's own objects.
void Refresh(LevelLog::Entry& e) {
    e.frames = engine::Time::frameCount() - e.startFrame;
    Huewave::Context* ctx = Huewave::Context::GetInstance();
    if (ctx->BrushRiseList) e.stains = ctx->BrushRiseList->m_nAdded;
    if (ctx->BrushDraw) e.decals = ctx->BrushDraw->m_nDecalsConfirmed;
    int baths = 0;
    for (const auto* sink : engine::FindObjectsOfType<Huewave::RoadItemCode::RoadItemSink>())
        baths += sink->m_nDunks;
    e.baths = baths;
}

void Begin() {
    LevelLog::Entry e;
    if (auto* levels = engine::FindObjectOfType<GameLevelManager>())
        e.id = levels->m_currentLevel ? levels->m_currentLevel->ID : 0;
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    e.scene = active ? active->name() : "";
    e.startFrame = engine::Time::frameCount();
    if (LevelLoadClock::Load load; LevelLoadClock::TakeFinished(load)) {
        e.loadMs = load.ms;
        e.loadMaxFrameMs = load.maxFrameMs;
    }
    L().entries.push_back(e);
}

bool OnPlaying(IEvent&) {
    // Back from the shop into the same level: still the same entry.
    if (!Open()) Begin();
    return true;
}

// The app-level end decides the result: the run's own result is set after the event.
void End(Huewave::GameResultType result) {
    // A level opened on its own (--scene) ends without a start: it counts from the run's first frame.
    if (!Open()) {
        Begin();
        L().entries.back().startFrame = 0;
    }
    LevelLog::Entry* e = Open();
    Refresh(*e);
    e->result = Huewave::ToString(result);
    e->ended = true;
    const int ended = LevelLog::EndedCount();
    if (L().stopAfter > 0 && ended == L().stopAfter) L().endedAt = engine::Time::frameCount();
    SoakMeter::LevelEnded(ended);
}

bool OnWin(IEvent&) {
    End(Huewave::GameResultType::Win);
    return true;
}

bool OnLose(IEvent&) {
    End(Huewave::GameResultType::Lost);
    return true;
}

void Frame() {
    Log& l = L();
    // The bus is made on first use and may be replaced: listen on whichever is live.
    if (auto* bus = engine::FindObjectOfType<EventManager>(); bus && l.listeningOn != bus) {
        l.listeningOn = bus;
        bus->AddListener(EEventType::Game_Playing, EventHandle(&OnPlaying));
        bus->AddListener(EEventType::Game_Win, EventHandle(&OnWin));
        bus->AddListener(EEventType::Game_Lose, EventHandle(&OnLose));
    }
    if (l.endedAt >= 0 && engine::Time::frameCount() - l.endedAt >= l.graceFrames)
        engine::Application::Quit();
}

}  // namespace

void LevelLog::Start() {
    if (L().started) return;
    L().started = true;
    engine::FrameSystems::Register(app::FrameSlots::kLevelLog, "level log", &Frame);
}

void LevelLog::StopAfter(int levels, int graceFrames) {
    L().stopAfter = levels;
    L().graceFrames = graceFrames;
}

int LevelLog::EndedCount() {
    int ended = 0;
    for (const auto& x : L().entries)
        ended += x.ended ? 1 : 0;
    return ended;
}

const std::vector<LevelLog::Entry>& LevelLog::Entries() {
    if (LevelLog::Entry* e = Open()) Refresh(*e);
    return L().entries;
}

}  // namespace app
