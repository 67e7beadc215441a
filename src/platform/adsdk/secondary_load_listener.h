#pragma once
// What the secondary ad network tells about a load: exactly one of these follows each load, carrying the
// placement id of the request.
#include <memory>
#include <string>

#include "platform/adsdk/name_table.h"

namespace engine {

class SecondaryLoadListener {
public:
    enum class Error { NotInitialized, Internal, InvalidArgument, NoFill, NoConnection };
    static constexpr NameTable<Error, 5> kErrorNames{{{{Error::NotInitialized, "NotInitialized"},
                                                       {Error::Internal, "Internal"},
                                                       {Error::InvalidArgument, "InvalidArgument"},
                                                       {Error::NoFill, "NoFill"},
                                                       {Error::NoConnection, "NoConnection"}}}};

    virtual ~SecondaryLoadListener() = default;

    virtual void onLoaded(const std::string& placementId) = 0;
    virtual void onLoadFailed(const std::string& placementId, Error error, const std::string& message) = 0;
    // The network drops its answers to a listener once this has expired.
    virtual std::weak_ptr<void> listenerLifetime() const = 0;
};

}  // namespace engine
