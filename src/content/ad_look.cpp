/*
 * Gathers the pictures, colours, fonts and made-up ads of the local ads into one value and returns
 * it. Pictures are looked up by name through art, while colours come from the shared palette, so a
 * palette change reaches the ads too. No state is kept here between calls.
 */
#include "content/ad_look.h"

#include "content/config.h"
#include "platform/asset_catalog.h"

namespace pp {

namespace {
AdPicture art(const char* name) {
    // Only the sprite's texture is passed on, and each picture gets the same palette white.
    return {sprite(name).texture, config::palette::white};
}
} // namespace

LocalAdLook adLook() {
    namespace palette = config::palette;
    LocalAdLook look;
    look.card = art("popup");
    look.actionButton = art("button_wide_mint");
    look.closeButton = art("button_round_pink");
    look.closeIcon = art("icon_close");
    look.countdownChip = art("button_round_cream");
    look.progressFrame = art("progress_frame");
    look.progressFill = art("progress_fill");
    look.banner = art("ad_banner");
    look.panel = art("panel");

    look.text = palette::ink;
    look.caption = palette::inkSoft;
    look.title = palette::white;
    look.label = palette::white;
    look.shade = palette::inkDim;
    look.ready = palette::mintDeep;
    look.busy = palette::skyPop;
    look.failed = palette::cherry;
    look.showing = palette::bubblegumDeep;

    look.regularFont = "regular";
    look.boldFont = "bold";

    // Fields are filled by position: name, full sentence, short line, picture, colour. The first
    // three are all strings, so swapping two would still compile and show the wrong text.
    look.creatives = {
        {"Pocket Meadow", "Tiny seeds that grow a whole flower meadow on your windowsill.",
         "Seeds for a windowsill meadow", art("ad_pocket_meadow"), palette::mintMist},
        {"Button Jar", "A jar of 120 happy buttons to sew a smile on anything.", "120 happy buttons in a jar",
         art("ad_button_jar"), palette::butter},
        {"Cloud Cocoa", "Marshmallow cocoa, as cosy as a cloud in a cup.", "Marshmallow cocoa in a cup",
         art("ad_cloud_cocoa"), palette::skyMilk},
    };
    return look;
}

} // namespace pp
