/*
 * Checks the size and fade height of a blob shadow before they are stored.
 */
#include "platform/render/blob_shadow.h"

#include <cmath>

#include "platform/engine/value_check.h"

namespace engine {

void BlobShadow::setSize(float halfWidth, float halfLength) {
    checkValue(*this, std::isfinite(halfWidth) && halfWidth > 0, "the half width must be above 0", halfWidth);
    checkValue(*this, std::isfinite(halfLength) && halfLength > 0, "the half length must be above 0", halfLength);
    // Reached after both checks, so width and length change together; NaN and infinity are refused
    // along with zero and below.
    halfWidth_ = halfWidth;
    halfLength_ = halfLength;
}

void BlobShadow::setFadeHeight(float height) {
    checkValue(*this, std::isfinite(height) && height > 0, "the fade height must be above 0", height);
    fadeHeight_ = height;
}

}  // namespace engine
