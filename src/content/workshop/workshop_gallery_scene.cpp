#include "content/workshop/workshop_gallery_scene.h"

#include "casemaking/drag.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/shared_objects.h"
#include "content/widgets.h"
#include "content/workshop/case_objects.h"
#include "content/workshop/cleaner.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/asset_catalog.h"
#include "platform/audio_source.h"
#include "platform/scratch_surface.h"
#include "workshop/level2_brush.h"
#include "workshop/liquid_cleaner.h"
#include "workshop/towel_clean.h"

#include <string>
#include <vector>

namespace pp {

namespace {
const Vec2 centre{0.5f, 0.5f};
constexpr int shapes = 6;
// The bench's two cases: a heart under foam, a cloud with eight spots.
constexpr int scrubShape = 1, spotShape = 4;
// Where the bench's tools may be dragged (world units): the whole bench above the banner strip.
constexpr Rect benchBox{-4.4f, -6.3f, 8.8f, 14.6f};

// Every per-case list of a bench tool points at the bench's one case, whatever shape is chosen.
std::vector<Object*> forEveryShape(Object* o) {
    return std::vector<Object*>(shapes, o);
}

// A caption under a case, right of the tools.
Node caption(Node parent, std::string name, std::string text, float y) {
    return body(parent, std::move(name), std::move(text))
        .size(700, 110)
        .anchors(centre, centre)
        .at(170, y)
        .fontSize(config::type::caption);
}

void buildScrubBench(Node bench, Canvas* surface) {
    Node c = workshop::rawCase(bench, "ScrubCase", scrubShape).at(180, 160);
    // Child 0 carries the scratch layer: the foam the brush rubs away.
    Node foam = c.child("Scrub").size(400, 400);
    auto* coat = foam.add<ScratchSurface>();
    coat->picture = sprite("ws_scrub_" + std::to_string(scrubShape));
    coat->brushRadius = 46;

    Node dryer = making::picture(bench, "Dryer", "ws_dryer", 220, 260).at(-340, 160).hidden();
    Clip& pop = making::anim(dryer)->add({.id = "Pop", .length = 0.4f});
    pop.track("", TrackProperty::Scale).keys = {{0, {0.3f, 0.3f, 1}, Ease::OutBack}, {0.4f, {1, 1, 1}}};
    dryer.get<PresetAnimation>()->playOnStart = "Pop";

    // The brush is held by its bristles' tips, (96, 244) of its 180 x 260 picture: they scrub
    // where the finger is.
    Node brush = bench.image("Brush", sprite("ws_brush"))
                     .pivot(96.0f / 180, 1 - 244.0f / 260)
                     .at(-340, 60)
                     .tag("Brush");
    brush.add<CanvasGroup>();
    brush.add<Drag>()->canvas = surface;
    auto* scrub = brush.add<AudioSource>();
    scrub->clip = sound("sfx_scrub_loop");
    auto* tool = brush.add<Level2Brush>();
    tool->Scratch = forEveryShape(c);
    tool->Dryer = dryer;
    workshop::closingTool(brush, true);
    coat->onPassed(0.9f, [tool] { tool->EndBrush(); });
    caption(bench, "ScrubCaption",
            "Scrubbing brush: hold it on the foam and rub it away. When it is gone, the dryer comes out.",
            -185);
}

void buildSpotBench(Node bench, Canvas* surface) {
    Node c = workshop::rawCase(bench, "SpotCase", spotShape).at(180, -400);
    Node dust = making::picture(c, "Dust", "ws_dust_" + std::to_string(spotShape), 400, 400);
    Node spots = c.child("Spots").size(400, 400);
    workshop::addSpots(spots, spotShape, 8);

    Node bottle = workshop::sprayBottle(bench, "LiquidCleaner", {-340, -300}, surface, benchBox);
    auto* cleaner = bottle.add<LiquidCleaner>();
    cleaner->Drop = workshop::waterDrop();
    cleaner->Water = forEveryShape(spots);
    Node towel = workshop::towelTool(bench, "TowelClean", {-340, -620}, surface, benchBox);
    towel.add<TowelClean>()->Dust = forEveryShape(dust);
    caption(bench, "SpotCaption",
            "Eight-spot cleaner and towel: spray each spot as it shows, then rub the drops and the dust off.",
            -725);
}
} // namespace

void buildWorkshopGalleryScene(Scene& scene) {
    addSharedObjects(scene);
    Node canvas = Ui(scene).canvas("Canvas");
    Canvas* surface = canvas.get<Canvas>();
    background(canvas, "ws_bg");
    // The workshop room, calmed with cream so the bench reads in front of it.
    canvas.image("Veil").stretch().color(config::palette::cream).alpha(0.6f).raycast(false);
    heading(canvas, "Title", "Workshop bench").size(1000, 90).anchors(centre, centre).at(0, 880);
    Node bench = canvas.child("Bench").stretch();
    buildScrubBench(bench, surface);
    buildSpotBench(bench, surface);
}

} // namespace pp
