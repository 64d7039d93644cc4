#pragma once
// The shop's payment screen ("CustomerScene" of the "SimpleMode" workshop), shown 9.5 s after
// Done: the customer at the counter, the pouch on the tray, the till drawer with its slots, the
// coins, the register and the tip.
#include "platform/ui_builder.h"
#include "shop/customer_order.h"

#include <vector>

namespace pp::shop {

struct PaymentWiring {
    Object* menu = nullptr;     // hidden when the screen starts: the left menu,
    Object* gamePlay = nullptr; // the play area
    Object* ui = nullptr;       // and the bars
    std::vector<Object*> cases; // the made pouch by case shape
    Canvas* canvas = nullptr;   // the canvas the coins are dragged on
    // The wallet's counters: the screen adds its own, where the payment and the tip fly to while
    // the workshop's bars are hidden.
    std::vector<Object*>* counters = nullptr;
};

CustomerOrder* buildPaymentScreen(Node parent, const PaymentWiring& wiring);

} // namespace pp::shop
