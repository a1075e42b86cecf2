/*
 * Draws one frame of a scene with OpenGL ES. Each frame gathers the visible mesh renderers into
 * opaque, see-through and outline lists, sorts them, uploads all their instances into one shared
 * buffer and draws them in runs that share a shape and shading; sky and particles have programs of
 * their own. The world goes to an off-screen target when multisampling or a reduced scale asks for
 * one, and is then copied to the window. Init has to succeed before the first draw, and the GL
 * context has to be current throughout, including in the destructor.
 */
#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/core/Object.h"
#include "platform/io/Log.h"
#include "platform/render/ParticleBurst.h"
#include "platform/core/Scene.h"
#include "platform/sdl/PrimitiveMeshes.h"
#include "platform/sdl/Shaders.h"

namespace pulp {
namespace {

// Slots 0 to 2 hold the shape's own vertex data. The eight after them are four floats each: four
// for the model matrix, three for the normal matrix and one for the colour.
constexpr GLuint kInstanceAttrib = 3;  // first of the eight per-instance attributes
constexpr int kMaxPointLights = 4;

// A name the program does not use gives -1, which GL ignores when a uniform is set.
GLint Loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Writes to the program in use, so `p` must be the current one: glUseProgram comes first.
void SetVec3(GLuint p, const char* name, const Vec3& v) { glUniform3fv(Loc(p, name), 1, glm::value_ptr(v)); }

Vec3 Rgb(const Vec4& c) { return Vec3(c); }

}  // namespace

// Needs the GL context still alive. GL skips handles that are 0.
Renderer::~Renderer() {
    DropWorldTarget();
    for (auto& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteProgram(meshProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(particleProgram_);
}

// Stops at the first program that fails to build, with the reason in `error`, before any buffers
// are made.
bool Renderer::Init(std::string& error) {
    meshProgram_ = gl::BuildProgram(shaders::kMeshVertex, shaders::kMeshFragment, error);
    if (!meshProgram_) return false;
    skyProgram_ = gl::BuildProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!skyProgram_) return false;
    particleProgram_ = gl::BuildProgram(shaders::kParticleVertex, shaders::kParticleFragment, error);
    if (!particleProgram_) return false;
    defaultMaterial_.baseColor = Vec4(1.0f);

    glGenBuffers(1, &instanceVbo_);
    // The index is the MeshKind value itself, and drawing looks meshes up the same way, so the
    // kinds have to count up from 0 in step with this array.
    for (int k = 0; k < static_cast<int>(meshes_.size()); ++k) {
        const MeshData data = MakePrimitive(static_cast<MeshKind>(k));
        GpuMesh& m = meshes_[k];
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.closed = IsClosed(static_cast<MeshKind>(k));
        glGenVertexArrays(1, &m.vao);
        // The vertex array is bound before the index buffer because it remembers that binding;
        // drawing later binds only the vertex array.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, extra)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // Only switched on here. Where they point is set for each run in DrawItems, because every
        // run starts elsewhere in the instance buffer.
        for (GLuint a = 0; a < 8; ++a) {
            glEnableVertexAttribArray(kInstanceAttrib + a);
            // Advances once per instance rather than once per vertex.
            glVertexAttribDivisor(kInstanceAttrib + a, 1);
        }
    }
    // Stays empty: the sky is drawn without any vertex buffer.
    glGenVertexArrays(1, &skyVao_);

    // Particles: a unit quad and a stream of (position, size, colour).
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    // Two triangles of three corners each, drawn without indices.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(1);
    // Eight floats a particle: position and size in the first four, colour in the other four,
    // starting at byte 16. DrawParticles fills its buffer in this order.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

// `p` must be the current program. A fog mode of -1 tells the shader that fog is off.
void Renderer::SetFrameUniforms(GLuint p, const RenderSettings& s, const Vec3& cameraPos) {
    glUniform1i(Loc(p, "u_fogMode"), s.fog ? static_cast<int>(s.fogMode) : -1);
    SetVec3(p, "u_fogColor", Rgb(s.fogColor));
    SetVec3(p, "u_fogParams", Vec3(s.fogStartDistance, s.fogEndDistance, s.fogDensity));
    SetVec3(p, "u_cameraPos", cameraPos);
}

// The steps depend on one another: culling and sorting need the camera, the upload needs the
// sorted lists, and each draw call finds its instances by their place in that upload. State that
// one step changes, such as depth writes, blending and the current program, is set again for the
// next.
void Renderer::Draw(Scene& scene, int width, int height) {
    RenderWorld& world = RenderWorld::Of(scene);
    const RenderSettings& settings = world.settings;
    stats_ = {};
    Camera* camera = Camera::Main(scene);
    const bool target = camera && BindWorldTarget(width, height);
    glViewport(0, 0, target ? worldWidth_ : width, target ? worldHeight_ : height);
    const Vec4 bg = settings.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Without a camera the frame is just the background colour, and the counts are published as
    // zeros.
    if (!camera) {
        world.stats = stats_;
        return;
    }
    // A window of no height would divide by zero, so the camera keeps its last aspect.
    camera->aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : camera->aspect;
    // Drawn between the last two ticks: on a display faster than the tick, or
    // one whose frames do not line up with it, motion stays smooth.
    const std::int64_t tick = scene.engine().time().frameCount;
    const float alpha = scene.engine().time().interpolation;
    const Mat4 view = camera->DrawViewMatrix(tick, alpha);
    const Mat4 viewProj = camera->ProjectionMatrix() * view;
    const auto planes = FrustumPlanesOf(viewProj);
    // The last column of the inverted view is the camera's place as drawn, between ticks, so fog
    // and point lights match the picture.
    const Vec3 cameraPos = Vec3(glm::inverse(view)[3]);

    // ---- gather ----
    opaque_.clear();
    transparent_.clear();
    outlines_.clear();
    for (MeshRenderer* r : world.renderers()) {
        if (!r->isActiveAndEnabled()) continue;
        const Vec4 bounds = r->WorldBounds();
        bool outside = false;
        // The bounds are a sphere, with its centre in xyz and its radius in w. It is outside when
        // it lies wholly behind any one plane: with a radius of 2, a distance of -1.5 still shows
        // and -2.5 is culled.
        for (const Plane& p : planes) outside = outside || p.GetDistanceToPoint(Vec3(bounds)) < -bounds.w;
        if (outside) {
            ++stats_.culled;
            continue;
        }
        // Points at the renderer's own default when none is set, so the item always has a material
        // to read.
        const Material* m = r->material ? r->material.get() : &defaultMaterial_;
        Item item;
        item.mesh = r->mesh;
        item.material = m;
        // Negated so that a larger depth is farther away, which both depth sorts rely on.
        item.depth = -(view * Vec4(Vec3(bounds), 1.0f)).z;
        const Mat4 model = r->tickPose.At(tick, alpha, r->ShapeToWorld());
        // The inverse transpose keeps normals at right angles to the surface under uneven scale:
        // stretching x by 2 scales a normal's x by one half.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        std::memcpy(item.instance.model, glm::value_ptr(model), sizeof(item.instance.model));
        for (int c = 0; c < 3; ++c) {
            item.instance.normal[c * 4 + 0] = normal[c][0];
            item.instance.normal[c * 4 + 1] = normal[c][1];
            item.instance.normal[c * 4 + 2] = normal[c][2];
            item.instance.normal[c * 4 + 3] = 0.0f;
        }
        // The capsule's stretch travels in the spare fourth float of the first column. It has to
        // be written after the loop, which sets that float to 0.
        item.instance.normal[3] = r->CapsuleStretch();
        const Vec4 color = m->baseColor * r->color;
        std::memcpy(item.instance.color, glm::value_ptr(color), sizeof(item.instance.color));
        // The material's and the renderer's alpha multiply, so an opaque material tinted to 0.5 is
        // see-through. The small margin keeps a product just under 1 among the opaque.
        const bool seeThrough = m->transparent || color.a < 0.999f;
        (seeThrough ? transparent_ : opaque_).push_back(item);
        // An outline is drawn from the inner faces of a larger copy, so flat shapes, which have no
        // inside, get none.
        if (r->outline.a > 0.0f && !seeThrough && meshes_[static_cast<int>(r->mesh)].closed)
            outlines_.push_back(Shell(item, model, r->CapsuleStretch(), r->outline));
    }
    // Opaque: grouped so that each run of one shape and one material is a single draw.
    // Materials that differ only in colour shade alike and share a run.
    auto shadingKey = [](const Material* m) {
        // These are the values SetShading sends and sameShading in DrawItems compares. A shading
        // value added to one belongs in all three, or runs break up or draw with a neighbour's
        // shading.
        return std::make_tuple(m->unlit, m->softness, m->emissive.x, m->emissive.y, m->emissive.z);
    };
    // Within a run, near to far: what is nearest is shaded first and hides the
    // pixels behind it from the depth test.
    std::sort(opaque_.begin(), opaque_.end(), [&](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        const auto ka = shadingKey(a.material), kb = shadingKey(b.material);
        if (ka != kb) return ka < kb;
        return a.depth < b.depth;
    });
    // See-through: far to near, so nearer ones blend over farther ones.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    // Outlines all share one material, so sorting by shape alone leaves one run per shape.
    std::sort(outlines_.begin(), outlines_.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });

    // The order of the three lists here fixes the base passed to DrawItems: with 10 opaque and 3
    // see-through items, the outlines start at instance 13.
    upload_.clear();
    upload_.reserve(opaque_.size() + transparent_.size() + outlines_.size());
    for (const Item& i : opaque_) upload_.push_back(i.instance);
    for (const Item& i : transparent_) upload_.push_back(i.instance);
    for (const Item& i : outlines_) upload_.push_back(i.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = upload_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        // Grows to twice the need, and to no fewer than 64 instances, so a scene that gains a few
        // objects does not outgrow the buffer each time.
        instanceCapacity_ = std::max<std::size_t>(bytes * 2, 64 * sizeof(Instance));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's data so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());

    // ---- lights ----
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(Loc(meshProgram_, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    SetFrameUniforms(meshProgram_, settings, cameraPos);
    // Without an active sun the direction is still a valid unit vector, and the black colour makes
    // it add no light.
    Vec3 sunDir(0.0f, -1.0f, 0.0f);
    Vec3 sunColor(0.0f);
    if (settings.sun && settings.sun->isActiveAndEnabled()) {
        sunDir = glm::normalize(settings.sun->direction());
        sunColor = Rgb(settings.sun->color) * settings.sun->intensity;
    }
    SetVec3(meshProgram_, "u_sunDir", sunDir);
    SetVec3(meshProgram_, "u_sunColor", sunColor);
    Vec3 ambientSky = Rgb(settings.ambientLight);
    Vec3 ambientEquator = Rgb(settings.ambientEquatorColor);
    Vec3 ambientGround = Rgb(settings.ambientGroundColor);
    int ambientMode = settings.ambientMode == AmbientMode::Flat ? 0 : 1;
    // Sky mode without a sky keeps the ambient colours from the settings.
    if (settings.ambientMode == AmbientMode::Sky && settings.sky) {
        // Light from the sky's own colours, dimmed: the sky is brighter than what it lights.
        ambientSky = Rgb(settings.sky->skyTop) * 0.6f;
        ambientEquator = Rgb(settings.sky->skyHorizon) * 0.5f;
        ambientGround = Rgb(settings.sky->skyBottom) * 0.4f;
    }
    const float ai = settings.ambientIntensity;
    glUniform1i(Loc(meshProgram_, "u_ambientMode"), ambientMode);
    SetVec3(meshProgram_, "u_ambientSky", ambientSky * ai);
    SetVec3(meshProgram_, "u_ambientEquator", ambientEquator * ai);
    SetVec3(meshProgram_, "u_ambientGround", ambientGround * ai);
    // The point lights nearest the camera.
    std::vector<const Light*> points;
    for (const Light* l : world.lights())
        if (l->type == LightType::Point && l->isActiveAndEnabled() && l->intensity > 0.0f) points.push_back(l);
    std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->object().position(), cameraPos) < glm::distance(b->object().position(), cameraPos);
    });
    const int pointCount = std::min<int>(static_cast<int>(points.size()), kMaxPointLights);
    // Both arrays are sent at full length whatever the count; places not filled stay zero.
    std::array<Vec4, kMaxPointLights> pointPos{};
    std::array<Vec3, kMaxPointLights> pointColor{};
    for (int i = 0; i < pointCount; ++i) {
        // The fourth component is the range, never below 0.01: a range of 0 is sent as 0.01.
        pointPos[i] = Vec4(points[i]->object().position(), std::max(points[i]->range, 0.01f));
        pointColor[i] = Rgb(points[i]->color) * points[i]->intensity;
    }
    glUniform1i(Loc(meshProgram_, "u_pointCount"), pointCount);
    glUniform4fv(Loc(meshProgram_, "u_pointPosRange"), kMaxPointLights, glm::value_ptr(pointPos[0]));
    glUniform3fv(Loc(meshProgram_, "u_pointColor"), kMaxPointLights, glm::value_ptr(pointColor[0]));

    // ---- opaque, sky, see-through, particles ----
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass because the sky lies on the far plane, at the very depth the buffer was
    // cleared to.
    glDepthFunc(GL_LEQUAL);
    // The camera's view flips handedness, so outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawItems(opaque_, 0, false);
    // Outlines: the inside of each shell, so the shape itself hides all of it
    // but a rim around its edges.
    glCullFace(GL_FRONT);
    DrawItems(outlines_, opaque_.size() + transparent_.size(), false);
    glCullFace(GL_BACK);
    DrawSky(settings, camera, viewProj);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still tested against the opaque depth but write none, so they blend
    // with one another instead of hiding what is drawn after them.
    glDepthMask(GL_FALSE);
    // DrawSky may have left its own program current.
    glUseProgram(meshProgram_);
    DrawItems(transparent_, opaque_.size(), true);
    DrawParticles(scene, *camera, viewProj, settings);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    if (target) ResolveWorldTarget(width, height);
    world.stats = stats_;
}

// Takes effect at the next Draw, where BindWorldTarget sees that the size has changed. Anything
// not finite counts as full size, and 0.1 becomes 0.25.
void Renderer::SetRenderScale(float scale) {
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

// Leaves the new framebuffer bound. The handles are filled in even when the result is incomplete,
// so after a failure the caller has to drop the target. With 0 samples it makes an ordinary
// single-sample target.
bool Renderer::MakeTarget(int samples, GLenum colorFormat, int width, int height, bool depth, GLuint& fbo,
                          GLuint& color, GLuint& depthBuffer) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, width, height);
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Returns true when the frame goes off-screen, with that target bound; Draw then has to finish
// with ResolveWorldTarget. The target is kept from frame to frame and remade only when the window,
// scale or sample setting changes.
bool Renderer::BindWorldTarget(int width, int height) {
    // At a scale of 0.75 a 1280 x 720 window gives 960 x 540. The floor of 1 keeps a tiny window
    // from asking for an empty target.
    const int w = std::max(1, static_cast<int>(std::lround(width * renderScale_)));
    const int h = std::max(1, static_cast<int>(std::lround(height * renderScale_)));
    const bool scaled = w != width || h != height;
    if (samples_ <= 0 && !scaled) {
        DropWorldTarget();
        return false;
    }
    // targetSamples_ keeps the number asked for, not the number granted. If 8 are asked for and
    // the device gives 4, comparing with 4 would rebuild the target every frame.
    if (worldFbo_ && (screenWidth_ != width || screenHeight_ != height || worldWidth_ != w || worldHeight_ != h ||
                      targetSamples_ != std::max(samples_, 0)))
        DropWorldTarget();
    if (!worldFbo_) {
        int samples = 0;
        if (samples_ > 0) {
            GLint most = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &most);
            samples = std::min(samples_, static_cast<int>(most));
            // Remembers that the device has no multisampling, so later frames do not ask again.
            if (samples <= 0) samples_ = 0;
        }
        if (samples <= 0 && !scaled) return false;
        // A resolve must write the screen's own colour format.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint alpha = 0;
        // GL_BACK names a buffer only of the window's own framebuffer, hence the bind to 0 just
        // before.
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        const GLenum format = alpha > 0 ? GL_RGBA8 : GL_RGB8;
        bool ok = MakeTarget(samples, format, w, h, true, worldFbo_, worldColor_, worldDepth_);
        // ES 3.0 cannot resolve samples and stretch in one copy, so using both needs a second,
        // single-sample target in between. It carries no depth.
        if (ok && samples > 0 && scaled)
            ok = MakeTarget(0, format, w, h, false, resolveFbo_, resolveColor_, resolveDepth_);
        if (!ok) {
            Log::Warning("no off-screen target of " + std::to_string(w) + " x " + std::to_string(h) + " with " +
                         std::to_string(samples) + " samples here: drawing straight to the screen");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            DropWorldTarget();
            // Both settings go back to plain drawing, so the next frame leaves at the early return
            // above instead of failing and logging again.
            samples_ = 0;
            renderScale_ = 1.0f;
            return false;
        }
        worldWidth_ = w;
        worldHeight_ = h;
        screenWidth_ = width;
        screenHeight_ = height;
        targetSamples_ = std::max(samples_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, worldFbo_);
    return true;
}

// Copies the finished frame to the window. With samples but no scaling, the single copy to the
// screen also does the resolve; with both, the samples are resolved into the middle target first.
void Renderer::ResolveWorldTarget(int width, int height) {
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, worldFbo_);
    if (resolveFbo_) {
        // The samples first, at the target's own size; then stretched.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, worldWidth_, worldHeight_, 0, 0, worldWidth_, worldHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // Has to come while the world target is still bound for reading, since the next line
        // points reading at the middle target.
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &depth);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool scaled = worldWidth_ != width || worldHeight_ != height;
    glBlitFramebuffer(0, 0, worldWidth_, worldHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    // The depth is not needed after the frame: a tiled GPU need not write it back.
    if (!resolveFbo_) glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &depth);
    // Whatever is drawn after the world goes straight to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Can be called with no target made. Setting the handles to 0 matters: BindWorldTarget takes a
// non-zero worldFbo_ to mean that the target exists.
void Renderer::DropWorldTarget() {
    for (GLuint* fbo : {&worldFbo_, &resolveFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    for (GLuint* rb : {&worldColor_, &worldDepth_, &resolveColor_, &resolveDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    worldFbo_ = worldColor_ = worldDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    worldWidth_ = worldHeight_ = screenWidth_ = screenHeight_ = targetSamples_ = 0;
}

// Expects the mesh program to be current. Colour is not set here because it travels with each
// instance.
void Renderer::SetShading(const Material& m) {
    SetVec3(meshProgram_, "u_emissive", m.emissive);
    glUniform1f(Loc(meshProgram_, "u_unlit"), m.unlit ? 1.0f : 0.0f);
    glUniform1f(Loc(meshProgram_, "u_softness"), std::clamp(m.softness, 0.0f, 1.0f));
}

// Makes the outline's item: a copy of the shape, grown a little and in one flat colour. The normal
// matrix and the capsule's stretch stay those of the shape.
Renderer::Item Renderer::Shell(const Item& shape, const Mat4& model, float capsuleStretch, const Vec4& color) {
    // The unit shape grows by the same width of world on every side: each
    // axis by that width over how long the shape is along it.
    Vec3 grow;
    for (int axis = 0; axis < 3; ++axis) {
        // The length of a model matrix column is how long the unit shape is in the world along
        // that axis.
        float extent = glm::length(Vec3(model[axis]));
        // A capsule's ends move out by the stretch on both sides: a stretch of 0.5 doubles its
        // length.
        if (axis == 1) extent *= 1.0f + 2.0f * capsuleStretch;
        // With an outline width of 0.02, an axis 2 long grows by 1.02 to 2.04, which is 0.02 more
        // at each end. The lower limit keeps an axis scaled to nothing from dividing by zero.
        grow[axis] = 1.0f + 2.0f * kOutlineWidth / std::max(extent, 1e-4f);
    }
    Item shell = shape;
    shell.material = &outlineMaterial_;
    const Mat4 grown = glm::scale(model, grow);
    std::memcpy(shell.instance.model, glm::value_ptr(grown), sizeof(shell.instance.model));
    // Outlines are drawn with blending off, so the outline colour's alpha only decides, in Draw,
    // whether there is one.
    const Vec4 opaque(Vec3(color), 1.0f);
    std::memcpy(shell.instance.color, glm::value_ptr(opaque), sizeof(shell.instance.color));
    return shell;
}

// Draws a sorted list with one instanced call per run of neighbours alike in shape and shading.
// `base` is where the list starts in the uploaded instance buffer, and the list must still be in
// the order it was uploaded in. The mesh program has to be current.
void Renderer::DrawItems(std::vector<Item>& items, std::size_t base, bool transparent) {
    if (items.empty()) return;
    auto sameShading = [](const Material* a, const Material* b) {
        return a == b || (a->emissive == b->emissive && a->unlit == b->unlit && a->softness == b->softness);
    };
    const Material* shading = nullptr;
    std::size_t i = 0;
    while (i < items.size()) {
        // A run: one shape, one way of shading (colours travel per instance).
        std::size_t j = i + 1;
        while (j < items.size() && items[j].mesh == items[i].mesh && sameShading(items[j].material, items[i].material)) ++j;
        // Uniforms hold between draws, so they are sent only when the shading changes; a new shape
        // with the same shading sends nothing.
        if (!shading || !sameShading(shading, items[i].material)) {
            shading = items[i].material;
            SetShading(*shading);
        }
        const GpuMesh& mesh = meshes_[static_cast<int>(items[i].mesh)];
        // See-through shapes show their far side through the near one, and flat shapes are seen
        // from both sides, so neither is culled.
        if (mesh.closed && !transparent)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glBindVertexArray(mesh.vao);
        // glVertexAttribPointer records whichever buffer is bound here at the time of the call.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // ES 3.0 draw calls cannot start at a later instance, so the attributes are moved there
        // instead: with a base of 10, a run starting at item 3 reads from instance 13.
        const std::size_t offset = (base + i) * sizeof(Instance);
        for (GLuint a = 0; a < 8; ++a)
            glVertexAttribPointer(kInstanceAttrib + a, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset + a * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(j - i));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(j - i);
        i = j;
    }
}

void Renderer::DrawSky(const RenderSettings& s, const Camera*, const Mat4& viewProj) {
    if (!s.sky) return;  // the clear colour is the background
    glUseProgram(skyProgram_);
    // Leads back from a point on the screen to the world, which gives the direction each sky pixel
    // looks in.
    const Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(Loc(skyProgram_, "u_invViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    SetVec3(skyProgram_, "u_top", Rgb(s.sky->skyTop));
    SetVec3(skyProgram_, "u_horizon", Rgb(s.sky->skyHorizon));
    SetVec3(skyProgram_, "u_bottom", Rgb(s.sky->skyBottom));
    // The same stand-by sun as for the meshes: pointing down and black when none is active.
    Vec3 sunDir(0, -1, 0), sunColor(0.0f);
    if (s.sun && s.sun->isActiveAndEnabled()) {
        sunDir = glm::normalize(s.sun->direction());
        sunColor = Rgb(s.sun->color) * s.sun->intensity;
    }
    SetVec3(skyProgram_, "u_sunDir", sunDir);
    SetVec3(skyProgram_, "u_sunColor", sunColor);
    glDisable(GL_CULL_FACE);
    // Drawn after the opaque meshes on the far plane, so only uncovered pixels pay for it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    // One triangle with no vertex data bound to it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Draws all bursts in two passes, ordinary blending first and additive second, each as one
// instanced call. It relies on Draw having blending on and depth writes off.
void Renderer::DrawParticles(Scene& scene, const Camera& camera, const Mat4& viewProj, const RenderSettings& s) {
    RenderWorld& world = RenderWorld::Of(scene);
    for (int pass = 0; pass < 2; ++pass) {
        const bool additive = pass == 1;
        particleData_.clear();
        for (const ParticleBurst* b : world.bursts()) {
            if (!b->isActiveAndEnabled() || b->additive != additive) continue;
            for (const auto& p : b->particles()) {
                const Vec4 c = b->ColorOf(p);
                particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, b->SizeOf(p), c.r,
                                                           c.g, c.b, c.a});
            }
        }
        // A pass without particles costs no upload and no draw call.
        if (particleData_.empty()) continue;
        const std::size_t count = particleData_.size() / 8;
        stats_.particles += static_cast<int>(count);
        glUseProgram(particleProgram_);
        glUniformMatrix4fv(Loc(particleProgram_, "u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        // The billboards are turned to the camera by its right and up axes, set just below.
        SetFrameUniforms(particleProgram_, s, camera.object().position());
        SetVec3(particleProgram_, "u_cameraRight", camera.object().right());
        SetVec3(particleProgram_, "u_cameraUp", camera.object().up());
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        const std::size_t bytes = particleData_.size() * sizeof(float);
        if (bytes > particleCapacity_) particleCapacity_ = bytes * 2;
        // Fresh storage for each pass, so the second upload does not wait for the first pass's
        // draw to finish reading.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleData_.data());
        glDisable(GL_CULL_FACE);
        // Additive particles only brighten what lies behind them, so their order among themselves
        // does not matter.
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
        ++stats_.drawCalls;
    }
    // The additive pass may have changed the blending, so the usual mode is put back.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace pulp
