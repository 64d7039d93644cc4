#include "shop/payment.h"

#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "shop/customer_order.h"

#include <charconv>

namespace pp {

void Payment::onTriggerEnter(const Contact& c) {
    Object* coin = c.other.get();
    // A coin already counted waits for its destruction at the end of the frame: a second shape
    // of it, or a second enter in the same step, must not count it again.
    if (!coin || coin->destroyRequested() || coin->name != object().name) return;
    int value = 0;
    const std::string& name = object().name;
    const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (fault != std::errc() || end != name.data() + name.size() || value <= 0) {
        Log::warning("a drawer slot is named \"" + name + "\", not a value");
        return;
    }
    if (Particels) Particels->play();
    coin->destroy();
    if (CustomerOrder::Instance) CustomerOrder::Instance->AddAmount(value);
    for (Object* picture : object().children())
        if (!picture->shownSelf()) {
            picture->setShown(true);
            break;
        }
}

} // namespace pp
