#pragma once
// A state machine of clips (sprite animations and poses). Bool parameters drive transitions; a
// state can also be played directly by name. The first state plays when the object is shown.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clip.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace pp {

class Animator : public Component, public FrameAdvancer {
public:
    struct State {
        std::string name;
        Clip clip;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::vector<std::pair<std::string, bool>> conditions; // all must hold
        bool atEnd = false; // only once the current clip has played through
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    float speed = 1;

    State& addState(std::string name, Clip clip);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Plays a state from its start; an unknown name is ignored.
    void play(std::string_view state);
    const std::string& currentState() const;

    void advance(const Time& time) override;

protected:
    void awake() override { engine().addAdvancer(*this, *this); }
    void onEnable() override;

private:
    bool conditionsHold(const Transition& t) const;
    std::vector<std::pair<std::string, bool>> params_;
    int current_ = -1;
    bool ended_ = false;
    ClipPlayer player_;
};

} // namespace pp
