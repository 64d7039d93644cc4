#include "content/workshop/workshop_gallery_scene.h"

#include "casemaking/drag.h"
#include "content/casemaking/line_art.h"
#include "content/config.h"
#include "content/shared_objects.h"
#include "content/widgets.h"
#include "content/workshop/case_layouts.h"
#include "content/workshop/case_objects.h"
#include "content/workshop/cleaner.h"
#include "content/workshop/towel.h"
#include "content/workshop/workshop_art.h"
#include "platform/animator.h"
#include "platform/asset_catalog.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/masked_pictures.h"
#include "platform/scratch_surface.h"
#include "shell/sounds.h"
#include "workshop/cut_fabric.h"
#include "workshop/default_paint.h"
#include "workshop/drag_fabric.h"
#include "workshop/fabrics.h"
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

// A caption under a case, right of the tools (or where given).
Node caption(Node parent, std::string name, std::string text, float y, float x = 170, float width = 700) {
    return body(parent, std::move(name), std::move(text))
        .size(width, 110)
        .anchors(centre, centre)
        .at(x, y)
        .fontSize(config::type::caption);
}

void buildScrubBench(Node bench, Canvas* surface, Object* again) {
    Node c = workshop::rawCase(bench, "ScrubCase", scrubShape).at(180, 130).scale(0.85f);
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
    coat->onPassed(0.9f, [tool, again] {
        tool->EndBrush();
        again->setShown(true);
    });
    caption(bench, "ScrubCaption",
            "Scrubbing brush: hold it on the foam and rub it away. When it is gone, the dryer comes out.",
            -185);
}

// The pouch-picture covering over a flat picture of a classic pouch: the fabric dragged onto its
// dotted outline, the cutter run round the dots by hand, and the picture then shows the pouch in
// that fabric.
constexpr int coverShape = 0, coverDesign = 9;
constexpr float coverSide = 240;
constexpr Vec2 pouchAt{0, 640}, fabricAt{-200, 640};

void buildCoveringBench(Node bench, Canvas* surface) {
    auto* pictures = bench.add<MaskedPictures>();
    const std::string k = std::to_string(coverShape);
    Node pouch = making::picture(bench, "PouchPicture", "line_case_" + k, coverSide, coverSide)
                     .at(pouchAt.x, pouchAt.y);
    Node covering = bench.child("PouchCovering").stretch();
    auto* fabrics = covering.add<Fabrics>();
    fabrics->Current_Fabric_Design = coverDesign;
    fabrics->Pouch = std::vector<Image*>(shapes, pouch.get<Image>());
    Case looks;
    const Sprite shape = sprite("pouch_shape_" + k), trim = sprite("pouch_trim_" + k);
    const Sprite mask = sprite("ws_fabric_piece"), edge = sprite("ws_fabric_piece_edge");
    for (int i = 0; i < 35; ++i) {
        const Sprite fabric = sprite("fabric_" + std::to_string(i));
        looks._sprites.push_back(pictures->compose(fabric, shape, trim));
        fabrics->Cutting_Fabrics.push_back(pictures->compose(fabric, mask, edge));
    }
    fabrics->allCases = std::vector<Case>(shapes, looks);

    // Child 0: the outline to lay the fabric on, faint until it is there, its dots round the shape.
    Node target =
        covering.image("CutFabric").size(coverSide, coverSide).at(pouchAt.x, pouchAt.y).raycast(false);
    target.get<Image>()->color = Color{1, 1, 1, 0.45f};
    auto* spot = target.add<BoxCollider>();
    spot->isTrigger = true;
    spot->size = {coverSide * 0.5f, coverSide * 0.5f};
    fabrics->Cutting_Fabric = target.get<Image>();
    const float scale = coverSide / 400;
    for (const Vec2& p : workshop_layout::dots[coverShape]) {
        Node dot = making::picture(target, "Dot", "ws_cut_dot", 12, 12).at(p.x * scale, p.y * scale);
        auto* box = dot.add<BoxCollider>();
        box->isTrigger = true;
        box->size = {6, 6};
    }
    // Children 1 and 2, shown as the cut goes: the hint to run the cutter round, the sparkle at the end.
    Node hint = making::picture(covering, "CutterHand", "hand_hint", 120, 144)
                    .at(pouchAt.x + 60, pouchAt.y - 100)
                    .raycast(false);
    Node sparkle = covering.child("Sparkle").at(pouchAt.x, pouchAt.y);
    making::particles(sparkle, workshop::confetti(), "ws_confetti_2");

    // Child 3: the fabric picture and, as its sibling after it, the cutter.
    Node board = covering.child("Board").stretch();
    Node picture = board.image("DragFabric").size(120, 120).at(fabricAt.x, fabricAt.y).raycast(true);
    picture.add<CanvasGroup>();
    picture.add<Drag>()->canvas = surface;
    auto* reach = picture.add<BoxCollider>();
    reach->isTrigger = true;
    reach->size = {80, 80};
    picture.add<DragFabric>();
    fabrics->Drag_Fabric = picture.get<Image>();
    Clip& away = making::anim(picture)->add({.id = "Close", .length = 0.6f});
    away.track("", TrackProperty::Scale).keys = {{0, {2, 2, 1}, Ease::InBack}, {0.6f, {0.2f, 0.2f, 1}}};
    away.track("", TrackProperty::Alpha).keys = {{0, {1, 0, 0}}, {0.6f, {0, 0, 0}}};
    Object* burst = sparkle;
    away.at(0, [burst] { burst->setShown(true); });

    Node cutter = board.child("Cutter").size(100, 100).at(fabricAt.x, fabricAt.y);
    cutter.add<CanvasGroup>();
    cutter.add<Drag>()->canvas = surface;
    Node blade = making::picture(cutter, "Blade", "ws_cutter_blade", 72, 72).raycast(true);
    blade.add<CutFabric>()->Collor = Color{1.0f, 0.435f, 0.639f, 1};
    auto* bite = blade.add<BoxCollider>();
    bite->isTrigger = true;
    bite->size = {24, 24};
    blade.add<PolygonCollider>()->points = {{-36, 0}, {0, -36}, {36, 0}, {0, 36}};
    making::picture(cutter, "Body", "ws_cutter", 120, 168).at(0, 36).raycast(true);
    auto* spin = cutter.add<Animator>();
    Clip turning{.id = "Spin", .length = 1, .loop = true};
    turning.track("Blade", TrackProperty::Rotation).keys = {{0, {0, 0, 0}}, {1, {-360, 0, 0}}};
    spin->addState("Spin", std::move(turning));
    PresetAnimation* clips = making::anim(cutter);
    Clip& open = clips->add({.id = "Open", .length = 0.35f});
    open.track("", TrackProperty::Scale).keys = {{0, {0.6f, 0.6f, 1}, Ease::OutBack}, {0.35f, {1, 1, 1}}};
    Object* hand = hint;
    open.at(0, [hand] { hand->setShown(true); });
    workshop::closingTool(cutter, false);
    clips->clips.back().at(0, [hand] { hand->setShown(false); });
    caption(bench, "CoverCaption", "Pouch picture: lay the fabric on the outline, then cut round the dots.",
            380, -110, 560);
}

