/*
 * Drives an engine in fixed steps and plays one finger on it. A path or name becomes an object,
 * screenPoint turns that into a screen position, reaches checks by raycast what a touch there
 * would hit, and putDown, slideTo and lift feed the input around the frames that consume it.
 * Gestures that begin a touch pass fingerFree first, those that continue one pass fingerHeld; only
 * press leaves down_ set, until release or restart. Failures put their reason in error_, which
 * find clears at the start of a look-up, so read it right after the call that failed.
 */
#include "platform/headless/harness.h"

#include "platform/graphic.h"
#include "platform/input_field.h"
#include "platform/ui_walk.h"
#include "platform/utf8.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace pp {

namespace {
// One step of a path: NAME, or NAME[INDEX] for the INDEX-th of the objects with that name.
struct Segment {
    // A view into the caller's path, not a copy; findPath subtracts its address from the path's to
    // name the parent in an error.
    std::string_view text; // as written
    std::string_view name;
    int index = -1; // -1: no index written
};

// Reads NAME or NAME[INDEX]; false when a bracket is misplaced or the index is no whole number.
bool parseSegment(std::string_view text, Segment& out) {
    // An empty segment passes as an empty name, since it holds no bracket; this also keeps
    // text.back() below from running on empty text.
    out = {text, text, -1};
    size_t open = text.find('[');
    if (open == std::string_view::npos) return text.find(']') == std::string_view::npos;
    // The only "]" must be the last character and the only "[" must follow at least one character
    // of name, so "[3]", "A[1]B" and "A[1][2]" are refused.
    if (open == 0 || text.back() != ']' || text.find(']') != text.size() - 1 ||
        text.find('[', open + 1) != std::string_view::npos)
        return false;
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    // from_chars would accept a minus sign for an int, so the first character is checked here. The
    // test after it refuses trailing characters ("3x") and numbers too large for int.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.index);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
    out.name = text.substr(0, open);
    return true;
}

std::string malformed(std::string_view segment) {
    return "\"" + std::string(segment) + "\" is not NAME or NAME[INDEX] (INDEX a whole number from 0)";
}

// "no "Water[3]": Canvas/Spots has 2 children named "Water"".
std::string outOfRange(const Segment& s, std::string_view where, int count, const char* one,
                       const char* many) {
    return "no \"" + std::string(s.text) + "\": " + std::string(where) + " has " + std::to_string(count) +
           " " + (count == 1 ? one : many) + " named \"" + std::string(s.name) + "\"";
}

// Objects already asked to be destroyed are skipped, so they neither match nor shift the index of
// their namesakes.
bool named(const Object& o, std::string_view name) {
    return o.name == name && !o.destroyRequested();
}
} // namespace

Harness::Harness(const Registrar& registerScenes, double step) : register_(registerScenes), step_(step) {
    if (register_) register_(engine_->scenes());
}

// The clock's moment is copied out first because the engine owns the clock: clock_ is cleared
// before the engine goes, then standClock gives the new engine a clock at the same moment.
void Harness::restart() {
    std::optional<Moment> standing;
    if (clock_) standing = clock_->now();
    clock_ = nullptr;
    engine_->prefs().flush();
    engine_.reset(); // the old game is gone before the new one opens anything
    engine_ = std::make_unique<Engine>();
    if (register_) register_(engine_->scenes());
    if (standing) standClock(*standing);
    down_ = false;
    pressedOn_.clear();
}

ManualClock& Harness::standClock(Moment at) {
    auto clock = std::make_unique<ManualClock>(at);
    // The raw pointer is taken before the move hands ownership to the engine; it stays usable only
    // as long as the engine keeps this clock.
    clock_ = clock.get();
    engine_->setClock(std::move(clock));
    return *clock_;
}

void Harness::advanceClock(std::int64_t seconds) {
    if (!clock_) standClock(engine_->clock().now());
    clock_->advance(seconds);
}

bool Harness::load(std::string_view scene) {
    if (!engine_->scenes().active()) return engine_->startScene(scene);
    engine_->scenes().load(scene);
    // With a scene running, load only queues the change. Nothing pending after the request means
    // it was not taken up, so no frame is run.
    if (!engine_->scenes().loadPending()) return false;
    frames(1);
    return true;
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->frame(step_);
        if (afterFrame_) afterFrame_();
    }
}

// Rounds up to whole frames: at a step of 1/60, 0.02 s is 1.2 steps and runs 2 frames. The 1e-9
// keeps a quotient that rounding left a hair above a whole number from costing an extra frame.
void Harness::seconds(double s) {
    // Compared before the cast, which is undefined for a count beyond int (and for NaN).
    const double n = std::ceil(s / step_ - 1e-9);
    // Written as a negation so that NaN, which fails every comparison, also returns here.
    if (!(n > 0)) return;
    frames(n < static_cast<double>(INT_MAX) ? static_cast<int>(n) : INT_MAX);
}

