/*
 * Places the spot's picture low on the panel and gives it the PotDrop component.
 */
#include "content/casemaking/drop_spot.h"

#include "casemaking/pot_drop.h"
#include "platform/asset_catalog.h"

namespace pp::making {

Node buildDropSpot(Node panel) {
    Node spot = panel.image("DropPot", sprite("line_pot_drop_spot")).size(360, 140).at(-320, -698);
    spot.add<PotDrop>();
    return spot;
}

} // namespace pp::making
