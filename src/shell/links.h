#pragma once
// The home panel's three ways out of the game: this app's page in the store, the maker's other
// games and the privacy policy. Each plays the button click and hands its address to the device
// (engine services), which shows it in the browser while the game runs on behind.
//
// Only what the game names itself is opened: the addresses are configured, the store page is the
// details address followed directly by the installed app's identifier (letters, digits, '.' and
// '_' only), and the privacy policy is the copy that ships with the game when there is one. A
// refused or failed open is logged and told to the player; each operation says whether it opened.
#include "platform/component.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pp {

class Links : public Component {
public:
    std::string StoreDetailsAddress; // the identifier is appended to it
    std::string DeveloperPage;
    std::string PrivacyPolicyPage;
    std::filesystem::path PrivacyPolicyFile; // opened instead of the page when it is a file
    std::string FailedNote = "That page could not be opened.";

    bool RateUs();
    bool MoreGames();
    bool PrivacyPolicy();

    static bool validIdentifier(std::string_view id);

private:
    bool opened(bool handedOn);
};

} // namespace pp
