#pragma once
// The voice of an object that speaks: each time it is shown it plays the female or the male
// babble, by the saved "userGender" (user set) or "customerGender" (customer set): 0 female,
// 1 male, anything else silent. With neither flag, or the sound effects switched off, it says
// nothing.
#include "platform/audio_clip.h"
#include "platform/component.h"

namespace pp {

class AudioSource;

class maleFemale : public Component {
public:
    AudioClip male;
    AudioClip female;
    AudioSource* audioObj = nullptr;
    bool customer = false; // speaks with the customer's voice
    bool user = false;     // speaks with the player's voice (wins over customer)

protected:
    void onEnable() override;
};

} // namespace pp
