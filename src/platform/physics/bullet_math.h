#pragma once
// Our vectors, rotations and poses to Bullet's and back: the two agree on axes and on the order of
// quaternion products, so each is a copy of components.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/quat.h"
#include "platform/engine/vec3.h"
#include "platform/physics/body_pose.h"

namespace engine {

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const BodyPose& pose) { return btTransform(toBullet(pose.rotation), toBullet(pose.position)); }
inline btTransform translation(Vec3 offset) { return btTransform(btQuaternion::getIdentity(), toBullet(offset)); }

inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline BodyPose fromBullet(const btTransform& t) { return {fromBullet(t.getOrigin()), fromBullet(t.getRotation())}; }

}  // namespace engine
