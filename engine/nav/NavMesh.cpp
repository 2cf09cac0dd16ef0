/*
 * Builds a walkable mesh from the scene's still, solid colliders and answers nearest-point and
 * path queries on it. The build runs inside the first query, or the first one after the mesh was
 * marked stale. Collider boxes become triangles, Recast turns those into a voxel grid, regions,
 * contours and polygons, and Detour packs the polygons for searching. When a build fails there is
 * no Impl, and queries then return nothing or an empty path.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <cmath>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace zk {

namespace {

constexpr int kMaxPolys = 512;
constexpr unsigned short kWalkFlag = 1;
constexpr long kMaxCells = 4'000'000;  // a grid larger than this gets coarser cells

// Recast and Detour allocate with their own functions, so each object has to go back through the
// matching free call and not through delete.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// Recast's log goes to ours.
class Context : public rcContext {
 public:
  Context() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory cat, const char* msg, const int) override {
    if (cat == RC_LOG_ERROR)
      spdlog::error("navmesh: {}", msg);
    else if (cat == RC_LOG_WARNING)
      spdlog::warn("navmesh: {}", msg);
  }
};

struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;

  // The box's twelve triangles, each wound so that Recast sees its outward normal.
  void addBox(const OrientedBox& b) {
    int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
      // The three bits of i pick the signs of x, y and z: corner 5 is (1, -1, 1). The face table
      // below relies on this numbering.
      Vec3 local((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
      Vec3 w = b.center + b.rotation * (local * b.halfExtents);
      verts.insert(verts.end(), {w.x, w.y, w.z});
    }
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (auto& f : kFaces) {
      for (int t = 0; t < 2; ++t) {
        // Fans the face out from its first corner: f[0], f[1], f[2], then f[0], f[2], f[3].
        int a = base + f[0], c1 = base + f[t + 1], c2 = base + f[t + 2];
        Vec3 pa = vert(a), pb = vert(c1), pc = vert(c2);
        Vec3 faceMid = (pa + pc) * 0.5f;
        // The midpoint lies on the face for both triangles, so its offset from the centre points
        // outward. A normal against it means the winding is reversed. Slopes are judged by this
        // normal, so a floor wound the wrong way would not count as walkable.
        if (glm::dot(glm::cross(pb - pa, pc - pa), faceMid - b.center) < 0) std::swap(c1, c2);
        tris.insert(tris.end(), {a, c1, c2});
      }
    }
  }
  Vec3 vert(int i) const { return {verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]}; }
};

}  // namespace

struct NavMesh::Impl {
  // Declared before the query, which points into it, so that the query is destroyed first.
  RcPtr<dtNavMesh> mesh;
  RcPtr<dtNavMeshQuery> query;
  dtQueryFilter filter;
  int polys = 0;

  bool nearest(Vec3 p, float range, dtPolyRef& ref, Vec3& out) const {
    // Half sizes of the search box, twice as tall as wide: range 2 looks 2 units sideways and 4 up
    // or down.
    const float ext[3] = {range, range * 2, range};
    float pt[3];
    ref = 0;
    // The search also succeeds when the box holds no polygon and then leaves ref at 0, hence the
    // second test.
    if (dtStatusFailed(query->findNearestPoly(&p.x, ext, &filter, &ref, pt)) || !ref) return false;
    out = {pt[0], pt[1], pt[2]};
    return true;
  }
};

float NavPath::length() const {
  float d = 0;
  for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
  return d;
}

NavMesh::NavMesh(Scene& scene) : scene_(scene) {}
// Defined here because destroying impl_ needs the complete Impl type.
NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const { return impl_ ? impl_->polys : 0; }

void NavMesh::ensureBuilt() {
  if (!built_ || stale_) build();
}

void NavMesh::walkableAreaChanged(Scene& scene) {
  if (NavMesh* nav = scene.findSystem<NavMesh>()) nav->markStale();
}

bool NavMesh::build() {
  // Set before the work starts, so a failed build is not repeated by every query, only after the
  // mesh is marked stale. The version rises on failure too, since the old mesh is gone either way.
  built_ = true;
  stale_ = false;
  ++version_;
  impl_.reset();
  Geometry geo;
  // Triggers block nothing and bodies may move after the build, so both are left out. Each
  // collider counts as its world box, whatever its shape.
  for (Collider* c : scene_.findComponents<Collider>())
    if (c->isActiveAndEnabled() && !c->isTrigger && !c->attachedRigidbody()) geo.addBox(c->worldBox());
  if (geo.tris.empty()) return false;

  const NavMeshSettings& s = settings;
  rcConfig cfg{};
  int nv = static_cast<int>(geo.verts.size() / 3), nt = static_cast<int>(geo.tris.size() / 3);
  rcCalcBounds(geo.verts.data(), nv, cfg.bmin, cfg.bmax);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Each pass cuts the cell count to about 4/9: 3000 x 3000 becomes 2000 x 2000, which is just
  // within the limit. The settings below divide by cfg.cs and so must come after this loop.
  while (static_cast<long>(cfg.width) * cfg.height > kMaxCells) {
    cfg.cs *= 1.5f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  }
  cfg.walkableSlopeAngle = s.maxSlope;
  // Rounded against the agent: height and radius up, climb down. With ch 0.3, a height of 2 takes
  // 7 cells and a climb of 0.4 only 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are in cells, so a coarser grid drops larger patches of ground.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;

  Context ctx;
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), nv, geo.tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, geo.verts.data(), nv, geo.tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return false;
  // This filter can make spans walkable again, so it runs before the two that take walkable spans
  // away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  // Pulls the walkable area back from its borders by the agent's radius, so a path for its centre
  // may follow a polygon's edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  RcPtr<rcContourSet> contours(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return false;
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  if (pmesh->npolys == 0) return false;
  // The query filter accepts only polygons with this flag; one left at 0 is never entered.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // World units here, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.maxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;

  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  // With this flag the mesh owns data once init succeeds; until then it has to be freed here.
  if (dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  impl->query.reset(dtAllocNavMeshQuery());
  if (dtStatusFailed(impl->query->init(impl->mesh.get(), 2048))) return false;
  impl->filter.setIncludeFlags(kWalkFlag);
  impl->polys = pmesh->npolys;
  // Installed only when every step has worked, so impl_ is either complete or null.
  impl_ = std::move(impl);
  return true;
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, float range) {
  ensureBuilt();
  if (!impl_) return std::nullopt;
  dtPolyRef ref;
  Vec3 out;
  if (!impl_->nearest(p, range, ref, out)) return std::nullopt;
  return out;
}

NavPath NavMesh::findPath(Vec3 from, Vec3 to, float snap) {
  ensureBuilt();
  NavPath path;
  if (!impl_) return path;
  dtPolyRef startRef, endRef;
  Vec3 start, end;
  if (!impl_->nearest(from, snap, startRef, start) || !impl_->nearest(to, snap, endRef, end)) return path;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  // A goal out of reach still yields the polygons leading closest to it, and a failed search
  // leaves count at 0. A route longer than the array is cut off, so its last polygon is not the
  // goal's and it counts as incomplete.
  impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys, &count, kMaxPolys);
  if (count == 0) return path;
  path.complete = polys[count - 1] == endRef;
  if (!path.complete) {
    // Head for the point of the last reachable polygon nearest to the goal.
    float closest[3];
    if (dtStatusSucceed(impl_->query->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
      end = {closest[0], closest[1], closest[2]};
  }
  float straight[kMaxPolys * 3];
  int corners = 0;
  // Pulls the route tight through the polygons, keeping just the start, the turns and the end.
  impl_->query->findStraightPath(&start.x, &end.x, polys, count, straight, nullptr, nullptr, &corners, kMaxPolys);
  for (int i = 0; i < corners; ++i) path.corners.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
  return path;
}

}  // namespace zk
