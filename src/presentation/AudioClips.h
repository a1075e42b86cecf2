#pragma once
// One entry of a sound table: the name callers ask for and the clips that
// answer it, one chosen at random at each play so repeated hits do not sound
// alike. Clips are files under the assets folder.
#include <string>
#include <vector>

#include "platform/core/Fields.h"

struct AudioClips {
    std::string name;
    float volume = 1.0f;  // 0..1, before the player's setting and the player's overall volume
    bool loop = false;
    std::vector<std::string> clip;
    // Seconds of each clip (the bank's generator measures them; 0 or missing:
    // unknown). Without a sound device a voice stays busy that long.
    std::vector<float> length;

    void VisitFields(pulp::FieldVisitor& v) {
        v("name", name);
        v("volume", volume);
        v("loop", loop);
        v("clip", clip);
        v("length", length);
    }
    float LengthOf(std::size_t i) const { return i < length.size() ? length[i] : 0.0f; }
};
