/*
 * Hands the store page, the other games' page and the privacy policy to the device's services.
 * Each button method plays the click first and passes its outcome through opened, which shows the
 * toast on failure and returns the outcome unchanged. Only the store address is put together here,
 * so only its identifier is checked.
 */
#include "shell/links.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "shell/sounds.h"
#include "shell/toast.h"

namespace pp {

bool Links::validIdentifier(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        // Spelled-out ranges do not depend on the locale, and bytes of non-ASCII text fail them.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

bool Links::opened(bool handedOn) {
    if (!handedOn && Toast::Instance) Toast::Instance->Show(FailedNote);
    return handedOn;
}

bool Links::RateUs() {
    playSfx(Sfx::Click);
    const std::string& id = engine().services().appIdentifier;
    if (!validIdentifier(id)) {
        Log::warning(
            "refused to open the store page: the app identifier is not letters, digits, '.' and '_'");
        return opened(false);
    }
    return opened(engine().services().openAddress(StoreDetailsAddress + id));
}

bool Links::MoreGames() {
    playSfx(Sfx::Click);
    return opened(engine().services().openAddress(DeveloperPage));
}

bool Links::PrivacyPolicy() {
    playSfx(Sfx::Click);
    std::error_code error;
    // This overload reports through error instead of throwing, so a path that cannot be examined
    // counts as no file and the page is opened.
    if (!PrivacyPolicyFile.empty() && std::filesystem::is_regular_file(PrivacyPolicyFile, error))
        return opened(engine().services().openFile(PrivacyPolicyFile));
    return opened(engine().services().openAddress(PrivacyPolicyPage));
}

} // namespace pp
