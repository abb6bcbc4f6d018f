#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tt {

// An RGB picture, rows from the top, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbImage(int w, int h, uint32_t rgb);
    void Set(int x, int y, uint32_t rgb);
};

// Writes the picture as a PNG (8-bit RGB, deflate's stored blocks: no compression library needed).
// False with `error` set when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string* error);

}  // namespace tt
