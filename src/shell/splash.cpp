/*
 * Runs as one coroutine; at 0.2 a second the bar needs about five seconds of game time.
 */
#include "shell/splash.h"

#include "platform/scene.h"
#include "platform/time.h"

namespace pp {

Routine Splash::run() {
    progress = 0;
    do {
        co_await wait(0.001);
        Loading->fillAmount = progress;
        progress += 0.2f * time().dt();
    } while (progress < 1);
    if (Ads) Ads->setShown(true);
    co_await wait(1.0);
    scenes().load("MainMenu");
}

} // namespace pp
