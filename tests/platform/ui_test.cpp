/*
 * Checks layout, drawing order, fills, buttons, text entry and scrolling by running real scenes
 * without a window. sceneOf() wraps a builder function into a scene named "S"; load("S") runs the
 * builder, and the test then finds objects by name. Layout values are read straight after loading,
 * while draw lists and the effects of pointer or key events are read after a frame has run. Tests
 * share no state, since each makes its own harness, and the fill test makes a fresh one for each
 * case.
 */
#include "platform/canvas_group.h"
#include "platform/headless/harness.h"
#include "platform/input_field.h"
#include "platform/scroll_view.h"
#include "platform/ui_builder.h"

#include <gtest/gtest.h>

namespace pp::test {
namespace {

// The builder is copied into both lambdas because it runs at load, after this function has
// returned. Whatever the builder itself captures by reference, such as a click counter, must still
// outlive the harness.
Harness sceneOf(const std::function<void(Ui&)>& build) {
    return Harness([build](SceneManager& s) {
        s.registerScene("S", [build](Scene& scene) {
            Ui ui(scene);
            build(ui);
        });
    });
}

// Area covered by a draw list's rectangles and triangles (canvas pixels squared).
float area(const DrawList& l) {
    // Overlapping shapes count twice and clipping is ignored, so the sum equals the visible area
    // only for a scene with a single unclipped shape.
    float total = 0;
    for (const DrawCommand& c : l.commands)
        if (c.kind == DrawCommand::Kind::Rect) total += c.rect.w * c.rect.h;
    // Writing the bound as i + 2 < size keeps an empty index list from wrapping around, as size()
    // - 2 would, and skips an incomplete last triple.
    for (size_t i = 0; i + 2 < l.indices.size(); i += 3) {
        Vec2 a = l.vertices[l.indices[i]].position, b = l.vertices[l.indices[i + 1]].position,
             c = l.vertices[l.indices[i + 2]].position;
        // Half the cross product of two edges; the absolute value makes either winding count as
        // positive.
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
}

TEST(Layout, RectsAnchorsAndWorldUnits) {
    Harness h = sceneOf([](Ui& ui) {
        Node c = ui.canvas("Canvas");
        Node panel = c.child("Panel").size(400, 200).at(100, 50);
        // Anchored to the panel's top right corner: half the panel's width, 200, less 10 gives a
        // local x of 190, while the anchored x stays -10.
        panel.child("Corner").anchors({1, 1}, {1, 1}).size(20, 20).at(-10, -10);
        // The anchors span the parent's full width, so a size of 0 means no difference from it and
        // the bar comes out 1080 wide. The pivot on its lower edge puts its position at the canvas
        // bottom.
        c.child("Bar").anchors({0, 0}, {1, 0}).size(0, 100).pivot(0.5f, 0).at(0, 0);
    });
    h.load("S");
    Object* panel = h.find("Panel");
    EXPECT_NEAR(panel->position().x, 1.0, 1e-5) << "100 reference pixels are one world unit";
    EXPECT_NEAR(panel->position().y, 0.5, 1e-5);
    Object* corner = h.find("Corner");
    EXPECT_NEAR(corner->localPosition().x, 190, 1e-4);
    EXPECT_NEAR(corner->anchoredPosition().x, -10, 1e-4);
    Object* bar = h.find("Bar");
    EXPECT_NEAR(bar->size().x, 1080, 1e-3);
    EXPECT_NEAR(bar->position().y, -9.6, 1e-4) << "pinned to the bottom edge";

    // Re-parenting keeps the world position unless told not to.
    Vec3 before = corner->position();
    // The corner is at canvas x 100 + 190 = 290. Measured from the canvas's right edge at 540, its
    // anchored x becomes -250 so that it stays in place.
    corner->setParent(h.find("Canvas"));
    EXPECT_NEAR(corner->position().x, before.x, 1e-5);
    Vec2 anchored = corner->anchoredPosition();
    // Here the -250 is kept and measured from the panel's right edge instead, so the corner moves
    // in the world.
    corner->setParent(panel, false);
    EXPECT_NEAR(corner->anchoredPosition().x, anchored.x, 1e-3) << "without keeping, the layout values stay";
    // A parent that changes size carries its anchored children along.
    corner->setAnchoredPosition({-10, -10});
    // Half the new width is 300, so the corner's local x goes from 190 to 290 with its anchored
    // -10 unchanged.
    panel->setSizeDelta({600, 200});
    EXPECT_NEAR(corner->localPosition().x, 290, 1e-3);
}

TEST(Drawing, CanvasesBySortOrderThenHierarchyWithGroupsFadingTheirSubtree) {
    Harness h = sceneOf([](Ui& ui) {
        // Built first but given the higher sort order, so creation order alone would put "c" ahead
        // of "a" and "b".
        Node top = ui.canvas("Top", 5);
        top.image("C", Sprite{textureId("c"), {0, 0, 1, 1}, {10, 10}});
        Node base = ui.canvas("Base", 0);
        base.image("A", Sprite{textureId("a"), {0, 0, 1, 1}, {10, 10}});
        Node faded = base.image("B", Sprite{textureId("b"), {0, 0, 1, 1}, {10, 10}});
        faded.add<CanvasGroup>()->alpha = 0.5f;
        base.image("Gone", Sprite{textureId("gone"), {0, 0, 1, 1}, {10, 10}}).hidden();
    });
    h.load("S");
    h.frames(1);
    const DrawList& l = h.engine().drawList();
    std::vector<std::string> order;
    for (const DrawCommand& c : l.commands)
        order.push_back(textureName(c.texture));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FLOAT_EQ(l.commands[1].color.a, 0.5f);
}

TEST(Drawing, FillAmountsCoverTheirShareOfTheRect) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float fill;
    };
    // The area shows how much is filled, not which side. At 0.125 the radial fill must cover 2500
    // of 20000, yet in a 200 x 100 rect a true 45 degree wedge from the middle of an edge covers
    // 1250 or 3750. The sweep therefore has to be measured as if the rect were a square, then
    // stretched.
    for (Case c : {Case{Image::FillMethod::Horizontal, 0, 0.25f}, Case{Image::FillMethod::Vertical, 1, 0.6f},
                   Case{Image::FillMethod::Radial360, 2, 0.125f}, Case{Image::FillMethod::Radial360, 0, 0.7f},
                   Case{Image::FillMethod::Radial360, 3, 1.0f}}) {
        Harness h = sceneOf([c](Ui& ui) {
            Node n = ui.canvas("Canvas").image("Bar").size(200, 100);
            auto* im = n.get<Image>();
            im->type = Image::Type::Filled;
            im->fillMethod = c.method;
            im->fillOrigin = c.origin;
            im->fillAmount = c.fill;
        });
        h.load("S");
        h.frames(1);
        // The tolerance is 1% of the whole rect, 200 square pixels, whatever the fill.
        EXPECT_NEAR(area(h.engine().drawList()), 20000 * c.fill, 20000 * 0.01)
            << static_cast<int>(c.method) << " fill " << c.fill;
    }
}

TEST(Button, TintsWhilePressedAndClicksOnlyWhenInteractable) {
    int clicks = 0;
    Harness h =
        sceneOf([&](Ui& ui) { ui.canvas("Canvas").button("B").size(300, 300).onClick([&] { ++clicks; }); });
    h.load("S");
    h.frames(1);
    auto* b = h.get<Button>("B");
    auto* im = h.get<Image>("B");
    // Press and release are each followed by a frame, so the pressed tint can be seen before the
    // click completes.
    h.engine().input().pointerDown(0, h.screenPoint(*h.find("B")));
    h.frames(1);
    EXPECT_EQ(im->stateTint, b->pressedColor);
    h.engine().input().pointerUp(0, h.screenPoint(*h.find("B")));
    h.frames(1);
    EXPECT_EQ(im->stateTint, b->normalColor);
    EXPECT_EQ(clicks, 1);
    b->setInteractable(false);
    EXPECT_EQ(im->stateTint, b->disabledColor) << "at once, not at a later frame";
    // The press must neither click nor swap the disabled tint for the pressed one.
    h.tap("B");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(im->stateTint, b->disabledColor);
    b->setInteractable(true);
    EXPECT_EQ(im->stateTint, b->normalColor);
}

// A group above (or on) a button whose interactable is off: the button ignores clicks, taps and
// click() alike, and takes them again when the group allows.
TEST(Button, IgnoresClicksUnderAGroupThatIsNotInteractable) {
    int clicks = 0;
    Harness h = sceneOf([&](Ui& ui) {
        Node card = ui.canvas("Canvas").child("Card").size(600, 600);
        card.add<CanvasGroup>();
        // The row between the card and the button has no group of its own, so the button has to
        // look further up than its direct parent.
        card.child("Row").size(400, 400).button("B").size(300, 300).onClick([&] { ++clicks; });
    });
    h.load("S");
    h.frames(1);
    auto* group = h.get<CanvasGroup>("Card");
    auto* b = h.get<Button>("B");
    // A bare field assignment with no call to the button and no frame after it, so the button has
    // to consult the group when the click arrives.
    group->interactable = false;
    EXPECT_TRUE(h.tap("B")) << "the touch still lands";
    // Calling click() directly skips the pointer, so the group has to be checked there too and not
    // only on touches.
    b->click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->groupAllowsClicks());
    group->interactable = true;
    h.tap("B");
    EXPECT_EQ(clicks, 1);
}

