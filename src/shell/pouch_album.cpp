/*
 * Draws a handed-in pouch and gives the picture to the album, which stores it in the background.
 * keep returns 0 wherever it gives up, and addCoins ignores an id of 0, so a caller can pass the
 * result on without checking it. Storage failures, immediate or late, go through tellOnce.
 */
#include "shell/pouch_album.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "shell/toast.h"

namespace pp {

namespace {
// Said once a run: one full disk should not nag at every hand-over.
void tellOnce(AlbumStore* album, const std::string& why) {
    Log::warning("the pouch is not kept in the album: " + why);
    // Each failure is logged above; the flag holds back only the repeated toast.
    if (album && album->failureTold) return;
    if (album) album->failureTold = true;
    if (Toast::Instance) Toast::Instance->Show(pouchAlbum::cannotKeep, 3.5f);
}
} // namespace

std::int64_t pouchAlbum::keep(Engine& engine, const Object& pouch, AlbumEntry entry) {
    AlbumStore* album = engine.album();
    if (!album) return 0; // a run that keeps nothing (tests, a store in memory)
    if (!album->usable() || !engine.pictureMaker()) {
        tellOnce(album, "the album cannot be written");
        return 0;
    }
    const PixelImage picture = engine.renderObject(pouch, pictureSide, pictureSide);
    if (picture.empty()) {
        Log::warning("the pouch " + pouch.name + " draws nothing; it is not kept");
        return 0;
    }
    // entry is this call's own copy, so the caller's stays as it was; a time already given is
    // kept.
    if (entry.time.empty()) entry.time = formatIso8601(engine.clock().now());
    // The closure captures the album that stores it and none of this call's locals, since it can
    // run after keep has returned.
    if (!album->onFailed) album->onFailed = [album](const std::string& why) { tellOnce(album, why); };
    if (std::string why = album->keepInBackground(picture, *engine.pictureMaker(), entry); !why.empty()) {
        tellOnce(album, why);
        return 0;
    }
    return entry.id;
}

void pouchAlbum::addCoins(Engine& engine, std::int64_t id, int coins) {
    AlbumStore* album = engine.album();
    if (!album || id <= 0 || coins == 0) return;
    album->addCoins(id, coins);
}

} // namespace pp
