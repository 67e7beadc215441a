/*
 * Carries one banner slot from request to tap. A load goes out through the SDK and its answer
 * comes back later, setting the flags from which the view works out whether it shows and whether
 * it keeps its place. A tap then takes over the shared ad screen for the landing page. The codec
 * at the end writes the same state out as JSON.
 */
#include "platform/adsdk/banner_view.h"

#include "platform/adsdk/ad_screen.h"
#include "platform/adsdk/full_screen_ad.h"
#include "platform/adsdk/primary_ad_sdk.h"
#include "platform/engine/json_codec.h"

namespace engine {

BannerView::BannerView(PrimaryAdSdk& sdk, std::string unitId, Size size, Position position)
    : sdk_(sdk), unitId_(std::move(unitId)), size_(size), position_(position) {}

PrimaryAdFormat BannerView::format() const {
    return size_ == Size::Banner ? PrimaryAdFormat::Banner : PrimaryAdFormat::LargeBanner;
}

void BannerView::load(const AdRequest& request) {
    if (destroyed_) return;
    requested_ = true;
    // Needs the view to be owned by a shared_ptr. The queued answer holds this pointer, so the
    // view lives until it is answered even if the game lets go.
    sdk_.loadBanner(shared_from_this(), request);
}

void BannerView::answer(const std::optional<AdError>& error) {
    if (destroyed_) return;
    if (error) {
        failed_ = true;
        if (onFailedToLoad) onFailedToLoad(*error);
        return;
    }
    loaded_ = true;
    if (onLoaded) onLoaded();
    if (onPaid) onPaid(FullScreenAd::kImpressionValue);
}

void BannerView::click() {
    AdScreen& screen = sdk_.screen();
    if (!visible() || screen.busy()) return;
    // Captured by the close callback, so the view outlives the landing page.
    auto self = shared_from_this();
    screen.begin({"primary", std::string(kPrimaryAdFormatNames.name(format())), unitId_},
                 [self](AdOutcome, bool) {
                     if (self->onFullScreenClosed) self->onFullScreenClosed();
                 },
                 [] {});
    if (onFullScreenOpened) onFullScreenOpened();
}

json JsonCodec<std::shared_ptr<BannerView>>::toJson(const std::shared_ptr<BannerView>& view) {
    if (!view) return nullptr;
    return {{"unit", view->unitId()},
            {"size", view->size() == BannerView::Size::Banner ? "banner" : "mediumRectangle"},
            {"position", view->position() == BannerView::Position::Top ? "top" : "bottomRight"},
            {"loaded", view->loaded()},
            {"visible", view->visible()},
            {"destroyed", view->destroyed()}};
}

template void FieldCodec<std::shared_ptr<BannerView>>::encode(const std::shared_ptr<BannerView>&, json&);

}  // namespace engine
