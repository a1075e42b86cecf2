/*
 * Finds the shared sound bank and picks entries and clips from its tables. A missing bank yields
 * an empty handle, which callers must check.
 */
#include "presentation/SoundBank.h"

#include <set>

#include "platform/core/Engine.h"
#include "platform/io/Log.h"

pulp::Asset<SoundBank> SoundBank::Find(pulp::Engine& engine, const std::string& path) {
    if (path.empty()) return {};
    pulp::Resources& resources = engine.resources();
    if (!resources.Exists(path)) {
        // Once per assets folder: every scene asks, and one line says it all.
        static std::set<std::string> told;
        if (told.insert((resources.root() / path).string()).second)
            pulp::Log::Warning("no sound bank at " + path + ".json: every sound plays nothing");
        return {};
    }
    return resources.Load<SoundBank>(path);
}

// The pointers refer into `table`, so they hold only while it exists unchanged. An unknown name
// gives an empty list.
std::vector<const AudioClips*> SoundBank::Entries(const std::vector<AudioClips>& table, const std::string& name) {
    std::vector<const AudioClips*> out;
    for (const AudioClips& entry : table)
        if (entry.name == name) out.push_back(&entry);
    return out;
}

std::size_t SoundBank::ChooseClip(pulp::Engine& engine, const AudioClips& entry) {
    const int count = static_cast<int>(entry.clip.size());
    return static_cast<std::size_t>(engine.soundRandom().Range(0, count));
}
