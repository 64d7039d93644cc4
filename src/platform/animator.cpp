/*
 * Runs a state machine of clips: advance() takes at most one transition a frame, then moves the
 * shared clip player on by the frame's time. Every change of state goes through play(), which also
 * clears the ended_ flag that atEnd transitions wait for. Transitions are tried in list order, so
 * an earlier one wins over a later one.
 */
#include "platform/animator.h"

#include "platform/time.h"

namespace pp {

Animator::State& Animator::addState(std::string name, Clip clip) {
    states.push_back({std::move(name), std::move(clip)});
    // The next addState() may move the vector's storage, so use this reference before then.
    return states.back();
}

void Animator::setBool(std::string_view name, bool value) {
    for (auto& [n, v] : params_)
        if (n == name) {
            v = value;
            return;
        }
    params_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    for (const auto& [n, v] : params_)
        if (n == name) return v;
    return false;
}

void Animator::play(std::string_view state) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) {
            current_ = static_cast<int>(i);
            ended_ = false;
            player_.play(states[i].clip, object());
            return;
        }
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

void Animator::onEnable() {
    if (!states.empty()) play(states.front().name);
}

bool Animator::conditionsHold(const Transition& t) const {
    for (const auto& [name, value] : t.conditions)
        if (getBool(name) != value) return false;
    return true;
}

void Animator::advance(const Time& time) {
    if (current_ < 0) return;
    for (const Transition& t : transitions) {
        if (!t.from.empty() && t.from != currentState()) continue;
        // Without this, an any-state transition would restart its own target every frame while its
        // conditions hold.
        if (t.to == currentState() && t.from.empty()) continue;
        if (t.atEnd && !ended_) continue;
        if (!conditionsHold(t)) continue;
        play(t.to);
        break;
    }
    player_.speed = speed;
    if (player_.playing()) {
        float dt = static_cast<float>(player_.clip()->realtime ? time.unscaledDeltaTime : time.deltaTime);
        // Transitions were tested above, so an atEnd one sees this flag on the next advance().
        if (!player_.advance(dt, object()) && !player_.playing()) ended_ = true;
    }
}

} // namespace pp
