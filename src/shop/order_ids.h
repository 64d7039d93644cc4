#pragma once
// The order card: shows the ordered pouch kind in the ordered background, and the ordered
// diamond, sticker and keychain, each time the card is shown. Each slot takes its picture's
// natural size.
#include "platform/component.h"
#include "platform/image.h"

#include <vector>

namespace pp {

// The pictures of one pouch kind, by background number.
struct Pouch_Items {
    std::vector<Sprite> Pouch;
};

class OrderIds : public Component {
public:
    Image* Pouch = nullptr;
    Image* Diamond = nullptr;
    Image* Sticker = nullptr;
    Image* Keychain = nullptr;
    std::vector<Pouch_Items> Pouchs;      // by pouch kind
    std::vector<Sprite> diamond_Sprites;  // by diamond number
    std::vector<Sprite> keychain_Sprites; // by keychain number
    std::vector<Sprite> sticker_Sprites;  // by sticker number
    // False for a card showing an order of the past (the album's), set by showOrder alone.
    bool followsOrder = true;

    void showOrder(int pouch, int background, int sticker, int diamond, int keychain);

protected:
    void onEnable() override;
};

} // namespace pp
