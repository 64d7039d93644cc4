/*
 * Drives the gallery scene through the headless harness, pressing and tapping its buttons as a
 * player would and checking the sprites, texts and visibility that result. Every test starts from
 * a freshly loaded scene, sends pointer input by screen point or object path, lets frames or
 * seconds run, then reads the state back. Within a test the steps build on each other, so the
 * expected numbers depend on the taps before them.
 */
#include "content/pressed_look.h"
#include "content/scenes.h"
#include "platform/button.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/text.h"

#include <gtest/gtest.h>
#include <vector>

namespace pp::test {
namespace {

class Gallery : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a scene
    // that failed to load.
    void SetUp() override {
        ASSERT_TRUE(h.load("Gallery"));
        h.frames(1);
    }

    // A missing object yields a message with the path and the harness's last error, so the
    // comparison fails with the reason in its output instead of dereferencing null.
    std::string textOf(const char* path) {
        Text* t = h.get<Text>(path);
        return t ? t->text : "(no text at " + std::string(path) + ": " + h.lastError() + ")";
    }
    std::string spriteOf(const char* path) {
        Image* i = h.get<Image>(path);
        return i ? textureName(i->sprite.texture)
                 : "(no image at " + std::string(path) + ": " + h.lastError() + ")";
    }

    Harness h{registerScenes};
};

// Every button of the gallery takes a press where it is drawn (nothing on top swallows it) and
// shows it: the pressed twin with the label lowered, or a tint and a drop; release restores it.
TEST_F(Gallery, EveryButtonShowsItsPress) {
    std::vector<Button*> buttons;
    h.scenes().active()->findAllOfType(buttons);
    // Without a minimum count, a scene that yields no buttons would pass the loop below unchecked.
    ASSERT_GE(buttons.size(), 20u);
    for (Button* b : buttons) {
        Object& o = b->object();
        SCOPED_TRACE(o.path());
        auto* image = o.get<Image>();
        const PressedLook* look = o.get<PressedLook>();
        ASSERT_TRUE(image && look);
        // A copy, since the press may replace the image's sprite and the release is compared with
        // this one.
        Sprite before = image->sprite;
        Vec2 at = o.anchoredPosition();
        std::vector<float> childY;
        for (Object* child : o.children())
            childY.push_back(child->anchoredPosition().y);
        Vec2 point = h.screenPoint(o);
        // A hit on a child, such as the label, counts as the button's own.
        Object* hit = h.engine().input().raycast(point);
        ASSERT_TRUE(hit && (hit == &o || hit->isDescendantOf(&o)))
            << "covered by " << (hit ? hit->path() : "nothing");

        h.engine().input().pointerDown(0, point);
        h.frames(1);
        EXPECT_TRUE(b->pressed());
        // With a pressed sprite the button's children drop by 4; without one the button itself
        // drops by 4 and its image is tinted.
        if (look->pressed.valid()) {
            EXPECT_EQ(image->sprite, look->pressed);
            EXPECT_EQ(textureName(image->sprite.texture), textureName(before.texture) + "_pressed");
            for (size_t i = 0; i < childY.size(); ++i)
                EXPECT_FLOAT_EQ(o.children()[i]->anchoredPosition().y, childY[i] - 4);
        } else {
            EXPECT_NE(image->stateTint, Color::white());
            EXPECT_FLOAT_EQ(o.anchoredPosition().y, at.y - 4);
        }
        // Released away from the button (no click), so the scene stays as it was for the next one.
        h.engine().input().pointerMove(0, {1, 1});
        h.engine().input().pointerUp(0, {1, 1});
        h.frames(1);
        EXPECT_EQ(image->sprite, before);
        EXPECT_EQ(image->stateTint, Color::white());
        EXPECT_EQ(o.anchoredPosition(), at);
        for (size_t i = 0; i < childY.size(); ++i)
            EXPECT_FLOAT_EQ(o.children()[i]->anchoredPosition().y, childY[i]);
    }
}

TEST_F(Gallery, ALabelMovesDownWithThePressedFace) {
    Object* label = h.find("Canvas/Play/Label");
    ASSERT_TRUE(label);
    float y = label->anchoredPosition().y;
    h.engine().input().pointerDown(0, h.screenPoint(*h.find("Canvas/Play")));
    h.frames(1);
    EXPECT_FLOAT_EQ(label->anchoredPosition().y, y - 4);
    EXPECT_EQ(spriteOf("Canvas/Play"), "button_wide_pink_pressed");
}

TEST_F(Gallery, ButtonsDoWhatTheySay) {
    ASSERT_TRUE(h.tap("Canvas/Play"));
    // Both buttons advance the same progress by 10, from 70 to 80 here.
    EXPECT_EQ(textOf("ProgressLabel"), "Sewing 70 %");
    EXPECT_FLOAT_EQ(h.get<Image>("Canvas/Progress/Fill")->fillAmount, 0.7f);
    ASSERT_TRUE(h.tap("RoundPlay"));
    EXPECT_EQ(textOf("ProgressLabel"), "Sewing 80 %");

    ASSERT_TRUE(h.tap("Claim"));
    h.seconds(1.2); // the coins fly to the counter
    EXPECT_EQ(textOf("Canvas/CoinCounter/Count"), "50");
    // Adds 120 to the 50 already claimed, giving 170.
    ASSERT_TRUE(h.tap("FlyCoins"));
    h.seconds(1.2);
    EXPECT_EQ(textOf("Canvas/CoinCounter/Count"), "170");

    ASSERT_TRUE(h.tap("MusicSwitch"));
    EXPECT_EQ(spriteOf("MusicSwitch"), "switch_off");
    EXPECT_EQ(spriteOf("MusicIcon"), "icon_music_off");
    ASSERT_TRUE(h.tap("SoundSwitch"));
    EXPECT_EQ(spriteOf("SoundSwitch"), "switch_on");
    EXPECT_EQ(spriteOf("SoundIcon"), "icon_sound_on");

    ASSERT_TRUE(h.tap("RoundSound"));
    EXPECT_EQ(spriteOf("Canvas/RoundSound/Icon"), "icon_sound_off");

    // The popup has to be closed first, or its being shown after RoundGift would prove nothing.
    ASSERT_TRUE(h.tap("Canvas/Popup/Close"));
    EXPECT_FALSE(h.find("Popup")->shownSelf());
    ASSERT_TRUE(h.tap("RoundGift"));
    EXPECT_TRUE(h.find("Popup")->shownSelf());

    ASSERT_TRUE(h.tap("Options"));
    EXPECT_FALSE(h.find("Panel")->shownSelf());
    ASSERT_TRUE(h.tap("RoundSettings"));
    EXPECT_TRUE(h.find("Panel")->shownSelf());
}

TEST_F(Gallery, ProgressWrapsAfterFull) {
    // Four steps of 10 from the starting 60 reach exactly 100; the fifth tap goes to 0, not 110.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(h.tap("Canvas/Play"));
    EXPECT_EQ(textOf("ProgressLabel"), "Sewing 100 %");
    ASSERT_TRUE(h.tap("Canvas/Play"));
    EXPECT_EQ(textOf("ProgressLabel"), "Sewing 0 %");
}

} // namespace
} // namespace pp::test
