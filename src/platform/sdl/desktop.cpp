#include "platform/sdl/desktop.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/sdl/draw_renderer.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace pp {

namespace {
constexpr int mousePointer = 0;
constexpr int touchPointer = 1;
constexpr int minimumWidth = 180, minimumHeight = 320;

bool nonEmpty(const char* variable) {
    const char* v = SDL_getenv(variable);
    return v && *v;
}

// Whether GL could run on graphics hardware here. Without a DRM device (a virtual display, a
// machine without a GPU driver) GL is emulated on the CPU, which starts slower, takes far more
// memory and draws no faster than SDL's own software renderer.
bool graphicsDevice() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

double seconds(Uint64 ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A 9:16 window filling most of the display's usable height (and never wider than it).
void fitToDisplay(int& width, int& height) {
    SDL_Rect usable{0, 0, 1080, 1920};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    double h = usable.h * 0.9, w = h * 9.0 / 16.0;
    if (w > usable.w * 0.9) {
        w = usable.w * 0.9;
        h = w * 16.0 / 9.0;
    }
    width = std::max(minimumWidth, static_cast<int>(w));
    height = std::max(minimumHeight, static_cast<int>(h));
}
} // namespace

struct Desktop::Impl {
    Engine& engine;
    const AssetCatalog& catalog;
    DesktopOptions options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> draw;
    std::string rendererName;
    bool accelerated = false;
    bool running = true;
    bool mouseDown = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool textInput = false;
    int outputWidth = 0, outputHeight = 0;
    int windowedWidth = 0, windowedHeight = 0; // the size to go back to from fullscreen
    double framePeriod = 1.0 / 60;
    Uint64 opened = 0;
    uint64_t presented = 0;
    double firstFrame = 0;
    Uint64 lastShown = 0; // when show() last presented

    Impl(Engine& e, const AssetCatalog& c, DesktopOptions o) : engine(e), catalog(c), options(std::move(o)) {}

