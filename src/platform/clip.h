#pragma once
// An animation clip: tracks of keyframes on properties of an object or its children, and events at
// times (an event at the clip's length fires when it ends). ClipPlayer plays one clip on one root
// object; events a long frame jumps past still fire, in order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw_list.h"
#include "platform/easing.h"
#include "platform/math.h"

namespace pp {

class Object;

enum class TrackProperty : uint8_t {
    LocalPosition, // Vec3
    Scale,         // Vec3
    Rotation,      // x: degrees
    Alpha,         // x: the graphic's tint opacity (a canvas group's alpha when the object has one)
    Fill,          // x: an image's fill amount
    Shown,         // x: shown when >= 0.5, held until the next key
    Sprite,        // x: index into the track's sprites, held until the next key
    // x, y: a UI object's position from its anchors, so a slide stays true to an edge the object
    // keeps to when the window's shape changes after the clip was made
    AnchoredPosition,
};

struct Keyframe {
    float time = 0;
    Vec3 value{};
    Ease ease = Ease::Linear; // the curve towards the next key
};

struct Track {
    std::string path; // child path from the animated object; empty for the object itself
    TrackProperty property = TrackProperty::LocalPosition;
    std::vector<Keyframe> keys;
    std::vector<Sprite> sprites;

    Vec3 sample(float t) const;
};

struct ClipEvent {
    float time = 0;
    std::function<void()> action;
};

struct Clip {
    std::string id;
    float length = 0;
    bool loop = false;
    bool realtime = false; // unaffected by the time scale
    // Braced defaults, so a designated-initialiser literal may leave them out without a warning.
    std::vector<Track> tracks{};
    std::vector<ClipEvent> events{};

    Track& track(std::string path, TrackProperty property);
    Clip& at(float time, std::function<void()> action);
    Clip& atEnd(std::function<void()> action) { return at(length, std::move(action)); }
};

class ClipPlayer {
public:
    // Starts the clip from its beginning and poses the object at time 0.
    void play(const Clip& clip, Object& root);
    void stop() { clip_ = nullptr; ++generation_; }
    bool playing() const { return clip_ != nullptr; }
    const Clip* clip() const { return clip_; }
    float time() const { return time_; }
    // Advances by dt seconds; returns false when the clip ended (or was replaced) in this step.
    bool advance(float dt, Object& root);
    float speed = 1;

private:
    void pose(Object& root, float t) const;
    bool fire(float from, float to, uint32_t generation);
    const Clip* clip_ = nullptr;
    float time_ = 0;
    bool firstStep_ = false;
    uint32_t generation_ = 0;
};

} // namespace pp
