// The player hears about a saved game in trouble: once a start for each kind, through the scene's
// note at the foot of the screen.
#include "platform/canvas_group.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/sqlite_prefs.h"
#include "platform/ui_builder.h"
#include "shell/save_notice.h"
#include "shell/toast.h"
#include "support/class_refs.h"
#include "support/file_size_cap.h"
#include "support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace pp {
namespace {

constexpr const char* unreadable = "Your saved game could not be read. A copy was kept.";
constexpr const char* notSaving = "Progress can't be saved right now.";

// "Menu" has a note at its foot, as the main menu does; "Line" has none. Both carry the notice.
struct Game {
    test::FreshClassRefs refs;
    Harness h{[](SceneManager& s) {
        auto notice = [](Scene& scene) {
            auto* n = scene.create("SaveNotice")->add<SaveNotice>();
            n->UnreadableText = unreadable;
            n->NotSavingText = notSaving;
            n->Seconds = 3;
        };
        s.registerScene("Menu", [notice](Scene& scene) {
            notice(scene);
            Node root = Ui(scene).canvas("Canvas").child("Toast");
            Node note = root.image("Note");
            note.add<CanvasGroup>();
            root.add<Toast>()->Message = note.text("Message", "").get<Text>();
        });
        s.registerScene("Line", [notice](Scene& scene) { notice(scene); });
    }};
    SqlitePrefs* store = nullptr;

    explicit Game(const std::filesystem::path& dir) {
        auto prefs = std::make_unique<SqlitePrefs>(dir);
        store = prefs.get();
        h.engine().setPrefs(std::move(prefs));
    }
    // The note's text while it is shown, else empty.
    std::string note() {
        Object* n = h.find("Canvas/Toast/Note");
        return n && n->shownInHierarchy() ? h.get<Text>("Canvas/Toast/Note/Message")->text : std::string();
    }
};

TEST(SaveNotice, EachTroubleIsSaidOnceAStartWhereTheSceneHasANote) {
    test::TempFolder folder;
    std::ofstream(folder.path / "prefs.sqlite3") << std::string(5000, '\x9c') << "not a database";
    LogCapture log;
    Game g(folder.path);
    ASSERT_TRUE(g.store->health().unreadable);

    g.h.load("Line"); // no note here: the notice waits
    g.h.seconds(1);
    ASSERT_TRUE(g.h.load("Menu"));
    g.h.frames(1);
    EXPECT_EQ(g.note(), unreadable);
    g.h.seconds(2.9);
    EXPECT_EQ(g.note(), unreadable) << "it stays its own time";

    {
        test::FileSizeCap full; // now the writes fail too
        g.store->setString("RandomName", std::string(200000, 'x'));
    }
    ASSERT_FALSE(g.store->health().saving);
    g.h.seconds(0.3);
    EXPECT_EQ(g.note(), notSaving) << "the second waits for the first to end";
    g.h.seconds(3.2);
    EXPECT_EQ(g.note(), "");

    // Once a start: not again in this scene, nor in the next one, while the trouble lasts.
    ASSERT_TRUE(g.h.load("Line"));
    ASSERT_TRUE(g.h.load("Menu"));
    g.h.seconds(1);
    EXPECT_EQ(g.note(), "");
}

TEST(SaveNotice, AHealthyStoreSaysNothing) {
    test::TempFolder folder;
    Game g(folder.path);
    g.h.load("Menu");
    g.store->setInt("CoinCounter", 5);
    g.h.seconds(1);
    EXPECT_EQ(g.note(), "");
}

} // namespace
} // namespace pp
