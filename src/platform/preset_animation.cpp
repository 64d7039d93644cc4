/*
 * Plays clips by giving each started one its own ClipPlayer, which advance steps and then erases
 * once it has ended. Restarting or stopping from inside that loop must not resize players_, so
 * advancing_ decides whether the list is changed at once or after the loop.
 */
#include "platform/preset_animation.h"

#include "platform/time.h"

namespace pp {

void PresetAnimation::start() {
    if (!playOnStart.empty()) restart(playOnStart);
}

bool PresetAnimation::restart(std::string_view id) {
    for (const Clip& c : clips)
        if (c.id == id) {
            // Stopping only after a match leaves the running clips alone when the id is unknown.
            stop();
            begin(c);
            return true;
        }
    return false;
}

void PresetAnimation::restartAll() {
    stop();
    for (const Clip& c : clips) begin(c);
}

void PresetAnimation::begin(const Clip& clip) {
    // While advancing, players_ must not move: new players wait in incoming_.
    auto& list = advancing_ ? incoming_ : players_;
    list.emplace_back().play(clip, object());
}

void PresetAnimation::stop() {
    // Stopped players are removed after the current advance; they fire nothing more.
    for (ClipPlayer& p : players_) p.stop();
    incoming_.clear();
    if (!advancing_) players_.clear();
}

bool PresetAnimation::isPlaying(std::string_view id) const {
    // An empty id matches any playing clip. Clips still waiting in incoming_ count as playing too.
    auto match = [&](const ClipPlayer& p) { return p.playing() && (id.empty() || p.clip()->id == id); };
    for (const ClipPlayer& p : players_)
        if (match(p)) return true;
    for (const ClipPlayer& p : incoming_)
        if (match(p)) return true;
    return false;
}

void PresetAnimation::advance(const Time& time) {
    advancing_ = true;
    for (ClipPlayer& p : players_) {
        // An event of an earlier player may have stopped this one during the same loop.
        if (!p.playing()) continue;
        float dt = static_cast<float>(p.clip()->realtime ? time.unscaledDeltaTime : time.deltaTime);
        p.advance(dt, object());
    }
    advancing_ = false;
    std::erase_if(players_, [](const ClipPlayer& p) { return !p.playing(); });
    // Joining after the loop means a clip started by an event gets its first step in the next
    // advance.
    for (ClipPlayer& p : incoming_) players_.push_back(p);
    incoming_.clear();
}

} // namespace pp
