/*
 * Only asks about readiness and starts no ad; without a toast the answer is the same.
 */
#include "shell/video_offer.h"

#include "ads/ad_calls.h"
#include "shell/toast.h"

namespace pp {

bool videoReady() {
    if (!AdCalls::instance) return false;
    if (AdCalls::instance->IsRewardedReady()) return true;
    if (Toast::Instance) Toast::Instance->Show(noVideoNote);
    return false;
}

} // namespace pp
