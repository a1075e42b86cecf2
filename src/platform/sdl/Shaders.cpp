/*
 * Supplies the GLSL ES 3.00 source text for four vertex and fragment pairs: meshes, sky, particles
 * and UI. Each pair is joined by its out and in variables, whose names and types must match or the
 * program won't link. The fog text is spliced by literal concatenation into the mesh and particle
 * fragment shaders, after the version line, which GLSL requires first, and the precision line its
 * floats depend on. It fades by straight distance from the camera, so with linear fog from 10 to
 * 50 a point 30 away keeps half its colour. Sky and UI take no fog.
 */
#include "platform/sdl/Shaders.h"

namespace pulp::shaders {

// Lighting and fog shared by meshes and particles.
#define PULP_FOG_GLSL                                                              \
    "uniform int u_fogMode;\n" /* -1 off, 0 linear, 1 exp, 2 exp squared */         \
    "uniform vec3 u_fogColor;\n"                                                    \
    "uniform vec3 u_fogParams;\n" /* start, end, density */                         \
    "uniform vec3 u_cameraPos;\n"                                                   \
    "vec3 applyFog(vec3 color, vec3 worldPos) {\n"                                  \
    "  if (u_fogMode < 0) return color;\n"                                          \
    "  float d = length(worldPos - u_cameraPos);\n"                                 \
    "  float keep;\n"                                                               \
    "  if (u_fogMode == 0) keep = clamp((u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);\n" \
    "  else if (u_fogMode == 1) keep = exp(-u_fogParams.z * d);\n"                  \
    "  else { float e = u_fogParams.z * d; keep = exp(-e * e); }\n"                 \
    "  return mix(u_fogColor, color, keep);\n"                                      \
    "}\n"

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_extra;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_normal0;  // w: how far a capsule's halves are pulled apart
layout(location = 8) in vec4 i_normal1;
layout(location = 9) in vec4 i_normal2;
layout(location = 10) in vec4 i_color;
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec4 v_color;
out float v_rim;
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec3 local = a_position + vec3(0.0, a_extra.x * i_normal0.w, 0.0);
  vec4 world = model * vec4(local, 1.0);
  v_worldPos = world.xyz;
  v_normal = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal;
  v_color = i_color;
  v_rim = a_extra.y;
  gl_Position = u_viewProj * world;
}
)";

// Back faces flip their normal, so open shapes are lit from both sides. The wrapped diffuse term
// gives 1 facing the sun, about 0.17 side-on and 0 once the dot product reaches -0.2. Point lights
// fall off squared, leaving a quarter at half range; the range is a divisor and must be above
// zero. Emissive is added to unlit surfaces too. Softness 1 fades alpha to 0 as v_rim reaches 1,
// while 0 leaves it alone.
const char* const kMeshFragment = "#version 300 es\n"
    "precision highp float;\n"
    PULP_FOG_GLSL
    R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec4 v_color;
in float v_rim;
uniform vec3 u_sunDir;      // the way sunlight travels
uniform vec3 u_sunColor;    // colour times intensity; black without a sun
uniform int u_ambientMode;  // 0 flat, 1 gradient
uniform vec3 u_ambientSky;
uniform vec3 u_ambientEquator;
uniform vec3 u_ambientGround;
uniform vec3 u_emissive;
uniform float u_unlit;
uniform float u_softness;
uniform int u_pointCount;
uniform vec4 u_pointPosRange[4];
uniform vec3 u_pointColor[4];
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 color = v_color.rgb;
  if (u_unlit < 0.5) {
    vec3 ambient = u_ambientSky;
    if (u_ambientMode == 1)
      ambient = n.y > 0.0 ? mix(u_ambientEquator, u_ambientSky, n.y) : mix(u_ambientEquator, u_ambientGround, -n.y);
    vec3 toSun = -u_sunDir;
    // Light wraps a little past the terminator so the far side of a fighter keeps its shape.
    float diffuse = max((dot(n, toSun) + 0.2) / 1.2, 0.0);
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
    float shine = pow(max(dot(n, normalize(toSun + toEye)), 0.0), 40.0) * 0.25;
    vec3 light = ambient + u_sunColor * diffuse;
    for (int i = 0; i < 4; ++i) {
      if (i >= u_pointCount) break;
      vec3 l = u_pointPosRange[i].xyz - v_worldPos;
      float d = length(l);
      float fall = clamp(1.0 - d / u_pointPosRange[i].w, 0.0, 1.0);
      light += u_pointColor[i] * fall * fall * max(dot(n, l / max(d, 1e-4)), 0.0);
    }
    color = color * light + u_sunColor * shine;
  }
  color += u_emissive;
  float alpha = v_color.a * mix(1.0, 1.0 - smoothstep(0.0, 1.0, v_rim), u_softness);
  o_color = vec4(applyFog(color, v_worldPos), alpha);
}
)";

