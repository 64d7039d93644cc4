/*
 * Copies each album entry's picture under a free name, then writes one CSV that records the name
 * each copy really got. exportAlbum drives both stages; copyPicture hands back the chosen path,
 * and those names stay matched to the rows by index. The first failure ends the export with a
 * reason, and files already written stay where they are. picturesFolder stands apart: it works out
 * the desktop's pictures folder, and the export does not call it.
 */
#include "content/album_export.h"

#include "content/config.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace pp {

namespace {
// The shape's name as the case panel shows it; a number the game does not know reads "Pouch".
std::string shapeName(int shape) {
    constexpr int shapes = static_cast<int>(std::size(config::caseNames));
    return shape >= 0 && shape < shapes ? config::caseNames[shape] : "Pouch";
}

// The row's day, when the time reads as one ("2026-12-25"), else "undated".
std::string dayOf(const std::string& time) {
    if (time.size() < 10) return "undated";
    // Only the pattern is checked: dashes at 4 and 7, digits elsewhere. "2026-12-25 18:04" gives
    // "2026-12-25", and no slash can reach the file name this day goes into.
    for (size_t i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? time[i] != '-' : (time[i] < '0' || time[i] > '9')) return "undated";
    }
    return time.substr(0, 10);
}

// A CSV field, always quoted, quotes doubled.
std::string field(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// names[i] must belong to rows[i]. The header allots five columns to values and five to order, so
// the arrays and the header have to change together; an empty album gives the header alone.
std::string csvOf(const std::vector<AlbumEntry>& rows, const std::vector<std::string>& names) {
    std::string out = "id,time,mode,shape,kind,fabric,sticker,diamond,keychain,order_kind,order_fabric,"
                      "order_sticker,order_diamond,order_keychain,customer_or_rival,verdict,coins,picture\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const AlbumEntry& e = rows[i];
        out += std::to_string(e.id) + "," + field(e.time) + "," + field(e.mode) + "," +
               field(shapeName(e.shape));
        for (int v : e.values)
            out += "," + std::to_string(v);
        for (int v : e.order)
            out += "," + std::to_string(v);
        out += "," + field(e.who) + "," + std::to_string(e.verdict) + "," + std::to_string(e.coins) + "," +
               field(names[i]) + "\n";
    }
    return out;
}
} // namespace

std::filesystem::path freeName(const std::filesystem::path& folder, const std::string& stem,
                               std::string_view extension) {
    std::error_code ec;
    std::filesystem::path name = folder / (stem + std::string(extension));
    // symlink_status does not follow links, so a dangling link counts as taken. The answer holds
    // only at this moment, which is why callers still create the file exclusively.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = folder / (stem + " (" + std::to_string(n) + ")" + std::string(extension));
    return name;
}

std::string pictureStem(const AlbumEntry& entry) {
    return "Pouch Parlor - " + dayOf(entry.time) + " - " + shapeName(entry.shape);
}

std::string copyPicture(const AlbumStore& album, const AlbumEntry& entry, const std::filesystem::path& folder,
                        std::filesystem::path& to) {
    // copy_file without overwriting makes the file exclusively: a name taken meanwhile fails and
    // the next number is tried.
    std::error_code ec;
    bool copied = false;
    for (int attempt = 0; attempt < 100 && !copied; ++attempt) {
        to = freeName(folder, pictureStem(entry), ".png");
        copied =
            std::filesystem::copy_file(album.picturePath(entry), to, std::filesystem::copy_options::none, ec);
        // A failed copy with nothing at the target means the name was not the obstacle, so another
        // number would not help.
        if (!copied && !std::filesystem::exists(std::filesystem::symlink_status(to))) break;
    }
    if (copied) return "";
    return "cannot copy " + album.picturePath(entry).string() + " to " + to.string() + " (" +
           (ec ? ec.message() : "the name stays taken") + ")";
}

std::filesystem::path picturesFolder(const std::filesystem::path& home,
                                     const std::filesystem::path& configHome) {
    // user-dirs.dirs holds shell-style lines: XDG_PICTURES_DIR="$HOME/Pictures". Only that
    // form is read (a path, or one under $HOME); it is never run.
    std::ifstream dirs(configHome / "user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(dirs, line)) {
        if (line.rfind(key, 0) != 0) continue;
        const size_t end = line.find('"', key.size());
        if (end == std::string::npos) break;
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            // An absolute right side would replace home in home / rest, so the slashes go first:
            // "$HOME/Pics" leaves "Pics" and gives home/Pics.
            std::string rest = value.substr(5);
            while (!rest.empty() && rest.front() == '/')
                rest.erase(0, 1);
            // "$HOME/" alone is the home folder itself, which the desktop uses when it has none.
            if (!rest.empty()) return home / rest;
        } else if (!value.empty() && value.front() == '/') {
            return value;
        }
        break;
    }
    return home / "Pictures";
}

std::filesystem::path picturesFolder() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path h = home && *home ? home : ".";
    // A relative XDG_CONFIG_HOME is ignored in favour of .config; an unset or empty HOME becomes
    // the current folder.
    return picturesFolder(h, config && *config == '/' ? std::filesystem::path(config) : h / ".config");
}

ExportResult exportAlbum(const AlbumStore& album, const std::filesystem::path& folder) {
    ExportResult r;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        r.error = "cannot make the folder " + folder.string() + " (" + ec.message() + ")";
        return r;
    }
    std::vector<AlbumEntry> rows = album.entries();
    std::vector<std::string> names;
    for (const AlbumEntry& e : rows) {
        std::filesystem::path to;
        r.error = copyPicture(album, e, folder, to);
        if (!r.error.empty()) return r;
        // Taken from to, not from the stem, since a second Heart of the same day was numbered "
        // (2)".
        names.push_back(to.filename().string());
        ++r.pictures;
    }
    const std::string csv = csvOf(rows, names);
    r.csv = freeName(folder, "album", ".csv");
    // O_EXCL makes open fail if the name was taken since freeName looked; unlike the pictures, the
    // CSV is not retried.
    const int fd = ::open(r.csv.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        r.error = "cannot write " + r.csv.string() + " (" + std::strerror(errno) + ")";
        return r;
    }
    size_t written = 0;
    // write may accept only part of the text, so each turn goes on from what is already written.
    while (written < csv.size()) {
        const ssize_t n = ::write(fd, csv.data() + written, csv.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == csv.size() && ::fsync(fd) == 0;
    // errno is kept here because close may change it.
    const std::string why = ok ? "" : std::strerror(errno);
    if (::close(fd) != 0 || !ok) r.error = "cannot write " + r.csv.string() + " (" + why + ")";
    return r;
}

} // namespace pp
