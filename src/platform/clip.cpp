/*
 * Turns keyframe tracks into property values on an object tree and steps one clip through time.
 * play() poses time 0 without firing events; each advance() poses the object first and then fires
 * the events it passed, so an action sees the new pose. An action may call play() or stop(): both
 * change generation_, which fire() compares after each action, so the interrupted step ends
 * without touching the new playback. The player keeps only a pointer, so the clip must outlive its
 * playback.
 */
#include "platform/clip.h"

#include <algorithm>

#include "platform/canvas_group.h"
#include "platform/graphic.h"
#include "platform/image.h"
#include "platform/object.h"

namespace pp {

Vec3 Track::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Keys must be in ascending time. The checks above leave a key on each side of t, so next - 1
    // is valid. With keys at 0, 1, 1 and 2, t = 1 picks the second key at 1, so a doubled time
    // makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    bool held = property == TrackProperty::Shown || property == TrackProperty::Sprite;
    if (held || b.time <= a.time) return a.value;
    float u = applyEase(a.ease, (t - a.time) / (b.time - a.time));
    return lerp(a.value, b.value, u);
}

// The returned reference holds only until the next track() call, since growing the vector may move
// its elements.
Track& Clip::track(std::string path, TrackProperty property) {
    tracks.push_back({std::move(path), property, {}, {}});
    return tracks.back();
}

Clip& Clip::at(float time, std::function<void()> action) {
    events.push_back({time, std::move(action)});
    // Stable, so events at the same time fire in the order they were added.
    std::stable_sort(events.begin(), events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return *this;
}

void ClipPlayer::play(const Clip& clip, Object& root) {
    ++generation_;
    clip_ = &clip;
    time_ = 0;
    firstStep_ = true;
    pose(root, 0);
}

void ClipPlayer::pose(Object& root, float t) const {
    for (const Track& tr : clip_->tracks) {
        Object* o = tr.path.empty() ? &root : root.child(tr.path);
        if (!o || tr.keys.empty()) continue;
        Vec3 v = tr.sample(t);
        switch (tr.property) {
        case TrackProperty::LocalPosition: o->setLocalPosition(v); break;
        case TrackProperty::AnchoredPosition: o->setAnchoredPosition(v.xy()); break;
        case TrackProperty::Scale: o->setLocalScale(v); break;
        case TrackProperty::Rotation: o->setLocalRotation(v.x); break;
        case TrackProperty::Alpha:
            if (auto* g = o->get<CanvasGroup>()) g->alpha = v.x;
            else if (auto* gr = o->get<Graphic>()) gr->color.a = v.x;
            break;
        case TrackProperty::Fill:
            if (auto* im = o->get<Image>()) im->fillAmount = v.x;
            break;
        case TrackProperty::Shown: o->setShown(v.x >= 0.5f); break;
        case TrackProperty::Sprite:
            if (auto* im = o->get<Image>(); im && !tr.sprites.empty()) {
                int i = std::clamp(static_cast<int>(v.x + 0.5f), 0, static_cast<int>(tr.sprites.size()) - 1);
                im->sprite = tr.sprites[static_cast<size_t>(i)];
            }
            break;
        }
    }
}

// Fires events with from < time <= to (from < 0 includes time 0). Stops when an event replaced
// or stopped the playback.
bool ClipPlayer::fire(float from, float to, uint32_t generation) {
    // Held locally because an action may call stop(), which nulls clip_.
    const Clip* clip = clip_;
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const ClipEvent& e = clip->events[i];
        // The window is shifted by a little slack so that sums of frame times hit events on time.
        constexpr float slack = 1e-5f;
        // In a step from 0.5 to 0.6 an event at 0.600005 fires now, and not again in the next
        // step, whose window opens past 0.60001.
        if (e.time > from + slack && e.time <= to + slack && e.action) {
            auto action = e.action; // the clip may be edited by its own event
            action();
            if (generation_ != generation) return false;
        }
    }
    return true;
}

bool ClipPlayer::advance(float dt, Object& root) {
    if (!clip_) return false;
    uint32_t generation = generation_;
    float from = firstStep_ ? -1.0f : time_;
    firstStep_ = false;
    float to = time_ + dt * speed;
    float length = clip_->length;
    if (to + 1e-5f >= length && to < length) to = length; // frames of 1/60 s end a clip on time
    // A looping clip of length 0 ends here too: the loop below could never bring it under its
    // length.
    if (!clip_->loop || length <= 0) {
        time_ = std::min(to, length);
        pose(root, time_);
        if (!fire(from, time_, generation)) return false;
        if (time_ >= length) {
            clip_ = nullptr;
            return false;
        }
        return true;
    }
    // Looping: fire through each pass the step covers.
    while (to >= length) {
        // From 0.9 in a clip of length 1, a step of 2.3 fires the last 0.1, two whole passes, then
        // the first 0.2.
        pose(root, length);
        if (!fire(from, length, generation)) return false;
        to -= length;
        from = -1.0f;
        if (to < length) break;
    }
    time_ = to;
    pose(root, time_);
    return fire(from, time_, generation);
}

} // namespace pp