// Needs no vertex attributes: IDs 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), which cover the
// screen. Depth comes out as exactly 1, so over a depth buffer cleared to 1 a strict less-than
// test would reject it.
const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
  // One triangle over the whole screen, on the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's ray runs from its near-plane point to its far-plane point, both divided by w before
// subtracting. Exponents below 1 crowd the gradient at the horizon: a ray.y of 0.25 is already
// about 47% of the way to u_top. The power of 600 draws a tight sun disc and the power of 12 a
// wide glow.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
out vec4 o_color;
void main() {
  vec4 a = u_invViewProj * vec4(v_ndc, -1.0, 1.0);
  vec4 b = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 ray = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 color = ray.y > 0.0 ? mix(u_horizon, u_top, pow(ray.y, 0.55)) : mix(u_horizon, u_bottom, pow(-ray.y, 0.4));
  float toward = max(dot(ray, -u_sunDir), 0.0);
  color += u_sunColor * (pow(toward, 600.0) * 1.5 + pow(toward, 12.0) * 0.12);
  o_color = vec4(color, 1.0);
}
)";

// Corners are offset along the camera's right and up axes, so the quad always faces the view.
// Corners at ±0.5 make the size a full width and put v_corner at ±1 on the edges.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_corner;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
  vec3 world = i_positionSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * i_positionSize.w;
  v_corner = a_corner * 2.0;
  v_color = i_color;
  v_worldPos = world;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Cuts the quad to a disc, opaque up to radius 0.45 and half faded at 0.725. Fog tints the colour
// but leaves alpha alone.
const char* const kParticleFragment = "#version 300 es\n"
    "precision highp float;\n"
    PULP_FOG_GLSL
    R"(
in vec2 v_corner;
in vec4 v_color;
in vec3 v_worldPos;
out vec4 o_color;
void main() {
  float r = length(v_corner);
  if (r > 1.0) discard;
  float a = v_color.a * (1.0 - smoothstep(0.45, 1.0, r));
  o_color = vec4(applyFog(v_color.rgb, v_worldPos), a);
}
)";

// With y pointing down, a cosine of 0 and sine of 1 carry a point right of the centre to above it.
// An unturned quad needs cosine 1 and sine 0; all zeros would collapse it onto the centre.
const char* const kUIVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;  // 0..1
uniform vec4 u_rect;     // x, y, width, height in pixels from the top left
uniform vec2 u_screen;
uniform vec4 u_uvRect;   // u0, v0, u1, v1
uniform vec4 u_turn;     // centre x, y, cos, sin: the quad turns counter-clockwise as seen about the centre
out vec2 v_pixel;
out vec2 v_uv;
void main() {
  vec2 p = u_rect.xy + a_corner * u_rect.zw;
  v_pixel = p;  // shapes and clipping are worked out unturned
  v_uv = mix(u_uvRect.xy, u_uvRect.zw, a_corner);
  vec2 d = p - u_turn.xy;
  p = u_turn.xy + vec2(u_turn.z * d.x + u_turn.w * d.y, -u_turn.w * d.x + u_turn.z * d.y);
  gl_Position = vec4(p.x / u_screen.x * 2.0 - 1.0, 1.0 - p.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// The value d is the signed distance to a rounded box, negative inside, and coverage ramps over
// one pixel around the edge. A ring lies inward from that edge: with thickness 4, d of -2 is its
// middle and -4 its inner edge.
const char* const kUIFragment = R"(#version 300 es
precision highp float;
in vec2 v_pixel;
in vec2 v_uv;
uniform vec4 u_shape;    // centre x, y, half width, half height of the full shape
uniform float u_radius;  // corner radius in pixels
uniform float u_ring;    // ring thickness in pixels; 0 fills
uniform float u_clipX;   // nothing right of this pixel column (fill amount)
uniform int u_texMode;   // 0 none, 1 coverage in alpha (text), 2 colour picture
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
  if (v_pixel.x > u_clipX) discard;
  vec2 q = abs(v_pixel - u_shape.xy) - (u_shape.zw - vec2(u_radius));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - u_radius;
  if (u_ring > 0.0) d = abs(d + u_ring * 0.5) - u_ring * 0.5;
  float coverage = clamp(0.5 - d, 0.0, 1.0);
  vec4 c = u_color;
  if (u_texMode == 1) c.a *= texture(u_texture, v_uv).a;
  else if (u_texMode == 2) c *= texture(u_texture, v_uv);
  o_color = vec4(c.rgb, c.a * coverage);
}
)";

}  // namespace pulp::shaders
