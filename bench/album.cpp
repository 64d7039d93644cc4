// The album. KeepPouch: a made case kept as the shop's Done keeps it (drawn on its own at
// 512 x 512, encoded as PNG, written beside its name and renamed, then its row), target 30 ms off
// the frame's hot path; KeepPouchInFrame: the part the hand-in's frame pays.
// OpenAlbum: a 1,000-pouch album opened (the start-up repair, then the first screenful of rows),
// target 50 ms to its first frame.
#include "content/scenes.h"
#include "platform/album_store.h"
#include "platform/asset_catalog.h"
#include "platform/headless/harness.h"
#include "platform/object.h"
#include "platform/sdl/screenshot.h"
#include "shell/menu_scenes.h"
#include "shell/pouch_album.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace pp;

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pp-bench-album-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The workshop of the shop with its raw case, kept as Done keeps it.
struct Workshop {
    Folder dir;
    Harness h{registerScenes};
    Object* made = nullptr;
    Workshop() {
        h.engine().setPictureReader(catalogPictureReader(assets()));
        h.engine().setPictureMaker(std::make_unique<OffscreenPictureMaker>(assets()));
        h.engine().setAlbum(std::make_unique<AlbumStore>(dir.path));
        h.load("SimpleMode");
        h.frames(2);
        made = h.find("Case0");
    }
};

// The whole of it: drawing, then encoding, writing and the row (on the worker, waited for).
void KeepPouch(benchmark::State& state) {
    Workshop w;
    if (!w.made) return state.SkipWithError("no Case0 in the workshop");
    for (auto _ : state) {
        if (pouchAlbum::keep(w.h.engine(), *w.made, {}) == 0) state.SkipWithError("not kept");
        w.h.engine().album()->settle(true);
    }
}
BENCHMARK(KeepPouch)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the frame of the hand-in pays: the drawing and the worker's start (target: well under
// a 16 ms frame).
void KeepPouchInFrame(benchmark::State& state) {
    Workshop w;
    if (!w.made) return state.SkipWithError("no Case0 in the workshop");
    for (auto _ : state) {
        if (pouchAlbum::keep(w.h.engine(), *w.made, {}) == 0) state.SkipWithError("not kept");
        state.PauseTiming();
        w.h.engine().album()->settle(true);
        state.ResumeTiming();
    }
}
BENCHMARK(KeepPouchInFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void OpenAlbum(benchmark::State& state) {
    Folder dir;
    {
        AlbumStore album(dir.path);
        const PixelImage picture(4, 4, {200, 100, 50, 255});
        OffscreenPictureMaker maker(assets());
        for (int i = 0; i < 1000; ++i) {
            AlbumEntry e;
            e.mode = "shop";
            album.keep(picture, maker, e);
        }
    }
    for (auto _ : state) {
        AlbumStore album(dir.path);
        benchmark::DoNotOptimize(album.entries(0, 24));
        benchmark::DoNotOptimize(album.size());
    }
}
BENCHMARK(OpenAlbum)->Unit(benchmark::kMillisecond)->Iterations(10);

// "My pouches" opened from home over a 1,000-pouch album to its first frame drawn: the rows of
// the screenful read and their pictures (full 512 x 512 PNGs) decoded. Target 50 ms.
void OpenAlbumPanel(benchmark::State& state) {
    Folder dir;
    {
        AlbumStore album(dir.path);
        const PixelImage small(4, 4, {200, 100, 50, 255});
        PixelImage full(512, 512, {0, 0, 0, 0});
        for (int y = 100; y < 400; ++y)
            for (int x = 60; x < 450; ++x)
                full.setPixel(x, y, {static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2), 180, 255});
        OffscreenPictureMaker maker(assets());
        // The newest screenful carries full pictures; the rest only have to be there.
        for (int i = 0; i < 1000; ++i) {
            AlbumEntry e;
            e.mode = "shop";
            album.keep(i >= 980 ? full : small, maker, e);
        }
    }
    Harness h{registerScenes};
    h.engine().setPictureReader(catalogPictureReader(assets()));
    h.engine().setPictureMaker(std::make_unique<OffscreenPictureMaker>(assets()));
    h.engine().setAlbum(std::make_unique<AlbumStore>(dir.path));
    h.load("MainMenu");
    h.frames(2);
    for (auto _ : state) {
        MenuScenes::instance->ChangeMenu(6);
        h.frames(1);
        state.PauseTiming();
        MenuScenes::instance->ChangeMenu(0);
        h.frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenAlbumPanel)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
