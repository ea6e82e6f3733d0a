/*
 * Samples resident memory and live-object counts each time the number of ended levels reaches a
 * multiple of the step, and prints them as one line. LevelEnded decides whether a sample is due,
 * Measure gathers it and Format turns it into text. Only the step is kept between calls, so
 * Measure and Format also work without Start.
 */
#include "app/SoakMeter.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/render/Device.h"
#include "engine/render/GpuName.h"
#include "engine/render/LiveCount.h"

namespace app {

namespace {

int s_every = 0;

long ResidentKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // For "VmRSS:   20480 kB" the six-character label is skipped, then strtol passes the blanks
    // and stops at the unit, giving 20480.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace

void SoakMeter::Start(int every) {
    s_every = every > 0 ? every : 0;
}

void SoakMeter::LevelEnded(int levelsEnded) {
    // The zero test must come first, as the modulo would otherwise divide by zero. With a step of
    // 50, levels 50 and 100 print and 51 does not.
    if (s_every == 0 || levelsEnded <= 0 || levelsEnded % s_every != 0) return;
    // stdout, flushed: a soak is read while it runs, and a killed run keeps what it printed.
    std::printf("%s\n", Format(Measure(levelsEnded)).c_str());
    std::fflush(stdout);
}

SoakMeter::Figures SoakMeter::Measure(int levelsEnded) {
    using engine::render::GpuKind;
    using engine::render::GpuName;
    Figures f;
    f.levels = levelsEnded;
    f.rssKb = ResidentKb();
    f.textures = GpuName::LiveCount(GpuKind::Texture);
    f.targets = GpuName::LiveCount(GpuKind::Framebuffer) + GpuName::LiveCount(GpuKind::Renderbuffer);
    f.buffers = GpuName::LiveCount(GpuKind::Buffer) + GpuName::LiveCount(GpuKind::VertexArray);
    f.programs = GpuName::LiveCount(GpuKind::Program);
    f.resources = engine::render::LiveCount::Count();
    f.objects = engine::Object::LiveCount();
    return f;
}

std::string SoakMeter::Format(const Figures& f) {
    std::ostringstream s;
    s << "soak levels=" << f.levels << " rss_kb=" << f.rssKb << " textures=" << f.textures
      << " targets=" << f.targets << " buffers=" << f.buffers << " programs=" << f.programs
      << " resources=" << f.resources << " objects=" << f.objects;
    return s.str();
}

}  // namespace app
