#pragma once
// A short note at the foot of the screen ("Daily rewards are coming soon!"): it fades in, stays
// a moment and fades out. A new note replaces the one shown. It never takes touches.
#include "platform/canvas_group.h"
#include "platform/class_ref.h"
#include "platform/component.h"
#include "platform/text.h"

#include <string>

namespace pp {

class Toast : public Component {
public:
    static inline ClassRef<Toast> Instance;

    Text* Message = nullptr;
    float Seconds = 2;

    // For Seconds, or for seconds when given (a longer sentence).
    void Show(std::string text, float seconds = 0);
    bool Showing() const;

protected:
    void awake() override;

private:
    Routine run(float seconds);
    CanvasGroup* group_ = nullptr;
    Object* note_ = nullptr; // the pill, the toast's only child
};

} // namespace pp