// The paint brush over a star under a primer coat: brushed 90 % off, the brush ends and the dryer
// comes out where it lay.
constexpr int coatShape = 3;
constexpr Vec2 coatAt{330, 640}, paintBrushAt{480, 470};

void buildPaintBrushBench(Node bench, Canvas* surface, Object* again) {
    Node c = workshop::rawCase(bench, "CoatCase", coatShape).at(coatAt.x, coatAt.y).scale(0.6f);
    Node primer = c.child("Coat").size(400, 400);
    auto* coat = primer.add<ScratchSurface>();
    coat->picture = sprite("ws_coat_" + std::to_string(coatShape));
    coat->brushRadius = 50;
    Node dryer = making::picture(bench, "PaintDryer", "ws_dryer", 130, 154).at(470, 560).hidden();
    Clip& pop = making::anim(dryer)->add({.id = "Pop", .length = 0.4f});
    pop.track("", TrackProperty::Scale).keys = {{0, {0.3f, 0.3f, 1}, Ease::OutBack}, {0.4f, {1, 1, 1}}};
    dryer.get<PresetAnimation>()->playOnStart = "Pop";
    // Held by the bristles' edge, (80, 248) of its 160 x 260 picture.
    Node brush = bench.image("PaintBrush", sprite("ws_paint_brush"))
                     .size(110, 179)
                     .pivot(0.5f, 1 - 248.0f / 260)
                     .at(paintBrushAt.x, paintBrushAt.y);
    workshop::dragInBox(brush, surface, benchBox);
    auto* tool = brush.add<DefaultPaint>();
    ParticleSettings flecks = workshop::airPuffs();
    flecks.startColor = config::palette::lilacPop;
    tool->Particle = making::particles(brush.child("Flecks").rotation(180), flecks, "ws_paint_mist");
    tool->Scratch = forEveryShape(c);
    tool->Dryer = dryer;
    workshop::closingTool(brush, true);
    coat->onPassed(0.9f, [tool, again] {
        tool->EndBrush();
        again->setShown(true);
    });
    caption(bench, "CoatCaption", "Paint brush: brush the primer off; then the dryer.", 380, 330, 400);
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
    // The benches end for good: once a brush has done its work, this lays them all out fresh.
    Node again =
        roundButton(canvas, "Again", ButtonColour::Mint, "icon_again").scale(0.6f).at(-440, 850).hidden();
    Object* button = again;
    again.onClick([button] {
        playSfx(Sfx::Click);
        button->engine().scenes().load("WorkshopGallery");
    });
    keepToEdge(again, {0, 1});
    Node bench = canvas.child("Bench").stretch();
    buildScrubBench(bench, surface, again);
    buildSpotBench(bench, surface);
    buildCoveringBench(bench, surface);
    buildPaintBrushBench(bench, surface, again);
}

} // namespace pp
