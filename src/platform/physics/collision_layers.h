#pragma once
// Which collider layers meet: a symmetric table over the 32 layers, all but the camera's meeting by default. Pairs of
// layers that do not meet neither collide nor fire triggers; queries pick layers with a LayerMask.
#include <array>
#include <cstdint>

namespace engine {

// A set of layers, one bit each.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask layerBit(int layer) { return LayerMask{1} << layer; }

// The last layer holds what only a camera sees: shapes round tree crowns and roofs that keep a following
// camera out of them while cars and people pass under or beside them. It meets no layer, and queries leave
// it out unless their mask names it.
inline constexpr int kCameraLayer = 31;
inline constexpr LayerMask kPhysicalLayers = kAllLayers & ~layerBit(kCameraLayer);

class CollisionLayers {
public:
    CollisionLayers() {
        meets_.fill(kPhysicalLayers);
        meets_[kCameraLayer] = 0;
    }

    bool meet(int a, int b) const { return (meets_[index(a)] & layerBit(index(b))) != 0; }
    // Both ways; throws EngineError for a layer outside 0 to 31.
    void setMeet(int a, int b, bool meet);
    // The layers that `layer` meets.
    LayerMask maskOf(int layer) const { return meets_[index(layer)]; }

    // Rises with every change, so the physics world knows when to sort its pairs again.
    std::uint64_t revision() const { return revision_; }

private:
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer) & 31u; }

    std::array<LayerMask, 32> meets_{};
    std::uint64_t revision_ = 0;
};

}  // namespace engine
