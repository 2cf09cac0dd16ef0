/*
 * Builds the seven primitive meshes in code and hands them out by enum value. Each shape function
 * fills a Builder with vertices and 16-bit triangle indices, either directly or through revolve
 * and cap, and done() measures the bounding radius before releasing the mesh. primitiveMesh builds
 * the whole set on its first call and returns references into it from then on. Names, enum values
 * and the mesh table share one order, which has to stay in step.
 */
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>

namespace zk {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;

struct Builder {
  MeshData m;
  // Returns the new vertex's index. Indices are 16 bits wide, so one mesh can hold at most 65536
  // vertices.
  uint16_t add(Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint16_t>(m.vertices.size() - 1);
  }
  void tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
  // A quad a-b-c-d in counter-clockwise order.
  void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  // The radius is measured from the origin, not from the mesh's own centre. The data is moved out,
  // so a Builder is finished after this call.
  MeshData done() {
    for (auto& v : m.vertices) m.radius = std::max(m.radius, glm::length(v.position));
    return std::move(m);
  }
};

MeshData box() {
  Builder b;
  const std::array<Vec3, 6> normals{Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                    Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
  for (Vec3 n : normals) {
    // Two axes across the face so that u x v = n.
    // Two axes across the face with u x v = n, so a-b-c-d runs counter-clockwise about n.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
    // For n = +Y, u is +X and v comes out as -Z, and u x v gives +Y again.
    Vec3 v = glm::cross(n, u);
    Vec3 c = n * 0.5f;
    // The compiler may run the four add calls in any order. The quad is still right, because each
    // corner is passed by the index its own call returned.
    b.quad(b.add(c - u * 0.5f - v * 0.5f, n, {0, 0}), b.add(c + u * 0.5f - v * 0.5f, n, {1, 0}),
           b.add(c + u * 0.5f + v * 0.5f, n, {1, 1}), b.add(c - u * 0.5f + v * 0.5f, n, {0, 1}));
  }
  return b.done();
}

// A ring-and-rows surface of revolution about Y: profile(t) gives (radius, y) and the
// normal's (radial, y) for t in 0..1 from bottom to top.
template <class Profile>
void revolve(Builder& b, int rows, Profile profile) {
  // Indices are offset by what the builder already holds, so a shape can combine several parts.
  uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
  for (int r = 0; r <= rows; ++r) {
    float t = static_cast<float>(r) / rows;
    auto [rad, y, nr, ny] = profile(t);
    // The ring has kSegments + 1 vertices: the last lies on the first but carries u = 1 instead of
    // 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= kSegments; ++s) {
      float a = 2 * kPi * s / kSegments;
      Vec3 dir{std::cos(a), 0, std::sin(a)};
      Vec3 n = glm::normalize(dir * nr + Vec3(0, ny, 0));
      b.add(dir * rad + Vec3(0, y, 0), n, {static_cast<float>(s) / kSegments, t});
    }
  }
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s < kSegments; ++s) {
      auto at = [&](int rr, int ss) { return static_cast<uint16_t>(first + rr * (kSegments + 1) + ss); };
      // Going up a row and round the ring (x towards z) faces outwards counter-clockwise.
      b.quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    }
}

// A disc with its own vertices, because its flat normal differs from that of the side wall it
// closes.
void cap(Builder& b, float y, float radius, bool up) {
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  uint16_t centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
  uint16_t first = static_cast<uint16_t>(b.m.vertices.size());
  for (int s = 0; s <= kSegments; ++s) {
    float a = 2 * kPi * s / kSegments;
    b.add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // Going from i to j turns x towards z, so centre-i-j faces -Y. The upper cap swaps the two to
  // face +Y.
  for (int s = 0; s < kSegments; ++s) {
    auto i = static_cast<uint16_t>(first + s), j = static_cast<uint16_t>(first + s + 1);
    if (up)
      b.tri(centre, j, i);
    else
      b.tri(centre, i, j);
  }
}

struct Ring {
  float rad, y, nr, ny;
};

// phi runs from -90 to 90 degrees. The rings at the poles shrink to a point, and their normals
// still have unit length because ny is then -1 or 1.
MeshData sphere() {
  Builder b;
  revolve(b, 16, [](float t) {
    float phi = kPi * (t - 0.5f);
    return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
  return b.done();
}

MeshData cylinder() {
  Builder b;
  revolve(b, 1, [](float t) { return Ring{0.5f, -1 + 2 * t, 1, 0}; });
  cap(b, 1, 0.5f, true);
  cap(b, -1, 0.5f, false);
  return b.done();
}

MeshData capsule() {
  Builder b;
  revolve(b, 18, [](float t) {
    // Bottom half-sphere, the straight side, top half-sphere: 8 + 2 + 8 rows.
    float row = t * 18;
    if (row <= 8) {
      float phi = kPi * 0.5f * (row / 8 - 1);
      return Ring{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }
    // The pieces agree where they meet: rows 8 and 10 give radius 0.5 at y = -0.5 and 0.5 by
    // either formula, so rounding in t * 18 cannot open a gap.
    if (row >= 10) {
      float phi = kPi * 0.5f * ((row - 10) / 8);
      return Ring{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }
    return Ring{0.5f, -0.5f + (row - 8) / 2, 1, 0};
  });
  return b.done();
}

// The tip is a full ring of radius 0, which lets each segment keep its own slope normal there.
MeshData cone() {
  Builder b;
  // Slope normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
  revolve(b, 1, [](float t) { return Ring{0.5f * (1 - t), -0.5f + t, 1, 0.5f}; });
  cap(b, -0.5f, 0.5f, false);
  return b.done();
}

// A single-sided square of edge size about the origin: in XZ facing +Y for a plane, otherwise in
// XY facing -Z.
MeshData flat(float size, bool plane) {
  Builder b;
  float h = size * 0.5f;
  if (plane) {
    Vec3 n{0, 1, 0};
    b.quad(b.add({-h, 0, -h}, n, {0, 0}), b.add({-h, 0, h}, n, {0, 1}), b.add({h, 0, h}, n, {1, 1}),
           b.add({h, 0, -h}, n, {1, 0}));
  } else {
    Vec3 n{0, 0, -1};
    b.quad(b.add({-h, -h, 0}, n, {0, 0}), b.add({-h, h, 0}, n, {0, 1}), b.add({h, h, 0}, n, {1, 1}),
           b.add({h, -h, 0}, n, {1, 0}));
  }
  return b.done();
}
}  // namespace

// The index in this list is cast straight to Primitive, so the order must match the enum.
static constexpr std::array<std::string_view, 7> kNames{"box", "cylinder", "sphere", "capsule", "plane", "cone", "quad"};

Primitive primitiveFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Primitive>(i);
  return Primitive::Box;
}

bool isPrimitiveName(std::string_view name) {
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

// p must be below Primitive::Count, as it indexes the table unchecked. The table is in enum order
// too, and the reference stays valid until the program ends.
const MeshData& primitiveMesh(Primitive p) {
  static const std::array<MeshData, 7> meshes{box(), cylinder(), sphere(), capsule(), flat(10, true), cone(),
                                              flat(1, false)};
  return meshes[static_cast<size_t>(p)];
}

}  // namespace zk
