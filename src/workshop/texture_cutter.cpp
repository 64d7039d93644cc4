#include "workshop/texture_cutter.h"

#include "ads/interstitial_manager.h"
#include "platform/collider.h"
#include "platform/image.h"
#include "workshop/cutter.h"

namespace pp {

void Texture_Cutter::onTriggerEnter(const Contact& c) {
    Object* dot = c.other.get();
    Cutter* cutter = Cutter::Instance;
    if (!dot || dot->tag != "Dot" || !cutter || !cutter->Colliderenable) return;
    ++counter;
    if (auto* img = dot->get<Image>()) img->color = color;
    if (auto* shape = dot->get<BoxCollider>()) shape->setEnabled(false);
    dot->setLocalScale({1, 1.6f, 1});
    // At least, not exactly: two dots met in one step must not carry the count past the end.
    if (counter < dotsToCut) return;
    counter = 0;
    cutter->Colliderenable = false;
    cutter->Done();
    if (interstitialManager::instance) interstitialManager::instance->showInterstitial_Pause(false);
}

} // namespace pp
