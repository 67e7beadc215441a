#pragma once
// Who the game says it is to the outside: product name, application id and platform, from build settings.
#include <string>

namespace engine {

class DeviceIdentity {
public:
    DeviceIdentity(std::string productName, std::string applicationId, std::string platformName = "Linux")
        : productName_(std::move(productName)),
          applicationId_(std::move(applicationId)),
          platformName_(std::move(platformName)) {}

    const std::string& productName() const { return productName_; }
    const std::string& applicationId() const { return applicationId_; }
    const std::string& platformName() const { return platformName_; }

private:
    std::string productName_;
    std::string applicationId_;
    std::string platformName_;
};

}  // namespace engine