TEST(InputField, EditsWholeCodePointsWithinTheLimitAndReportsTheEnd) {
    std::string ended;
    Harness h = sceneOf([&](Ui& ui) {
        Node f = ui.canvas("Canvas").image("Name").size(600, 120);
        auto* field = f.add<InputField>();
        field->characterLimit = 5;
        field->textComponent = f.text("Text", "").get<Text>();
        field->focusedLook = f.child("Focus").hidden();
        field->onEndEdit([&](const std::string& t) { ended = t; });
    });
    h.load("S");
    h.frames(1);
    auto* field = h.get<InputField>("Name");
    h.tap("Name");
    // Typing goes to the focused field, so the rest of the test means nothing without focus.
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(h.find("Focus")->shownSelf()) << "the field shows it has the keyboard";
    Input& in = h.engine().input();
    in.textInput("Zo\xC3\xAB");          // "Zoë": three code points
    // "Zoë" uses three of the five places, the emoji the fourth and "x" the fifth, so "yz" is left
    // out. Counting bytes would already have filled the limit before the emoji.
    in.textInput("\xF0\x9F\x8E\x80xyz"); // a ribbon emoji fits, then the limit stops it
    in.textInput("\xC3");                // a broken sequence is dropped
    h.frames(1);
    EXPECT_EQ(field->text(), "Zo\xC3\xAB\xF0\x9F\x8E\x80x");
    // The two presses remove "x", one byte, and then the emoji, four bytes.
    in.key(Key::Backspace);
    in.key(Key::Backspace);
    h.frames(1);
    EXPECT_EQ(field->text(), "Zo\xC3\xAB") << "backspace removes a whole code point";
    EXPECT_EQ(h.get<Text>("Text")->text, field->text());
    in.key(Key::Enter);
    h.frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(h.find("Focus")->shownSelf());
    EXPECT_EQ(ended, "Zo\xC3\xAB");

    // The harness types as a player: tap, erase, type, Enter.
    ASSERT_TRUE(h.type("Name", "Mia\tRose")) << h.lastError();
    EXPECT_EQ(field->text(), "MiaRo") << "the field's own rules apply";
    EXPECT_EQ(ended, "MiaRo");
    EXPECT_FALSE(field->isFocused());
    // "Text" exists but only displays the string, so typing fails with a message naming what it
    // lacks.
    EXPECT_FALSE(h.type("Text", "x"));
    EXPECT_EQ(h.lastError(), "Text has no InputField");
}

