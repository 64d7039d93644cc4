#pragma once
// The profile popup's page switcher. PopupProfile holds the pages, page 0 the main one; each page
// animates "Open" and "Close" (the latter ends by hiding it). A change closes the page shown and
// shows the next one 0.5 s later; a newer change cancels the pending show of an older one, so
// only one page is ever left shown.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <functional>
#include <vector>

namespace pp {

class ProfilePopup : public Component {
public:
    static inline ClassRef<ProfilePopup> Instance;
    static constexpr double pageChangeSeconds = 0.5;

    std::vector<Object*> PopupProfile; // the pages; 0 is the main page
    int previous = 0;                  // the page shown now
    std::function<void()> onClosed;    // after CloseAllPopup has hidden the popup

    // Shows the popup on its main page (the menu's profile button and plate).
    void Open();
    // Closes page previous and shows page i 0.5 s later; nothing when i is the page shown. An
    // index with no page is logged and changes nothing.
    void EnablePopup(int i);
    // Back to the main page the same way.
    void Close();
    // Closes the main page, and hides the whole popup 0.5 s later.
    void CloseAllPopup();

protected:
    void awake() override { setInstance(Instance, this); }

private:
    Object* page(int i) const;
    void changeTo(int i);
    Routine showLater(Object* page);
    Routine hideLater();
};

} // namespace pp
