/*
 * Sets up a bench for two things: checking a drawn order against its card and sticker panel, and
 * trying the drag scripts side by side. OrderDesk is the hub of the first half: it draws into the
 * shared Order_Values, then shows the card and the panel again so that they read the result, and
 * both the "New order" and the "Next" button lead back to it. The second half is two tables of
 * sample items, each built into a captioned cell. An item let go over the basket is reported there
 * by DropReport.
 */
#include "content/orders_gallery_scene.h"

#include "casemaking/drag.h"
#include "casemaking/my_drag_script.h"
#include "content/config.h"
#include "content/order_pictures.h"
#include "content/shared_objects.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/canvas_group.h"
#include "platform/input.h"
#include "platform/masked_pictures.h"
#include "platform/ui_builder.h"
#include "shell/sound_manager.h"
#include "shop/find_the_right_one.h"
#include "shop/order_ids.h"
#include "shop/order_values.h"
#include "shop/wrong_selection.h"

#include <functional>
#include <string>
#include <vector>

namespace pp {

namespace {
const Vec2 centre{0.5f, 0.5f};

// Draws an order when the bench opens and whenever the player asks, and shows it: the card and
// the panel read the order when they are shown, so both are shown again.
class OrderDesk : public Component {
public:
    // The scene builder fills these three in after adding the component; newOrder skips whichever
    // is still null.
    Object* card = nullptr;
    findTheRightOne* panel = nullptr;
    Text* details = nullptr;

