#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace pp {

namespace {
// The widest and tallest picture read: a larger one is a damaged or hostile file, and would only
// exhaust the memory.
constexpr png_uint_32 maxSide = 8192;

// What a read owns, outside the function libpng may jump out of.
struct Reading {
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
    std::string why;
};

// libpng reports a failure by a long jump back to its setjmp: the reason is kept, and everything
// to free lives in the Reading.
[[noreturn]] void failed(png_structp png, png_const_charp message) {
    static_cast<Reading*>(png_get_error_ptr(png))->why = message;
    png_longjmp(png, 1);
}
void ignored(png_structp, png_const_charp) {} // colour profiles and the like

bool decodePng(png_structp png, png_infop info, FILE* in, Reading& r) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, in);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (w > maxSide || h > maxSide) {
        r.why = "larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    const bool indexed = colour == PNG_COLOR_TYPE_PALETTE && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (indexed) {
        png_set_packing(png); // 1, 2 and 4-bit indices to one byte each
    } else {
        png_set_expand(png); // a palette to RGB, transparency to alpha, low-bit grey to 8 bits
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const Uint32 format = indexed                           ? SDL_PIXELFORMAT_INDEX8
                          : png_get_channels(png, info) == 4 ? SDL_PIXELFORMAT_RGBA32
                                                              : SDL_PIXELFORMAT_RGB24;
    r.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h),
                                               SDL_BITSPERPIXEL(format), format);
    if (!r.surface) {
        r.why = SDL_GetError();
        return false;
    }
    if (indexed) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        SDL_Color palette[256];
        count = std::min(count, 256);
        for (int i = 0; i < count; ++i)
            palette[i] = {entries[i].red, entries[i].green, entries[i].blue, 255};
        SDL_SetPaletteColors(r.surface->format->palette, palette, 0, count);
    }
    r.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        r.rows[y] = static_cast<png_bytep>(r.surface->pixels) + static_cast<ptrdiff_t>(y) * r.surface->pitch;
    png_read_image(png, r.rows.data());
    png_read_end(png, nullptr);
    return true;
}

// zlib's fastest level: a pouch picture is written while the game plays, and such files are
// kept, not shipped.
bool encodePng(png_structp png, png_infop info, FILE* out, SDL_Surface* surface) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    const int colour =
        surface->format->format == SDL_PIXELFORMAT_RGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface->h; ++y)
        png_write_row(png,
                      static_cast<png_bytep>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    png_write_end(png, nullptr);
    return true;
}
} // namespace

SDL_Surface* loadPng(const std::filesystem::path& file, std::string& why) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        why = std::strerror(errno);
        return nullptr;
    }
    Reading r;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, &failed, &ignored);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool read = false;
    if (!png || !info)
        r.why = "the picture decoder could not start";
    else
        read = decodePng(png, info, in, r);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(in);
    if (!read) {
        if (r.surface) SDL_FreeSurface(r.surface);
        why = r.why.empty() ? "not a PNG picture" : r.why;
        return nullptr;
    }
    return r.surface;
}

std::string writePng(SDL_Surface* surface, int fd) {
    FILE* out = fdopen(fd, "wb");
    if (!out) {
        std::string why = std::strerror(errno);
        ::close(fd);
        return why;
    }
    std::string why;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info)
        why = "the picture encoder could not start";
    else if (!encodePng(png, info, out, surface))
        why = "the picture could not be encoded";
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (why.empty() && (std::fflush(out) != 0 || fsync(fileno(out)) != 0)) why = std::strerror(errno);
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

} // namespace pp
