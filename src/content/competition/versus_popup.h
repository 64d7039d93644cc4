#pragma once
// The versus screen of a contest (CompetetionScene): the player and the rival side by side with
// their pictures, flags, name plates and score bars, the VS badge between, the player's case on
// ReferenceCase and one of five ready-made rival pouches, confetti for the winner and puffs for
// the loser. It starts hidden; the hand-in shows it.
#include "platform/ui_builder.h"

namespace pp::match {

struct VersusParts {
    Object* popup = nullptr;
    Object* referenceCase = nullptr;
};
VersusParts buildVersusPopup(Node overlay);

} // namespace pp::match
