#pragma once
// The engine: owns the scenes, time, routines, tweens, input and the draw list, and runs the frame.
// One frame, all on one thread:
//   1 input      pointer and key events are dispatched
//   2 physics    fixed steps of 0.02 s of game time (physics() and any other FixedStepper)
//   3 start      components active for the first time
//   4 update     every active component
//   5 routines   those whose wait is over resume
//   6 animation  tweens, preset animations, animators, particles advance; their events fire;
//                then the ad network delivers its events (ad_network.h)
//   7 cleanup    deferred destruction, then a requested scene load
//   8 draw       the draw list is built (the realisation presents it)
#include "platform/clock.h"
#include "platform/draw_list.h"
#include "platform/headless_mixer.h"
#include "platform/input.h"
#include "platform/picture_maker.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/tween.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pp {

class AdNetwork;
class AlbumStore;
class PhysicsWorld;

// Something that advances in phase 6 (preset animations, animators, particles).
class FrameAdvancer {
public:
    virtual ~FrameAdvancer() = default;
    virtual void advance(const Time& time) = 0;
};

// Something that runs once per fixed step in phase 2 (physics).
class FixedStepper {
public:
    virtual ~FixedStepper() = default;
    virtual void fixedStep(double dt) = 0;
};

// A template: builds an object tree under parent and returns its root.
using Prefab = std::function<Object*(Scene& scene, Object* parent)>;

class Engine {
public:
    static constexpr double fixedStep = 0.02;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Time& time() const { return time_; }
    void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    // While paused, game time stands still (each frame's game delta is 0, whatever the time
    // scale) and real time runs on, so real-time routines and tweens keep going. The ad network
    // pauses the game under a full-screen ad, as a phone pauses an app under one.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    const DrawList& drawList() const { return drawList_; }
    // The scenes as they stand drawn into list, without running a frame: what a first frame will
    // show, so a window can decode its pictures while it opens.
    void drawNow(DrawList& list) const;
    // The physics service, made on first use (the first body or shape) and stepped in phase 2.
    PhysicsWorld& physics();
    // The advertising network: a LocalAdNetwork unless replaced (null brings that one back; not
    // from inside one of its own handlers).
    AdNetwork& ads() { return *ads_; }
    void setAds(std::unique_ptr<AdNetwork> network);

