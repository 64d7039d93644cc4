#include "content/widgets.h"

#include "content/config.h"
#include "content/pressed_look.h"
#include "platform/asset_catalog.h"

namespace pp {

namespace {
const char* colourName(ButtonColour c) {
    switch (c) {
    case ButtonColour::Pink:
        return "pink";
    case ButtonColour::Mint:
        return "mint";
    case ButtonColour::Cream:
        return "cream";
    }
    return "cream";
}

// A button in two sprites: the picture and its _pressed twin.
Node twinButton(const Node& parent, std::string name, const std::string& picture) {
    Sprite normal = sprite(picture), down = sprite(picture + "_pressed");
    Node b = parent.button(std::move(name), normal);
    // The twin is already darker; no tint on top of it.
    b.get<Button>()->pressedColor = Color::white();
    auto* look = b.add<PressedLook>();
    look->normal = normal;
    look->pressed = down;
    look->drop = config::pressDrop;
    return b;
}
} // namespace

Node wideButton(const Node& parent, std::string name, ButtonColour colour, std::string label) {
    Node b = twinButton(parent, std::move(name), std::string("button_wide_") + colourName(colour));
    // The label centres on (280, 78) of the 560 x 180 picture: 12 px above its middle.
    Node text = b.text("Label", std::move(label)).at(0, 12).fontSize(config::type::button);
    if (colour == ButtonColour::Cream)
        text.color(config::palette::ink);
    else
        text.color(config::palette::white).outline(config::type::buttonOutline, config::palette::ink);
    text.get<Text>()->wrap = false;
    return b;
}

Node roundButton(const Node& parent, std::string name, ButtonColour colour, std::string_view icon) {
    Node b = twinButton(parent, std::move(name), std::string("button_round_") + colourName(colour));
    // The icon centres on (100, 90) of the 200 x 200 picture: 10 px above its middle.
    b.image("Icon", sprite(icon)).size(104, 104).at(0, 10).raycast(false);
    return b;
}

Node pressable(const Node& parent, std::string name, std::string_view picture) {
    Sprite s = sprite(picture);
    Node b = parent.button(std::move(name), s);
    b.get<Button>()->pressedColor = config::palette::pressedTint;
    auto* look = b.add<PressedLook>();
    look->normal = s;
    look->drop = config::pressDrop;
    return b;
}

Node heading(const Node& parent, std::string name, std::string text) {
    return parent.text(std::move(name), std::move(text))
        .fontSize(config::type::heading)
        .color(config::palette::white)
        .outline(config::type::headingOutline, config::palette::ink);
}

Node body(const Node& parent, std::string name, std::string text) {
    Node n = parent.text(std::move(name), std::move(text))
                 .fontSize(config::type::body)
                 .color(config::palette::ink);
    n.get<Text>()->font = "regular";
    return n;
}

Node numbers(const Node& parent, std::string name, std::string text) {
    return parent.text(std::move(name), std::move(text))
        .fontSize(config::type::numbers)
        .color(config::palette::ink);
}

} // namespace pp
