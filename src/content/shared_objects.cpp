/*
 * Creates the objects a scene shares with the others, filling the sound player's clip lists and
 * texts from the config. A scene may call addSharedObjects alone, or openScene to get a canvas as
 * well.
 */
#include "content/shared_objects.h"

#include "content/config.h"
#include "platform/asset_catalog.h"
#include "platform/audio_source.h"
#include "shell/game_manager.h"
#include "shell/goto_scene.h"
#include "shell/save_notice.h"
#include "shell/sound_manager.h"
#include "shop/order_values.h"

namespace pp {

void addSharedObjects(Scene& scene) {
    scene.create("GameManager")->add<GameManager>();
    scene.create("Order_Values")->add<Order_Values>();

    Object* player = scene.create("SoundManager");
    player->add<AudioSource>(); // the sound effects
    auto* manager = player->add<SoundManager>();
    // Clips are appended in config order, so a clip's index in the config is its index in the
    // manager's list; reordering one shifts the other.
    for (const auto& named : config::soundClips)
        manager->SoundClips.push_back(sound(named.clip));
    for (const auto& named : config::toolSoundClips)
        manager->ToolSoundClips.push_back(sound(named.clip));

    // Music and the tool sound get child objects with their own AudioSource, so each has its own
    // clip and bus apart from the effects.
    auto* music = scene.create("Music", player)->add<AudioSource>();
    music->clip = sound(config::music);
    music->loop = true;
    music->playOnAwake = true;
    music->bus = Bus::Music;
    Object* tool = scene.create("ToolSound", player);
    tool->add<AudioSource>()->bus = Bus::Loops;
    manager->ToolSound = tool;

    auto* notice = scene.create("SaveNotice")->add<SaveNotice>();
    notice->UnreadableText = config::saveNotice::unreadable;
    notice->NotSavingText = config::saveNotice::notSaving;
    notice->Seconds = config::saveNotice::seconds;
}

Node openScene(Scene& scene) {
    addSharedObjects(scene);
    Node canvas = Ui(scene).canvas("Canvas");
    canvas.add<GotoScene>();
    return canvas;
}

} // namespace pp
