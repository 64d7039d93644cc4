/*
 * Builds the welcome popup from a fixed table of three steps and hands back its root object. Each
 * step becomes a picture and a left-aligned line of text, placed row by row down the card. The two
 * buttons share one handler, which plays the click through the menu and closes the popup.
 */
#include "content/menu/info_popup.h"

#include "content/config.h"
#include "content/menu/panel_parts.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shell/popup.h"

#include <string>

namespace pp::main_menu {

Object* buildInfoPopup(Node canvas, MenuScenes* menu) {
    auto [popup, body_] = popupWidget(canvas, "InfoPopup");
    centred(heading(body_, "Title", "Welcome!"), 600, 100).at(0, 362);
    struct Step {
        const char* name;
        const char* picture;
        float scale;
        const char* text;
    };
    const Step steps[] = {{"Make", "case_0", 0.5f, "Make a pouch"},
                          {"Decorate", "icon_star", 0.85f, "Decorate it your way"},
                          {"Sell", "coin", 0.85f, "Sell it for coins"}};
    // The rows stand at 200, 65 and -70, which leaves the note at -210 clear below them.
    float y = 200;
    for (const Step& s : steps) {
        body_.image(std::string(s.name) + "Picture", sprite(s.picture))
            .scale(s.scale)
            .at(-250, y)
            .raycast(false);
        centred(body(body_, std::string(s.name) + "Text", s.text), 460, 90)
            .pivot(0, 0.5f)
            .at(-160, y)
            .align(TextAlign::Left);
        y -= 135;
    }
    centred(body(body_, "Note", "You'll see this until you set up your profile."), 640, 60)
        .at(0, -210)
        .fontSize(config::type::caption);
    // The handler keeps its own copy of this plain pointer, so it refers to none of this
    // function's locals once the build is over.
    Object* p = popup;
    auto close = [menu, p] {
        menu->PlayBtnSound();
        closePopup(p);
    };
    wideButton(body_, "Ok", ButtonColour::Mint, "Let's go!").scale(0.8f).at(0, -330).onClick(close);
    roundButton(body_, "Close", ButtonColour::Pink, "icon_close").scale(0.6f).at(360, 340).onClick(close);
    return popup;
}

} // namespace pp::main_menu
