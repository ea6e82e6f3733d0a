/*
 * Turns the calling thread's raw return addresses into text, one line per frame. The frames are
 * captured first, then each address is looked up in the loaded modules and written with the best
 * name available: demangled symbol, raw symbol, module offset or bare address.
 */
#include "foundation/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include "engine/compat/ExecInfo.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace BK {

std::string StackTrace(int skip, int maxFrames) {
    if (maxFrames <= 0) return {};
    void* frames[64];
    // The extra one is this function's own frame, which the loop also steps over. With skip 0 and
    // maxFrames 12, 13 frames are captured and indices 1 to 12 printed. The 64-entry buffer caps
    // the total, so a large skip leaves fewer lines.
    const int wanted = skip + 1 + maxFrames;
    const int n = backtrace(frames, wanted < 64 ? wanted : 64);
    std::string out;
    for (int i = skip + 1; i < n; ++i) {
        Dl_info info{};
        std::string line = "  at ";
        if (dladdr(frames[i], &info) && info.dli_fname) {
            const char* module = info.dli_fname;
            for (const char* p = module; *p; ++p)
                if (*p == '/') module = p + 1;
            line += module;
            char offset[48];
            if (info.dli_sname) {
                int status = 0;
                // The demangler allocates its result with malloc, hence free as the deleter. It
                // fails on plain C names, and the raw symbol is then printed.
                std::unique_ptr<char, void (*)(void*)> name(
                    abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
                line += "(";
                line += (status == 0 && name) ? name.get() : info.dli_sname;
                std::snprintf(offset, sizeof offset, "+0x%lx)",
                              static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                         static_cast<char*>(info.dli_saddr)));
            } else {
                // Without exported symbols the module offset still resolves with addr2line.
                std::snprintf(offset, sizeof offset, "+0x%lx",
                              static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                         static_cast<char*>(info.dli_fbase)));
            }
            line += offset;
        } else {
            char address[32];
            std::snprintf(address, sizeof address, "[%p]", frames[i]);
            line += address;
        }
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace BK
