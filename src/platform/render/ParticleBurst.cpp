/*
 * Simulates a burst's particles: `OnFrame` ages and moves the living ones, then starts a due
 * repeat and adds what the rate owes. `Play` and the steady flow both create particles through
 * `Emit`, which places them in world space from the object's pose at that moment. Stepping comes
 * first, so a particle born in `OnFrame` does not move until the next one.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Time.h"

namespace pulp {

void ParticleBurst::OnCreate() {
    // The object's id is mixed in so that bursts on different objects do not draw the same
    // sequence.
    rng_ = 0x9E3779B97F4A7C15ull ^ (object().id() * 0xBF58476D1CE4E5B9ull);
    RenderWorld::Of(scene()).Add(this);
}

void ParticleBurst::OnDestroy() {
    if (auto* world = scene().FindSystem<RenderWorld>()) world->Remove(this);
}

void ParticleBurst::OnActivate() {
    if (playOnActivate) Play();
}

void ParticleBurst::OnDeactivate() { particles_.clear(); }

void ParticleBurst::OnFrame() {
    // Particles are only looked at: a run nobody sees does not move them.
    if (!scene().engine().drawn()) return;
    const float dt = time().deltaTime;
    Step(dt);
    if (loopInterval > 0.0f) {
        sinceStart_ += dt;
        if (sinceStart_ >= loopInterval) Play();
    }
    if (rate > 0.0f && dt > 0.0f) {
        owed_ += rate * dt;
        const int room = std::clamp(count, 0, 512) - static_cast<int>(particles_.size());
        // Only whole particles are born and the fraction waits: at a rate of 30 and a step of
        // 0.016 each frame owes 0.48, so the third reaches 1.44, adds one and keeps 0.44. Births
        // that find no room are dropped, not saved up. A negative room is clamped to zero in
        // `Emit`.
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        Emit(std::min(due, room), false);
    }
}

float ParticleBurst::Random01() {
    // splitmix64
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleBurst::Play() {
    particles_.clear();
    sinceStart_ = 0.0f;
    owed_ = 0.0f;
    Emit(count, rate > 0.0f);
}

void ParticleBurst::Emit(int n, bool anyAge) {
    n = std::clamp(n, 0, 512);
    if (n == 0) return;
    particles_.reserve(particles_.size() + n);
    const Vec3 origin = object().position();
    Vec3 axis = object().TransformDirection(direction);
    // A zero direction or a collapsed object has no axis to normalize, so it sprays upwards.
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
    // Two directions across the axis, to turn a cone angle into a direction.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(axis, helper));
    const Vec3 w = glm::cross(axis, u);
    const float cosMax = Cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    const bool inBox = emitBox != Vec3(0.0f);
    for (int i = 0; i < n; ++i) {
        // Uniform over the spherical cap around the axis.
        const float c = 1.0f - Random01() * (1.0f - cosMax);
        const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        const float phi = Random01() * 6.2831853f;
        const Vec3 dir = axis * c + (u * Cos(phi) + w * Sin(phi)) * s;
        Particle p;
        p.position = origin;
        if (inBox) {
            const float x = Random01() - 0.5f, y = Random01() - 0.5f, z = Random01() - 0.5f;
            const Vec3 at(x, y, z);
            p.position += object().TransformDirection(at * emitBox);
        }
        p.velocity = dir * speed * (1.0f - speedJitter * Random01());
        // The floor keeps the age / lifetime division in `SizeOf` and `ColorOf` away from zero.
        p.lifetime = std::max(0.01f, lifetime * (1.0f - lifetimeJitter * Random01()));
        p.size = 0.6f + 0.4f * Random01();
        if (anyAge) p.age = Random01() * p.lifetime;
        particles_.push_back(p);
    }
}

void ParticleBurst::Step(float dt) {
    if (particles_.empty() || dt <= 0.0f) return;
    // A drag of 2 over 0.1 s keeps 0.8 of the velocity; the floor stops a long step from reversing
    // it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleBurst::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return glm::mix(size, endSize, t) * p.size;
}

Vec4 ParticleBurst::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return glm::mix(color, endColor, t);
}

PULP_REGISTER_COMPONENT(ParticleBurst);

}  // namespace pulp
