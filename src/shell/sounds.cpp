/*
 * Lets game code play sounds by enum value without holding the sound manager; each call looks up
 * the current instance anew.
 */
#include "shell/sounds.h"

#include "platform/entry.h"
#include "shell/sound_manager.h"

namespace pp {

namespace {
// A non-null result also proves that the manager and its tool channel exist, so callers use both
// without checking again.
const AudioClip* toolClip(ToolSfx sound) {
    SoundManager* s = SoundManager::Instance;
    if (!s || !s->tool()) return nullptr;
    return entry(s->ToolSoundClips, index(sound), "no tool sound has index");
}
} // namespace

bool soundEffectsMuted() {
    SoundManager* s = SoundManager::Instance;
    return s && s->effects() && s->effects()->muted();
}

void playSfx(Sfx sound) {
    if (SoundManager* s = SoundManager::Instance) s->PlaySound(index(sound));
}

void toolOnce(ToolSfx sound) {
    if (const AudioClip* clip = toolClip(sound)) SoundManager::Instance->tool()->playOneShot(*clip);
}

void toolLoop(ToolSfx sound) {
    const AudioClip* clip = toolClip(sound);
    if (!clip) return;
    AudioSource* tool = SoundManager::Instance->tool();
    tool->loop = true;
    tool->clip = *clip;
    tool->play();
}

// Unlike ResetToolSound, this keeps the clip and the loop flag; toolLoop sets both each time.
void toolStop() {
    if (SoundManager* s = SoundManager::Instance; s && s->tool()) s->tool()->stop();
}

} // namespace pp
