#pragma once
// The "My pouches" panel's behaviour: a grid of the album's pictures, newest first, in a
// ScrollView; a tap opens one large with what it was made for, left and right go to its
// neighbours, and it can be saved to the desktop's pictures folder or removed (after a confirm).
//
// The grid is a pool of cells, a screenful and a row, moved to the rows in view as the content
// scrolls: only the pictures in those cells (and the large one) are decoded and kept, so a
// thousand pouches cost the memory of a screenful. A few are decoded a frame.
#include "platform/album_store.h"
#include "platform/component.h"
#include "platform/draw_list.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pp {

class Image;
class ScrollView;
class Text;

class AlbumBrowser : public Component {
public:
    AlbumBrowser();
    ~AlbumBrowser() override;

    ScrollView* view = nullptr;
    Object* content = nullptr; // the scrolled rect the cells lie on
    std::vector<Image*> cells; // the pool, in reading order
    Object* empty = nullptr;   // the invitation shown while the album is empty
    int columns = 3;
    float cellSize = 260;
    int loadsPerFrame = 4; // pictures decoded a frame
    // The large view: a popup with its picture, its lines and the order card's five slots.
    Object* large = nullptr;
    Image* largePicture = nullptr;
    Text* date = nullptr;
    Text* who = nullptr;
    Text* verdict = nullptr;
    Text* coins = nullptr;
    std::vector<Image*> orderSlots; // kind, fabric, sticker, diamond, keychain
    Object* confirm = nullptr;      // "Remove this pouch?"

    // Reads the album again (its size) and scrolls to the start.
    void refresh();
    std::size_t count() const { return count_; }
    // Opens entry index (0: the newest) large; false when there is none.
    bool open(std::size_t index);
    // Opens the entry in cell k of the pool.
    bool openCell(std::size_t k);
    void closeLarge();
    void next();
    void previous();
    std::optional<std::size_t> opened() const { return opened_; }
    // Copies the open picture to the pictures folder; says where it went (or why not).
    std::string save();
    void askRemove();
    // Removes the open pouch (row, then file) and shows its neighbour, or closes when none is left.
    void remove();
    // Pictures decoded and held now.
    std::size_t loadedPictures() const { return pictures_.size(); }

protected:
    void onEnable() override;
    // A closed panel holds no pictures.
    void onDisable() override;
    void update() override;

private:
    class Picture;
    Sprite pictureOf(const AlbumEntry& entry);
    void layCells(bool force);
    void showLarge();
    AlbumStore* album();

    std::size_t count_ = 0;
    int firstRow_ = -1;
    float startY_ = 0;
    std::vector<AlbumEntry> shown_; // the entries in the pool's cells
    std::optional<AlbumEntry> largeEntry_;
    std::optional<std::size_t> opened_;
    std::map<std::int64_t, std::unique_ptr<Picture>> pictures_;
};

} // namespace pp
