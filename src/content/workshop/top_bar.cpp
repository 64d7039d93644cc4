#include "content/workshop/top_bar.h"

#include "content/config.h"
#include "content/wallet.h"
#include "content/widgets.h"
#include "content/workshop/workshop_art.h"

namespace pp::workshop {

namespace {
namespace ws = config::workshop;

// Up and out of the canvas, fading on the way.
void leavesUpwards(Node n) {
    slidingPanel(n, {0, 240}, ws::menuSlide, {"Back"});
}
} // namespace

TopBarParts buildTopBar(Node parent, Level2Load* root) {
    TopBarParts parts;
    Node back =
        roundButton(parent, "Back", ButtonColour::Cream, "icon_back").scale(0.7f).at(-440, ws::topRowY);
    back.onClick([root] { root->Settings(1); });
    // The row keeps to the window's top on a taller or wider window; its clips move it from there.
    keepToEdge(back, {0, 1});
    leavesUpwards(back);
    Node coins = parent.child("CoinBar").size(300, 104).at(150, ws::topRowY);
    parts.counter = coinCounter(coins, {0, 0});
    keepToEdge(coins, {0.5f, 1});
    leavesUpwards(coins);
    Node settings = roundButton(parent, "Settings", ButtonColour::Cream, "icon_settings")
                        .scale(0.7f)
                        .at(440, ws::topRowY);
    settings.onClick([root] { root->Settings(0); });
    keepToEdge(settings, {1, 1});
    leavesUpwards(settings);
    parts.back = back;
    parts.coinBar = coins;
    parts.settings = settings;
    return parts;
}

} // namespace pp::workshop
