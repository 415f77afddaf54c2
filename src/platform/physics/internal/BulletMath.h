/*
 * Converts vectors, rotations and poses between the engine's math types and Bullet's, component by
 * component.
 */
#pragma once
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace veka::bullet {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// The engine's constructor takes w first while Bullet's takes it last, so the order must differ
// here.
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Pose(const Quaternion& q, const Vector3& p) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace veka::bullet
