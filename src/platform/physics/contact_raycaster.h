#pragma once
// The wheel rays of a raycast vehicle. Bullet's default raycaster stops at the first object on the ray,
// trigger volumes included, so a thin trigger under the wheels would swallow their rays; this one passes
// through objects without contact response, through the vehicle's own chassis and through layers the mask
// leaves out. It also keeps what each ray hit, in the order cast, since the vehicle itself keeps only the
// point and normal: btRaycastVehicle::updateVehicle casts one ray per wheel in wheel order, so after
// clearHits() and one update, hits()[i] is under wheel i (ask PhysicsWorld::surfaceAt what it is made of).
// For the platform libraries only: it is Bullet's type.
#include <vector>

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <LinearMath/btVector3.h>

#include "platform/physics/collision_layers.h"

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class ContactRaycaster : public btVehicleRaycaster {
public:
    struct Hit {
        const btCollisionObject* object = nullptr;  // none when the ray hit nothing
        btVector3 point{0, 0, 0};
    };

    ContactRaycaster(const btCollisionWorld& world, const btCollisionObject* chassis,
                     LayerMask layers = kPhysicalLayers)
        : world_(world), chassis_(chassis), layers_(layers) {}

    // The object hit, or nullptr; `result` as Bullet's own raycaster fills it.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

    const std::vector<Hit>& hits() const { return hits_; }
    void clearHits() { hits_.clear(); }

private:
    const btCollisionWorld& world_;
    const btCollisionObject* chassis_;
    LayerMask layers_;
    std::vector<Hit> hits_;
};

}  // namespace engine
