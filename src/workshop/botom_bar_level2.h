#pragma once
// The workshop's bottom option bar: one page of choices per left-menu button (page 1 the towels,
// 3 and up the stations), shown one at a time in the bar's scrolling view, and the back control
// that returns to the left menu.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <vector>

namespace pp {

class ScrollView;

class BotomBarLevel2 : public Component {
public:
    static inline ClassRef<BotomBarLevel2> Instance;

    std::vector<Object*> BackButton; // back controls ("Close")
    std::vector<Object*> BottomMenu; // the pages by left-menu button index
    Object* LeftMenu = nullptr;      // "Open"
    ScrollView* Scroll = nullptr;    // its content is the page shown
    bool first = false;              // some page has been shown
    int previous = 0;                // the page shown last

    // Shows page i in place of the one shown before.
    void ChangeMenu(int i);
    // Bound to the back control: the click, the tool channel stops, the bar closes and the left menu
    // opens (its station buttons are taken again); 0.5 s later the page shown is hidden.
    void GoBack();

protected:
    void awake() override { setInstance(Instance, this); }

private:
    Routine hidePage();
};

} // namespace pp
