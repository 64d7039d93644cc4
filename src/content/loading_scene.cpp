/*
 * Builds the loading screen: a backdrop, a coin that hops in a loop, a title, a caption and a bar.
 * The bar gets just its starting fill here; its image is handed to the LoadScene component on the
 * canvas, the last thing to be set up.
 */
#include "content/loading_scene.h"

#include "content/shared_objects.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/load_scene.h"

namespace pp {

void buildLoadingScene(Scene& scene) {
    addSharedObjects(scene);
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    background(canvas, "bg_menu");

    // A coin that hops while the bar fills.
    Node coin = canvas.image("Coin", sprite("coin")).scale(1.8f).at(0, -60).raycast(false);
    auto* hop = coin.add<PresetAnimation>();
    Clip& c = hop->add({.id = "Hop", .length = 0.9f, .loop = true});
    c.track("", TrackProperty::LocalPosition).keys = {
        {0, coin->localPosition(), Ease::OutQuad},
        {0.45f, coin->localPosition() + Vec3{0, 90, 0}, Ease::InQuad},
        {0.9f, coin->localPosition()}};
    // These keys share the hop's times, so the coin is narrowest and tallest, 1.7 by 1.9, at 0.45
    // s, the top of its 90-unit rise. First and last keys match, so the loop has no jump.
    c.track("", TrackProperty::Scale).keys = {
        {0, {1.8f, 1.8f, 1}}, {0.45f, {1.7f, 1.9f, 1}}, {0.9f, {1.8f, 1.8f, 1}}};
    hop->playOnStart = "Hop";

    heading(canvas, "Title", "Loading").size(900, 120).anchors({0.5f, 0.5f}, {0.5f, 0.5f}).at(0, -250);
    Node bar = canvas.image("Bar", sprite("progress_frame")).scale(0.9f).at(0, -370).raycast(false);
    Node fill = bar.image("Loading", sprite("progress_fill")).raycast(false);
    auto* fillImage = fill.get<Image>();
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.05f; // a sliver from the start: something is happening

    // Clear of the wall's rail below it.
    body(canvas, "Caption", "Threading the needles...")
        .size(900, 80)
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .at(0, -460);

    canvas.add<LoadScene>()->Loading = fillImage;
}

} // namespace pp
