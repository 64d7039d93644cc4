#include "content/casemaking/case_making_scene.h"

#include "casemaking/case_make_scenes.h"
#include "content/casemaking/line_art.h"
#include "content/casemaking/making_panel.h"
#include "content/casemaking/pause_popup.h"
#include "content/casemaking/pressing_panel.h"
#include "content/config.h"
#include "content/shared_objects.h"
#include "content/widgets.h"

namespace pp {

namespace {
namespace line = config::line;

// The fade over everything; it takes every touch while it covers.
Object* buildFade(Node canvas) {
    Node fadeLayer = canvas.canvas("FadeLayer", line::fadeLayer);
    fadeLayer.stretch();
    Node fade = fadeLayer.image("Fade").stretch().color(config::palette::cream);
    fade.add<CanvasGroup>();
    auto* fades = making::anim(fade);
    Clip& in = fades->add({.id = "FadeIn", .length = line::fadeSeconds});
    in.track("", TrackProperty::Alpha).keys = {{0, {0, 0, 0}, Ease::InOutSine},
                                               {line::fadeSeconds, {1, 0, 0}}};
    Clip& out = fades->add({.id = "FadeOut", .length = line::fadeSeconds});
    out.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}, Ease::InOutSine},
                                                {line::fadeSeconds, {0, 0, 0}}};
    Object* f = fade;
    out.atEnd([f] { f->setShown(false); });
    return fade;
}
} // namespace

void buildCaseMakingScene(Scene& scene) {
    Node canvas = openScene(scene);
    auto* root = canvas.add<CaseMakeScenes>();
    Node oven = making::buildMakingPanel(canvas, canvas.get<Canvas>());
    Node press = making::buildPressingPanel(canvas);
    root->AllScenes = {oven, press};

    Node top = canvas.canvas("Overlay", line::popupLayer);
    top.stretch();
    roundButton(top, "Pause", ButtonColour::Cream, "icon_settings").scale(0.7f).at(-430, 840).onClick([root] {
        root->PlayBtnSound();
        root->Settings(0);
    });
    root->Popup = {making::buildPausePopup(top, root)};
    root->Fade = buildFade(canvas);
}

} // namespace pp
