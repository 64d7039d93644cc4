#include "platform/sdl/png_file.h"
#include "platform/sdl/screenshot.h"
#include "temp_dir.h"

#include <SDL.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace pp::test {
namespace {

// A PNG of any colour type and depth, written with libpng itself: rows of samples as the format
// stores them (16-bit samples big-endian), and a palette with its alpha where there is one.
struct Fixture {
    int width = 0, height = 0, depth = 8, colour = PNG_COLOR_TYPE_RGBA;
    bool interlaced = false;
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;

    void write(const std::filesystem::path& file) const {
        FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            ADD_FAILURE() << "the fixture could not be written";
            png_destroy_write_struct(&png, &info);
            std::fclose(out);
            return;
        }
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colour,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (!paletteAlpha.empty())
            png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
        std::vector<png_bytep> pointers;
        for (const auto& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
        png_set_rows(png, info, pointers.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
    }
};

using Rgba = std::array<uint8_t, 4>;
// The colour of a test picture's pixel: every channel varies, and alpha takes several values.
Rgba colourAt(int x, int y) {
    return {static_cast<uint8_t>(x * 25), static_cast<uint8_t>(y * 30), static_cast<uint8_t>(200 - x * 10 - y),
            static_cast<uint8_t>(255 - ((x + y) % 3) * 100)};
}

// The picture in one colour type, and the RGBA a reader must give for it.
struct Case {
    const char* name;
    Fixture fixture;
    std::vector<Rgba> want;
};

Case make(const char* name, int colour, int depth, bool interlaced = false) {
    const int w = 9, h = 7; // odd sizes, so every interlace pass has pixels
    Case c{name, {w, h, depth, colour, interlaced, {}, {}, {}}, {}};
    const int bytes = depth / 8;
    for (int y = 0; y < h; ++y) {
        std::vector<png_byte> row;
        auto put = [&](uint8_t v) {
            row.push_back(v);
            if (bytes == 2) row.push_back(static_cast<png_byte>(v ^ 0x5a)); // a low byte that must be dropped
        };
        for (int x = 0; x < w; ++x) {
            Rgba p = colourAt(x, y);
            Rgba got = p;
            switch (colour) {
            case PNG_COLOR_TYPE_RGBA: put(p[0]), put(p[1]), put(p[2]), put(p[3]); break;
            case PNG_COLOR_TYPE_RGB: put(p[0]), put(p[1]), put(p[2]), got[3] = 255; break;
            case PNG_COLOR_TYPE_GRAY: put(p[0]), got = {p[0], p[0], p[0], 255}; break;
            case PNG_COLOR_TYPE_GRAY_ALPHA: put(p[1]), put(p[3]), got = {p[1], p[1], p[1], p[3]}; break;
            }
            c.want.push_back(got);
        }
        c.fixture.rows.push_back(row);
    }
    return c;
}

// A palette picture at a depth below 8 bits, with or without palette alpha.
Case indexed(const char* name, int depth, bool alpha) {
    const int w = 9, h = 7, colours = 1 << depth;
    Case c{name, {w, h, depth, PNG_COLOR_TYPE_PALETTE, false, {}, {}, {}}, {}};
    for (int i = 0; i < colours; ++i) {
        Rgba p = colourAt(i, i);
        c.fixture.palette.push_back({p[0], p[1], p[2]});
        if (alpha) c.fixture.paletteAlpha.push_back(p[3]);
    }
    for (int y = 0; y < h; ++y) {
        std::vector<png_byte> row((static_cast<size_t>(w) * static_cast<size_t>(depth) + 7) / 8, 0);
        for (int x = 0; x < w; ++x) {
            const int index = (x + 2 * y) % colours;
            const int bit = x * depth;
            row[static_cast<size_t>(bit / 8)] |= static_cast<png_byte>(index << (8 - depth - bit % 8));
            Rgba p = colourAt(index, index);
            c.want.push_back({p[0], p[1], p[2], alpha ? p[3] : uint8_t{255}});
        }
        c.fixture.rows.push_back(row);
    }
    return c;
}

// Every colour type and depth a picture may come in reads as the same RGBA; a palette picture
// without palette alpha stays indexed until it is converted.
TEST(PngFile, EveryColourTypeReadsAsItsRgba) {
    TempDir dir;
    const std::vector<Case> cases = {
        make("rgba", PNG_COLOR_TYPE_RGBA, 8),
        make("rgb", PNG_COLOR_TYPE_RGB, 8),
        make("grey", PNG_COLOR_TYPE_GRAY, 8),
        make("grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8),
        make("16-bit rgba", PNG_COLOR_TYPE_RGBA, 16),
        make("interlaced rgb", PNG_COLOR_TYPE_RGB, 8, true),
        indexed("2-bit palette", 2, false),
        indexed("4-bit palette with alpha", 4, true),
        indexed("8-bit palette", 8, false),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "picture.png";
        c.fixture.write(file);
        Picture p = readPicture(file);
        ASSERT_EQ(p.width, c.fixture.width);
        ASSERT_EQ(p.height, c.fixture.height);
        for (size_t i = 0; i < c.want.size(); ++i)
            for (size_t k = 0; k < 4; ++k)
                ASSERT_EQ(p.rgba[i * 4 + k], c.want[i][k]) << "pixel " << i << " channel " << k;
        std::string why;
        SDL_Surface* s = loadPng(file, why);
        ASSERT_NE(s, nullptr) << why;
        const bool keptIndexed = c.fixture.colour == PNG_COLOR_TYPE_PALETTE && c.fixture.paletteAlpha.empty();
        EXPECT_EQ(s->format->format == SDL_PIXELFORMAT_INDEX8, keptIndexed);
        SDL_FreeSurface(s);
    }
}

// A file that is missing, cut short, not a picture at all or absurdly large is refused with a
// reason, and nothing is left allocated (the sanitizer build checks that).
TEST(PngFile, ABrokenFileIsRefusedWithItsReason) {
    TempDir dir;
    Fixture whole = make("rgb", PNG_COLOR_TYPE_RGB, 8).fixture;
    whole.write(dir / "whole.png");
    std::string bytes;
    {
        std::ifstream in(dir / "whole.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(dir / "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(dir / "text.png") << "not a picture at all\n";
    Fixture huge{9000, 1, 8, PNG_COLOR_TYPE_GRAY, false, {std::vector<png_byte>(9000, 7)}, {}, {}};
    huge.write(dir / "huge.png");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing.png", "No such file"},
        {"cut.png", ""},
        {"text.png", ""},
        {"huge.png", "larger than 8192 x 8192"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(loadPng(dir / name, why), nullptr);
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(reason), std::string::npos) << why;
        EXPECT_THROW(readPicture(dir / name), AssetError);
    }
}

} // namespace
} // namespace pp::test
