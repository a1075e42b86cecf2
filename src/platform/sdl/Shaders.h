#pragma once
// The shader sources of the renderer (GLSL ES 3.00).
namespace pulp::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUIVertex;
extern const char* const kUIFragment;

}  // namespace pulp::shaders
