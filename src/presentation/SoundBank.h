#pragma once
// The game's sound bank: the effect table and the music table in one data
// asset (assets/sounds/Bank.json), loaded once through the resources so every
// scene's players share it.
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "presentation/AudioClips.h"

namespace pulp {
class Engine;
}

struct SoundBank {
    std::vector<AudioClips> effects;
    std::vector<AudioClips> music;

    void VisitFields(pulp::FieldVisitor& v) {
        v("effects", effects);
        v("music", music);
    }

    // The bank at `path` ("sounds/Bank"). A bank that is not there is no
    // error: every name then plays nothing, said once in the log. A malformed
    // one is bad content like any other (ContentError).
    static pulp::Asset<SoundBank> Find(pulp::Engine& engine, const std::string& path);
    // The entries of `table` called `name` (normally one), in table order.
    static std::vector<const AudioClips*> Entries(const std::vector<AudioClips>& table, const std::string& name);
    // One clip of the entry (which must have one), chosen by the sound side's
    // generator: its index.
    static std::size_t ChooseClip(pulp::Engine& engine, const AudioClips& entry);
};
