#pragma once
// Draws a scene's 3D world: sky, opaque meshes, then see-through ones far to
// near (blob shadows, glass), then particle bursts. Shapes and materials are
// shared, so draws are grouped by shape and shading and each group is one
// instanced draw call.
#include <array>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/sdl/Gl.h"

namespace pulp {

class Camera;
class Scene;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(std::string& error);
    // Clears and draws the world as the scene's main camera sees it. Without
    // a camera only the background shows.
    void Draw(Scene& scene, int width, int height);
    // Smooths the world's edges with this many samples (0: none). The world
    // is drawn into a multisampled target made the first time a camera draws
    // and resolved onto the screen, so the screen itself needs none: a frame
    // with no world (the splash, a menu) never pays for it, nor does start-up.
    void SetSamples(int samples) { samples_ = samples; }
    int samples() const { return samples_; }
    // Draws the world at this share of the screen's pixels in each direction
    // (0.25 to 1) and stretches it onto the screen; the UI keeps every pixel.
    // Fragment shading is most of a frame's cost, and a phone's screen has
    // more pixels than the eye needs at arm's length.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    const RenderStats& stats() const { return stats_; }
    RenderStats& stats() { return stats_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool closed = true;
    };
    // One mesh as the instance attributes carry it (32 floats).
    struct Instance {
        float model[16];
        float normal[12];  // three columns; the first column's w is the capsule stretch
        float color[4];
    };
    struct Item {
        MeshKind mesh;
        const Material* material;
        float depth;
        Instance instance;
    };

    void DrawSky(const RenderSettings& settings, const Camera* camera, const Mat4& viewProj);
    // How far an outline stands out from its shape, in metres.
    static constexpr float kOutlineWidth = 0.035f;
    // The shell of an outlined shape: the shape grown by kOutlineWidth, flat coloured.
    Item Shell(const Item& shape, const Mat4& model, float capsuleStretch, const Vec4& color);
    // `base`: where the items' instances start in the uploaded buffer.
    void DrawItems(std::vector<Item>& items, std::size_t base, bool transparent);
    void DrawParticles(Scene& scene, const Camera& camera, const Mat4& viewProj, const RenderSettings& settings);
    void SetFrameUniforms(GLuint program, const RenderSettings& settings, const Vec3& cameraPos);
    void SetShading(const Material& m);
    // False: the world goes straight to the screen. Otherwise it is drawn
    // into a target of worldWidth_ x worldHeight_ (multisampled with samples_).
    bool BindWorldTarget(int width, int height);
    void ResolveWorldTarget(int width, int height);
    void DropWorldTarget();
    static bool MakeTarget(int samples, GLenum colorFormat, int width, int height, bool depth, GLuint& fbo,
                           GLuint& color, GLuint& depthBuffer);

    GLuint meshProgram_ = 0, skyProgram_ = 0, particleProgram_ = 0;
    std::array<GpuMesh, 6> meshes_{};
    GLuint instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint skyVao_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleVbo_ = 0;
    std::size_t particleCapacity_ = 0;
    Material defaultMaterial_;
    Material outlineMaterial_ = [] {
        Material m;
        m.unlit = true;
        return m;
    }();
    std::vector<Item> opaque_, transparent_, outlines_;
    std::vector<Instance> upload_;
    std::vector<float> particleData_;
    RenderStats stats_;
    GLuint worldFbo_ = 0, worldColor_ = 0, worldDepth_ = 0;
    // Multisampled and scaled: the samples are resolved here first, since a
    // resolve cannot also stretch.
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    int worldWidth_ = 0, worldHeight_ = 0;  // the target's size
    int screenWidth_ = 0, screenHeight_ = 0;  // the screen it was made for
    int targetSamples_ = 0;
    int samples_ = 0;
    float renderScale_ = 1.0f;
};

}  // namespace pulp
