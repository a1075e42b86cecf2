#pragma once
// The engine's shapes as triangle lists, each inside the unit cube centred on
// the origin, wound counter-clockwise seen from outside. Made once per window
// and shared by every renderer of that shape.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace pulp {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    // x: which end of a capsule the vertex belongs to (-1, 0, +1); y: 0 at a disc's centre, 1 at its rim.
    Vec2 extra{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData MakePrimitive(MeshKind kind);
// Closed shapes can skip their back faces; the flat ones are seen from both sides.
bool IsClosed(MeshKind kind);

}  // namespace pulp
