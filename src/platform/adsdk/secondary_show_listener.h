#pragma once
// What the secondary ad network tells about a show, carrying the placement id of the request: it started
// (and may be clicked), then it completed in some state, or it failed.
#include <memory>
#include <string>

#include "platform/adsdk/name_table.h"

namespace engine {

class SecondaryShowListener {
public:
    enum class Error { NotInitialized, NotReady, InvalidArgument, AlreadyShowing, VideoPlayerError, NoConnection, FrequencyCapped };
    static constexpr NameTable<Error, 7> kErrorNames{{{{Error::NotInitialized, "NotInitialized"},
                                                       {Error::NotReady, "NotReady"},
                                                       {Error::InvalidArgument, "InvalidArgument"},
                                                       {Error::AlreadyShowing, "AlreadyShowing"},
                                                       {Error::VideoPlayerError, "VideoPlayerError"},
                                                       {Error::NoConnection, "NoConnection"},
                                                       {Error::FrequencyCapped, "FrequencyCapped"}}}};
    // Closed early counts as neither skipped nor completed.
    enum class Completion { Skipped, Completed, Unknown };

    virtual ~SecondaryShowListener() = default;

    virtual void onShowFailed(const std::string& placementId, Error error, const std::string& message) = 0;
    virtual void onShowStarted(const std::string& placementId) = 0;
    virtual void onShowClicked(const std::string& placementId) = 0;
    virtual void onShowCompleted(const std::string& placementId, Completion state) = 0;
    // The network drops its calls to a listener once this has expired.
    virtual std::weak_ptr<void> listenerLifetime() const = 0;
};

}  // namespace engine
