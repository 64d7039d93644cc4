/*
 * Shows the album as a scrolling grid that reuses a fixed pool of cells, with one entry at a time
 * opened large. A refresh sizes the content from the number of entries, the pool is then laid over
 * the rows in view, and each frame decodes a few of the missing pictures. Decoded pictures are
 * kept by entry id and dropped when neither a cell nor the large view needs them. From the large
 * view the user can step to a neighbour, save the picture or remove the entry.
 */
#include "content/menu/album_browser.h"

#include "content/album_export.h"
#include "content/config.h"
#include "content/order_pictures.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/picture_maker.h"
#include "platform/scroll_view.h"
#include "platform/text.h"
#include "shell/popup.h"
#include "shell/toast.h"
#include "shop/order_ids.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pp {

// One decoded album picture, drawn as a dynamic texture; it goes away with the cell's need of it.
class AlbumBrowser::Picture : public DynamicTexture {
public:
    // Registration hands over this object's own address, so it must stay put: copying is deleted
    // and the browser holds each picture through a unique_ptr.
    explicit Picture(PixelImage pixels) : pixels_(std::move(pixels)) { id_ = registerDynamicTexture(this); }
    ~Picture() override { unregisterDynamicTexture(id_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    Sprite sprite() const {
        return {id_, {0, 0, 1, 1}, {static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)}};
    }
    const PixelImage& pixels() const override { return pixels_; }
    // The pixels never change after construction, so the full rectangle is reported once and an
    // empty one from then on.
    PixelRect takeChanged() override {
        if (reported_) return {};
        reported_ = true;
        return {0, 0, pixels_.width, pixels_.height};
    }

private:
    PixelImage pixels_;
    TextureId id_ = 0;
    bool reported_ = false;
};

AlbumBrowser::AlbumBrowser() = default;
AlbumBrowser::~AlbumBrowser() = default;

// An absent album and an unusable one both come back as null, so callers need one check.
AlbumStore* AlbumBrowser::album() {
    AlbumStore* a = engine().album();
    return a && a->usable() ? a : nullptr;
}

void AlbumBrowser::onEnable() {
    refresh();
}

void AlbumBrowser::onDisable() {
    // The cells let go of their sprites before the pictures are cleared, because a sprite names a
    // texture id that goes away with its picture.
    for (Image* cell : cells)
        if (Object* thumb = cell->object().child("Picture"))
            if (auto* image = thumb->get<Image>()) image->sprite = {};
    // With an entry still open large the cache stays, as the large image draws from it.
    if (!largeEntry_) pictures_.clear();
    firstRow_ = -1;
}

void AlbumBrowser::refresh() {
    AlbumStore* a = album();
    if (a) a->settle(true); // a pouch handed in just now is listed
    count_ = a ? a->size() : 0;
    if (empty) empty->setShown(count_ == 0);
    if (view) view->object().setShown(count_ > 0);
    if (content && view) {
        // Rounds up to whole rows: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
        const std::size_t rows =
            (count_ + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
        content->setSizeDelta({cellSize * static_cast<float>(columns), cellSize * static_cast<float>(rows)});
        view->setContent(content);
        // Scrolling is measured from this height, so it is read after the view has taken the
        // content.
        startY_ = content->localPosition().y;
    }
    layCells(true);
}

void AlbumBrowser::update() {
    if (count_ == 0) return;
    layCells(false);
    // A few pictures decoded a frame (each some milliseconds), so opening and scrolling stay
    // smooth; a cell shows its empty frame until its turn.
    int budget = loadsPerFrame;
    for (std::size_t k = 0; k < shown_.size() && k < cells.size() && budget > 0; ++k) {
        Object* thumb = cells[k]->object().child("Picture");
        auto* image = thumb ? thumb->get<Image>() : nullptr;
        if (!image || image->sprite.valid()) continue;
        // A picture already decoded costs nothing; just those not in the cache use up the frame's
        // budget.
        if (!pictures_.contains(shown_[k].id)) --budget;
        image->sprite = pictureOf(shown_[k]);
    }
}

// Gives the cached sprite, or decodes the file and caches it. With no picture maker, no album or
// an unreadable file the result is an empty sprite and nothing is stored.
Sprite AlbumBrowser::pictureOf(const AlbumEntry& entry) {
    auto it = pictures_.find(entry.id);
    if (it != pictures_.end()) return it->second->sprite();
    PictureMaker* maker = engine().pictureMaker();
    AlbumStore* a = album();
    if (!maker || !a) return {};
    PixelImage pixels = maker->readPng(a->picturePath(entry));
    if (pixels.width == 0) {
        Log::warning("the album's picture " + entry.file + " cannot be read");
        return {};
    }
    auto picture = std::make_unique<Picture>(std::move(pixels));
    // The sprite is taken first, since the next line moves the pointer away.
    Sprite s = picture->sprite();
    pictures_.emplace(entry.id, std::move(picture));
    return s;
}

// Moves the pool onto the rows in view and keeps the pictures of those cells (and of the large
// one) alone.
void AlbumBrowser::layCells(bool force) {
    const float scrolled = content ? content->localPosition().y - startY_ : 0;
    // With cells of 300 and a scroll of 650 the first row is 2. Pulling the list past its top
    // gives a negative row, which is held at 0.
    const int first = std::max(0, static_cast<int>(std::floor(scrolled / cellSize)));
    if (!force && first == firstRow_) return;
    firstRow_ = first;
    const std::size_t from = static_cast<std::size_t>(first) * static_cast<std::size_t>(columns);
    AlbumStore* a = album();
    shown_ = a && from < count_ ? a->entries(from, cells.size()) : std::vector<AlbumEntry>{};
    std::set<std::int64_t> keep;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        Image* cell = cells[k];
        if (k >= shown_.size()) {
            cell->object().setShown(false);
            continue;
        }
        const int row = first + static_cast<int>(k) / columns, col = static_cast<int>(k) % columns;
        // Positions are cell centres, counted from the middle across and from the top down. Three
        // columns sit at -1, 0 and 1 cell sizes; row 0 is half a cell below the top.
        cell->object().setAnchoredPosition(
            {cellSize * (static_cast<float>(col) + 0.5f - static_cast<float>(columns) / 2),
             -cellSize * (static_cast<float>(row) + 0.5f)});
        cell->object().setShown(true);
        if (Object* thumb = cell->object().child("Picture"))
            if (auto* image = thumb->get<Image>()) {
                auto held = pictures_.find(shown_[k].id);
                // No decoding happens here: a picture not in the cache leaves the cell empty for
                // update to fill.
                image->sprite = held != pictures_.end() ? held->second->sprite() : Sprite{};
            }
        keep.insert(shown_[k].id);
    }
    if (largeEntry_) keep.insert(largeEntry_->id);
    // Dropping comes last, when the cells have already been given their new sprites.
    std::erase_if(pictures_, [&](const auto& p) { return !keep.contains(p.first); });
}

bool AlbumBrowser::open(std::size_t index) {
    AlbumStore* a = album();
    if (!a || index >= count_) return false;
    std::vector<AlbumEntry> one = a->entries(index, 1);
    if (one.empty()) return false;
    opened_ = index;
    largeEntry_ = one.front();
    // Stepping to a neighbour finds the popup already shown, so it is not opened again.
    if (large && !large->shownSelf()) openPopup(large);
    showLarge();
    return true;
}

bool AlbumBrowser::openCell(std::size_t k) {
    // The row is -1 until the cells are laid and counts as 0 then. With first row 2 and 3 columns,
    // cell 4 is entry 10.
    return open(static_cast<std::size_t>(std::max(firstRow_, 0)) * static_cast<std::size_t>(columns) + k);
}

void AlbumBrowser::closeLarge() {
    if (large) closePopup(large);
    largeEntry_.reset();
    opened_.reset();
    // The large entry is forgotten first, so this pass can drop its picture unless a cell shows
    // it.
    layCells(true);
}

void AlbumBrowser::next() {
    if (opened_ && *opened_ + 1 < count_) open(*opened_ + 1);
}

void AlbumBrowser::previous() {
    if (opened_ && *opened_ > 0) open(*opened_ - 1);
}

void AlbumBrowser::showLarge() {
    if (!largeEntry_) return;
    const AlbumEntry& e = *largeEntry_;
    // Decoded at once if need be, outside the per-frame budget.
    if (largePicture) largePicture->sprite = pictureOf(e);
    const std::string day = e.time.size() >= 10 ? e.time.substr(0, 10) : e.time;
    const bool contest = e.mode == "contest";
    if (date) date->text = day + (contest ? ", a contest" : ", the shop");
    if (who)
        who->text = (contest ? "Against " : "For ") + (e.who.empty() ? std::string("a customer") : e.who);
    if (verdict)
        verdict->text =
            contest ? "Score " + std::to_string(e.verdict) : std::to_string(e.verdict) + " of 5 matched";
    if (coins) coins->text = std::to_string(e.coins) + " coins";
    if (Object* card = large ? large->child("Body/OrderIds") : nullptr) {
        if (auto* ids = card->get<OrderIds>()) {
            ids->showOrder(e.order[0], e.order[1], e.order[2], e.order[3], e.order[4]);
            placeOnPouch(*ids, e.order[0]);
        }
    }
    layCells(true);
}

// The returned sentence is meant for display, on success and failure alike; the details of a
// failure go to the log.
std::string AlbumBrowser::save() {
    AlbumStore* a = album();
    if (!a || !largeEntry_) return "Nothing to save";
    const std::filesystem::path folder = picturesFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path to;
    const std::string error = ec ? "cannot make " + folder.string() + " (" + ec.message() + ")"
                                 : copyPicture(*a, *largeEntry_, folder, to);
    if (!error.empty()) {
        Log::warning("the picture was not saved: " + error);
        return "The picture could not be saved";
    }
    Log::info("saved the album's picture as " + to.string());
    return "Saved to " + to.string();
}

void AlbumBrowser::askRemove() {
    if (confirm && largeEntry_) openPopup(confirm);
}

void AlbumBrowser::remove() {
    AlbumStore* a = album();
    if (confirm) closePopup(confirm);
    if (!a || !largeEntry_ || !opened_) return;
    if (!a->remove(largeEntry_->id)) {
        Log::warning("the pouch could not be removed from the album");
        if (Toast::Instance) Toast::Instance->Show("This pouch could not be removed", 4);
        return;
    }
    pictures_.erase(largeEntry_->id);
    // The index is kept because the following entry moves into it. Removing index 4 of 5 leaves 4
    // entries, so min(4, 3) opens index 3.
    const std::size_t at = *opened_;
    largeEntry_.reset();
    opened_.reset();
    refresh();
    if (count_ == 0) {
        closeLarge();
        return;
    }
    open(std::min(at, count_ - 1));
}

} // namespace pp
