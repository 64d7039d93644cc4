/*
 * Maps ad formats and banner positions to fixed lowercase English words, returned as string
 * literals that the caller need not free.
 */
#include "platform/ad_network.h"

namespace pp {

const char* adFormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

const char* bannerPositionName(BannerPosition p) {
    switch (p) {
    case BannerPosition::TopLeft:
        return "top left";
    case BannerPosition::TopCenter:
        return "top centre";
    case BannerPosition::TopRight:
        return "top right";
    case BannerPosition::CenterLeft:
        return "centre left";
    case BannerPosition::Centered:
        return "centre";
    case BannerPosition::CenterRight:
        return "centre right";
    case BannerPosition::BottomLeft:
        return "bottom left";
    case BannerPosition::BottomCenter:
        return "bottom centre";
    case BannerPosition::BottomRight:
        return "bottom right";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // about a position left out above.
    return "?";
}

} // namespace pp
