/*
 * Moves pictures between PNG files and plain RGBA memory through libpng. Writing goes straight to
 * a stdio file; reading first takes the whole file into memory and feeds libpng from there through
 * a callback. Both report failure as false with a message, and both rely on libpng's way of
 * raising errors, a jump back to a setjmp point that frees its structures.
 */
#include "platform/sdl/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/io/Files.h"

namespace pulp {
namespace {
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The file's bytes as libpng reads them; running off the end is a libpng error.
struct ByteReader {
    const std::string& bytes;
    std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t size) {
    auto* reader = static_cast<ByteReader*>(png_get_io_ptr(png));
    // Compared with what is left, not as at + size, so the sum cannot overflow; `at` never passes
    // the end, so the subtraction cannot wrap either.
    if (size > reader->bytes.size() - reader->at) png_error(png, "truncated");
    std::memcpy(out, reader->bytes.data() + reader->at, size);
    reader->at += size;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "out of memory writing " + path;
        return false;
    }
    // Any libpng error in the calls below lands here with a non-zero value. The point has to be
    // set before the first call that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Pictures are content, so they are read through the file service; a
// screenshot is the window's own output and is written with stdio above.
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error) {
    const FileRead file = Files().ReadFile(path);
    if (file.status != FileRead::Status::Read) {
        error = "cannot open " + path;
        return false;
    }
    ByteReader reader{file.bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "out of memory reading " + path;
        return false;
    }
    // A truncated file arrives here too, through png_error in ReadBytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + " is not a readable PNG";
        return false;
    }
    png_set_read_fn(png, &reader, ReadBytes);
    png_read_info(png, info);
    // Whatever the file holds, hand back 8-bit RGBA.
    png_set_expand(png);
    // Samples of 16 bits keep their high byte, so every channel takes the one byte that the buffer
    // size below counts on.
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Pictures without alpha get 255 after the blue byte, which makes them opaque.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Puts the conversions chosen above into effect; they all have to be set before this call.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    // libpng gets a pointer to each row because an interlaced picture is filled in over several
    // passes across all of its rows.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace pulp
