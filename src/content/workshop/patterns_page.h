#pragma once
// The pattern station: its bar page (six item buttons, wider than the bar's window, so it scrolls)
// and under each case a pattern holder ("Pattern") with the six patterns cut to that case's shape,
// hidden until chosen.
#include "content/workshop/case_objects.h"
#include "workshop/patterns.h"

namespace pp::workshop {

Patterns* buildPatternsPage(Node pages, const CaseParts& cases);

} // namespace pp::workshop