// The walk runs to the end even after a match, because the total decides the outcome. With three
// objects named Coin, "Coin" fails as ambiguous, "Coin[1]" gives the second, and "Coin[3]" fails
// with a message that counts three.
Object* Harness::find(std::string_view path) {
    error_.clear();
    if (path.find('/') != std::string_view::npos) return findPath(path);
    Segment s;
    if (!parseSegment(path, s)) {
        error_ = malformed(path);
        return nullptr;
    }
    // A name alone must be unique; with an index, it picks one of its objects in hierarchy order.
    SceneManager& sm = engine_->scenes();
    int want = s.index < 0 ? 0 : s.index;
    Object* found = nullptr;
    int count = 0;
    auto count_in = [&](const Scene& scene) {
        scene.visit([&](Object& o) {
            if (named(o, s.name)) {
                if (count == want) found = &o;
                ++count;
            }
            return true;
        });
    };
    // The active scene is counted before the kept objects, so indices run through the scene first
    // and carry on into the kept ones.
    if (sm.active()) count_in(*sm.active());
    count_in(sm.kept());
    if (s.index >= 0) {
        if (!found) error_ = outOfRange(s, "the scene", count, "object", "objects");
        return found;
    }
    if (count == 1) return found;
    error_ = count == 0 ? "no object is named \"" + std::string(path) + "\""
                        : std::to_string(count) + " objects are named \"" + std::string(path) +
                              "\"; give its path instead";
    return nullptr;
}

// The first segment names a root of the active scene or of the kept objects; a root name without
// an index tries every root of that name, as the scene's own path look-up does.
Object* Harness::findPath(std::string_view path) {
    std::string_view rest = path;
    // One leading slash is dropped, so "/Menu" looks among roots only, while plain "Menu" searches
    // every depth by name.
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    std::vector<Segment> segments;
    // Splits at each slash and checks every segment before any object is looked at, so a malformed
    // path is reported as such even when its first part does not exist.
    for (;;) {
        size_t slash = rest.find('/');
        Segment s;
        if (!parseSegment(rest.substr(0, slash), s)) {
            error_ = malformed(rest.substr(0, slash));
            return nullptr;
        }
        segments.push_back(s);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }

    SceneManager& sm = engine_->scenes();
    const Segment& head = segments.front();
    std::vector<Object*> roots;
    auto add_roots = [&](const Scene& scene) {
        for (Object* r : scene.roots())
            if (named(*r, head.name)) roots.push_back(r);
    };
    if (sm.active()) add_roots(*sm.active());
    add_roots(sm.kept());
    if (head.index >= 0) {
        if (head.index >= static_cast<int>(roots.size())) {
            error_ = outOfRange(head, "the scene", static_cast<int>(roots.size()), "root", "roots");
            return nullptr;
        }
        // Narrowed to the one root asked for, so the search below cannot fall back to another of
        // the same name.
        roots = {roots[static_cast<size_t>(head.index)]};
    }

    // Of the roots tried, the one that got furthest says why it failed.
    size_t deepest = 0;
    std::string why;
    for (Object* at : roots) {
        for (size_t i = 1; at && i < segments.size(); ++i) {
            const Segment& s = segments[i];
            // Without an index the first child of that name is taken, even when siblings share it;
            // the search does not come back to try the others. Only roots are tried in turn.
            int want = s.index < 0 ? 0 : s.index;
            Object* next = nullptr;
            int count = 0;
            for (Object* c : at->children())
                if (named(*c, s.name) && count++ == want) next = c;
            // Strictly greater, so among roots that fail at the same depth the first one's reason
            // stands. A segment without an index leaves the reason empty, which selects the
            // general message at the end.
            if (!next && i > deepest) {
                deepest = i;
                // The path up to the slash before this segment: in "Canvas/Spots/Water[3]" the
                // segment starts at 13, so the first 12 characters, "Canvas/Spots", name the
                // parent.
                std::string_view parent(path.data(), static_cast<size_t>(s.text.data() - path.data()) - 1);
                why = s.index < 0 ? std::string() : outOfRange(s, parent, count, "child", "children");
            }
            at = next;
        }
        if (at) return at;
    }
    error_ = why.empty() ? "no object at path \"" + std::string(path) + "\"" : why;
    return nullptr;
}

// A plain object has no rect to centre on, so its local origin is used.
Vec2 Harness::screenPoint(const Object& o) const {
    Vec2 local = o.isUi() ? o.localRect().center() : Vec2{};
    return engine_->screen().worldToScreen(o.transformPoint(local));
}

bool Harness::fingerFree() {
    if (!down_) return true;
    error_ = "the finger is down (pressed on " + pressedOn_ + "); release it first";
    return false;
}

