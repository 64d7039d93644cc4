/*
 * Checks when the engine calls component hooks and how scenes change. Probes log their hooks to a
 * Journal, and the tests compare the order: a builder runs whole, shown objects are enabled,
 * starts come in the next frame before its updates, and scene loads and destroy calls asked for
 * during a frame take effect at its end. Weak references read null once their object is gone. The
 * harness's own load switches at once, while the one on the scene manager waits for the end of the
 * frame.
 */
#include "platform/entry.h"
#include "platform/headless/harness.h"
#include "platform/log.h"
#include "platform/single_instance.h"
#include "platform/weak_list.h"
#include "support/probe.h"

#include <gtest/gtest.h>
#include <memory>

namespace pp::test {
namespace {

// Scene "A": Root (shown) with children Shown and Hidden (hidden); each has a Probe.
struct Fixture {
    Journal j;
    Harness h{[this](SceneManager& s) {
        s.registerScene("A", [this](Scene& scene) {
            Object* root = scene.create("Root");
            root->add<Probe>(j);
            Object* shown = scene.create("Shown", root);
            shown->add<Probe>(j);
            Object* hidden = scene.create("Hidden", root);
            // Hidden before the probe is added, and so the probe gets awake but no enable, and no
            // start until the object is shown.
            hidden->setShown(false);
            hidden->add<Probe>(j);
        });
        s.registerScene("B", [this](Scene& scene) { scene.create("Other")->add<Probe>(j); });
    }};
};

TEST(Lifecycle, BuilderAwakesEverythingThenEnablesShownThenStartsBeforeUpdate) {
    Fixture f;
    f.h.load("A");
    EXPECT_EQ(f.j.lines, (std::vector<std::string>{"Root:awake", "Shown:awake", "Hidden:awake", "Root:enable",
                                                   "Shown:enable"}));
    f.j.lines.clear();
    f.h.frames(1);
    EXPECT_EQ(f.j.lines,
              (std::vector<std::string>{"Root:start", "Shown:start", "Root:update", "Shown:update"}));
    f.h.frames(1);
    EXPECT_EQ(f.j.count("Root:start"), 1);
}

TEST(Lifecycle, ShowAndHideRules) {
    struct Case {
        const char* name;
        std::function<void(Object&)> act;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"showing a shown object runs nothing", [](Object& o) { o.setShown(true); }, {}},
        {"hiding runs onDisable", [](Object& o) { o.setShown(false); }, {"Shown:disable"}},
        {"hide then show runs both",
         [](Object& o) {
             o.setShown(false);
             o.setShown(true);
         },
         {"Shown:disable", "Shown:enable"}},
        {"hiding the parent disables the child",
         [](Object& o) { o.parent()->setShown(false); },
         {"Root:disable", "Shown:disable"}},
        {"a disabled component is not enabled by showing",
         [](Object& o) {
             // This sends the one expected disable; hiding and showing the object afterwards adds
             // nothing, since the component is already off and stays off.
             o.get<Probe>()->setEnabled(false);
             o.setShown(false);
             o.setShown(true);
         },
         {"Shown:disable"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.h.load("A");
        f.h.frames(1);
        f.j.lines.clear();
        c.act(*f.h.find("Shown"));
        EXPECT_EQ(f.j.lines, c.expected) << c.name;
    }
}

TEST(Lifecycle, ObjectsShownDuringStartStartTheSameFrameLaterOnesTheNext) {
    Fixture f;
    f.h.load("A");
    Object* hidden = f.h.scenes().findPath("Root/Hidden");
    // The start phase also takes in what is shown while it runs, and ends before the first update.
    f.h.find("Root")->get<Probe>()->onStart = [&](Probe&) { hidden->setShown(true); };
    f.h.frames(1);
    EXPECT_TRUE(f.j.has("Hidden:start"));
    EXPECT_LT(f.j.indexOf("Hidden:start"), f.j.indexOf("Root:update"));

    Fixture g;
    g.h.load("A");
    Object* hidden2 = g.h.scenes().findPath("Root/Hidden");
    // By the time of the updates the start phase is over, so the object waits for the next
    // frame's.
    g.h.find("Root")->get<Probe>()->onUpdate = [&](Probe&) { hidden2->setShown(true); };
    g.h.frames(1);
    EXPECT_FALSE(g.j.has("Hidden:start"));
    g.h.frames(1);
    EXPECT_TRUE(g.j.has("Hidden:start"));
}

TEST(Lifecycle, TeardownRunsOnDestroyNotOnDisable) {
    Fixture f;
    f.h.load("A");
    f.h.frames(1);
    f.j.lines.clear();
    f.h.load("B");
    EXPECT_TRUE(f.j.has("Root:destroy"));
    EXPECT_TRUE(f.j.has("Hidden:destroy"));
    // Loading another scene skips disable, unlike destroy() on a single object, which gives
    // disable and then destroy; cleanup that must happen at a load belongs in onDestroy.
    EXPECT_FALSE(f.j.has("Root:disable"));
    EXPECT_EQ(f.h.scenes().activeName(), "B");
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
    Fixture f;
    f.h.load("A");
    f.h.frames(1);
    Object* shown = f.h.find("Shown");
    Weak<Object> weak(shown);
    bool existedAfterDestroy = false;
    f.h.find("Root")->get<Probe>()->onUpdate = [&](Probe&) {
        // The hook stays on Root, and this check keeps later frames from calling destroy on an
        // object that is gone.
        if (Object* o = weak.get()) {
            o->destroy();
            existedAfterDestroy = weak.get() != nullptr;
        }
    };
    f.j.lines.clear();
    f.h.frames(1);
    EXPECT_TRUE(existedAfterDestroy);
    EXPECT_FALSE(weak);
    EXPECT_LT(f.j.indexOf("Shown:disable"), f.j.indexOf("Shown:destroy"));
    EXPECT_EQ(f.h.find("Root")->children().size(), 1u);
}

// A weak list reads a destroyed entry, and what went with it, as null; entry() skips it.
TEST(Lifecycle, AWeakListReadsNullForWhatWasDestroyed) {
    Fixture f;
    f.h.load("A");
    f.h.frames(1);
    Object* root = f.h.find("Root");
    Object* shown = f.h.find("Shown");
    Object* hidden = f.h.find("Hidden");
    WeakList<Object> list{shown, hidden, nullptr};
    list.push_back(root);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(entry(list, 0, "no object"), shown);
    shown->destroy();
    f.h.frames(1);
    // The slot stays and only reads null, so the other entries keep their indexes; loops over the
    // list meet the nulls too.
    EXPECT_EQ(list[0], nullptr);
    EXPECT_EQ(entry(list, 0, "no object"), nullptr);
    EXPECT_EQ(list.at(1), hidden);
    std::vector<Object*> seen;
    for (Object* o : list)
        seen.push_back(o);
    EXPECT_EQ(seen, (std::vector<Object*>{nullptr, hidden, nullptr, root}));
    root->destroy(); // its children go with it
    f.h.frames(1);
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[3], nullptr);
}

// A kept manager following the single-instance rule; its builder runs in every scene.
struct Manager : Component {
    // Statics outlive a test's harness, so the test resets the counters itself and relies on the
    // reference to empty when its component goes.
    static inline ClassRef<Manager> Instance;
    static inline int destroys = 0;
    static inline int updates = 0;
    int value = 0;
    void awake() override { claimSingleInstance(Instance, this); }
    void update() override { ++updates; }
    void onDestroy() override { ++destroys; }
};

TEST(Lifecycle, SingleInstanceSurvivesLoadsAndTheLoserClearsNothing) {
    Manager::destroys = Manager::updates = 0;
    // Held by pointer so that the test can end the engine early and still check what the teardown
    // did.
    auto h = std::make_unique<Harness>([](SceneManager& s) {
        auto build = [](Scene& scene) { scene.create("GameManager")->add<Manager>(); };
        s.registerScene("One", build);
        s.registerScene("Two", build);
    });
    h->load("One");
    Manager* first = Manager::Instance;
    ASSERT_NE(first, nullptr);
    first->value = 7;
    // Each load builds another manager, which finds the place already claimed and loses; two loads
    // make two losers and leave the first untouched.
    h->load("Two");
    h->load("One");
    h->frames(2);
    EXPECT_EQ(Manager::Instance, first);
    EXPECT_EQ(Manager::Instance->value, 7);
    EXPECT_EQ(Manager::destroys, 0) << "losing newcomers get no hooks";
    EXPECT_EQ(h->scenes().kept().roots().size(), 1u);
    int before = Manager::updates;
    h->frames(1);
    EXPECT_EQ(Manager::updates - before, 1) << "only the survivor updates";
    // The reference lets go of its component by itself: nothing clears it by hand.
    h.reset();
    EXPECT_EQ(Manager::destroys, 1);
    EXPECT_EQ(Manager::Instance, nullptr);
}

TEST(Lifecycle, KeptObjectsStartBeforeSceneObjects) {
    Journal j;
    Harness h([&](SceneManager& s) {
        s.registerScene("S", [&](Scene& scene) {
            scene.create("SceneThing")->add<Probe>(j);
            Object* kept = scene.create("KeptThing");
            kept->add<Probe>(j);
            // Created second, yet it starts first: kept objects live in a scene of their own,
            // whose starts come before the active one's.
            scene.engine().keepAcrossLoads(*kept);
        });
    });
    h.load("S");
    h.frames(1);
    EXPECT_LT(j.indexOf("KeptThing:start"), j.indexOf("SceneThing:start"));
}

TEST(Scenes, UnknownNameIsLoggedAndTheSceneStays) {
    Fixture f;
    f.h.load("A");
    LogCapture log;
    f.h.scenes().load("Nowhere");
    // A load waits for the end of the frame, so a wrongly accepted name would show only after
    // this.
    f.h.frames(1);
    EXPECT_EQ(f.h.scenes().activeName(), "A");
    EXPECT_TRUE(log.contains("Nowhere"));
}

TEST(Scenes, TwoLoadsInOneFrameGiveOneLoadTheLastAsked) {
    Fixture f;
    f.h.load("A");
    f.h.frames(1);
    f.j.lines.clear();
    f.h.scenes().load("B");
    f.h.scenes().load("A");
    EXPECT_EQ(f.h.scenes().activeName(), "A") << "loads wait for the end of the frame";
    f.h.frames(1);
    EXPECT_EQ(f.h.scenes().activeName(), "A");
    // The second request replaces the first, so B's builder does not run; A is built anew though
    // it was already active, hence one awake since the journal was cleared.
    EXPECT_FALSE(f.j.has("Other:awake"));
    EXPECT_EQ(f.j.count("Root:awake"), 1);
}

TEST(Scenes, FindByNamePathAndType) {
    Fixture f;
    f.h.load("A");
    SceneManager& s = f.h.scenes();
    // Finding by name skips hidden objects unless told otherwise, while a full path reaches them
    // without a flag.
    EXPECT_EQ(s.find("Hidden"), nullptr);
    EXPECT_NE(s.find("Hidden", true), nullptr);
    EXPECT_NE(s.findPath("Root/Hidden"), nullptr);
    EXPECT_EQ(s.findPath("Root/Missing"), nullptr);
    EXPECT_EQ(s.findPath("Root/Shown")->path(), "Root/Shown");
    std::vector<Probe*> all;
    s.active()->findAllOfType<Probe>(all);
    // Root and Shown; the flag below adds Hidden.
    EXPECT_EQ(all.size(), 2u);
    all.clear();
    s.active()->findAllOfType<Probe>(all, true);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_NE(s.find("Root")->getInChildren<Probe>(), nullptr);
}

} // namespace
} // namespace pp::test
