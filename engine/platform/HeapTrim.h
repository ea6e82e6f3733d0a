#pragma once
// Gives the heap's free pages back to the system at the end of a frame in which a scene was loaded or
// unloaded. A level load parses and frees hundreds of megabytes; the C library keeps such pages for
// reuse, and the next level's allocations fit them only in part, so over many levels resident memory
// climbed (530 MB after 65 levels, 310 MB once trimmed) while the memory in use stayed flat.
namespace engine::HeapTrim {

// Called by the main loop once a frame, after the frame's destroys.
void AfterFrame();
// Trims done so far in this process.
int Count();

}  // namespace engine::HeapTrim
