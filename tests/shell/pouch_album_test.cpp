// Keeping a handed-in pouch: the picture of the case alone goes to the album, and an album that
// cannot take it tells the player once a run while the game goes on.
#include "platform/album_store.h"
#include "platform/canvas_group.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "platform/picture_maker.h"
#include "platform/ui_builder.h"
#include "shell/pouch_album.h"
#include "shell/toast.h"
#include "support/class_refs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace pp {
namespace {

// Draws every picture asked for as one plain colour; its writes succeed until told to fail.
class PlainMaker final : public PictureMaker {
public:
    bool full = false;
    int rendered = 0;
    Rect lastRegion;
    PixelImage render(const DrawList&, Rect region, int width, int height) override {
        ++rendered;
        lastRegion = region;
        return PixelImage(width, height, {10, 20, 30, 255});
    }
    std::string writePng(const PixelImage&, const std::filesystem::path& file) override {
        if (full) return "No space left on device";
        FILE* f = std::fopen(file.c_str(), "w");
        if (f) std::fclose(f);
        return f ? "" : "cannot open";
    }
    PixelImage readPng(const std::filesystem::path&) override { return {}; }
};

struct Workshop {
    test::FreshClassRefs refs;
    test::TempFolder dir{"pp-pouch-album"};
    Harness h{[](SceneManager& s) {
        s.registerScene("Workshop", [](Scene& scene) {
            Node canvas = Ui(scene).canvas("Canvas");
            canvas.image("Case0", Sprite{textureId("case"), {0, 0, 1, 1}, {300, 200}}).at(0, 100);
            Node root = canvas.child("Toast");
            Node note = root.image("Note");
            note.add<CanvasGroup>();
            root.add<Toast>()->Message = note.text("Message", "").get<Text>();
        });
    }};
    PlainMaker* maker = nullptr;
    Workshop() {
        auto m = std::make_unique<PlainMaker>();
        maker = m.get();
        h.engine().setPictureMaker(std::move(m));
        h.engine().setAlbum(std::make_unique<AlbumStore>(dir.path));
        h.load("Workshop");
        h.frames(1);
    }
    std::int64_t keep() {
        AlbumEntry e;
        e.mode = "shop";
        return pouchAlbum::keep(h.engine(), *h.find("Canvas/Case0"), e);
    }
    std::string note() {
        Object* n = h.find("Canvas/Toast/Note");
        return n && n->shownInHierarchy() ? h.get<Text>("Canvas/Toast/Note/Message")->text : std::string();
    }
};

TEST(PouchAlbum, TheCaseAloneIsDrawnAndKept) {
    Workshop w;
    const std::int64_t id = w.keep();
    EXPECT_EQ(id, 1);
    EXPECT_EQ(w.maker->rendered, 1);
    // The case's 300 x 200 with a margin, squared about its centre.
    EXPECT_NEAR(w.maker->lastRegion.w, 312, 1e-3);
    EXPECT_NEAR(w.maker->lastRegion.h, 312, 1e-3);
    w.h.frames(1); // the worker's file is in place by the next frames
    w.h.engine().album()->settle(true);
    ASSERT_TRUE(w.h.engine().album()->find(id));
    pouchAlbum::addCoins(w.h.engine(), id, 50);
    EXPECT_EQ(w.h.engine().album()->find(id)->coins, 50);
    EXPECT_EQ(w.note(), "");
}

TEST(PouchAlbum, AFullAlbumIsToldOnceAndTheGameGoesOn) {
    Workshop w;
    w.maker->full = true;
    w.keep();
    w.h.engine().album()->settle(true);
    EXPECT_EQ(w.note(), pouchAlbum::cannotKeep);
    w.h.seconds(5); // the note ends
    EXPECT_EQ(w.note(), "");
    w.keep();
    w.h.engine().album()->settle(true);
    w.h.frames(1);
    EXPECT_EQ(w.note(), "") << "said once a run";
    EXPECT_EQ(w.h.engine().album()->size(), 0u);
}

} // namespace
} // namespace pp
