#pragma once
// The sound device of the window build: the engine's voices on SDL_mixer
// channels. Clips are read whole through the file service and decoded once,
// cached by path; the long ones (music) stream.
#include <filesystem>
#include <memory>

#include "platform/audio/Audio.h"

namespace pulp {

// Opens the audio device; nullptr when there is none or it will not open
// (then the game plays silent, which the log says in one line).
std::unique_ptr<AudioBackend> OpenMixerAudio(const std::filesystem::path& assetRoot);

}  // namespace pulp
