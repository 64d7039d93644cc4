#include "content/scenes.h"

#include "content/gallery_scene.h"

namespace pp {

void registerScenes(SceneManager& scenes) { scenes.registerScene("Gallery", buildGalleryScene); }

} // namespace pp
