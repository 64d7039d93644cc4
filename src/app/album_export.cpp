/*
 * Copies the album's pictures into a folder under readable names, then writes a CSV with one row
 * for each pouch. The pictures go first because each row names the file its picture really became,
 * which is known only once the copy has succeeded. Existing files are kept: a taken name gets a
 * number instead. The first failure ends the export with its reason in the result, and what was
 * already copied stays.
 */
#include "app/album_export.h"

#include "content/config.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
    // Positions 4 and 7 must be dashes and the rest digits, so whatever passes can go into a file
    // name as it is.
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
        // The text say "hi" comes out as "say ""hi""", and commas or line breaks inside the quotes
        // stay part of the field.
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// names runs parallel to rows: names[i] is the file made for rows[i]. The columns must keep the
// header's order.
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
    // Links are not followed, so a dangling link also counts as taken. With album.csv and album
    // (2).csv present, the result is album (3).csv. The name is only free at this moment, so
    // callers must still create the file exclusively.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = folder / (stem + " (" + std::to_string(n) + ")" + std::string(extension));
    return name;
}

std::string pictureStem(const AlbumEntry& entry) {
    return "Pouch Parlor - " + dayOf(entry.time) + " - " + shapeName(entry.shape);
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
        // copy_file without overwriting makes the file exclusively: a name taken meanwhile fails
        // and the next number is tried.
        std::filesystem::path to;
        bool copied = false;
        for (int attempt = 0; attempt < 100 && !copied; ++attempt) {
            to = freeName(folder, pictureStem(e), ".png");
            copied =
                std::filesystem::copy_file(album.picturePath(e), to, std::filesystem::copy_options::none, ec);
            // The copy failed though nothing holds the name, so the cause lies elsewhere, such as
            // an unreadable source, and another number would not help.
            if (!copied && !std::filesystem::exists(std::filesystem::symlink_status(to))) break;
        }
        if (!copied) {
            r.error = "cannot copy " + album.picturePath(e).string() + " to " + to.string() + " (" +
                      (ec ? ec.message() : "the name stays taken") + ")";
            return r;
        }
        names.push_back(to.filename().string());
        ++r.pictures;
    }
    const std::string csv = csvOf(rows, names);
    r.csv = freeName(folder, "album", ".csv");
    // O_EXCL makes the open fail if the name was taken since freeName looked; unlike the pictures,
    // the CSV gets one try.
    const int fd = ::open(r.csv.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        r.error = "cannot write " + r.csv.string() + " (" + std::strerror(errno) + ")";
        return r;
    }
    size_t written = 0;
    // A write may take fewer bytes than offered, so each round goes on from where the last one
    // stopped.
    while (written < csv.size()) {
        const ssize_t n = ::write(fd, csv.data() + written, csv.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == csv.size() && ::fsync(fd) == 0;
    // The reason is read before close, which may change errno.
    const std::string why = ok ? "" : std::strerror(errno);
    if (::close(fd) != 0 || !ok) r.error = "cannot write " + r.csv.string() + " (" + why + ")";
    return r;
}

} // namespace pp
