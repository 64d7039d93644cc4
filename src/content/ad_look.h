#pragma once
// The local ad network's look in the game's art: its popup card, buttons, banner card and panel,
// the palette's ink and accents, the game's fonts, and the made-up ads with their illustrations.
// The advertising object hands it to the network (content/ads_object).
#include "platform/local_ad_look.h"

namespace pp {

LocalAdLook adLook();

} // namespace pp
