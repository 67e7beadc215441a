#pragma once
// A banner slot of the primary network on screen. It becomes visible on its own once its ad has loaded;
// hiding keeps it (hidden) and destroying removes it for good; both are harmless when repeated. A tap on
// a visible banner opens its landing page full screen until the player closes it. Its handlers run on the
// main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/ad_error.h"
#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/ad_value.h"
#include "platform/adsdk/primary_ad_format.h"
#include "platform/engine/field_codec.h"

namespace engine {

class PrimaryAdSdk;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    enum class Size { Banner, MediumRectangle };
    enum class Position { Top, BottomRight };

    BannerView(PrimaryAdSdk& sdk, std::string unitId, Size size, Position position);

    std::function<void()> onLoaded, onFullScreenOpened, onFullScreenClosed;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void(const AdValue&)> onPaid;

    // The answer comes after the network's latency; a view destroyed meanwhile hears nothing.
    void load(const AdRequest& request);
    void hide() { hidden_ = true; }
    void destroy() { destroyed_ = true; }
    void click();

    const std::string& unitId() const { return unitId_; }
    Size size() const { return size_; }
    Position position() const { return position_; }
    // The record a view counts in: the standard size is the top banner, the medium rectangle the large one.
    PrimaryAdFormat format() const;
    bool loaded() const { return loaded_; }
    bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
    // Whether the view keeps its place on screen: from its load until that fails, or the view is hidden or
    // destroyed. It shows in that place once its ad has come.
    bool holdsPlace() const { return requested_ && !failed_ && !hidden_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class PrimaryAdSdk;
    // The network's answer to a load: nothing means the ad came.
    void answer(const std::optional<AdError>& error);

    PrimaryAdSdk& sdk_;
    std::string unitId_;
    Size size_;
    Position position_;
    bool requested_ = false;
    bool loaded_ = false;
    bool failed_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

// How a script field holding one reads in the inspector.
template <>
struct JsonCodec<std::shared_ptr<BannerView>> {
    static json toJson(const std::shared_ptr<BannerView>& view);
};
extern template void FieldCodec<std::shared_ptr<BannerView>>::encode(const std::shared_ptr<BannerView>&, json&);

}  // namespace engine
