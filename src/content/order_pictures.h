#pragma once
// The pictures an order card shows, from the catalog: each pouch kind in each of the fabrics
// (composed at run time, the fabric cut to the kind's shape), and the diamonds, keychains and
// stickers by number.
#include "platform/masked_pictures.h"
#include "platform/ui_builder.h"
#include "shop/order_ids.h"

namespace pp {

void fillOrderPictures(OrderIds& card, MaskedPictures& pictures);

// The order card ("OrderIds"): the ordered pouch in its fabric with the sticker and diamond on its
// face and the keychain hanging at its side, shown afresh each time the card is shown.
Node orderCard(const Node& parent);

// Where each pouch kind's face takes a sticker and a diamond: pixels of its 400 x 400 picture,
// from the top-left.
struct PouchFace {
    Vec2 sticker, diamond;
};
PouchFace pouchFace(int kind);
// Moves the card's sticker and diamond onto the face of the pouch kind it shows.
void placeOnPouch(const OrderIds& card, int kind);

} // namespace pp
