#pragma once
// The look of a scene as a whole: sky, sun, ambient light and fog, plus the
// scene's lists of what the renderer draws. Game code changes the look at run
// time by writing the scene's settings:
//
//     pulp::RenderSettings& look = pulp::RenderSettings::Of(scene());
//     look.fog = true;
//     look.fogColor = {0.5f, 0.55f, 0.7f, 1.0f};
//     look.sun = sunLight;                 // a Light* of the scene, or nullptr
//
// A scene file sets its starting look with a RenderEnvironment component.
#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp {

class Camera;
class MeshRenderer;
class ParticleBurst;

enum class AmbientMode { Flat, Gradient, Sky };
enum class FogMode { Linear, Exponential, ExponentialSquared };

}  // namespace pulp

PULP_ENUM_NAMES(pulp::AmbientMode, "Flat", "Gradient", "Sky");
PULP_ENUM_NAMES(pulp::FogMode, "Linear", "Exponential", "ExponentialSquared");

namespace pulp {

struct RenderSettings {
    MaterialRef sky;     // its sky colours paint the background; empty: backgroundColor
    Light* sun = nullptr;  // the directional light of the scene; null: no sun
    AmbientMode ambientMode = AmbientMode::Flat;
    Vec4 ambientLight{0.42f, 0.44f, 0.50f, 1.0f};       // flat colour, or the sky side of the gradient
    Vec4 ambientEquatorColor{0.36f, 0.36f, 0.38f, 1.0f};  // gradient only
    Vec4 ambientGroundColor{0.22f, 0.20f, 0.18f, 1.0f};   // gradient only
    float ambientIntensity = 1.0f;
    bool fog = false;
    Vec4 fogColor{0.6f, 0.65f, 0.72f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.02f;         // exponential modes
    float fogStartDistance = 10.0f;   // linear mode
    float fogEndDistance = 80.0f;
    Vec4 backgroundColor{0.18f, 0.20f, 0.24f, 1.0f};

    void VisitFields(FieldVisitor& v) {
        v("sky", sky);
        v("sun", sun);
        v("ambientMode", ambientMode);
        v("ambientLight", ambientLight);
        v("ambientEquatorColor", ambientEquatorColor);
        v("ambientGroundColor", ambientGroundColor);
        v("ambientIntensity", ambientIntensity);
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogMode", fogMode);
        v("fogDensity", fogDensity);
        v("fogStartDistance", fogStartDistance);
        v("fogEndDistance", fogEndDistance);
        v("backgroundColor", backgroundColor);
    }

    // The settings of that scene (created with defaults on first use).
    static RenderSettings& Of(Scene& scene);
};

// What the renderer did in the last drawn frame.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;   // meshes drawn (after culling)
    int culled = 0;      // meshes outside the camera's view
    int particles = 0;
    int uiElements = 0;
};

// The scene's render service: its settings, its stats and the lists of
// cameras, lights, mesh renderers and bursts (each registers itself when
// created and leaves when destroyed, so the renderer never searches the scene).
class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene) : scene_(scene) {}
    static RenderWorld& Of(Scene& scene) { return scene.System<RenderWorld>(); }

    RenderSettings settings;
    RenderStats stats;

    void Add(MeshRenderer* r) { renderers_.push_back(r); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Add(Light* l);
    void Add(ParticleBurst* b) { bursts_.push_back(b); }
    void Remove(MeshRenderer* r) { std::erase(renderers_, r); }
    void Remove(Camera* c) { std::erase(cameras_, c); }
    void Remove(Light* l);
    void Remove(ParticleBurst* b) { std::erase(bursts_, b); }

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleBurst*>& bursts() const { return bursts_; }
    Scene& scene() const { return scene_; }
    // Remembers this tick's pose of every shape and camera shown.
    void CaptureTick() override;

private:
    Scene& scene_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleBurst*> bursts_;
};

// Sets a scene's starting look from its file. Its fields are those of
// RenderSettings; they are copied into the scene's settings when it is created.
class RenderEnvironment : public Component {
    PULP_COMPONENT(RenderEnvironment)
public:
    void VisitFields(FieldVisitor& v) override { settings.VisitFields(v); }
    void OnCreate() override;

    RenderSettings settings;
};

}  // namespace pulp
