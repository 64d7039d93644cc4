#pragma once
// The pot on panel 0, beside its drag handler and a trigger shape over its opening. Each piece of
// material that enters is counted once, sounded and kept under MaterialPlace; the 5th moves the
// line to step 1 and starts the settling: the bowl tips back, and once every piece poured is in
// and lies still (2 s at least, a few more at most) the pieces are fixed in the pot (no longer
// physics bodies) and the door and its hint are switched on. A piece that has not entered a few
// seconds after the pour (it bounced out or jammed) is put back just above the opening, the sixth
// too, so the line can always go on and nothing is left falling.
#include "platform/component.h"
#include "platform/input.h"
#include "platform/trigger_handler.h"

#include <vector>

namespace pp {

class PotTrigger : public Component,
                   public TriggerHandler,
                   public PointerDownHandler,
                   public PointerUpHandler {
public:
    static constexpr int piecesNeeded = 5;
    static constexpr float settleSeconds = 2;
    static constexpr float settleAtMost = 6;     // then the pieces are fixed wherever they lie
    static constexpr float restingSpeed = 0.05f; // world units a second
    static constexpr float putBackSeconds = 3;   // how long a piece may stay out before it is put back
    static constexpr float putBackHeight = 60;   // above the opening, in the pot's units

    Object* MaterialPlace = nullptr; // counted pieces go under it
    Object* Hand = nullptr;          // the pot's hint
    int count = 0;

    // The pieces just poured: those not counted within putBackSeconds are put back.
    void Expect(std::vector<Object*> pieces);
    // The pieces under MaterialPlace stay where they are, moving with the pot from now on.
    void FixPieces();
    bool counted(const Object* piece) const;

    void onTriggerEnter(const Contact& c) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

protected:
    void start() override;

private:
    Routine settle();
    Routine putBack();
    bool allInAndStill() const;
    Vec3 aboveOpening() const;
    std::vector<Weak<Object>> expected_;
    std::vector<const Object*> counted_;
    bool watching_ = false;
};

} // namespace pp