    ~Impl() {
        draw.reset(); // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void open() {
        opened = SDL_GetPerformanceCounter();
        // Touch arrives as touch only (no copy as mouse events); a click that focuses the window
        // also counts as a click.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Without a session SDL would fall back to an invisible offscreen window; only a driver
        // asked for by name (SDL_VIDEODRIVER) may be one that shows nothing.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        bool chosen = asked && *asked;
        if (!chosen && !nonEmpty("DISPLAY") && !nonEmpty("WAYLAND_DISPLAY"))
            throw NoDisplayError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        // Only the drivers that show a window, so a failure says why instead of falling back.
        if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError(SDL_GetError());
        videoStarted = true;
        // The first screen's pictures decode on worker threads while the window opens. Not
        // before: starting video may fork a helper (the session bus launcher), and a fork while
        // workers allocate can leave the child waiting on a lock no thread will release.
        DrawList first;
        engine.drawNow(first);
        int w = options.width, h = options.height;
        if (w <= 0 || h <= 0) fitToDisplay(w, h);
        auto ahead = std::make_unique<PicturesAhead>(catalog, first, Screen{w, h});
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!chosen && (driver == "offscreen" || driver == "dummy"))
            throw NoDisplayError("no X11 or Wayland display could be opened");

        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  flags);
        if (!window) throw NoDisplayError(std::string("cannot open a window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);

        bool tryAccelerated = options.renderer == RendererChoice::Accelerated ||
                              (options.renderer == RendererChoice::Automatic && graphicsDevice());
        if (tryAccelerated) {
            renderer = SDL_CreateRenderer(
                window, -1, SDL_RENDERER_ACCELERATED | (options.uncapped ? 0 : SDL_RENDERER_PRESENTVSYNC));
            if (!renderer)
                Log::info(std::string("no accelerated renderer (") + SDL_GetError() +
                          "); drawing in software");
        }
        if (!renderer) {
            // The window's pixels go straight to the window system, not through GL again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) throw NoDisplayError(std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        rendererName = info.name ? info.name : "";
        accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;

        SDL_DisplayMode mode{};
        if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
            framePeriod = 1.0 / mode.refresh_rate;

        // Pictures are decoded when first drawn, so the start and the memory pay only for what is on
        // screen; the catalog's check at start has already refused files that are missing or cut short.
        draw = std::make_unique<DrawListRenderer>(renderer, catalog);
        draw->useAhead(std::move(ahead));
        draw->setTextureBudget(options.textureBudget);
        if (!options.icon.empty()) {
            if (const Asset* icon = catalog.find(AssetKind::Picture, options.icon)) {
                std::string why;
                if (SDL_Surface* s = loadPng(catalog.path(*icon), why)) {
                    SDL_SetWindowIcon(window, s);
                    SDL_FreeSurface(s);
                }
            } else {
                Log::warning("no picture is named \"" + options.icon + "\" for the window's icon");
            }
        }
        SDL_StopTextInput(); // on only while an input field has the focus
        resized();
    }

    void resized() {
        SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
        engine.screen().width = outputWidth;
        engine.screen().height = outputHeight;
    }

    // Window coordinates (y down, in points) to screen pixels (y up).
    Vec2 toScreen(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(outputWidth) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(outputHeight) / static_cast<float>(std::max(wh, 1));
        return {x * sx, static_cast<float>(outputHeight) - y * sy};
    }

    void cancelPointer() {
        if (mouseDown || fingerDown) engine.input().pointerCancel();
        mouseDown = fingerDown = false;
    }

    void toggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Not every window manager (or none, on a bare X server) gives the old size back.
        if (full && windowedWidth > 0) SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        resized();
    }

    void handle(const SDL_Event& e) {
        Input& in = engine.input();
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                resized();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_LEAVE:
                cancelPointer();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown)
                break;
            mouseDown = true;
            in.pointerDown(mousePointer,
                           toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            in.pointerMove(mousePointer,
                           toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
                break;
            mouseDown = false;
            in.pointerUp(mousePointer,
                         toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are fractions of the window; only the first finger plays.
            Vec2 p{e.tfinger.x * static_cast<float>(outputWidth),
                   static_cast<float>(outputHeight) * (1 - e.tfinger.y)};
            if (e.type == SDL_FINGERDOWN) {
                if (fingerDown || mouseDown) break;
                fingerDown = true;
                finger = e.tfinger.fingerId;
                in.pointerDown(touchPointer, p);
            } else if (fingerDown && e.tfinger.fingerId == finger) {
                if (e.type == SDL_FINGERMOTION) {
                    in.pointerMove(touchPointer, p);
                } else {
                    fingerDown = false;
                    in.pointerUp(touchPointer, p);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
            case SDLK_F11:
                if (!e.key.repeat) toggleFullscreen();
                break;
            case SDLK_BACKSPACE:
                in.key(Key::Backspace);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                if (!e.key.repeat) in.key(Key::Enter);
                break;
            case SDLK_ESCAPE:
                if (!e.key.repeat) in.key(Key::Escape);
                break;
            default:
                break;
            }
            break;
        case SDL_TEXTINPUT:
            in.textInput(e.text.text);
            break;
        default:
            break;
        }
    }

    void followFocus() {
        bool want = engine.input().focused() != nullptr;
        if (want == textInput) return;
        textInput = want;
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

    void saveScreenshot() {
        // The last frame again, read back before any present: the back buffer is defined only then.
        draw->render(engine.drawList(), outputWidth, outputHeight);
        Picture p;
        p.width = outputWidth;
        p.height = outputHeight;
        p.rgba.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.width * 4) != 0)
            throw AssetError("cannot read the window for " + options.screenshot.string() + " (" +
                             SDL_GetError() + ")");
        savePicture(p, options.screenshot);
    }

    // One frame of a run driven from elsewhere: the window's own events only, since the driver
    // plays the input; then the frame is drawn, presented and held to the frame period.
    bool show() {
        for (SDL_Event e; SDL_PollEvent(&e);) {
            if (e.type == SDL_QUIT || e.type == SDL_WINDOWEVENT)
                handle(e);
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                toggleFullscreen();
        }
        if (!running) return false;
        draw->render(engine.drawList(), outputWidth, outputHeight);
        SDL_RenderPresent(renderer);
        if (++presented == 1) firstFrame = seconds(SDL_GetPerformanceCounter() - opened);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double spent = lastShown ? seconds(now - lastShown) : 0;
        if (spent + 0.001 < framePeriod) SDL_Delay(static_cast<Uint32>((framePeriod - spent) * 1000));
        lastShown = SDL_GetPerformanceCounter();
        return true;
    }

    int run() {
        running = true;
        Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        bool first = true;
        long frames = 0;
        while (running) {
            Uint64 frameStart = SDL_GetPerformanceCounter();
            for (SDL_Event e; SDL_PollEvent(&e);)
                handle(e);
            if (!running) break;
            double dt = first ? framePeriod : seconds(frameStart - last);
            last = frameStart;
            first = false;

            engine.frame(dt);
            followFocus();
            Uint64 drawStart = SDL_GetPerformanceCounter();
            draw->render(engine.drawList(), outputWidth, outputHeight);
            Uint64 presentStart = SDL_GetPerformanceCounter();
            SDL_RenderPresent(renderer);
            if (options.presented)
                options.presented(seconds(presentStart - drawStart),
                                  seconds(SDL_GetPerformanceCounter() - presentStart));
            if (++presented == 1) {
                firstFrame = seconds(SDL_GetPerformanceCounter() - opened);
                if (options.firstFrame) options.firstFrame();
            }

            if (options.frames && ++frames >= *options.frames) break;
            if (options.seconds && seconds(SDL_GetPerformanceCounter() - start) >= *options.seconds) break;
            // Vsync holds a frame to the display already; without it (software, or a server that
            // does not wait) sleep out the rest of the period.
            double spent = seconds(SDL_GetPerformanceCounter() - frameStart);
            if (!options.uncapped && spent + 0.001 < framePeriod)
                SDL_Delay(static_cast<Uint32>((framePeriod - spent) * 1000));
        }
        if (options.prefs) options.prefs->flush();
        if (!options.screenshot.empty() && presented > 0) saveScreenshot();
        return 0;
    }
};

Desktop::Desktop(Engine& engine, const AssetCatalog& catalog, DesktopOptions options)
    : impl_(std::make_unique<Impl>(engine, catalog, std::move(options))) {
    impl_->open();
}

Desktop::~Desktop() = default;

int Desktop::run() {
    return impl_->run();
}
bool Desktop::show() {
    return impl_->show();
}
void Desktop::quit() {
    impl_->running = false;
}
FrameStats::Textures Desktop::textureMemory() const {
    return impl_->draw ? impl_->draw->textureMemory() : FrameStats::Textures{};
}
std::string Desktop::rendererName() const {
    return impl_->rendererName;
}
bool Desktop::accelerated() const {
    return impl_->accelerated;
}
uint64_t Desktop::framesPresented() const {
    return impl_->presented;
}
double Desktop::firstFrameSeconds() const {
    return impl_->firstFrame;
}
int Desktop::width() const {
    return impl_->outputWidth;
}
int Desktop::height() const {
    return impl_->outputHeight;
}

} // namespace pp
