#include "content/order_pictures.h"

#include "content/widgets.h"
#include "platform/asset_catalog.h"
#include "shop/order_values.h"

#include <iterator>
#include <string>

namespace pp {

namespace {
const Vec2 centre{0.5f, 0.5f};

// Moves the card's sticker and diamond onto the face of the pouch kind it shows, each time the card
// is shown (after OrderIds has put the order's pictures in).
class OrderOnPouch : public Component {
protected:
    void onEnable() override {
        const OrderIds* ids = get<OrderIds>();
        if (ids && ids->followsOrder && Order_Values::instance)
            placeOnPouch(*ids, Order_Values::instance->_pouch);
    }
};
} // namespace

void fillOrderPictures(OrderIds& card, MaskedPictures& pictures) {
    auto numbered = [](const char* stem, int n) { return sprite(std::string(stem) + std::to_string(n)); };
    card.Pouchs.clear();
    for (int kind = 0; kind < Order_Values::pouchKinds; ++kind) {
        Pouch_Items items;
        Sprite shape = numbered("pouch_shape_", kind), trim = numbered("pouch_trim_", kind);
        for (int bg = 0; bg < Order_Values::backgrounds; ++bg)
            items.Pouch.push_back(pictures.compose(numbered("fabric_", bg), shape, trim));
        card.Pouchs.push_back(std::move(items));
    }
    card.diamond_Sprites.clear();
    card.keychain_Sprites.clear();
    card.sticker_Sprites.clear();
    for (int n = 0; n < Order_Values::diamonds; ++n)
        card.diamond_Sprites.push_back(numbered("diamond_", n));
    for (int n = 0; n < Order_Values::keychains; ++n)
        card.keychain_Sprites.push_back(numbered("keychain_", n));
    for (int n = 0; n < Order_Values::stickers; ++n)
        card.sticker_Sprites.push_back(numbered("sticker_", n));
}

PouchFace pouchFace(int kind) {
    // Below the zipper: the sticker in the middle of the face, the diamond to its left.
    static const PouchFace faces[] = {
        {{205, 252}, {110, 226}}, // classic
        {{200, 245}, {112, 218}}, // heart
        {{200, 255}, {108, 226}}, // round
        {{200, 250}, {128, 208}}, // star
        {{220, 258}, {106, 262}}, // cloud
        {{200, 258}, {108, 232}}, // kitty
    };
    if (kind < 0 || kind >= static_cast<int>(std::size(faces))) return faces[0];
    return faces[kind];
}

void placeOnPouch(const OrderIds& card, int kind) {
    if (!card.Pouch) return;
    const Object& pouch = card.Pouch->object();
    const PouchFace face = pouchFace(kind);
    const float s = pouch.localScale().x;
    auto onFace = [&](Image* slot, Vec2 pixel) {
        if (!slot) return;
        Vec2 fromCentre{pixel.x - 200, 200 - pixel.y};
        slot->object().setAnchoredPosition(pouch.anchoredPosition() + fromCentre * s);
    };
    onFace(card.Sticker, face.sticker);
    onFace(card.Diamond, face.diamond);
}

} // namespace pp

namespace pp {

Node orderCard(const Node& parent) {
    Node card = parent.image("OrderIds", sprite("order_card")).raycast(false);
    // The ribbon's title centres on (300, 76) of the 600 x 760 card; its window on (300, 435).
    heading(card, "Title", "Order").size(320, 90).anchors(centre, centre).at(0, 304);
    auto* ids = card.add<OrderIds>();
    // The pouch fills the window; the sticker and the diamond sit on its face, and the keychain
    // hangs from the top of the window's right side.
    ids->Pouch = card.image("Pouch").at(0, -58).scale(1.3f).raycast(false).get<Image>();
    ids->Keychain = card.image("Keychain")
                        .pivot(0.5f, 1 - 14.0f / 220)
                        .at(200, 100)
                        .scale(0.8f)
                        .raycast(false)
                        .get<Image>();
    ids->Sticker = card.image("Sticker").scale(0.9f).raycast(false).get<Image>();
    ids->Diamond = card.image("Diamond").scale(0.75f).raycast(false).get<Image>();
    fillOrderPictures(*ids, *card.add<MaskedPictures>());
    card.add<OrderOnPouch>();
    return card;
}

} // namespace pp
