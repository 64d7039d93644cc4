#include "shop/order_values_check.h"

#include "shop/order_values.h"

// PENDING INTERSTITIAL PACING: the pacing object comes with the advertising branch. Until it is
// merged this header is absent and the one call below is left out; nothing else waits on it.
#if __has_include("ads/interstitial_manager.h")
#include "ads/interstitial_manager.h"
#define PP_HAS_INTERSTITIAL_PACING 1
#endif

namespace pp {

namespace {
// The interstitial pause point without a panel, when the pacing object exists.
void pausePoint() {
#ifdef PP_HAS_INTERSTITIAL_PACING
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
#endif
}
} // namespace

void Order_values_Check::Click(int item_Id) {
    Order_Values* order = Order_Values::instance;
    if (!order) return;
    if (pouch_no) {
        order->pouch_No = item_Id;
    } else if (pouch_Bg) {
        order->pouch_Bg = item_Id;
    } else if (diamond) {
        order->pouch_Diamond = item_Id;
    } else if (sticker) {
        order->pouch_Sticker = item_Id;
        if (!oneTime) {
            pausePoint();
            oneTime = true;
        }
    } else if (keychain) {
        order->pouch_Keychain = item_Id;
    }
}

} // namespace pp
