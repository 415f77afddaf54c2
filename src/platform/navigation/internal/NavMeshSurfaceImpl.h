#pragma once
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/core/Ref.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace veka {

/// The Detour objects behind a surface; seen by the surface and its agents only.
struct NavMeshSurface::Impl {
    static constexpr int kMaxPath = 256;
    /// Half the side of the square under a point searched first for the polygon it stands on.
    static constexpr float kPointReach = 0.05f;

    ~Impl();
    void Clear();
    bool Nearest(const float* p, dtPolyRef& ref, float* nearest, float range) const;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    /// Height between the mesh and a point still counted as standing on it.
    float climb = 0.3f;
    /// By crowd slot: the agent walking in it.
    std::vector<Ref<NavMeshAgent>> agents;
    /// New destinations handed to the crowd per frame, and the slot the next frame starts from.
    int requestsPerFrame = 8;
    size_t nextRequest = 0;
    /// Agents enabled before the mesh was built.
    std::vector<Ref<NavMeshAgent>> waiting;
    // Query buffers, made once.
    dtPolyRef path[kMaxPath];
    float straight[kMaxPath * 3];
};

}  // namespace veka
