#pragma once

#include <QByteArray>
#include <QColor>

#include <png.h>

#include <functional>
#include <vector>

namespace kivo::testing {

// The PNG of a picture too large to be drawn whole in a test at all (8000 × 8000 is 256 MB of
// pixels), written row by row: 8-bit RGB with alpha, each row of `colourOf(y)` in every pixel, or
// interlaced (Adam7). Written fast and barely compressed.
inline QByteArray largePng(int width, int height, const std::function<QColor(int y)>& colourOf,
                           bool interlaced = false) {
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writing, png_bytep data, size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(writing))
                ->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(width) * 4);
    QColor filled;
    const auto fill = [&](int y) {
        const QColor colour = colourOf(y);
        if (colour == filled) {
            return;
        }
        filled = colour;
        for (size_t x = 0; x < row.size(); x += 4) {
            row[x] = png_byte(colour.red());
            row[x + 1] = png_byte(colour.green());
            row[x + 2] = png_byte(colour.blue());
            row[x + 3] = png_byte(colour.alpha());
        }
    };
    // An interlaced file is written whole rows at a time, each pass taking its own pixels of them.
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            fill(y);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace kivo::testing
