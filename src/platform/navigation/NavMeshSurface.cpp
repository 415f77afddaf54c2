/*
 * Turns triangles into a Detour navigation mesh, answers point and path queries on it and steps
 * the crowd of agents. Build runs the Recast stages in order, each feeding the next, then creates
 * the mesh, the query and the crowd; until it has succeeded, queries return false and Update does
 * nothing. Agents hold a slot in the crowd or wait in a list that the next successful Build
 * empties. Awake enters the surface in a per-engine list, where Find looks it up, and OnDestroy
 * takes it out.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/internal/NavMeshSurfaceImpl.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
PerEngine<std::vector<Ref<NavMeshSurface>>> surfaces;

// Frees a Recast object when Build leaves its scope, so the many early returns need no clean-up of
// their own.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() { if (p) Free(p); }
};
}  // namespace

NavMeshSurface::Impl::~Impl() { Clear(); }

// The crowd and the query point into the mesh, so they go before it. Resetting the pointers lets
// Clear run again, as it does when OnDestroy is followed by the destructor, and makes isBuilt
// false.
void NavMeshSurface::Impl::Clear() {
    if (crowd) dtFreeCrowd(crowd);
    if (query) dtFreeNavMeshQuery(query);
    if (mesh) dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
}

bool NavMeshSurface::Impl::Nearest(const float* p, dtPolyRef& ref, float* nearest, float range) const {
    ref = 0;
    if (!query) return false;
    // A point standing on the mesh is found by the polygons right under it, a handful fewer to test than the
    // whole range holds; any of them within a climb of the point is the one the whole range would find too.
    if (range > kPointReach) {
        const float under[3] = {kPointReach, range, kPointReach};
        bool over = false;
        if (dtStatusSucceed(query->findNearestPoly(p, under, &filter, &ref, nearest, &over)) && ref != 0 && over &&
            std::fabs(nearest[1] - p[1]) <= climb)
            return true;
        ref = 0;
    }
    const float extents[3] = {range, range, range};
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested.
    return dtStatusSucceed(query->findNearestPoly(p, extents, &filter, &ref, nearest)) && ref != 0;
}

NavMeshSurface::NavMeshSurface() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the public header only
// declares it.
NavMeshSurface::~NavMeshSurface() = default;

NavMeshSurface* NavMeshSurface::Find() {
    for (const Ref<NavMeshSurface>& s : surfaces.value())
        if (s && s->isActiveAndEnabled()) return s.Get();
    return nullptr;
}

void NavMeshSurface::Awake() { surfaces.value().emplace_back(this); }

// Agents in slots are detached before the crowd is freed, so none keeps a slot number in it. The
// erase also sweeps out references to surfaces already gone.
void NavMeshSurface::OnDestroy() {
    for (const Ref<NavMeshAgent>& agent : impl_->agents)
        if (agent) agent->index_ = -1, agent->surface_.Reset();
    impl_->agents.clear();
    impl_->Clear();
    std::erase_if(surfaces.value(), [this](const Ref<NavMeshSurface>& s) { return !s || s.Get() == this; });
}

bool NavMeshSurface::isBuilt() const { return impl_->mesh != nullptr; }
int NavMeshSurface::polygonCount() const { return impl_->polygons; }

bool NavMeshSurface::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    // Agents on an earlier mesh wait for this one.
    for (const Ref<NavMeshAgent>& agent : impl_->agents)
        if (agent) {
            agent->index_ = -1;
            impl_->waiting.push_back(agent);
        }
    impl_->agents.assign(size_t(std::max(1, s.maxAgents)), Ref<NavMeshAgent>());
    impl_->requestsPerFrame = std::max(1, s.requestsPerFrame);
    impl_->nextRequest = 0;
    // The old mesh goes before the new geometry is checked, so a failed build leaves none, and its
    // agents stay in the waiting list for the next Build.
    impl_->Clear();
    const int nv = int(geometry.vertices.size());
    const int nt = int(geometry.triangles.size() / 3);
    auto fail = [&](const char* what) {
        Log::Error(std::string("The walking ground cannot be built: ") + what);
        impl_->Clear();
        return false;
    };
    if (nv == 0 || nt == 0 || geometry.walkable.size() < size_t(nt)) return fail("no triangles");
    for (int32_t i : geometry.triangles)
        if (i < 0 || i >= nv) return fail("a triangle names a missing vertex");

    std::vector<float> verts(size_t(nv) * 3);
    float bmin[3], bmax[3];
    for (int i = 0; i < nv; ++i) std::memcpy(&verts[size_t(i) * 3], &geometry.vertices[size_t(i)].x, sizeof(float) * 3);
    rcCalcBounds(verts.data(), nv, bmin, bmax);
    std::vector<unsigned char> areas(static_cast<size_t>(nt));
    for (int i = 0; i < nt; ++i) areas[size_t(i)] = geometry.walkable[size_t(i)] ? RC_WALKABLE_AREA : RC_NULL_AREA;

    const float cs = std::max(0.01f, s.cellSize), ch = std::max(0.01f, s.cellHeight);
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding never
    // lets an agent through where its real size would not fit: by default 1.8 / 0.1 gives 18
    // cells, 0.3 / 0.1 gives 3, and 0.4 / 0.15 = 2.67 gives 3.
    const int walkableHeight = int(std::ceil(s.agentHeight / ch));
    const int walkableClimb = int(std::floor(s.agentMaxClimb / ch));
    const int walkableRadius = int(std::ceil(s.agentRadius / cs));
    int width = 0, depth = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &depth);
    if (width <= 0 || depth <= 0 || width > 4096 || depth > 4096) return fail("the ground is too large for its cells");

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, width, depth, bmin, bmax, cs, ch)) return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, geometry.triangles.data(), areas.data(), nt, *hf.p, walkableClimb))
        return fail("rasterisation");
    // The order matters: the first filter makes low obstacles within a climb of walkable ground
    // walkable, and the next two then take away ledges and spaces too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf.p);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf.p);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf.p);
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf.p, *chf.p)) return fail("compact heightfield");
    // Pulls the walkable area back from walls and edges by the agent's radius, so that a path for
    // the agent's centre keeps its body clear of them.
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf.p)) return fail("erosion");
    // Layered regions cut a floor round its blocks into a few large polygons (a third of the watershed's on a
    // courtyard of crates), and each path search crosses fewer of them.
    if (!rcBuildLayerRegions(&ctx, *chf.p, 0, 8 * 8)) return fail("regions");
    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    // Erosion left a margin of about the agent's radius, and an edge straying further could cut
    // into a block. The default is 0.3 / 0.15 = 2 cells.
    const float contourError = std::clamp(s.contourError, 0.f, s.agentRadius) / cs;
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, contourError, int(12.f / cs), *cset.p)) return fail("contours");
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, DT_VERTS_PER_POLYGON, *pmesh.p)) return fail("polygons");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cs * 6.f, ch, *dmesh.p)) return fail("detail");
    if (pmesh.p->npolys == 0) return fail("nothing is walkable");
    // Queries pass only polygons that share a flag with the filter, which includes flag 1 below; a
    // polygon left at 0 would never be found.
    for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("mesh data");
    impl_->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; before that it still has to be
    // freed here.
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("mesh");
    }
    impl_->query = dtAllocNavMeshQuery();
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 2048))) return fail("queries");
    impl_->crowd = dtAllocCrowd();
    // The crowd's neighbour grid has cells of three times this radius: cells wider than the eight-radii reach
    // of an agent's neighbour search keep it to a few cells (the neighbours found are the same).
    if (!impl_->crowd || !impl_->crowd->init(int(impl_->agents.size()), std::max(0.1f, s.agentRadius * 4.f), impl_->mesh))
        return fail("crowd");
    // Patrols pass each other rarely: a coarse avoidance search (ten velocity samples) is enough.
    dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    for (int i = 0; i < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++i) impl_->crowd->setObstacleAvoidanceParams(i, &avoidance);
    impl_->filter.setIncludeFlags(1);
    impl_->filter.setExcludeFlags(0);
    impl_->polygons = pmesh.p->npolys;
    impl_->climb = s.agentMaxClimb;
    // Agents already enabled join the new mesh.
    std::vector<Ref<NavMeshAgent>> waiting;
    // Taking the list out first keeps the loop valid should Join put an agent back in waiting.
    waiting.swap(impl_->waiting);
    for (const Ref<NavMeshAgent>& agent : waiting)
        if (agent && agent->isActiveAndEnabled()) agent->Join();
    return true;
}

bool NavMeshSurface::SamplePosition(const Vector3& position, Vector3& hit, float range) const {
    dtPolyRef ref = 0;
    float nearest[3];
    if (!impl_->Nearest(&position.x, ref, nearest, range)) return false;
    hit = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

// Both ends snap to the mesh within 2 units. The search writes to buffers shared by the whole
// surface, so calls must not overlap, though the method is const. length is written only on
// success.
bool NavMeshSurface::PathLength(const Vector3& from, const Vector3& to, float& length) const {
    Impl& m = *impl_;
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    if (!m.Nearest(&from.x, a, pa, 2.f) || !m.Nearest(&to.x, b, pb, 2.f)) return false;
    int count = 0;
    if (dtStatusFailed(m.query->findPath(a, b, pa, pb, &m.filter, m.path, &count, Impl::kMaxPath)) || count == 0)
        return false;
    // When the goal cannot be reached Detour still succeeds, with a path to the nearest polygon it
    // found, so the last polygon has to be checked.
    if (m.path[count - 1] != b) return false;
    int corners = 0;
    if (dtStatusFailed(m.query->findStraightPath(pa, pb, m.path, count, m.straight, nullptr, nullptr, &corners,
                                                 Impl::kMaxPath)))
        return false;
    length = 0.f;
    // Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
    for (int i = 1; i < corners; ++i) length += dtVdist(&m.straight[(i - 1) * 3], &m.straight[i * 3]);
    return true;
}

void NavMeshSurface::Update() {
    Impl& m = *impl_;
    const float dt = Time::deltaTime;
    if (!m.crowd || dt <= 0.f) return;
    // Waiting destinations go to the crowd a few a frame, taking the slots in turn.
    const size_t slots = m.agents.size(), from = m.nextRequest;
    int budget = m.requestsPerFrame;
    for (size_t k = 0; k < slots && budget > 0; ++k) {
        const size_t i = (from + k) % slots;
        NavMeshAgent* agent = m.agents[i].Get();
        if (!agent || !agent->requestPending_) continue;
        agent->SubmitRequest();
        // Starting after the last slot served keeps low slots from starving the high ones: with 32
        // slots and a start at 30, the scan goes 30, 31, 0, 1.
        m.nextRequest = (i + 1) % slots;
        --budget;
    }
    // Requests go in before the step so the crowd can take them up in this frame, and agents are
    // told only after it has moved.
    m.crowd->update(dt, nullptr);
    for (const Ref<NavMeshAgent>& agent : m.agents)
        if (agent) agent->AfterCrowdUpdate();
}

}  // namespace veka