bool Harness::fingerHeld() {
    if (down_) return true;
    error_ = "the finger is not down; press it first";
    return false;
}

// Runs no frame, so the caller decides when the press is seen. Every gesture uses pointer 0, which
// is why a new one must not start while press holds it.
void Harness::putDown(Vec2 at) {
    finger_ = at;
    engine_->input().pointerDown(0, at);
}

// Moves in equal parts, one a frame: from x 0 to 100 in 4 steps the finger visits 25, 50, 75 and
// 100. Fewer than one step counts as one, which avoids a division by zero and still arrives.
void Harness::slideTo(Vec2 to, int steps) {
    Vec2 from = finger_;
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        engine_->input().pointerMove(0, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        frames(1);
    }
    finger_ = to;
}

void Harness::lift() {
    engine_->input().pointerUp(0, finger_);
    frames(1);
}

// The press gets a frame of its own before the release is sent. What lies at the point is not
// checked; callers that care ask reaches first.
bool Harness::tapAt(Vec2 p) {
    if (!fingerFree()) return false;
    putDown(p);
    frames(1);
    lift();
    return true;
}

// A hit on a descendant counts, so a button is reached through the label on top of it. A hit on an
// ancestor does not.
bool Harness::reaches(const Object& o, std::string_view path, Vec2 at) {
    Object* hit = engine_->input().raycast(at);
    if (hit && (hit == &o || hit->isDescendantOf(&o))) return true;
    const std::string what = hit ? hit->path() : std::string("nothing");
    error_ = "the touch on " + std::string(path) + " reached " + what + " (" + std::string(path) +
             (o.shownInHierarchy() ? " is covered or takes no touches there)" : " is hidden)");
    return false;
}

namespace {
// The root of the last visible picture drawn at a canvas point.
class TopRootVisitor : public UiVisitor {
public:
    explicit TopRootVisitor(Vec2 canvasPoint) : point_(canvasPoint) {}
    void visit(const UiVisit& v) override {
        // Nearly transparent pictures do not cover: an alpha of 0.1 with a color alpha of 0.05
        // gives 0.005 and is skipped. So is a picture whose clip leaves the point out.
        if (v.alpha * v.graphic->color.a < 0.01f || (v.clipped && !v.clip.contains(point_))) return;
        if (!v.graphic->hitTest(v.toCanvas.inverse().apply(point_))) return;
        top = v.object;
        while (top->parent())
            top = top->parent();
        what = v.object;
    }
    const Object* top = nullptr;
    const Object* what = nullptr;

private:
    Vec2 point_;
};
} // namespace

bool Harness::uncovered(std::string_view path) {
    Object* o = find(path);
    if (!o) return false;
    const Object* root = o;
    while (root->parent())
        root = root->parent();
    const Screen& screen = engine_->screen();
    Rect shown = screen.shownCanvas(), r = o->isUi() ? o->localRect() : Rect{};
    const float inset = 2;
    for (float fx : {0.0f, 0.5f, 1.0f})
        for (float fy : {0.0f, 0.5f, 1.0f}) {
            // Looks at both edges and the middle on each axis, 2 units inside: a rect 100 wide
            // starting at 0 is probed at 2, 50 and 98, so a neighbour that merely touches the edge
            // does not count.
            Vec2 local{r.x + inset + (r.w - 2 * inset) * fx, r.y + inset + (r.h - 2 * inset) * fy};
            Vec2 canvas = Screen::worldToCanvas(o->transformPoint(local));
            if (!shown.contains(canvas)) {
                error_ = std::string(path) + " reaches off the window at canvas (" +
                         std::to_string(canvas.x) + ", " + std::to_string(canvas.y) + ")";
                return false;
            }
            static UiWalker walker;
            TopRootVisitor v(canvas);
            walker.walk(engine_->scenes(), v);
            // Pictures under the same root never count as covering, even when drawn on top;
            // reaches is the check for those.
            if (v.top && v.top != root) {
                error_ = std::string(path) + " is covered by " + v.what->path() + " at canvas (" +
                         std::to_string(static_cast<int>(canvas.x)) + ", " +
                         std::to_string(static_cast<int>(canvas.y)) + ")";
                return false;
            }
        }
    return true;
}

bool Harness::tap(std::string_view path, Vec2 offset) {
    if (!fingerFree()) return false;
    Object* o = find(path);
    if (!o) return false;
    const Vec2 at = screenPoint(*o) + offset * engine_->screen().scaleFactor();
    // The check comes before the tap, so a covered target gets no input at all.
    return reaches(*o, path, at) && tapAt(at);
}

