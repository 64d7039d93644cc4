#pragma once
// On the profile popup's picture page (an object named "PicturePopup") and flag page ("FlagPopup"):
// each time the page is shown and again when it is hidden, it selects the saved picture or flag
// there, so a choice left unconfirmed is undone when the page closes.
#include "platform/component.h"

namespace pp {

class EnableProfilePopup : public Component {
protected:
    void onEnable() override { selectSaved(); }
    void onDisable() override { selectSaved(); }

private:
    void selectSaved();
};

} // namespace pp
