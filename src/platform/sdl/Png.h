#pragma once
// PNG files: screenshots out, UI pictures in.
#include <cstdint>
#include <string>
#include <vector>

namespace pulp {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the top, 4 bytes a pixel
};

// False with a message when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
bool ReadPng(const std::string& path, RgbaImage& image, std::string& error);

}  // namespace pulp
