#pragma once
// How the local ad network's views look: the pictures, colours and fonts they are drawn with and the
// made-up ads they show. The defaults are plain (untextured quads in greys, the Text default font,
// one sample ad); a game hands in its own with LocalAdNetwork::setLook before its first ad.
//
// The views lay the pictures out at the sizes given here, so a picture drawn for its place fits it.
#include "platform/draw_list.h"
#include "platform/math.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pp {

// A picture of the views and the tint it is drawn in; texture 0 draws a plain quad of the tint.
struct AdPicture {
    TextureId texture = 0;
    Color tint = Color::white();
};

namespace plainAdColors {
inline constexpr Color light = Color::rgba8(0xe6, 0xe6, 0xe6);
inline constexpr Color mid = Color::rgba8(0x9e, 0x9e, 0x9e);
inline constexpr Color dark = Color::rgba8(0x33, 0x33, 0x33);
} // namespace plainAdColors

// One made-up ad (no real brands).
struct AdCreative {
    std::string name = "Sample ad";                         // on the card's title and the banner
    std::string tagline = "An ad of the local ad network."; // on the full-screen card
    std::string shortLine = "A sample ad";                  // on the banner
    AdPicture picture{0, plainAdColors::mid};               // its illustration, drawn at 400 x 400
    Color backdrop = Color::rgba8(0xcc, 0xcc, 0xcc);        // behind the full-screen card
};

struct LocalAdLook {
    // Full-screen ad: the card (860 x 900: a title band at the top, the picture and tagline in the
    // well below), the call-to-action button (560 x 180), the round close button (200 x 200, drawn
    // at 120) with its icon (128 x 128, drawn at 62), the interstitial's countdown chip in the close
    // button's place (200 x 200, drawn at 120), the rewarded ad's progress bar (800 x 80).
    AdPicture card{0, plainAdColors::light};
    AdPicture actionButton{0, plainAdColors::mid};
    AdPicture closeButton{0, plainAdColors::mid};
    AdPicture closeIcon{0, plainAdColors::dark};
    AdPicture countdownChip{0, plainAdColors::mid};
    AdPicture progressFrame{0, plainAdColors::mid};
    AdPicture progressFill{0, plainAdColors::dark};
    // Banner card (700 x 168: the picture's window at the left, the words, an "Ad" chip at the right).
    AdPicture banner{0, plainAdColors::light};
    // Debugger panel (900 x 1200: a title band at the top, the rows below).
    AdPicture panel{0, plainAdColors::light};

    Color text = plainAdColors::dark;                     // taglines, countdowns, banner names
    Color caption = Color::rgba8(0x33, 0x33, 0x33, 0xb3); // "Sponsored", banner lines, idle states
    Color title = plainAdColors::dark;                    // on the card's and the panel's title band
    Color label = Color::white();                         // on the call-to-action button
    Color shade = Color::rgba8(0, 0, 0, 0x73);            // behind the debugger's panel
    // The debugger's states.
    Color ready = Color::rgba8(0x1e, 0x7d, 0x32), busy = Color::rgba8(0x15, 0x65, 0xc0),
          failed = Color::rgba8(0xc6, 0x28, 0x28), showing = Color::rgba8(0x6a, 0x1b, 0x9a);

    // Font names in the asset catalog; empty: the Text default.
    std::string regularFont, boldFont;

    std::vector<AdCreative> creatives{AdCreative{}}; // handed out in turn

    // The index-th creative, wrapping around; the sample ad when the list is empty.
    const AdCreative& creative(size_t index) const {
        static const AdCreative sample;
        return creatives.empty() ? sample : creatives[index % creatives.size()];
    }
};

} // namespace pp
