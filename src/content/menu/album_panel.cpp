/*
 * Builds the album panel and its two popups as trees of nodes, and hands the parts to one
 * AlbumBrowser, which does the work while the menu runs. buildAlbum makes the grid's cells and the
 * invitation for an empty album, then calls buildLarge for the large view and the question before
 * a removal. The buttons' lambdas hold plain pointers to the menu and the browser, so both must
 * live as long as the buttons.
 */
#include "content/menu/album_panel.h"

#include "content/config.h"
#include "content/menu/album_browser.h"
#include "content/menu/panel_parts.h"
#include "content/order_pictures.h"
#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "platform/image.h"
#include "platform/long_press.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "shell/popup.h"
#include "shell/toast.h"
#include "shop/order_ids.h"

#include <string>

namespace pp::main_menu {

namespace {
constexpr int columns = 3, poolRows = 5; // 3.4 rows show in the grid; one more scrolls in
// Three cells of 260 fill the width of 780 exactly. Scrolled by 200, the window covers 200 to 1080
// and so touches rows 0 to 4, which is why the pool needs five rows; work it out again when the
// cell or the height changes.
constexpr float cell = 260, gridWidth = 780, gridHeight = 880;

// The large view: the picture, what it was made for, the order card, and the controls.
void buildLarge(Node canvas, MenuScenes* menu, AlbumBrowser* browser) {
    auto [popup, body_] = popupWidget(canvas, "AlbumLarge");
    body_.get<Image>()->sprite = sprite("panel");
    // The size comes from the sprite, so the sprite has to be set first.
    body_.get<Image>()->setNativeSize();
    body_.at(0, 60);
    centred(heading(body_, "Title", "My pouch"), 760, 110).at(0, 510);
    browser->large = popup;
    browser->largePicture = body_.image("Picture").size(440, 440).at(-190, 190).raycast(false).get<Image>();
    browser->largePicture->preserveAspect = true;
    Node order = orderCard(body_).scale(0.5f).at(250, 190);
    order.get<OrderIds>()->followsOrder = false;
    // Makes one centred line of text, empty until the browser fills it, and returns the Text for
    // the browser to keep. The four lines stand 60 apart, from -90 down to -270.
    auto line = [&](const char* name, float y, float size) {
        Node n = centred(body(body_, name, ""), 780, 64).at(0, y).fontSize(size);
        return n.get<Text>();
    };
    browser->date = line("Date", -90, config::type::body);
    browser->who = line("Who", -150, config::type::body);
    browser->verdict = line("Verdict", -210, config::type::body);
    browser->coins = line("Coins", -270, config::type::body);

    roundButton(body_, "Previous", ButtonColour::Cream, "icon_back")
        .scale(0.6f)
        .at(-340, -400)
        .onClick([menu, browser] {
            menu->PlayBtnSound();
            browser->previous();
        });
    Node next = roundButton(body_, "Next", ButtonColour::Cream, "icon_next").scale(0.6f).at(340, -400);
    next.onClick([menu, browser] {
        menu->PlayBtnSound();
        browser->next();
    });
    wideButton(body_, "Save", ButtonColour::Mint, "Save picture")
        .scale(0.8f)
        .at(0, -400)
        .onClick([menu, browser] {
            menu->PlayBtnSound();
            // The string tells of success or failure alike, so it is shown either way. Without a
            // Toast the picture is still saved and just the message is lost.
            const std::string said = browser->save();
            if (Toast::Instance) Toast::Instance->Show(said, 4);
        });
    roundButton(body_, "Remove", ButtonColour::Pink, "icon_remove")
        .scale(0.55f)
        .at(-370, 510)
        .onClick([menu, browser] {
            menu->PlayBtnSound();
            browser->askRemove();
        });
    roundButton(body_, "Close", ButtonColour::Pink, "icon_close")
        .scale(0.6f)
        .at(370, 510)
        .onClick([menu, browser] {
            menu->PlayBtnSound();
            browser->closeLarge();
        });

    // Removing asks first; the row and its file go together.
    auto [ask, askBody] = popupWidget(canvas, "AlbumRemove");
    // Built after the large view on the same canvas, so the question draws over it.
    browser->confirm = ask;
    centred(heading(askBody, "Title", "Remove this pouch?"), 700, 100).at(0, 250);
    caption(askBody, "Text", "Its picture leaves your album for good.", 640, 120, 60);
    // A plain pointer for the lambda to copy: ask is a structured binding, which not every
    // compiler lets a lambda capture.
    Object* a = ask;
    wideButton(askBody, "Yes", ButtonColour::Pink, "Remove").scale(0.7f).at(0, -130).onClick([menu, browser] {
        menu->PlayBtnSound();
        browser->remove();
    });
    // Closes the question alone; the large view under it is left as it was.
    wideButton(askBody, "No", ButtonColour::Cream, "Keep it").scale(0.7f).at(0, -290).onClick([menu, a] {
        menu->PlayBtnSound();
        closePopup(a);
    });
}
} // namespace

Node buildAlbum(Node canvas, MenuScenes* menu, std::vector<Object*>& counters) {
    Node panel = canvas.child("Album").stretch().hidden();
    topBar(panel, menu, HomePanel, counters);
    Node c = card(panel, "My pouches");
    // The panel is hidden already, so the browser has its pointers before it is first shown. It
    // sits on the panel itself, so closing the panel also disables it.
    auto* browser = panel.add<AlbumBrowser>();
    browser->columns = columns;
    browser->cellSize = cell;

    Node grid = c.child("Grid").size(gridWidth, gridHeight).at(0, -40);
    browser->view = grid.add<ScrollView>();
    // Anchor and pivot are both at the top centre, so a taller content grows downwards and its
    // first row stays at the top of the grid.
    Node content = grid.child("Content").size(gridWidth, cell).anchors({0.5f, 1}, {0.5f, 1}).pivot(0.5f, 1);
    browser->content = content;
    // Cells are pushed in the order of k, so k in the callbacks below is also the index in
    // browser->cells. It names a place in the pool, not an album entry, since the pool moves with
    // the scroll.
    for (int k = 0; k < columns * poolRows; ++k) {
        Node tile = content.button("Cell" + std::to_string(k), sprite("album_tile"))
                        .size(cell - 20, cell - 20)
                        .anchors({0.5f, 1}, {0.5f, 1});
        tile.image("Picture").size(cell - 50, cell - 50).raycast(false).get<Image>()->preserveAspect = true;
        // A tap opens it large; a long press offers to remove it.
        auto* hold = tile.add<LongPress>();
        // Removal works on the open entry, so the cell is opened first. A cell with no entry makes
        // openCell return false, and nothing is asked.
        hold->onLongPress = [menu, browser, k] {
            menu->PlayBtnSound();
            if (browser->openCell(static_cast<std::size_t>(k))) browser->askRemove();
        };
        tile.onClick([menu, browser, hold, k] {
            // Letting go after a long press can still count as a click; without this check the
            // same press would open the entry a second time.
            if (hold->fired()) return;
            menu->PlayBtnSound();
            browser->openCell(static_cast<std::size_t>(k));
        });
        browser->cells.push_back(tile.get<Image>());
    }

    Node empty = c.child("Empty").size(760, 800).at(0, -40);
    browser->empty = empty;
    empty.image("Pouch", sprite("empty_pouch")).at(0, 150).raycast(false);
    caption(empty, "Invite", "Your album is waiting for its first pouch!", 700, 120, -130);
    caption(empty, "Hint", "Make one in the shop or a contest and it is kept here.", 700, 110, -250)
        .fontSize(config::type::caption);
    wideButton(empty, "Make", ButtonColour::Pink, "Make one").scale(0.7f).at(0, -390).onClick([menu] {
        menu->PlayBtnSound();
        menu->ChangeMenu(ModePanel);
    });

    // The popups go on the canvas after the panel, so they draw over the grid.
    buildLarge(canvas, menu, browser);
    return panel;
}

} // namespace pp::main_menu
