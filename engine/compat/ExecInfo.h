#pragma once
// backtrace() from <execinfo.h> where the C library has it; elsewhere (the browser build) a stand-in
// that finds no frames, so stack texts fall back to the caller's file and line.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#else
inline int backtrace(void**, int) {
    return 0;
}
#endif
