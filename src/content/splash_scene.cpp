#include "content/splash_scene.h"

#include "content/ads_object.h"
#include "content/config.h"
#include "content/shared_objects.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/preset_animation.h"
#include "shell/splash.h"

namespace pp {

namespace {
// A slow float up and down, for the logo.
void bob(Node n, float height, float seconds) {
    auto* anim = n.add<PresetAnimation>();
    Vec3 p = n->localPosition();
    Clip& c = anim->add({.id = "Bob", .length = seconds, .loop = true});
    c.track("", TrackProperty::LocalPosition).keys = {
        {0, p, Ease::InOutSine}, {seconds / 2, {p.x, p.y + height, p.z}, Ease::InOutSine}, {seconds, p}};
    anim->playOnStart = "Bob";
}
} // namespace

void buildSplashScene(Scene& scene) {
    addSharedObjects(scene);
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    background(canvas, "bg_menu");

    Node icon = canvas.image("Icon", sprite("app_icon")).scale(1.6f).at(0, 150).raycast(false);
    bob(icon, 24, 2.4f);
    Node logo = canvas.image("Logo", sprite("logo")).scale(0.9f).at(0, 620).raycast(false);
    bob(logo, 12, 3.0f);

    // The bar and its caption stand clear of the wall's rail below them.
    Node bar = canvas.image("Bar", sprite("progress_frame")).scale(0.9f).at(0, -440).raycast(false);
    Node fill = bar.image("Loading", sprite("progress_fill")).raycast(false);
    auto* fillImage = fill.get<Image>();
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    body(canvas, "Caption", "Opening the parlor...")
        .size(800, 80)
        .anchors({0.5f, 0.5f}, {0.5f, 0.5f})
        .at(0, -350);

    auto* splash = canvas.add<Splash>();
    splash->Ads = buildAdsObject(scene); // hidden: it goes live once the bar is full
    splash->Loading = fillImage;
}

} // namespace pp
