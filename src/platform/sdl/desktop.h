#pragma once
// The desktop realisation: the game in a window on SDL2.
//
//   Desktop desktop(engine, assets(), options);   // throws NoDisplayError, AssetError
//   return desktop.run();                          // until the window closes
//
// The window is resizable and keeps the 9:16 portrait canvas letterboxed; F11 toggles fullscreen.
// It uses the accelerated renderer with vsync, else the software one (or the one asked for). Each frame:
// events become engine input (mouse and touch as the pointer, in window pixels with y up; typed text and
// Backspace, Enter, Escape for the focused input field), the engine runs one frame of the real
// time since the last one, and the draw list is drawn and presented, at the display's rate or 60
// frames a second. Closing the window flushes the saved settings and returns.
#include "platform/asset_catalog.h"
#include "platform/frame_stats.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace pp {

class Engine;
class Prefs;

// No display to open a window on (no X11 or Wayland session).
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RendererChoice {
    Automatic,   // accelerated where a graphics device can do it, else software
    Accelerated, // try the accelerated one first even so (it may be GL emulated in software)
    Software,
};

struct DesktopOptions {
    std::string title;         // of the window
    std::string icon;          // the window's icon: a picture of the catalog (none when empty)
    int width = 0, height = 0; // window size; 0: 9:16 fitted to the display
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::Automatic;
    std::optional<long> frames;       // stop after this many frames (of each run)
    std::optional<double> seconds;    // stop after this much real time
    std::filesystem::path screenshot; // PNG of the last frame, when set
    Prefs* prefs = nullptr;           // flushed when the window closes; not owned
    std::function<void()> firstFrame; // called once the first frame is presented
    // Frames as fast as they can be drawn: no vsync and no sleep (for measuring).
    bool uncapped = false;
    // Called after each present with the seconds the frame took to draw and to present.
    std::function<void(double render, double present)> presented;
    // Bytes of decoded pictures kept on the graphics side; the least recently drawn go above it.
    size_t textureBudget = FrameStats::Textures::defaultBudgetBytes;
};

class Desktop {
public:
    Desktop(Engine& engine, const AssetCatalog& catalog, DesktopOptions options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Runs frames until the window closes, quit() is called or the frame or time limit is reached.
    // Returns the exit code (0; a screenshot that cannot be written throws AssetError).
    int run();
    // Ends run() after the current frame, as closing the window does.
    void quit();
    // For frames run from elsewhere (a script on the headless harness), one call a frame: draws
    // and presents the engine's frame, held to the display's pace so play runs in real time. Only
    // the window's own events count (resizing, F11, closing); the driver plays the input. False
    // once the window has been closed.
    bool show();

    std::string rendererName() const;
    // The pictures' texture memory so far.
    FrameStats::Textures textureMemory() const;
    bool accelerated() const;
    uint64_t framesPresented() const;
    // Seconds from the window opening to the first presented frame (0 before it).
    double firstFrameSeconds() const;
    // The window's drawable size in pixels.
    int width() const;
    int height() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pp
