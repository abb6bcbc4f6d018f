/*
 * Tests the PNG writer and the score chart drawn on the same RgbImage type. The writer is checked
 * by a small reader built into the test: it walks the chunks of the file, joins the image data,
 * unpacks the stored blocks and compares each row with the picture. The chart is checked by
 * counting pixels of a known colour in parts of the image, so its exact size and margins may
 * change.
 */
#include "lib/score_chart.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/png_writer.hpp"

namespace tt {
namespace {

// PNG stores numbers with the highest byte first. Each byte is widened before the shift, since a
// promoted int could overflow at << 24. The caller makes sure that four bytes are there.
uint32_t Big32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// The CRC-32 that PNG prescribes, worked out bit by bit without a table, so that it does not
// depend on the writer's own code.
uint32_t Crc32(const uint8_t* data, std::size_t size) {
    uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// Rows run from the top, three bytes per pixel, red first. There is no bounds check, so x and y
// must lie inside the image.
uint32_t Pixel(const RgbImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
    return (uint32_t{image.pixels[at]} << 16) | (uint32_t{image.pixels[at + 1]} << 8) | image.pixels[at + 2];
}

// Reads the file back the way a PNG reader does, for stored deflate blocks: every chunk's CRC,
// the header, and the rows behind their filter bytes.
TEST(PngWriter, WritesAPictureAReaderGetsBack) {
    // Wide enough that the rows need more than one stored block.
    RgbImage image(300, 80, 0x102030);
    image.Set(0, 0, 0xff0000);
    image.Set(299, 79, 0x00ff00);
    image.Set(300, 0, 0x0000ff);  // outside: ignored
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "tiletrail_png_writer_test.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    ASSERT_GT(file.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
    std::vector<uint8_t> zlib;
    std::vector<std::string> chunks;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, hence 12 + length to the
    // next one. The first begins after the 8-byte signature.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = Big32(file, at);
        const std::string type(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        chunks.push_back(type);
        // The CRC covers the type and the data but not the length field, and it is stored right
        // behind the data.
        EXPECT_EQ(Crc32(&file[at + 4], length + 4), Big32(file, at + 8 + length)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Big32(file, at + 8), 300u);
            EXPECT_EQ(Big32(file, at + 12), 80u);
            // 8 bits per channel, and colour type 2, which is RGB without a palette or alpha.
            EXPECT_EQ(file[at + 16], 8);
            EXPECT_EQ(file[at + 17], 2);
        }
        if (type == "IDAT") zlib.insert(zlib.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                        file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header. Each stored block then has 5 bytes in front: a flag byte
    // whose lowest bit marks the last block, the length with its low byte first, and the same
    // length with its bits inverted.
    std::size_t at = 2;
    int blocks = 0;
    for (bool last = false; !last && at + 5 <= zlib.size(); ++blocks) {
        last = zlib[at] & 1;
        const std::size_t length = zlib[at + 1] | (std::size_t{zlib[at + 2]} << 8);
        EXPECT_EQ(length ^ 0xffff, zlib[at + 3] | (std::size_t{zlib[at + 4]} << 8));
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    EXPECT_GT(blocks, 1);
    ASSERT_EQ(raw.size(), static_cast<std::size_t>(80 * (1 + 300 * 3)));
    for (int y = 0; y < 80; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * (1 + 300 * 3);
        EXPECT_EQ(raw[row], 0) << "row " << y << " has no filter";
        EXPECT_TRUE(std::equal(raw.begin() + static_cast<std::ptrdiff_t>(row + 1),
                               raw.begin() + static_cast<std::ptrdiff_t>(row + 1 + 900),
                               image.pixels.begin() + static_cast<std::ptrdiff_t>(y * 900)));
    }
    EXPECT_EQ(Pixel(image, 0, 0), 0xff0000u);

    // A failed write returns false and names the file in the error text.
    EXPECT_FALSE(WritePng(std::filesystem::path("/nonexistent-dir") / "x.png", image, &error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

// Counts the chart's pixels of a colour within a box.
int CountColour(const RgbImage& image, int x0, int y0, int x1, int y1, uint32_t rgb) {
    // The right and bottom edges are exclusive, so x1 = x0 + 1 gives a single column.
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += Pixel(image, x, y) == rgb ? 1 : 0;
    return count;
}

TEST(ScoreChart, DrawsTheScoresWhereTheyBelong) {
    constexpr uint32_t kLine = 0x2a6fdb, kLost = 0xd62828;
    // Level 1 easy, level 2 no figure, level 3 halfway, level 4 lost.
    const RgbImage chart = DrawScoreChart({{1, 0}, {2, -1}, {3, 50}, {4, 100}});
    const int w = chart.width, h = chart.height;
    EXPECT_GT(CountColour(chart, 0, h / 2, w / 4, h, kLine), 0) << "level 1 low on the left";
    EXPECT_EQ(CountColour(chart, 0, 0, w / 4, h / 2, kLine), 0);
    EXPECT_GT(CountColour(chart, 3 * w / 4, 0, w, h / 4, kLost), 0) << "the lost level high on the right, in red";
    // No line from level 1 to level 3 across the level without a figure.
    EXPECT_EQ(CountColour(chart, w * 2 / 5, 0, w * 2 / 5 + 1, h, kLine), 0);
    EXPECT_GT(CountColour(chart, w * 4 / 5, 0, w * 4 / 5 + 1, h, kLine), 0) << "levels 3 and 4 are joined";
}

}  // namespace
}  // namespace tt