TEST(ScrollView, DragsItsContentWithinBoundsAndSwitchesContent) {
    Harness h = sceneOf([](Ui& ui) {
        Node view = ui.canvas("Canvas").image("View").size(400, 400);
        auto* sv = view.add<ScrollView>();
        Node list = view.child("List").size(400, 1200);
        view.child("Other").size(400, 800).hidden();
        // Items sit 200 apart from y 500 down to -500, and at 180 tall they stay within the list's
        // 1200.
        for (int i = 0; i < 6; ++i)
            list.image("Item" + std::to_string(i)).size(380, 180).at(0, 500 - 200.0f * i);
        sv->content = list;
    });
    h.load("S");
    h.frames(1);
    auto* sv = h.get<ScrollView>("View");
    sv->setNormalizedPosition(0);
    EXPECT_NEAR(sv->normalizedPosition(), 0, 1e-4);
    Vec2 p = h.screenPoint(*h.find("View"));
    // The list is 1200 tall in a view of 400, leaving 800 to scroll, so a 400 pixel drag is half
    // the range.
    h.dragBetween(p, p + Vec2{0, 400}, 8);
    EXPECT_NEAR(sv->normalizedPosition(), 0.5, 0.02);
    // Only 400 pixels of travel remain, so a drag of 2000 runs well past the end.
    h.dragBetween(p, p + Vec2{0, 2000}, 8);
    EXPECT_NEAR(sv->normalizedPosition(), 1, 1e-4) << "clamped at the end";
    // Swapping content also hides the old list, shows the new one and returns to position 0,
    // though the old list was left at 1.
    sv->setContent(h.find("Other"));
    EXPECT_FALSE(h.find("List")->shownSelf());
    EXPECT_TRUE(h.find("Other")->shownSelf());
    EXPECT_NEAR(sv->normalizedPosition(), 0, 1e-4);
    // Children outside the view are clipped: their commands carry the view's rect.
    h.frames(1);
    bool clipped = false;
    for (const DrawCommand& c : h.engine().drawList().commands)
        clipped = clipped || c.clipped;
    EXPECT_TRUE(clipped);
}

} // namespace
} // namespace pp::test
