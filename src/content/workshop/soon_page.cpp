/*
 * Builds a bar page holding one card that names the station as coming soon, and pops the card in
 * when it starts.
 */
#include "content/workshop/soon_page.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/widgets.h"
#include "content/workshop/bottom_bar.h"
#include "workshop/coming_soon_station.h"

#include <string>

namespace pp::workshop {

Object* buildSoonPage(Node pages, const char* station) {
    Node page = barPage(pages, std::string(station) + "Soon");
    page.add<ComingSoonStation>();
    // The card (600 x 260) has its motif on the left; the words go between x 240 and 556, centred
    // on (398, 125).
    Node card = making::picture(page, "Card", "ws_soon", 600, 260).scale(0.8f);
    // Offsets run from the card's middle, (300, 130): 398 - 300 = 98 across, 130 - 125 = 5 up.
    body(card, "Text", std::string(station) + " is coming soon")
        .size(316, 200)
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .at(98, 5);
    Clip& pop = making::anim(card)->add({.id = "Pop", .length = 0.35f});
    // The keys replace the card's own scale, so they must end on its 0.8.
    pop.track("", TrackProperty::Scale).keys = {{0, {0.7f, 0.7f, 1}, Ease::OutBack},
                                                {0.35f, {0.8f, 0.8f, 1}}};
    card.get<PresetAnimation>()->playOnStart = "Pop";
    return page;
}

} // namespace pp::workshop
