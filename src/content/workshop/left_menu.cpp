#include "content/workshop/left_menu.h"

#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/pressed_look.h"
#include "content/widgets.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/object_helpers.h"

#include <iterator>

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

constexpr float frameSide = 150, iconSide = 100;

// The Done button (300 x 130): its check badge on the left, the word centred on (178, 55). It starts dimmed
// and locked; "Done" (restarted when it becomes usable) brings the word up and beats gently.
Object* doneButton(Node menu) {
    Sprite normal = sprite("ws_done"), down = sprite("ws_done_pressed");
    Node done = menu.button("DoneButton", normal).at(0, -405).scale(0.92f);
    done.get<Button>()->pressedColor = Color::white();
    auto* look = done.add<PressedLook>();
    look->normal = normal;
    look->pressed = down;
    look->drop = config::pressDrop;
    Node label = done.text("Label", "Done")
                     .size(170, 90)
                     .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
                     .at(28, 10)
                     .fontSize(config::type::button)
                     .color(config::palette::white)
                     .outline(config::type::buttonOutline, config::palette::ink)
                     .alpha(0.5f);
    label.get<Text>()->wrap = false;
    done.alpha(0.5f);
    setButtonInteractable(done, false);
    const float t = ws::donePulse, s = 0.92f;
    Clip& pulse = making::anim(done)->add({.id = "Done", .length = t, .loop = true});
    pulse.track("Label", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}};
    pulse.track("", TrackProperty::Scale).keys = {{0, {s, s, 1}, Ease::OutQuad},
                                                  {0.18f, {s * 1.1f, s * 1.1f, 1}, Ease::InOutSine},
                                                  {0.4f, {s * 0.97f, s * 0.97f, 1}, Ease::InOutSine},
                                                  {0.6f, {s, s, 1}},
                                                  {t, {s, s, 1}}};
    return done;
}
} // namespace

LeftMenuLevel2* buildLeftMenu(Node parent) {
    Node menu = parent.image("LeftMenuLevel2", sprite("ws_left_menu")).at(ws::menuCentre.x, ws::menuCentre.y);
    auto* left = menu.add<LeftMenuLevel2>();
    left->Border = {sprite("ws_button_frame"), sprite("ws_button_frame_selected")};

    auto button = [&](const char* icon, float x, float y, float scale) {
        Node b = itemButton(menu, "Button", "ws_button_frame", icon, iconSide).at(x, y).scale(scale);
        b.size(frameSide, frameSide);
        const int i = static_cast<int>(left->Buttons.size());
        b.onClick([left, i] { left->ButtonClick(i); });
        left->Buttons.push_back(b);
    };
    // The buttons' faces stay inside the card's stitching, x 40..300 and y 44..1184 of the
    // 340 x 1240 panel. Buttons 0-2: the cleaning stages, in a row at the top; once the case is
    // clean they go, and the stations stand under the card's empty head.
    for (int i = 0; i < 3; ++i)
        button(ws::stageIcons[i], -90.0f + 90.0f * static_cast<float>(i), 505, ws::stageButtonScale);
    // Buttons 3-10: the stations, two by four.
    for (int i = 0; i < static_cast<int>(std::size(ws::stationIcons)); ++i)
        button(ws::stationIcons[i], i % 2 == 0 ? -70.0f : 70.0f, 350.0f - 160.0f * static_cast<float>(i / 2),
               ws::stationButtonScale);
    left->DoneButton = doneButton(menu);
    // The card keeps to the window's left edge on a wider window.
    keepToEdge(menu, {0, 0.5f});
    slidingPanel(menu, {-ws::menuSlideDistance, 0}, ws::menuSlide, {"Close"});
    return left;
}

} // namespace pp::workshop
