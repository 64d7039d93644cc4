/*
 * Turns the text of a catalog into a list of assets with an index by kind and name, answers
 * lookups from it, and checks the listed files on disk. The free functions at the end share one
 * catalog per process: assets() loads it on first use from the folder assetsDir() picks, and
 * setAssetsDir() or useAssets() replaces it. Lookups that must succeed go through get(), which
 * records the name and, on failure, builds an error with similar names.
 */
#include "platform/asset_catalog.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pp {

namespace {
const char* kindWord(AssetKind kind) {
    switch (kind) {
    case AssetKind::Picture: return "picture";
    case AssetKind::Font: return "font";
    case AssetKind::Sound: return "sound";
    }
    return "asset";
}

// The kind is part of the key, so a picture and a sound may share a name: "picture:coin" and
// "sound:coin" are two entries.
std::string key(AssetKind kind, std::string_view name) {
    std::string k = kindWord(kind);
    k += ':';
    k += name;
    return k;
}

// Edits (insert, delete, replace) from a to b.
size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the usual edit-distance table is enough: after pass i, row[j] is the distance
    // from the first i letters of a to the first j of b. Swapped letters count as two edits, so
    // "cion" is 2 from "coin".
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Keep the old value before it is overwritten; it is the diagonal neighbour of the
            // next column.
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool parseInt(const std::string& word, int& out) {
    // Nine digits reach at most 999999999, which fits a 32-bit int, so stoi below cannot throw.
    // Signs are refused by the digit check.
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::stoi(word);
    return true;
}

// The first bytes of a file and its last 12 (for a PNG's end chunk), with one open: the start
// checks every asset this way. Only a plain file is read (a pipe would block the start).
struct FileEnds {
    std::array<unsigned char, 24> head{};
    size_t headGot = 0;
    std::array<unsigned char, 12> tail{};
    size_t tailGot = 0; // 0 for a file shorter than 12 bytes
};

bool readEnds(const std::filesystem::path& file, FileEnds& ends) {
    // O_NONBLOCK lets the open of a pipe with no writer return at once; the fstat check then turns
    // it away.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        ssize_t n = ::pread(fd, ends.head.data(), ends.head.size(), 0);
        // A short or empty file still counts as read; headGot tells the caller how many bytes of
        // head are real.
        ok = n >= 0;
        ends.headGot = ok ? static_cast<size_t>(n) : 0;
        // A shorter file would give a negative offset here.
        if (ok && st.st_size >= 12)
            ends.tailGot = ::pread(fd, ends.tail.data(), 12, st.st_size - 12) == 12 ? 12 : 0;
    }
    ::close(fd);
    return ok;
}

// PNG and font headers store the highest byte first: 0, 0, 0, 128 gives 128, and 0, 0, 1, 0 gives
// 256.
uint32_t bigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Empty means no folder was chosen, and assetsDir() goes on to its other sources.
std::filesystem::path& chosenDir() {
    static std::filesystem::path dir;
    return dir;
}

std::unique_ptr<AssetCatalog>& processCatalog() {
    static std::unique_ptr<AssetCatalog> catalog;
    return catalog;
}
} // namespace

AssetCatalog AssetCatalog::load(const std::filesystem::path& dir) {
    std::filesystem::path file = dir / fileName;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError("cannot read the asset catalog " + file.string() +
                         " (build the game first, or give its assets folder with --assets DIR)");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), dir, file.string());
}

