#pragma once
// The three decoration stations' bar pages (8 "Stickers", 9 "Diamonds", 10 "KeyChains"), each an
// InstantiateObject with its item buttons and its decoration template, and what they share: the
// placement point "InstantiatePoint" over the case (its highlight and its trigger) and, under each
// case, "Decorations", where confirmed ones stay. The first page built makes the shared parts.
#include "content/workshop/case_objects.h"
#include "platform/ui_builder.h"
#include "workshop/instantiate_object.h"

#include <string_view>

namespace pp::workshop {

// Whether `station` (a name of config::workshop::stations) is a decoration station.
bool isDecorationStation(std::string_view station);

InstantiateObject* buildDecorationPage(Node pages, std::string_view station, Node play,
                                       const CaseParts& cases, Canvas* canvas, Object* bar);

} // namespace pp::workshop
