#include "content/gallery_scene.h"

#include <string>

#include "platform/preset_animation.h"
#include "platform/ui_builder.h"

namespace pp {

void buildGalleryScene(Scene& scene) {
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    canvas.image("Background").stretch().color(Color::hex("#fde9f0")).raycast(false);
    canvas.text("Title", "Pouch Parlor").at(0, 760).size(1000, 160).fontSize(96);

    Node badge = canvas.image("Badge").at(0, 300).size(360, 360).color(Color::hex("#ffb3c7"));
    badge.text("Label", "Hello!").fontSize(64);
    auto* pulse = badge.add<PresetAnimation>();
    Clip& clip = pulse->add({"Pulse", 0.6f, false, false, {}, {}});
    clip.track("", TrackProperty::Scale).keys = {{0, {1, 1, 1}, Ease::OutQuad}, {0.3f, {1.1f, 1.1f, 1}, Ease::InQuad}, {0.6f, {1, 1, 1}}};

    Node count = canvas.text("Count", "0").at(0, -100).size(600, 120).fontSize(72);
    Node toggle = canvas.button("Toggle").at(0, -400).size(560, 180).color(Color::hex("#ff8fab"));
    toggle.text("Label", "Show / hide").fontSize(56);
    Object* badgeObject = badge.object();
    Text* countText = count.get<Text>();
    toggle.onClick([badgeObject, countText, pulse] {
        badgeObject->setShown(!badgeObject->shownSelf());
        countText->text = std::to_string(std::stoi(countText->text) + 1);
        pulse->restart("Pulse");
    });
}

} // namespace pp
