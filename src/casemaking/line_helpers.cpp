/*
 * Each helper tolerates a missing target: a null object, a missing component or an absent sound
 * player turns the call into a no-op, so callers need no checks of their own. Tool sounds share
 * one lookup, toolClip, which decides whether anything can play.
 */
#include "casemaking/line_helpers.h"

#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/graphic.h"
#include "platform/preset_animation.h"
#include "shell/sound_manager.h"

namespace pp {

void setButton(Object* o, bool on) {
    if (Button* b = o ? o->get<Button>() : nullptr) b->setInteractable(on);
}

// False also covers a null object and one without a Button, so it doesn't prove that a button
// exists.
bool buttonOn(const Object* o) {
    const Button* b = o ? o->get<Button>() : nullptr;
    return b && b->interactable();
}

void restartClip(Object* o, std::string_view id) {
    if (!o) return;
    for (const auto& c : o->components())
        if (auto* anim = dynamic_cast<PresetAnimation*>(c.get())) anim->restart(id);
}

void setHitTest(Object* o, bool on) {
    if (Graphic* g = o ? o->get<Graphic>() : nullptr) g->raycastTarget = on;
}

void lineSound(int i) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(i);
}

namespace {
const AudioClip* toolClip(int i) {
    // A non-null result also proves that the player and its tool channel exist, so toolOnce and
    // toolLoop use both unchecked.
    SoundManager* s = SoundManager::Instance;
    if (!s || !s->tool() || i < 0 || static_cast<size_t>(i) >= s->ToolSoundClips.size()) return nullptr;
    return &s->ToolSoundClips[static_cast<size_t>(i)];
}
} // namespace

void toolOnce(int i) {
    if (const AudioClip* clip = toolClip(i)) SoundManager::Instance->tool()->playOneShot(*clip);
}

void toolLoop(int i) {
    const AudioClip* clip = toolClip(i);
    if (!clip) return;
    AudioSource* tool = SoundManager::Instance->tool();
    tool->loop = true;
    tool->clip = *clip;
    tool->play();
}

void toolStop() {
    if (SoundManager::Instance && SoundManager::Instance->tool()) SoundManager::Instance->tool()->stop();
}

} // namespace pp
