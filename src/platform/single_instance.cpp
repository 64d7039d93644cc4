/*
 * Silences an object and, by recursion, its children at every depth.
 */
#include "platform/single_instance.h"

namespace pp {

void silenceObject(Object& o) {
    o.silenced_ = true;
    for (Object* c : o.children_) silenceObject(*c);
}

} // namespace pp
