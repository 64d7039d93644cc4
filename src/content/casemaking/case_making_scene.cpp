/*
 * Puts the whole line on one canvas: both panels, the melt's colouring, then the overlay with the
 * gear and the popup, and the fade. CaseMakeScenes comes first because the buttons call it through
 * a captured pointer. The panels must stand before the melt images are looked up in them.
 */
#include "content/casemaking/case_making_scene.h"

#include "casemaking/case_make_scenes.h"
#include "casemaking/melt_colour.h"
#include "content/casemaking/making_panel.h"
#include "content/casemaking/pause_popup.h"
#include "content/casemaking/pressing_panel.h"
#include "content/config.h"
#include "content/shared_objects.h"
#include "content/widgets.h"

#include <iterator>

namespace pp {

void buildCaseMakingScene(Scene& scene) {
    Node canvas = openScene(scene);
    auto* root = canvas.add<CaseMakeScenes>();
    Node oven = making::buildMakingPanel(canvas, canvas.get<Canvas>());
    Node press = making::buildPressingPanel(canvas);
    root->AllScenes = {oven, press};
    auto* melt = canvas.add<MeltColour>();
    melt->Colours.assign(std::begin(config::line::meltColours), std::end(config::line::meltColours));
    // These paths repeat the node names given in the panel builders. A path that finds nothing is
    // passed over silently, so a renamed node would just stop being coloured.
    for (const char* path : {"Making/Pot/Liquid", "Pressing/LiquidPot/Melt", "Pressing/Compress/Liquid"})
        if (Object* o = canvas->child(path)) melt->Melts.push_back(o->get<Image>());

    Node top = canvas.canvas("Overlay", config::line::popupLayer);
    top.stretch();
    // The gear keeps to the window's top-left corner.
    roundButton(top, "Pause", ButtonColour::Cream, "icon_settings")
        .scale(0.7f)
        .anchors({0, 1}, {0, 1})
        .at(110, -120)
        .onClick([root] {
            root->PlayBtnSound();
            root->Settings(0);
        });
    root->Popup = {making::buildPausePopup(top, root)};
    root->Fade = fadeCover(canvas, config::line::fadeLayer, config::line::fadeSeconds);
}

} // namespace pp
