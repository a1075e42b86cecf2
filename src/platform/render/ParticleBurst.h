#pragma once
// A short burst of particles that plays each time its object is switched on:
// hit sparks, guard flashes, dust at the feet, the power-up blast. Effects are
// made once and reused by switching them off and on, so activation is the
// trigger. Particles live in world space (a spark stays where the blow
// landed) and age on game time (they slow down with slow motion). With a
// rate it also keeps a steady flow going while it is on (snow, drizzle),
// born anywhere in its box.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pulp {

class ParticleBurst : public Component {
    PULP_COMPONENT(ParticleBurst)
public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;  // this particle's share of the burst's size
    };

    void VisitFields(FieldVisitor& v) override {
        v("count", count);
        v("speed", speed);
        v("speedJitter", speedJitter);
        v("lifetime", lifetime);
        v("lifetimeJitter", lifetimeJitter);
        v("size", size);
        v("endSize", endSize);
        v("color", color);
        v("endColor", endColor);
        v("direction", direction);
        v("spread", spread);
        v("gravity", gravity);
        v("drag", drag);
        v("additive", additive);
        v("playOnActivate", playOnActivate);
        v("loopInterval", loopInterval);
        v("rate", rate);
        v("emitBox", emitBox);
    }
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Starts a new burst at the object's position, cutting any running one short.
    // A steady emitter's burst starts its flow as if it had been running: its
    // particles are of every age, so snow fills the sky at once.
    void Play();
    void Step(float dt);
    bool playing() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its age, for drawing.
    float SizeOf(const Particle& p) const;
    Vec4 ColorOf(const Particle& p) const;

    int count = 16;
    float speed = 3.0f;
    float speedJitter = 0.5f;     // 0..1: share of the speed that varies
    float lifetime = 0.5f;
    float lifetimeJitter = 0.3f;  // 0..1
    float size = 0.15f;
    float endSize = 0.0f;
    Vec4 color{1.0f, 0.9f, 0.5f, 1.0f};
    Vec4 endColor{1.0f, 0.5f, 0.1f, 0.0f};
    Vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's space
    float spread = 180.0f;  // degrees from `direction`; 180 sprays all round
    float gravity = 0.0f;   // downward acceleration
    float drag = 0.0f;      // share of speed lost per second
    bool additive = false;  // glows (sparks) rather than covers (dust)
    bool playOnActivate = true;
    float loopInterval = 0.0f;  // > 0: plays again every so many seconds (steam, a sparking wire)
    float rate = 0.0f;          // > 0: particles added per second while on, up to `count` alive
    Vec3 emitBox{0.0f};         // size of the box, in the object's space, that particles are born in

private:
    float Random01();
    // Adds n particles born around the object as it stands now.
    void Emit(int n, bool anyAge);

    std::vector<Particle> particles_;
    float sinceStart_ = 0.0f;
    float owed_ = 0.0f;  // the part of a particle the rate has built up
    // Effects draw from their own generator so that how many sparks fly never
    // changes the game's seeded random sequence.
    std::uint64_t rng_ = 0;
};

}  // namespace pulp