AssetCatalog AssetCatalog::parse(std::string_view text, const std::filesystem::path& dir, const std::string& source) {
    AssetCatalog c;
    c.dir_ = dir;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Only a # in the first column starts a comment; an indented one is taken as a kind word
        // and refused below.
        if (!line.empty() && line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on whitespace means names and file paths cannot contain spaces. It also drops
        // the carriage return of a line with Windows endings.
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue; // a blank line, spaces and tabs only
        auto bad = [&](const std::string& why) {
            return AssetError(source + ":" + std::to_string(number) + ": " + why);
        };
        Asset a;
        if (w[0] == "picture") {
            a.kind = AssetKind::Picture;
            if (w.size() != 5 || !parseInt(w[3], a.width) || !parseInt(w[4], a.height) || a.width <= 0 || a.height <= 0)
                throw bad("a picture needs a name, a file, and a width and a height in pixels");
        } else if (w[0] == "font") {
            a.kind = AssetKind::Font;
            if (w.size() != 3) throw bad("a font needs a name and a file");
        } else if (w[0] == "sound") {
            a.kind = AssetKind::Sound;
            if (w.size() != 4 || !parseInt(w[3], a.milliseconds))
                throw bad("a sound needs a name, a file and its length in milliseconds");
        } else {
            throw bad("expected \"picture NAME FILE W H\", \"font NAME FILE\" or \"sound NAME FILE MS\"");
        }
        a.name = w[1];
        a.file = w[2];
        // Files stay inside the assets folder, whatever a hand-edited catalog says.
        std::filesystem::path rel(a.file);
        // Whole path components are compared, so "art/../x.png" is refused while "art/a..b.png" is
        // accepted.
        if (rel.is_absolute() || std::find(rel.begin(), rel.end(), "..") != rel.end())
            throw bad("the file \"" + a.file + "\" is not inside the assets folder");
        std::string k = key(a.kind, a.name);
        if (c.index_.count(k)) throw bad(std::string("a second ") + kindWord(a.kind) + " named \"" + a.name + "\"");
        // The index stores a position, not a pointer, so it stays right when entries_ grows or the
        // catalog is moved. It must be taken before the push_back below, while size() is still the
        // new entry's position.
        c.index_.emplace(std::move(k), c.entries_.size());
        c.entries_.push_back(std::move(a));
    }
    return c;
}

