/*
 * Builds each of the engine's shapes on the CPU as vertices with normals and 16-bit indices. The
 * shape builders append corners through one helper, which hands back their index, and join them
 * into triangles, so vertex order and index arithmetic have to agree within a builder. A capsule
 * is a sphere whose halves are tagged, to be pulled apart later at draw time.
 */
#include "platform/sdl/PrimitiveMeshes.h"

#include <cmath>

namespace pulp {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 18;

// The corners go round the edge in order; both triangles share the diagonal a to c and keep the
// winding of the four.
void Quad(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Indices are 16 bits wide, so a shape may hold at most 65536 vertices; the largest here, the
// capsule, has 14 rings of 19, which is 266.
std::uint16_t Add(MeshData& m, Vec3 p, Vec3 n, Vec2 extra = Vec2(0.0f)) {
    m.vertices.push_back({p, n, extra});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// Corners are not shared between faces: 24 vertices, so that each face keeps its own flat normal.
MeshData Box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face, chosen so that u x v = n (counter-clockwise from outside).
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(0, 0, n.y) : Vec3(-n.z, 0, n.x);
        // For the top face, n = (0, 1, 0) gives u = (0, 0, 1) and v = (1, 0, 0), and u x v is n
        // again.
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const auto a = Add(m, c - u * 0.5f - v * 0.5f, n);
        const auto b = Add(m, c + u * 0.5f - v * 0.5f, n);
        const auto cc = Add(m, c + u * 0.5f + v * 0.5f, n);
        const auto d = Add(m, c - u * 0.5f + v * 0.5f, n);
        Quad(m, a, b, cc, d);
    }
    return m;
}

// Rings of a sphere of radius 0.5 from the top pole down; `split` duplicates
// the equator so a capsule can pull its halves apart.
MeshData Sphere(bool split) {
    MeshData m;
    const int rings = 12;
    std::vector<float> latitudes;  // angle from the top pole
    std::vector<float> ends;       // capsule end of each ring
    for (int r = 0; r <= rings; ++r) {
        const float lat = kPi * r / rings;
        if (split && r == rings / 2) {
            // Both copies lie at 90 degrees and differ only in their end. The band between them
            // has no height until the ends move apart, and then it is the capsule's straight wall.
            latitudes.push_back(lat);
            ends.push_back(1.0f);
            latitudes.push_back(lat);
            ends.push_back(-1.0f);
            continue;
        }
        latitudes.push_back(lat);
        ends.push_back(split ? (r < rings / 2 ? 1.0f : -1.0f) : 0.0f);
    }
    // The last column repeats the first, so the quads need no wrap-around at the seam.
    const int cols = kSegments + 1;
    for (std::size_t r = 0; r < latitudes.size(); ++r) {
        for (int s = 0; s <= kSegments; ++s) {
            const float lon = 2.0f * kPi * s / kSegments;
            const Vec3 n(std::sin(latitudes[r]) * std::sin(lon), std::cos(latitudes[r]),
                         std::sin(latitudes[r]) * std::cos(lon));
            Add(m, n * 0.5f, n, Vec2(ends[r], 0.0f));
        }
    }
    for (std::size_t r = 0; r + 1 < latitudes.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            // For ring 1, column 2, a is 1 * 19 + 2 = 21 and b, straight below it, is 40, so the
            // quad is 21, 40, 41, 22.
            const auto a = static_cast<std::uint16_t>(r * cols + s);
            const auto b = static_cast<std::uint16_t>(a + cols);
            // Going down the rings and round with longitude (+z towards +x) is counter-clockwise outside.
            Quad(m, a, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
        }
    return m;
}

// The wall and the caps have separate vertices along the rim, since their normals differ and the
// edge has to stay sharp.
MeshData Cylinder() {
    MeshData m;
    for (int s = 0; s <= kSegments; ++s) {
        const float lon = 2.0f * kPi * s / kSegments;
        const Vec3 n(std::sin(lon), 0, std::cos(lon));
        Add(m, n * 0.5f + Vec3(0, 0.5f, 0), n);
        Add(m, n * 0.5f - Vec3(0, 0.5f, 0), n);
    }
    for (int s = 0; s < kSegments; ++s) {
        // Wall vertices come in pairs, top then bottom: segment 3 starts at 6 and joins 6, 7, 9,
        // 8.
        const auto top = static_cast<std::uint16_t>(s * 2);
        Quad(m, top, static_cast<std::uint16_t>(top + 1), static_cast<std::uint16_t>(top + 3),
             static_cast<std::uint16_t>(top + 2));
    }
    for (float side : {1.0f, -1.0f}) {
        const Vec3 n(0, side, 0);
        const auto centre = Add(m, n * 0.5f, n);
        for (int s = 0; s <= kSegments; ++s) {
            const float lon = 2.0f * kPi * s / kSegments;
            Add(m, Vec3(std::sin(lon) * 0.5f, side * 0.5f, std::cos(lon) * 0.5f), n);
        }
        for (int s = 0; s < kSegments; ++s) {
            const auto a = static_cast<std::uint16_t>(centre + 1 + s);
            const auto b = static_cast<std::uint16_t>(a + 1);
            // The rim runs the same way round on both caps, which is clockwise when seen from
            // below, so the bottom swaps two corners.
            if (side > 0)
                m.indices.insert(m.indices.end(), {centre, a, b});
            else
                m.indices.insert(m.indices.end(), {centre, b, a});
        }
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    const Vec3 n(0, 1, 0);
    const auto a = Add(m, {-0.5f, 0, -0.5f}, n);
    const auto b = Add(m, {-0.5f, 0, 0.5f}, n);
    const auto c = Add(m, {0.5f, 0, 0.5f}, n);
    const auto d = Add(m, {0.5f, 0, -0.5f}, n);
    Quad(m, a, b, c, d);
    return m;
}

MeshData Disc() {
    MeshData m;
    const Vec3 n(0, 1, 0);
    const auto centre = Add(m, Vec3(0.0f), n, Vec2(0, 0));
    const int segments = 32;
    for (int s = 0; s <= segments; ++s) {
        // The rim's second extra value is 1 against the centre's 0, so between them it gives the
        // distance from the centre as a share of the radius.
        const float lon = 2.0f * kPi * s / segments;
        Add(m, Vec3(std::sin(lon) * 0.5f, 0, std::cos(lon) * 0.5f), n, Vec2(0, 1));
    }
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {centre, static_cast<std::uint16_t>(centre + 1 + s),
                                           static_cast<std::uint16_t>(centre + 2 + s)});
    return m;
}

}  // namespace

MeshData MakePrimitive(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return Box();
        case MeshKind::Capsule: return Sphere(true);
        case MeshKind::Sphere: return Sphere(false);
        case MeshKind::Cylinder: return Cylinder();
        case MeshKind::Plane: return Plane();
        case MeshKind::Disc: return Disc();
    }
    // Only a value outside the enum gets here; it is drawn as a box.
    return Box();
}

bool IsClosed(MeshKind kind) { return kind != MeshKind::Plane && kind != MeshKind::Disc; }

}  // namespace pulp
