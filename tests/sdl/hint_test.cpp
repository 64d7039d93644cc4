#include "content/scenes.h"
#include "platform/asset_catalog.h"
#include "platform/sdl/screenshot.h"
#include "support/hand_cover.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pp::test {
namespace {

// A hint's hand lies over nothing a player could tap but what it points at: through its tapping
// loop, in every scene as it opens, no drawn pixel of a shown hand is over another shown button.
// (The making line's hints, step by step, are watched in tests/play/line_test.cpp.)
TEST(Hints, NoHandLiesOverAButtonItDoesNotPointAt) {
    useAssets(AssetCatalog::load(assetsDir()));
    const Sprite hint = sprite("hand_hint");
    for (const std::string& name : sceneNames()) {
        SCOPED_TRACE("scene " + name);
        Harness h(registerScenes);
        h.engine().setPictureReader(catalogPictureReader(assets()));
        ASSERT_TRUE(h.load(name));
        h.seconds(2);
        std::vector<Image*> images;
        h.scenes().active()->findAllOfType(images, true);
        for (int moment = 0; moment < 12; ++moment) {
            for (const Image* image : images) {
                if (image->sprite.texture != hint.texture || !image->object().shownInHierarchy()) continue;
                for (const std::string& path : buttonsUnderHand(h, *image))
                    ADD_FAILURE() << image->object().path() << " lies over " << path;
            }
            h.seconds(0.1);
        }
    }
}

} // namespace
} // namespace pp::test