// The pointer is into entries_, so it lasts only as long as this catalog does.
const Asset* AssetCatalog::find(AssetKind kind, std::string_view name) const {
    auto it = index_.find(key(kind, name));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const Asset& AssetCatalog::get(AssetKind kind, std::string_view name) const {
    // Recorded before the lookup, so names that are not found are listed too. A name asked for
    // under two kinds appears once.
    if (std::find(requested_.begin(), requested_.end(), name) == requested_.end()) requested_.emplace_back(name);
    if (const Asset* a = find(kind, name)) return *a;

    // Suggest the names of the same kind that are a few edits away or contain each other.
    std::vector<std::pair<size_t, const std::string*>> close;
    // Longer names may differ more: up to 8 letters allow 2 edits, 12 letters allow 4.
    size_t limit = std::max<size_t>(2, name.size() / 3);
    for (const Asset& a : entries_) {
        if (a.kind != kind) continue;
        size_t d = editDistance(name, a.name);
        // A name of one or two letters would be contained in far too many others, so it is matched
        // by edits alone.
        bool contains = name.size() >= 3 && (a.name.find(name) != std::string::npos ||
                                             name.find(a.name) != std::string_view::npos);
        if (d <= limit || contains) close.emplace_back(d, &a.name);
    }
    // Nearest first, with ties in alphabetical order, so the message does not depend on the
    // catalog's order.
    std::sort(close.begin(), close.end(),
              [](const auto& x, const auto& y) { return x.first != y.first ? x.first < y.first : *x.second < *y.second; });
    std::string message = std::string("no ") + kindWord(kind) + " is named \"" + std::string(name) +
                          "\" in the asset catalog " + (dir_ / fileName).string();
    if (!close.empty()) {
        message += " (close: ";
        for (size_t i = 0; i < close.size() && i < 5; ++i) message += (i ? ", " : "") + *close[i].second;
        message += ")";
    }
    throw AssetError(message);
}

Sprite AssetCatalog::sprite(std::string_view name) const {
    const Asset& a = get(AssetKind::Picture, name);
    Sprite s;
    s.texture = textureId(a.name);
    s.size = {static_cast<float>(a.width), static_cast<float>(a.height)};
    return s;
}

AudioClip AssetCatalog::sound(std::string_view name) const {
    const Asset& a = get(AssetKind::Sound, name);
    // Dividing by a double keeps the fraction: 80 ms becomes 0.08 s.
    return {a.name, a.milliseconds / 1000.0};
}

namespace {
bool endsWithPngEnd(const FileEnds& ends) {
    // IEND carries no data, so these 12 bytes are the same in every PNG and can be compared whole.
    static constexpr unsigned char end[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    return ends.tailGot == 12 && std::equal(ends.tail.begin(), ends.tail.end(), end);
}
} // namespace

// Reads at most 36 bytes of each file, so the check stays cheap with many assets. Nothing is
// decoded.
void AssetCatalog::verify() const {
    for (const Asset& a : entries_) {
        std::filesystem::path file = path(a);
        FileEnds ends;
        if (!readEnds(file, ends))
            throw AssetError(std::string("cannot read the ") + kindWord(a.kind) + " \"" + a.name + "\": " + file.string());
        const std::array<unsigned char, 24>& head = ends.head;
        const size_t got = ends.headGot;
        auto wrong = [&](const std::string& why) { return AssetError(file.string() + ": " + why); };
        switch (a.kind) {
        case AssetKind::Picture: {
            static constexpr unsigned char png[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                      0, 0, 0, 13, 'I', 'H', 'D', 'R'};
            // All 24 bytes are needed: 16 for the signature and the start of IHDR, then 4 each for
            // the width and height read next.
            if (got < 24 || !std::equal(png, png + 16, head.begin())) throw wrong("not a PNG picture");
            uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
            if (w != static_cast<uint32_t>(a.width) || h != static_cast<uint32_t>(a.height))
                throw wrong("the picture is " + std::to_string(w) + " x " + std::to_string(h) + ", the catalog says " +
                            std::to_string(a.width) + " x " + std::to_string(a.height) + " (rebuild the game)");
            // A whole PNG ends with its IEND chunk; a file cut short (a broken copy or download)
            // does not, and is caught here instead of when the picture is first drawn.
            if (!endsWithPngEnd(ends)) throw wrong("the picture is cut short (no end chunk)");
            break;
        }
        case AssetKind::Font: {
            // A file under 4 bytes gets tag 0, which matches none of the accepted tags and so
            // fails like any other wrong file.
            uint32_t tag = got >= 4 ? bigEndian(&head[0]) : 0;
            if (tag != 0x00010000 && tag != 0x4f54544f /* OTTO */ && tag != 0x74727565 /* true */)
                throw wrong("not an OpenType or TrueType font");
            break;
        }
        case AssetKind::Sound:
            if (got < 5 || !std::equal(head.begin(), head.begin() + 4, "OggS") || head[4] != 0)
                throw wrong("not an Ogg sound");
            break;
        }
    }
}

std::filesystem::path assetsDir() {
    // The chosen folder and the environment variable are returned without looking for a catalog in
    // them, so a wrong one shows up as an AssetError from load() instead of falling through to
    // another folder.
    if (!chosenDir().empty()) return chosenDir();
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("POUCH_PARLOR_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // A packed game keeps them beside the program, an installed one under its share folder.
        for (const std::filesystem::path& dir :
             {exe.parent_path() / "assets", (exe.parent_path() / PP_INSTALLED_ASSETS).lexically_normal()})
            if (std::filesystem::exists(dir / AssetCatalog::fileName, ec)) return dir;
    }
    return PP_BUILD_ASSETS_DIR;
}

void setAssetsDir(std::filesystem::path dir) {
    chosenDir() = std::move(dir);
    // Dropping the catalog makes the next assets() load from the new folder. References and
    // pointers taken from the old one end here, and so does a catalog given to useAssets().
    processCatalog().reset();
}

const AssetCatalog& assets() {
    auto& c = processCatalog();
    // If load() throws, c stays null and the next call tries again.
    if (!c) c = std::make_unique<AssetCatalog>(AssetCatalog::load(assetsDir()));
    return *c;
}

void useAssets(AssetCatalog catalog) { processCatalog() = std::make_unique<AssetCatalog>(std::move(catalog)); }

Sprite sprite(std::string_view name) { return assets().sprite(name); }
AudioClip sound(std::string_view name) { return assets().sound(name); }

} // namespace pp