bool Harness::tapTogether(const std::vector<Touch>& taps) {
    if (!fingerFree()) return false;
    // All points are worked out before anything is sent, so one bad target cancels the whole set
    // and no tap can shift a later target.
    std::vector<Vec2> points;
    for (const Touch& t : taps) {
        Object* o = find(t.path);
        if (!o) return false;
        const Vec2 at = screenPoint(*o) + t.offset * engine_->screen().scaleFactor();
        if (!reaches(*o, t.path, at)) return false;
        points.push_back(at);
    }
    for (Vec2 p : points) {
        // Down and up are queued in pairs on the same pointer, so each touch ends before the next
        // begins, and the single frame below takes them all.
        engine_->input().pointerDown(0, p);
        engine_->input().pointerUp(0, p);
    }
    frames(1);
    return true;
}

bool Harness::type(std::string_view path, std::string_view text) {
    if (!fingerFree()) return false;
    Object* o = find(path);
    if (!o) return false;
    auto* field = o->get<InputField>();
    if (!field) {
        error_ = std::string(path) + " has no InputField";
        return false;
    }
    if (!tapAt(screenPoint(*o))) return false;
    // Focus is judged by its result, after the tap's frames have run, in place of a reaches check
    // beforehand.
    if (!field->isFocused()) {
        error_ = "the tap on " + std::string(path) +
                 " did not give it the keyboard (covered, hidden or not interactable)";
        return false;
    }
    // One Backspace per code point, not per byte: an "é" stored in two bytes takes one key. The
    // count is taken once, before the first key.
    for (size_t n = utf8CodePoints(field->text()); n > 0; --n)
        engine_->input().key(Key::Backspace);
    engine_->input().textInput(text);
    frames(1);
    engine_->input().key(Key::Enter);
    frames(1);
    return true;
}

bool Harness::hold(std::string_view path, double s) {
    if (!fingerFree()) return false;
    Object* o = find(path);
    if (!o || !reaches(*o, path, screenPoint(*o))) return false;
    putDown(screenPoint(*o));
    // With s at zero or below no frame runs here, so the press and the release fall into the same
    // frame.
    seconds(s);
    lift();
    return true;
}

// Takes steps + 2 frames for steps of at least 1: one for the press, one for each move and one for
// the release, so 14 by default.
bool Harness::dragBetween(Vec2 from, Vec2 to, int steps) {
    if (!fingerFree()) return false;
    putDown(from);
    frames(1);
    slideTo(to, steps);
    lift();
    return true;
}

bool Harness::drag(std::string_view from, std::string_view to, int steps) {
    if (!fingerFree()) return false;
    Object* a = find(from);
    if (!a || !reaches(*a, from, screenPoint(*a))) return false;
    Vec2 start = screenPoint(*a);
    // Found before the press, so a missing destination leaves the input untouched. Unlike the
    // start, the destination may be covered.
    Object* b = find(to);
    return b && dragBetween(start, screenPoint(*b), steps);
}

bool Harness::dragTo(std::string_view from, Vec2 worldPoint, int steps) {
    if (!fingerFree()) return false;
    Object* a = find(from);
    return a && reaches(*a, from, screenPoint(*a)) &&
           dragBetween(screenPoint(*a), engine_->screen().worldToScreen(worldPoint), steps);
}

bool Harness::press(std::string_view path) {
    if (!fingerFree()) return false;
    Object* o = find(path);
    if (!o || !reaches(*o, path, screenPoint(*o))) return false;
    putDown(screenPoint(*o));
    // Set before the frame runs, so an after-frame callback already sees the finger as down.
    down_ = true;
    pressedOn_ = std::string(path);
    frames(1);
    return true;
}

bool Harness::move(std::string_view path, Vec2 offset, int steps) {
    if (!fingerHeld()) return false;
    Object* o = find(path);
    if (!o) return false;
    // The goal is worked out once; an object that moves during the slide is not chased. follow
    // does that.
    slideTo(screenPoint(*o) + offset * engine_->screen().scaleFactor(), steps);
    return true;
}

bool Harness::moveBy(Vec2 offset, int steps) {
    if (!fingerHeld()) return false;
    slideTo(finger_ + offset * engine_->screen().scaleFactor(), steps);
    return true;
}

bool Harness::follow(std::string_view path, double s) {
    if (!fingerHeld()) return false;
    const double n = std::ceil(s / step_ - 1e-9);
    // Counts frames as seconds() does but loops here, since the object is looked up afresh before
    // every frame. If it is gone the finger stays down where it last was, and the caller still has
    // to release it.
    const int count = n > 0 ? (n < static_cast<double>(INT_MAX) ? static_cast<int>(n) : INT_MAX) : 0;
    for (int i = 0; i < count; ++i) {
        Object* o = find(path);
        if (!o) return false;
        finger_ = screenPoint(*o);
        engine_->input().pointerMove(0, finger_);
        frames(1);
    }
    return true;
}

bool Harness::release() {
    if (!fingerHeld()) return false;
    lift();
    down_ = false;
    pressedOn_.clear();
    return true;
}

} // namespace pp
