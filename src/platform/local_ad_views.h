#pragma once
// What the local ad network puts on screen: the views for a full-screen ad, a banner and the
// debugger, drawn in the look it was given (local_ad_look.h). Used by LocalAdNetwork only.
#include "platform/ad_network.h"
#include "platform/local_ad_look.h"

#include <functional>
#include <string>
#include <vector>

namespace pp {

class Image;
class Object;
class Scene;
class Text;

struct FullScreenAdView {
    Object* root = nullptr;
    Object* close = nullptr;     // the close button
    Object* countdown = nullptr; // interstitial: the chip counting down to the close button
    Text* countdownText = nullptr;
    Object* action = nullptr; // the call-to-action button
    Text* actionLabel = nullptr;
    Text* status = nullptr;    // rewarded: what the countdown means
    Image* progress = nullptr; // rewarded: the watched part
};
FullScreenAdView buildFullScreenAdView(Scene& scene, const LocalAdLook& look, const AdCreative& creative,
                                       AdFormat format, std::function<void()> onClose,
                                       std::function<void()> onAction);

struct BannerView {
    Object* root = nullptr;
    Image* strip = nullptr;    // the background colour, at the banner's position
    Object* content = nullptr; // the ad itself, shown once filled
};
BannerView buildBannerView(Scene& scene, const LocalAdLook& look, BannerPosition position,
                           const AdCreative& creative);

struct DebuggerLine {
    std::string label;
    std::string state;
    Color color; // of the state
};
struct DebuggerView {
    Object* root = nullptr;
    Object* rows = nullptr;
};
DebuggerView buildDebuggerView(Scene& scene, const LocalAdLook& look, std::function<void()> onClose);
// Shows the lines, reusing the rows when their number is unchanged; returns how many are shown.
size_t setDebuggerRows(Scene& scene, const LocalAdLook& look, Object& rows, size_t shownRows,
                       const std::vector<DebuggerLine>& lines);

} // namespace pp
