#pragma once
// The compressor on the rug: the tray the melt is poured on, the press head with its steam, the
// case it makes, and its bar on the floor.
#include "casemaking/compress.h"
#include "casemaking/pouch.h"
#include "platform/ui_builder.h"

namespace pp::making {

struct CompressorParts {
    Node press;                 // the compressor as a whole; tapped, it presses
    Node made;                  // the case being made; its Pouch takes it off the press
    Node puddle;                // the melt on the tray, grown by the pour
    Object* pourSpot = nullptr; // the ring the pour is aimed at
    Compress* compress = nullptr;
    Pouch* pouch = nullptr;
};

CompressorParts buildCompressor(Node panel);

} // namespace pp::making
