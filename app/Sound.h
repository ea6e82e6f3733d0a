#pragma once
// The play command's sound: the audio layer on the sound card in a window, into a WAV file with
// --audio-out, the player's stored sound switches applied, and, for the report, a log of the sounds
// played and of what the run did (catches, stamps, splashes) frame by frame.
#include <string>

namespace app {

struct SoundOptions {
    bool device = false;   // a window: play on the sound card
    std::string audioOut;  // write the whole mix here
    bool report = false;   // keep the logs the report lists
};

// False with `error` when the recording cannot be written.
bool StartSound(const SoundOptions& options, std::string* error);
// Ends the recording; false with `error` when it could not be written whole.
bool FinishSound(std::string* error);

}  // namespace app