    // Services: the saved settings (in memory unless the app gives a store), one random generator,
    // the clock in universal time.
    Prefs& prefs() { return *prefs_; }
    void setPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
    Random& random() { return random_; }
    // The pixels of a picture from the catalog (for masks, scratch pictures and brushes), read
    // through the realisation's reader; null when there is no reader or it cannot read it. The
    // engine keeps them until they have not been asked for in pixelIdleFrames frames (two seconds),
    // then only as long as a caller holds them, so a set of hundreds of composed looks does not
    // keep every mask it ever read. Every caller shares one copy while any of them holds it.
    // What is kept unheld is also capped in bytes, the least recently asked for going first: a
    // page that cuts 35 swatches from 35 fabrics in one frame keeps a few fabrics, not all.
    std::shared_ptr<const PixelImage> picturePixels(TextureId texture);
    static constexpr uint64_t pixelIdleFrames = 120;
    size_t pixelKeepBytes = size_t{4} << 20;
    void setPictureReader(std::function<PixelImage(TextureId)> reader) { pictureReader_ = std::move(reader); }
    // Opening pages outside the game and the installed app's identifier. The opener records what
    // it is asked to open unless the realisation gives its own (the desktop's starts xdg-open).
    // Pictures drawn off screen and PNG files, given by the realisation; null without one.
    PictureMaker* pictureMaker() { return pictureMaker_.get(); }
    void setPictureMaker(std::unique_ptr<PictureMaker> maker) { pictureMaker_ = std::move(maker); }
    // The object and what lies under it, shown, drawn on its own (no inherited fade or clip) into
    // a width x height picture with a transparent background, fitted whole and centred. Empty
    // when there is no picture maker or nothing of it is shown.
    PixelImage renderObject(const Object& object, int width, int height);
    // What renderObject draws: the subtree's draw list and the part of the canvas it covers
    // (a margin added, widened to the picture's aspect); false when nothing is drawn.
    bool drawObject(const Object& object, DrawList& list, Rect& region, float aspect) const;
    // The kept pictures of the player's work, given by the program with the store; null without.
    AlbumStore* album() { return album_.get(); }
    void setAlbum(std::unique_ptr<AlbumStore> album);
    const Services& services() const { return services_; }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    void setAppIdentifier(std::string id) { services_.appIdentifier = std::move(id); }
    const Clock& clock() const { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    // The mixer audio outputs play on: a headless one unless the realisation sets its own (before
    // the first scene starts; voices of the replaced mixer end with it). The engine advances it
    // by the real frame time at the start of every frame.
    Mixer& audio() { return *audio_; }
    void setAudio(std::unique_ptr<Mixer> mixer) {
        if (mixer) audio_ = std::move(mixer);
    }

    // Loads the first scene at once (later loads go through scenes().load()).
    bool startScene(std::string_view name);
    // Runs one frame of dt seconds of real time (capped, never negative).
    void frame(double dt);
    // How long the last frame took in phases 1 to 7 and in building the draw list, in seconds.
    struct FrameTimes {
        double update = 0, drawList = 0;
    };
    const FrameTimes& frameTimes() const { return frameTimes_; }

    // Creates a template's objects; their components get awake once the whole tree exists.
    Object* spawn(const Prefab& prefab, Object* parent = nullptr);
    // Keeps the object (its root, with everything under it) across scene loads.
    void keepAcrossLoads(Object& object);

    void addAdvancer(Component& owner, FrameAdvancer& advancer);
    void addFixedStepper(FixedStepper* stepper);
    void removeFixedStepper(FixedStepper* stepper);
    // The phase hook the realisation calls after building the draw list (optional).
    std::function<void(const DrawList&)> present;

    // --- used by Object and Component
    void objectCreated(Object& o);
    void componentAttached(Component& c);
    void shownChanged(Object& o, bool shown);
    void refreshLive(Component& c);
    void requestDestroy(Object& o);
    void moveToScene(Object& o, Scene& to);
    // Objects and components created while a build is open wait for its end to get awake.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

private:
    void runStarts();
    void runUpdates(Scene& scene);
    void runDestruction();
    void runSceneLoad();
    void loadNow(const std::string& name);
    void teardown(std::unique_ptr<Scene> scene);
    void finishObject(Object& o, bool runHooks);
    void freeObject(Object& o);
    void compact(Scene& scene);

    Time time_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    Tweens tweens_;
    Input input_;
    Screen screen_;
    DrawList drawList_;
    FrameTimes frameTimes_;
    uint64_t sceneLoads_ = 0; // stamped on each frame's draw list
    std::unique_ptr<Prefs> prefs_ = std::make_unique<MemoryPrefs>();
    Random random_;
    std::unique_ptr<Clock> clock_ = std::make_unique<SystemClock>();
    std::unique_ptr<UrlOpener> opener_ = std::make_unique<RecordingUrlOpener>();
    Services services_{opener_.get(), {}};
    std::function<PixelImage(TextureId)> pictureReader_;
    struct HeldPixels {
        std::shared_ptr<const PixelImage> kept; // until pixelIdleFrames after it was last asked for
        std::weak_ptr<const PixelImage> shared; // while any caller holds it
        uint64_t asked = 0;                     // the frame it was last asked for
        uint64_t order = 0;                     // when, among all asks: which went unasked longest
    };
    uint64_t pixelAsks_ = 0;
    std::unordered_map<TextureId, HeldPixels> pictures_;
    void releaseIdlePixels();
    std::unordered_set<TextureId> unreadable_; // read once, named once
    std::unique_ptr<Mixer> audio_ = std::make_unique<HeadlessMixer>();
    std::unique_ptr<PictureMaker> pictureMaker_;
    std::unique_ptr<AlbumStore> album_;
    DrawList objectList_; // renderObject's, reused

    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<Weak<Component>> startQueue_;
    std::vector<Weak<Component>> startBatch_;
    std::vector<Weak<Object>> pendingDestroy_;
    std::vector<Weak<Object>> destroyBatch_;
    std::vector<std::pair<Weak<Component>, FrameAdvancer*>> advancers_;
    std::vector<FixedStepper*> steppers_;
    double physicsClock_ = 0;
    bool paused_ = false;
    // Last, so they go first while the rest of the engine still stands (physics leaves steppers_).
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AdNetwork> ads_;
};

} // namespace pp
