#include "platform/class_ref.h"

namespace pp {

namespace {
// Constant-initialised, so references in other files can register during static start-up in any
// order.
constinit ClassRefBase* head = nullptr;
} // namespace

ClassRefBase::ClassRefBase() : next_(head) {
    head = this;
}

ClassRefBase::~ClassRefBase() {
    for (ClassRefBase** at = &head; *at; at = &(*at)->next_)
        if (*at == this) {
            *at = next_;
            return;
        }
}

void clearClassRefs() {
    for (ClassRefBase* r = head; r; r = r->next_)
        r->clear();
}

} // namespace pp
