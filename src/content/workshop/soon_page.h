#pragma once
// A station's bar page while its tools are still being made: the "coming soon" card saying so. Its
// first showing counts as the station's use (ComingSoonStation).
#include "platform/ui_builder.h"

namespace pp::workshop {

// The page of the station named `station` ("Fabric", ...), named "<station>Soon".
Object* buildSoonPage(Node pages, const char* station);

} // namespace pp::workshop
