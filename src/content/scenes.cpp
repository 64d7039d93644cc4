#include "content/scenes.h"

#include "content/gallery_scene.h"

namespace pp {

namespace {
struct Entry {
    const char* name;
    SceneManager::Builder builder;
};
const std::vector<Entry>& table() {
    static const std::vector<Entry> scenes = {{"Gallery", buildGalleryScene}};
    return scenes;
}
} // namespace

void registerScenes(SceneManager& scenes) {
    for (const Entry& e : table()) scenes.registerScene(e.name, e.builder);
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const Entry& e : table()) names.emplace_back(e.name);
    return names;
}

} // namespace pp
