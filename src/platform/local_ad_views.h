#pragma once
// What the local ad network puts on screen: its made-up ads (no real brands) and the views for a
// full-screen ad, a banner and the debugger, built from the game's own sprites and widgets.
// Used by LocalAdNetwork only.
#include <functional>
#include <string>
#include <vector>

#include "platform/ad_network.h"

namespace pp {

class Image;
class Object;
class Scene;
class Text;

struct AdCreative {
    const char* name;      // the brand, on the card's ribbon
    const char* tagline;   // on the full-screen card
    const char* shortLine; // on the banner
    const char* picture;   // texture name of its illustration (400 x 400)
    Color backdrop;        // behind the full-screen card: a palette pastel
};
size_t adCreativeCount();
const AdCreative& adCreative(size_t index); // wraps around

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
FullScreenAdView buildFullScreenAdView(Scene& scene, const AdCreative& creative, AdFormat format,
                                       std::function<void()> onClose, std::function<void()> onAction);

struct BannerView {
    Object* root = nullptr;
    Image* strip = nullptr;    // the background colour, at the banner's position
    Object* content = nullptr; // the ad itself, shown once filled
};
BannerView buildBannerView(Scene& scene, BannerPosition position, const AdCreative& creative);

struct DebuggerLine {
    std::string label;
    std::string state;
    Color color; // of the state
};
struct DebuggerView {
    Object* root = nullptr;
    Object* rows = nullptr;
};
DebuggerView buildDebuggerView(Scene& scene, std::function<void()> onClose);
// Shows the lines, reusing the rows when their number is unchanged; returns how many are shown.
size_t setDebuggerRows(Scene& scene, Object& rows, size_t shownRows, const std::vector<DebuggerLine>& lines);

// Colours of the debugger's states.
namespace adColors {
Color ready();
Color busy();
Color failed();
Color showing();
Color idle();
} // namespace adColors

} // namespace pp
