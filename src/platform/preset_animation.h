#pragma once
// Preset animations of an object ("Open", "Close", "Back", ...): clips restarted by id from code.
// Restarting replaces whatever clip is running and drops its pending events; restartAll plays
// every clip together. Clips advance in phase 6 while the object is shown.
#include <string_view>
#include <vector>

#include "platform/clip.h"
#include "platform/component.h"
#include "platform/engine.h"

namespace pp {

class PresetAnimation : public Component, public FrameAdvancer {
public:
    std::vector<Clip> clips;
    std::string playOnStart; // a clip id to play when the object first starts, if any

    Clip& add(Clip clip) { clips.push_back(std::move(clip)); return clips.back(); }
    // Restarts the clip with this id; returns false when there is none.
    bool restart(std::string_view id);
    void restartAll();
    void stop();
    bool isPlaying(std::string_view id = {}) const;

    void advance(const Time& time) override;

protected:
    void awake() override { engine().addAdvancer(*this, *this); }
    void start() override;

private:
    void begin(const Clip& clip);
    std::vector<ClipPlayer> players_;
    std::vector<ClipPlayer> incoming_; // started by an event while players_ advance
    bool advancing_ = false;
};

} // namespace pp
