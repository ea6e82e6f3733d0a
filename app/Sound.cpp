/*
 * Runs the play command's audio layer and, when a report is wanted, logs what the run did frame by
 * frame. StartSound starts the audio and hooks Frame into the frame systems; Frame then compares
 * counters kept by the game's objects with the values it saw last and records each rise as an
 * event. That state sits in one Watch, which the report callback reads to write the events beside
 * the audio layer's own figures.
 */
#include "app/Sound.h"

#include <vector>

#include "app/FrameSlots.h"
#include "app/Report.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/GameSounds.h"
#include "framework/SoundSettings.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/road/RoadItemSink.h"

namespace app {

namespace {

// What the run did in one frame, read from the counters the run keeps (the report's "runEvents").
struct RunEvent {
    int frame = 0;
    const char* kind = "";  // "stain" (a dropper started one), "stamp", "splash"
};

// The owner pointers are only compared, never dereferenced, so they may outlive the objects they
// point to.
struct Watch {
    bool report = false;
    std::vector<RunEvent> events;
    const void* riseList = nullptr;
    const void* painter = nullptr;
    int stains = 0, decals = 0, baths = 0;
};

Watch& W() {
    static Watch w;
    return w;
}

// A counter of the run: a new owner (the next level's) starts it again from its own count.
void Note(const void* owner, int now, const void*& lastOwner, int& last, const char* kind) {
    // Starting from zero lets a new owner's first counts register: with 5 seen before and a new
    // owner already at 2, comparing with 5 would miss them. A null owner comes with a count of 0,
    // so it logs nothing.
    if (owner != lastOwner) {
        lastOwner = owner;
        last = 0;
    }
    // One event per frame however far the counter rose: from 3 to 5 gives a single entry.
    if (now > last) W().events.push_back({engine::Time::frameCount(), kind});
    last = now;
}

void Frame() {
    // The cues and the music are there from the first frame, whichever scene the run starts in.
    GameSounds::Instance();
    Watch& w = W();
    if (!w.report) return;
    Huewave::Context* ctx = Huewave::Context::GetInstance();
    const auto* rise = ctx->BrushRiseList.get();
    Note(rise, rise ? rise->m_nAdded : 0, w.riseList, w.stains, "stain");
    const auto* painter = ctx->BrushDraw.get();
    Note(painter, painter ? painter->m_nDecalsConfirmed : 0, w.painter, w.decals, "stamp");
    int baths = 0;
    for (const auto* sink : engine::FindObjectsOfType<Huewave::RoadItemCode::RoadItemSink>())
        baths += sink->m_nDunks;
    // The sum has no single owner to compare, so a drop marks the change: after 4 dunks, a sum of
    // 1 resets the base to 0 and still logs a splash below.
    if (baths < w.baths) w.baths = 0;  // a new level's baths
    if (baths > w.baths) w.events.push_back({engine::Time::frameCount(), "splash"});
    w.baths = baths;
}

const char* BusName(engine::AudioBus bus) {
    return bus == engine::AudioBus::Music ? "music" : "effects";
}

ReportRegistrar s_soundReport([](nlohmann::ordered_json& r) {
    // Without started audio the report gets neither "sound" nor "runEvents".
    if (!engine::Audio::started()) return;
    const engine::MixStats stats = engine::Audio::stats();
    nlohmann::ordered_json s;
    s["sampleRate"] = engine::Audio::kSampleRate;
    s["frames"] = engine::Audio::framesMixed();
    s["effects"] = engine::Audio::busEnabled(engine::AudioBus::Effects);
    s["music"] = engine::Audio::busEnabled(engine::AudioBus::Music);
    s["device"] = engine::Audio::deviceOpen();
    s["peak"] = stats.peak;
    s["overs"] = stats.overs;
    s["voices"] = {
        {"limit", engine::Audio::kVoiceLimit}, {"stolen", stats.stolen}, {"refused", stats.refused}};
    auto events = nlohmann::ordered_json::array();
    for (const engine::AudioEvent& e : engine::Audio::events())
        events.push_back({{"frame", e.frame},
                          {"sample", e.sample},
                          {"clip", e.clip ? e.clip->name() : ""},
                          {"bus", BusName(e.bus)}});
    s["events"] = events;
    s["eventsDropped"] = engine::Audio::eventsDropped();
    r["sound"] = s;
    auto run = nlohmann::ordered_json::array();
    for (const RunEvent& e : W().events)
        run.push_back({{"frame", e.frame}, {"kind", e.kind}});
    r["runEvents"] = run;
});

}  // namespace

bool StartSound(const SoundOptions& options, std::string* error) {
    SoundSettings::Apply();
    engine::Audio::Options audio;
    audio.device = options.device;
    audio.recordPath = options.audioOut;
    audio.logEvents = options.report;
    // A failed start leaves before the report flag is set and Frame is registered.
    if (!engine::Audio::Start(audio, error)) return false;
    W().report = options.report;
    // The static initialiser runs once, so calling StartSound again cannot register Frame twice.
    static bool joined = engine::FrameSystems::Register(app::FrameSlots::kRunEvents, "run events", &Frame);
    (void)joined;
    return true;
}

bool FinishSound(std::string* error) {
    return engine::Audio::Finish(error);
}

}  // namespace app
