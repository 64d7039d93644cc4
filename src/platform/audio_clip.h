#pragma once
// A sound by the asset catalog's name, with its length. Clips are plain values: the mixer looks
// the sound up by name (the desktop mixer decodes the Ogg file of that name once and keeps it), and the
// length lets the headless mixer tell when a clip has finished.
//
//   AudioClip click{"click", 0.08};   source->playOneShot(click);
#include <string>

namespace pp {

struct AudioClip {
    std::string name;     // empty: no clip
    double duration = 0;  // seconds of sound

    bool valid() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

} // namespace pp
