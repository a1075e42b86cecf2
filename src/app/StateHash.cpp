/*
 * Hashes each fighter's position, health, state and active flag with 64-bit FNV-1a. On whole
 * seconds AfterTick takes a fresh hash of the moment from Of and mixes it into the running hash_,
 * so the order of samples counts too. The fighter list is kept between samples until the scene's
 * serial or members version changes.
 */
#include "app/StateHash.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "fighters/CharacterControl.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp {
namespace {
constexpr std::uint64_t kPrime = 1099511628211ull;
constexpr std::int64_t kTicksPerSecond = 60;

void Mix(std::uint64_t& h, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        // Lowest byte first by shifting, so the machine's byte order does not matter.
        h ^= (v >> (8 * i)) & 0xFF;
        h *= kPrime;
    }
}
void Mix(std::uint64_t& h, float f) {
    std::uint32_t bits = 0;
    // Hashes the exact bits: 0.0 and -0.0 compare equal yet hash differently.
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, static_cast<std::uint64_t>(bits));
}
}  // namespace

std::uint64_t StateHash::Of(const Scene& scene) {
    // Creation order: the same in every run of the same game.
    return Of(scene.FindComponents<CharacterControl>(true));
}

std::uint64_t StateHash::Of(const std::vector<CharacterControl*>& fighters) {
    std::uint64_t h = 14695981039346656037ull;
    for (CharacterControl* f : fighters) {
        const Vec3 p = f->object().position();
        Mix(h, p.x);
        Mix(h, p.y);
        Mix(h, p.z);
        Mix(h, f->_currentHealth);
        Mix(h, static_cast<std::uint64_t>(f->_state));
        Mix(h, static_cast<std::uint64_t>(f->object().activeInHierarchy()));
    }
    return h;
}

void StateHash::AfterTick(const Scene& scene, std::int64_t tick) {
    // Ticks 0, 60 and 120 are sampled; 61 to 119 return here.
    if (tick % kTicksPerSecond != 0) return;
    // Scene serials start at 1, so the first call always looks.
    if (scene.serial() != fightersScene_ || scene.membersVersion() != fightersVersion_) {
        fighters_ = scene.FindComponents<CharacterControl>(true);
        fightersScene_ = scene.serial();
        fightersVersion_ = scene.membersVersion();
    }
    Mix(hash_, Of(fighters_));
}

std::string StateHash::hex() const {
    // Sixteen zero-padded hex digits plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

}  // namespace pulp
