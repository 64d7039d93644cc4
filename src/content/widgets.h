#pragma once
// The game's shared widgets, drawn from the art in assets/art and laid out as docs/art.md says.
//
//   Node play = wideButton(canvas, "Play", ButtonColour::Pink, "Play").at(0, -300);
//   Node sound = roundButton(canvas, "Sound", ButtonColour::Mint, "icon_sound_on");
//   play.onClick([] { ... });
#include "platform/ui_builder.h"

#include <string>
#include <string_view>

namespace pp {

enum class ButtonColour { Pink, Mint, Cream };

// A 560 x 180 button with a label (white with an Ink outline on pink and mint, Ink on cream).
Node wideButton(const Node& parent, std::string name, ButtonColour colour, std::string label);
// A 200 x 200 button with an icon, the 128 px icon drawn at 104 px. The icon is the child "Icon".
Node roundButton(const Node& parent, std::string name, ButtonColour colour, std::string_view icon);
// A picture that presses like a button: tinted and 4 px lower while held (switches, icons).
Node pressable(const Node& parent, std::string name, std::string_view picture);

// A scene's background "Background": the picture at 1440 x 2520, centred on the canvas, so its
// edges bleed past the 1080 x 1920 canvas to fill every window from 3:4 to 9:21. It takes no
// touches.
Node background(const Node& parent, std::string_view picture);
// Anchors an object laid out on the 1080 x 1920 canvas to a point of its parent's edges instead of
// its centre ({0, 1} the top-left corner, {0.5, 1} the top's middle), keeping its place on that
// canvas: on a taller or wider window it stays as near that corner or edge as it is on the canvas
// (the top row's buttons and coin counters). The parent covers the canvas.
void keepToEdge(Object* o, Vec2 anchor);
// A popup of the game's one shape (shell/popup.h): a shade over the screen that takes the touches
// behind it, then the card "Body", which pops in with "Open" and shrinks away with "Close" or
// "Back" (both hide the popup). It starts hidden; openPopup shows it.
struct PopupNodes {
    Node popup;
    Node body;
};
PopupNodes popupWidget(const Node& parent, std::string name);
// One page of a popup with several (the profile's): a card of the same shape with the same
// animations, whose "Close" and "Back" hide the page itself.
Node popupPage(const Node& popup, std::string name);

// A cream cover over everything on its own drawing layer, taking every touch while it shows:
// "FadeIn" fades it in, "FadeOut" fades it away and then hides it. It starts shown.
Object* fadeCover(const Node& canvas, int sortOrder, float seconds);

// Texts in the type scale of the style guide; each fills its parent unless laid out again.
Node heading(const Node& parent, std::string name, std::string text); // white, Ink outline
Node body(const Node& parent, std::string name, std::string text);    // Ink, regular
Node numbers(const Node& parent, std::string name, std::string text); // Ink, bold

// The scene's note at the foot of the canvas (a Toast), drawn over everything built before it.
class Toast;
Toast* addToast(const Node& canvas);

} // namespace pp
