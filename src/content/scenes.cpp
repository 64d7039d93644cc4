/*
 * Keeps one table of scene names and builders, from which both the registration and the list of
 * names are read, so the two agree in content and order.
 */
#include "content/scenes.h"

#include "content/casemaking/case_making_scene.h"
#include "content/gallery_scene.h"
#include "content/loading_scene.h"
#include "content/menu/main_menu_scene.h"
#include "content/orders_gallery_scene.h"
#include "content/splash_scene.h"
#include "content/stress_scene.h"
#include "content/workshop/workshop_gallery_scene.h"
#include "content/workshop/workshop_scene.h"

namespace pp {

namespace {
struct Entry {
    // Only the pointer is kept, so the text must outlive the table, as a string literal does.
    const char* name;
    SceneManager::Builder builder;
};
const std::vector<Entry>& table() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new scene needs just a row here.
    static const std::vector<Entry> scenes = {
        {"Splash", buildSplashScene},
        {"MainMenu", buildMainMenuScene},
        {"Loading", buildLoadingScene},
        {"CaseMaking", buildCaseMakingScene},
        {"SimpleMode", buildSimpleModeScene},
        {"MultiMode", buildMultiModeScene},
        {"Gallery", buildGalleryScene},
        {"OrdersGallery", buildOrdersGalleryScene},
        {"WorkshopGallery", buildWorkshopGalleryScene},
        {"Stress", buildStressScene},
    };
    return scenes;
}
} // namespace

void registerScenes(SceneManager& scenes) {
    for (const Entry& e : table())
        scenes.registerScene(e.name, e.builder);
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const Entry& e : table())
        names.emplace_back(e.name);
    return names;
}

} // namespace pp
