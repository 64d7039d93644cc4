/*
 * Checks that UI images draw the texture in their material's main slot while one is set, and their
 * own sprite otherwise. The fixture builds a scene of three images, two sharing one Material, and
 * the test edits that Material between frames. The drawn() checks render a frame and read texture
 * names back from the engine's draw list, so they see what reaches the screen.
 */
#include <gtest/gtest.h>

#include "platform/headless/harness.h"
#include "platform/material.h"
#include "platform/ui_builder.h"

namespace pp::test {
namespace {

Sprite spriteOf(const char* name, Rect uv = {0, 0, 1, 1}) { return Sprite{textureId(name), uv, {100, 100}}; }

// Two case pictures sharing one material, and a plain picture between them (so that the draw list
// cannot merge the two into one command).
struct Fixture {
    // Has to stay above h: members are initialised in order, and the scene callback given to h
    // reads look through this.
    std::shared_ptr<Material> look = std::make_shared<Material>();
    Harness h{[this](SceneManager& s) {
        s.registerScene("S", [this](Scene& scene) {
            Node c = Ui(scene).canvas("Canvas");
            c.image("Front", spriteOf("case")).get<Image>()->material = look;
            c.image("Plain", spriteOf("plain"));
            c.image("Back", spriteOf("case")).get<Image>()->material = look;
        });
    }};

    // Runs a frame first, so that the list reflects edits made to the Material since the last
    // call.
    std::vector<std::string> drawn() {
        h.frames(1);
        std::vector<std::string> names;
        for (const DrawCommand& c : h.engine().drawList().commands) names.push_back(textureName(c.texture));
        return names;
    }
};

TEST(Material, ImagesDrawTheMainTextureOfTheirMaterialInsteadOfTheirSprite) {
    Fixture f;
    f.h.load("S");
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"case", "plain", "case"}))
        << "an empty material keeps the sprite";

    f.look->setTexture("_Mask", textureId("mask"));
    f.look->setTexture("_maintex", textureId("wrong case"));
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"case", "plain", "case"}))
        << "only the slot \"_MainTex\" is drawn";

    f.look->setTexture(Material::mainTex, textureId("fabric"));
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"fabric", "plain", "fabric"}));
    // A sprite in the slot brings its uv too: x 0.5 plus width 0.5 puts the right edge at 1.0.
    f.look->setTexture(Material::mainTex, spriteOf("gradient", {0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"gradient", "plain", "gradient"}));
    // The slot's part of the texture is what the rect samples.
    const Rect uv = f.h.engine().drawList().commands[0].uv;
    EXPECT_FLOAT_EQ(uv.x, 0.5f);
    EXPECT_FLOAT_EQ(uv.right(), 1.0f);

    // Clearing one slot brings the sprites back and leaves "_Mask", set earlier, in place.
    f.look->clearTexture(Material::mainTex);
    EXPECT_EQ(f.drawn(), (std::vector<std::string>{"case", "plain", "case"}));
    EXPECT_EQ(f.look->texture("_Mask")->texture, textureId("mask"));
    EXPECT_FALSE(f.look->texture(Material::mainTex).has_value());
}

} // namespace
} // namespace pp::test
