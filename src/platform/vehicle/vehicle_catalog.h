#pragma once
// The five vehicles of content/vehicles.toml, read and checked once at start: one table per vehicle,
// named as the game numbers them (TRUCK = 0, CAR1..CAR4 = 1..4), each with its [<KEY>.shape] and
// [<KEY>.handling]. Anything missing, mistyped, out of range or unknown stops the load with a message
// naming the file, the line and the key.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/vehicle/vehicle_design.h"

namespace engine {

class VehicleCatalogError : public ContentError {
public:
    using ContentError::ContentError;
};

class VehicleCatalog {
public:
    static constexpr std::array<std::string_view, 5> kKeys{"TRUCK", "CAR1", "CAR2", "CAR3", "CAR4"};

    static VehicleCatalog load(const std::filesystem::path& file);
    static VehicleCatalog parse(std::string_view text, const std::string& sourceName);

    // In the game's order: index 0 is the truck.
    const std::vector<VehicleDesign>& designs() const { return designs_; }
    // Throws std::out_of_range naming the index unless it is 0..4.
    const VehicleDesign& design(int index) const;

private:
    std::vector<VehicleDesign> designs_;
};

}  // namespace engine
