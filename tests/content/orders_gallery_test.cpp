#include "content/scenes.h"
#include "platform/headless/harness.h"
#include "platform/image.h"
#include "platform/text.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shop/order_ids.h"
#include "shop/order_values.h"
#include "support/class_refs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace pp::test {
namespace {

class OrdersGallery : public ::testing::Test {
protected:
    test::FreshClassRefs refs; // first: cleared before the harness builds anything
    void SetUp() override {
        h.engine().random().seed(21);
        ASSERT_TRUE(h.load("OrdersGallery"));
        h.frames(2);
    }
    Order_Values& order() { return *Order_Values::instance; }
    OrderIds& card() { return *h.get<OrderIds>("Canvas/OrderIds"); }
    std::string shown(const Image* slot) { return textureName(slot->sprite.texture); }
    bool visible(const std::string& path) {
        Object* o = h.find(path);
        return o && o->shownInHierarchy();
    }
    std::string option(int n) { return "Canvas/findTheRightOne/Option" + std::to_string(n); }
    // Drags an item of the bench by a distance in reference pixels.
    void dragBy(const std::string& path, Vec2 by) {
        Vec2 from = h.screenPoint(*h.find(path));
        h.dragBetween(from, from + by, 10);
    }

    Harness h{registerScenes};
};

// The card shows the order drawn, and each new order as it comes; the bench orders every kind.
TEST_F(OrdersGallery, TheCardShowsEachNewOrder) {
    std::set<int> kinds;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const Order_Values& o = order();
        kinds.insert(o._pouch);
        EXPECT_EQ(card().Pouch->sprite,
                  card().Pouchs[static_cast<size_t>(o._pouch)].Pouch[static_cast<size_t>(o._pouch_bg)]);
        EXPECT_EQ(shown(card().Sticker), "sticker_" + std::to_string(o._sticker));
        EXPECT_EQ(shown(card().Diamond), "diamond_" + std::to_string(o._diamond));
        EXPECT_EQ(shown(card().Keychain), "keychain_" + std::to_string(o._keychain));
        EXPECT_EQ(card().Pouch->object().sizeDelta(), (Vec2{400, 400}));
        EXPECT_NE(h.get<Text>("Canvas/Details")->text.find("Sticker " + std::to_string(o._sticker)),
                  std::string::npos);
        ASSERT_TRUE(h.tap("Canvas/NewOrder"));
    }
    EXPECT_EQ(kinds.size(), 6u);
}

// The panel asks for the ordered sticker: a wrong tap marks it wrong, the right one shows Next,
// and Next brings a new order with the marks cleared.
TEST_F(OrdersGallery, TheStickerPanelMarksPicksAndNextBringsANewOrder) {
    const int right = order()._sticker, wrong = (right + 1) % Order_Values::stickers;
    ASSERT_TRUE(h.tap(option(wrong)));
    EXPECT_TRUE(visible(option(wrong) + "/wrongImage"));
    EXPECT_FALSE(visible("Canvas/findTheRightOne/nextBtn"));
    ASSERT_TRUE(h.tap(option(right)));
    EXPECT_FALSE(visible(option(wrong) + "/wrongImage"));
    EXPECT_TRUE(visible(option(right) + "/selectImage"));
    ASSERT_TRUE(visible("Canvas/findTheRightOne/nextBtn"));
    ASSERT_TRUE(h.tap("Canvas/findTheRightOne/nextBtn"));
    EXPECT_FALSE(visible(option(right) + "/selectImage"));
    EXPECT_FALSE(visible("Canvas/findTheRightOne/nextBtn"));
    EXPECT_EQ(shown(card().Sticker), "sticker_" + std::to_string(order()._sticker));
}

// The bench's items move as their captions say, and one let go over the basket is reported there.
TEST_F(OrdersGallery, ItemsMoveByTheirSettingsAndDropOnTheBasket) {
    const std::string bench = "Canvas/Playground/";
    Object* back = h.find(bench + "Back at once/MyDragScript");
    Vec3 home = back->position();
    dragBy(bench + "Back at once/MyDragScript", {150, 60});
    EXPECT_EQ(back->position(), home);

    Object* boxed = h.find(bench + "Boxed in its patch/MyDragScript");
    dragBy(bench + "Boxed in its patch/MyDragScript", {400, 300});
    EXPECT_EQ(boxed->localPosition().x, 95);
    EXPECT_EQ(boxed->localPosition().y, 45);

    Object* glue = h.find(bench + "GlueGun/GlueGun");
    dragBy(bench + "GlueGun/GlueGun", {-500, -400});
    EXPECT_FLOAT_EQ(glue->position().x, 1);
    EXPECT_FLOAT_EQ(glue->position().y, -3);

    Object* free = h.find(bench + "Free/MyDragScript");
    Vec2 from = h.screenPoint(*free);
    h.dragBetween(from, h.screenPoint(*h.find("Canvas/Basket")), 12);
    EXPECT_EQ(h.get<Text>("Canvas/Basket/Label")->text, "Dropped: Free");
}

// The bench orders every kind only while it is open: the saved list is untouched and comes back.
TEST_F(OrdersGallery, LeavingTheBenchGivesBackThePouchList) {
    EXPECT_EQ(order().pouchUnlock.size(), 6u);
    EXPECT_EQ(h.engine().prefs().getInt("ListLength", 0), 1);
    ASSERT_TRUE(h.load("Gallery"));
    h.frames(1);
    EXPECT_EQ(order().pouchUnlock, std::vector<int>{0});
}

} // namespace
} // namespace pp::test
