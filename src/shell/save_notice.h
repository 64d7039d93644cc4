#pragma once
// Tells the player when the saved game is in trouble: a saved game that could not be read (it was
// kept as it was and a fresh one started), or progress that is not reaching the disk (a read-only
// or full disk, a store that cannot be opened). The store writes these only to the log, which no
// player reads. Each is said once a start, through the scene's Toast: it is kept across scenes,
// and a notice waits for a scene with a Toast and for the note shown there to end.
#include "platform/class_ref.h"
#include "platform/component.h"

#include <string>

namespace pp {

class SaveNotice : public Component {
public:
    static inline ClassRef<SaveNotice> Instance;

    std::string UnreadableText; // the saved file could not be read
    std::string NotSavingText;  // writes are not reaching the disk
    float Seconds = 4;

protected:
    void awake() override;
    void update() override;

private:
    bool unreadableSaid_ = false;
    bool notSavingSaid_ = false;
};

} // namespace pp