    void newOrder() {
        Order_Values* order = Order_Values::instance;
        // Without an Order_Values there is nothing to draw from, and the bench stays as it was.
        if (!order) return;
        order->Random_Values();
        // The panel is tested here as well as in the loop, because object() would already be
        // called on it while the list is being made.
        for (Object* o : {card, panel ? &panel->object() : nullptr}) {
            if (!o) continue;
            o->setShown(false);
            o->setShown(true);
        }
        // Clears what the last round left behind. This comes after the panel has been shown again,
        // so the new round starts with no marks and no way on.
        if (panel) {
            for (Object* mark : panel->selectImage)
                mark->setShown(false);
            for (Object* mark : panel->wrongImage)
                mark->setShown(false);
            if (panel->nextBtn) panel->nextBtn->setShown(false);
        }
        if (details)
            details->text = "Pouch kind " + std::to_string(order->_pouch) + ", fabric " +
                            std::to_string(order->_pouch_bg) + "\nSticker " +
                            std::to_string(order->_sticker) + ", diamond " + std::to_string(order->_diamond) +
                            "\nKeychain " + std::to_string(order->_keychain);
    }

protected:
    // The bench shows every pouch kind, unlocked or not, for as long as it is open: the list is
    // changed in memory only and given back when the bench closes.
    void start() override {
        // The list is copied before it is replaced by the numbers 0 to pouchKinds - 1.
        if (Order_Values* order = Order_Values::instance) {
            kept_ = order->pouchUnlock;
            order->pouchUnlock.clear();
            for (int kind = 0; kind < Order_Values::pouchKinds; ++kind)
                order->pouchUnlock.push_back(kind);
            restore_ = true;
        }
        // Comes after the list is filled, so the first draw already has all the kinds to choose
        // from.
        newOrder();
    }
    void onDestroy() override {
        // Without the flag, a bench whose start found no Order_Values would write its empty kept_
        // over the real list.
        if (restore_ && Order_Values::instance) Order_Values::instance->pouchUnlock = kept_;
    }

private:
    std::vector<int> kept_;
    bool restore_ = false;
};

// Says which held item was let go over it.
class DropReport : public Component, public DropHandler {
public:
    Text* label = nullptr;
    void onDrop(PointerEvent& e) override {
        // Names the parent and not the item, because items share names such as "MyDragScript"
        // while their cells differ: the keychain from the third cell reads "Dropped: Glides back".
        if (label && e.dragged && e.dragged->parent()) label->text = "Dropped: " + e.dragged->parent()->name;
    }
};

void click() {
    playSfx(Sfx::Click);
}

Node caption(const Node& parent, std::string text) {
    return body(parent, "Caption", std::move(text))
        .size(330, 80)
        .anchors(centre, centre)
        .at(0, -128)
        .fontSize(config::type::caption);
}

// Fourteen stickers; the ordered one is the right pick.
findTheRightOne* buildPanel(Node canvas, const std::function<void()>& next) {
    Node p = canvas.child("findTheRightOne").size(1080, 340).at(0, 30);
    auto* panel = p.add<findTheRightOne>();
    panel->stickers = true;
    body(p, "Prompt", "Tap the sticker on the order")
        .size(700, 70)
        .anchors(centre, centre)
        .pivot(0, 0.5f)
        .at(-500, 190)
        .align(TextAlign::Left);
    Node nextBtn = wideButton(p, "nextBtn", ButtonColour::Mint, "Next").scale(0.5f).at(390, 190).hidden();
    // next is captured by value, since the function passed in may be a temporary that is gone by
    // the time the button is tapped.
    nextBtn.onClick([next] {
        click();
        next();
    });
    panel->nextBtn = nextBtn;
    // n is the sticker's number, and both kinds of mark are appended in the same order, so one
    // number finds the option, its check mark and its cross.
    for (int n = 0; n < Order_Values::stickers; ++n) {
        // Two centred rows of seven: sticker 0 stands at -462, sticker 6 at 462, and sticker 7
        // starts the lower row at -462 again.
        float x = -462 + 154 * static_cast<float>(n % 7), y = n < 7 ? 75 : -75;
        Node option =
            pressable(p, "Option" + std::to_string(n), "sticker_" + std::to_string(n)).scale(0.78f).at(x, y);
        option.onClick([panel, n] { panel->selectButton(n); });
        panel->selectImage.push_back(option.image("selectImage", sprite("mark_right"))
                                         .scale(0.55f)
                                         .at(58, 58)
                                         .raycast(false)
                                         .hidden());
        Node wrong =
            option.image("wrongImage", sprite("mark_wrong")).scale(0.55f).at(58, 58).raycast(false).hidden();
        wrong.add<wrongSelection>();
        panel->wrongImage.push_back(wrong);
    }
    return panel;
}

// One cell of the bench: an item with a caption that says how it behaves.
struct Cell {
    const char* name;
    const char* caption;
    const char* picture;
    // The cell's centre on the bench, and the scale of the item's picture inside it.
    float x, y, scale;
};

Node cellFor(Node parent, const Cell& c) {
    Node cell = parent.child(c.name).size(300, 190).at(c.x, c.y);
    caption(cell, c.caption);
    return cell;
}

// Leaves the drag component to the caller, so that samples of both handlers start from the same
// kind of item.
Node draggable(Node cell, const char* name, const Cell& c) {
    Node item = cell.image(name, sprite(c.picture)).scale(c.scale);
    item.add<CanvasGroup>();
    return item;
}

void buildPlayground(Node canvas, Canvas* surface) {
    Node bench = canvas.child("Playground").stretch();
    using Opt = MyDragScript;
    struct Setting {
        Cell cell;
        // Decides only whether the patch is drawn. The limits themselves come from set, so the two
        // have to agree.
        bool boxed;
        // Called once during the build with the script to configure, the cell for extra children
        // and the cell's data for its place.
        std::function<void(MyDragScript&, Node cell, const Cell&)> set;
    };
    const Setting settings[] = {
        {{"Free", "Free: stays where\nyou let go", "sticker_0", -340, -470, 0.9f},
         false,
         [](MyDragScript& d, Node, const Cell&) { d.ClampType = Opt::Clamping::NonClamp; }},
        {{"Back at once", "Jumps back home\nwhen let go", "sticker_5", 0, -470, 0.9f},
         false,
         [](MyDragScript& d, Node, const Cell&) {
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
             d.MovetoStart = Opt::Movement::Fast;
         }},
        {{"Glides back", "Glides home in 1 s", "keychain_1", 340, -470, 0.8f},
         false,
         [](MyDragScript& d, Node cell, const Cell&) {
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
             // Apart from the hand below, this is the one setting that differs from "Back at
             // once".
             d.MovetoStart = Opt::Movement::Smooth;
             d.Indicate = Opt::Indicator::Yes;
             // The hand's fingertip, (66, 16) of its 200 x 240 picture, points at the keychain.
             d.IndicatorImg = cell.image("IndicatorImg", sprite("hand_hint"))
                                  .pivot(66.0f / 200, 1 - 16.0f / 240)
                                  .scale(0.38f)
                                  .at(36, -22)
                                  .raycast(false);
         }},
        {{"Pivot grab", "Centre jumps to the\nfinger, glides back", "diamond_0", -340, -740, 1.0f},
         false,
         [](MyDragScript& d, Node, const Cell&) {
             // MovetoStart is not set here, so the glide that the caption promises rests on the
             // script's default.
             d.GrabArea = Opt::GrabPoint::Pivot;
             d.ClampType = Opt::Clamping::NonClamp;
             d.Position = Opt::OnUpPosition::StartPosition;
             d.Type = Opt::PositionType::LocalPosition;
         }},
        {{"Boxed in its patch", "Kept in the patch\n(its parent's space)", "diamond_4", 0, -740, 0.8f},
         true,
         [](MyDragScript& d, Node, const Cell&) {
             // In the parent's space the middle of the cell is 0, so the limits are 95 to each
             // side and 45 up and down, and they still hold if the cell is moved.
             d.Type = Opt::PositionType::LocalPosition;
             d.X1 = -95, d.X2 = 95, d.Y1 = -45, d.Y2 = 45;
         }},
        {{"Boxed in the world", "Kept in the patch\n(world space)", "sticker_10", 340, -740, 0.7f},
         true,
         [](MyDragScript& d, Node, const Cell& c) {
             // The same patch in world units (100 reference pixels each).
             d.Type = Opt::PositionType::Position;
             // For this cell at (340, -740), x runs from 2.45 to 4.35 and y from -7.85 to -6.95.
             // These limits count from the world's origin, so they are worked out from the cell's
             // place and follow it when the table changes.
             d.X1 = (c.x - 95) / 100, d.X2 = (c.x + 95) / 100, d.Y1 = (c.y - 45) / 100,
             d.Y2 = (c.y + 45) / 100;
         }},
    };
    for (const Setting& s : settings) {
        Node cell = cellFor(bench, s.cell);
        // Added before the item, so the patch lies behind it, and with touches off, so it cannot
        // catch the finger.
        if (s.boxed) cell.image("Area", sprite("drag_area")).raycast(false);
        Node item = draggable(cell, "MyDragScript", s.cell);
        auto* d = item.add<MyDragScript>();
        d->canvas = surface;
        s.set(*d, cell, s.cell);
    }

    // The fixed handler: by name and tag, in world units.
    struct Fixed {
        Cell cell;
        // The handler goes by the name and the tag, so they are part of how the sample behaves and
        // not mere labels: the first two share the name "Drag" and differ in their tag.
        const char* name;
        const char* tag;
    };
    // The captions give their limits in world units. The "Drag" cell at (0, -215) is (0, -2.15)
    // there, so its item starts right of -2, left of 3 and above -3.
    const Fixed fixed[] = {
        {{"Brush", "Brush: jumps to the\nfinger, goes anywhere", "keychain_6", -340, -215, 0.75f},
         "Drag",
         "Brush"},
        {{"Drag", "Held right of -2, left\nof 3, above -3", "diamond_2", 0, -215, 1.0f}, "Drag", ""},
        {{"GlueGun", "GlueGun: held\nbetween 1 and 3", "keychain_3", 300, -215, 0.75f}, "GlueGun", ""},
    };
    for (const Fixed& f : fixed) {
        Node item = draggable(cellFor(bench, f.cell), f.name, f.cell);
        item->tag = f.tag;
        item.add<Drag>()->canvas = surface;
    }
}
} // namespace

void buildOrdersGalleryScene(Scene& scene) {
    addSharedObjects(scene);
    Ui ui(scene);
    Node canvas = ui.canvas("Canvas");
    background(canvas, "bg_menu");
    // The parlor wall, calmed with cream so the bench reads in front of it.
    canvas.image("Veil").stretch().color(config::palette::cream).alpha(0.78f).raycast(false);
    heading(canvas, "Title", "Orders and dragging").size(1000, 90).anchors(centre, centre).at(0, 890);

    // Sits on the canvas and not on the card or the panel, because newOrder switches those two off
    // and on while it runs.
    auto* desk = canvas.add<OrderDesk>();
    desk->card = orderCard(canvas).scale(0.82f).at(-245, 545);
    wideButton(canvas, "NewOrder", ButtonColour::Pink, "New order").scale(0.62f).at(290, 760).onClick([desk] {
        click();
        desk->newOrder();
    });
    desk->details = body(canvas, "Details", "")
                        .size(440, 170)
                        .anchors(centre, centre)
                        .at(290, 615)
                        .fontSize(config::type::caption)
                        .get<Text>();

    // Touches stay on here, unlike on the veil and the hint, since a drop has to land on the
    // basket to reach its DropReport.
    Node basket = canvas.image("Basket", sprite("button_round_cream")).scale(1.15f).at(290, 410);
    auto* report = basket.add<DropReport>();
    body(basket, "Hint", "Drop\nhere")
        .size(170, 120)
        .anchors(centre, centre)
        .at(0, 10)
        .fontSize(config::type::caption)
        .raycast(false);
    // Under the basket, so an item left on it does not hide what it says.
    report->label = body(basket, "Label", "")
                        .size(380, 50)
                        .anchors(centre, centre)
                        .at(0, -112)
                        .fontSize(config::type::caption)
                        .get<Text>();

    // The panel needs the desk for its "Next" button and the desk needs the panel for its marks,
    // so the desk is made first and the link is closed here.
    desk->panel = buildPanel(canvas, [desk] { desk->newOrder(); });
    // Built last, so that a held item draws over the card, the basket and the panel as it is
    // carried across them.
    buildPlayground(canvas, canvas.get<Canvas>());
}

} // namespace pp
