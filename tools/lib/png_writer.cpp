/*
 * Turns an RGB pixel buffer into a complete PNG held in memory, then writes it to disk in one go.
 * WritePng lays the rows out as raw scanlines, StoredZlib wraps them in a zlib stream, and Chunk
 * frames that stream and the header with lengths and checksums. Nothing is compressed, so the file
 * is slightly larger than the pixel data.
 */
#include "lib/png_writer.hpp"

#include <array>
#include <fstream>

namespace tt {
namespace {

// Deflate's stored blocks hold at most this many bytes each.
constexpr std::size_t kStoredBlock = 65535;

// Returns the running register without the final inversion, which Chunk applies. The table for the
// reflected polynomial is built once, on the first call.
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0xffffffffu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// PNG fields and zlib's trailing checksum both put the most significant byte first, whatever the
// machine's own order.
void PutBig32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The checksum covers the type and the data but not the length, hence the joined copy. `type` must
// have at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBig32(out, Crc32(typed.data(), typed.size()) ^ 0xffffffffu);
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    // The two header bytes read as one number, 0x7801 = 30721 = 31 * 991, must be a multiple of
    // 31.
    std::vector<uint8_t> out = {0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a deflate stream
    // needs. 70000 bytes give blocks of 65535 and 4465.
    do {
        const std::size_t size = std::min(kStoredBlock, raw.size() - at);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size & 0xff));
        out.push_back(static_cast<uint8_t>(size >> 8));
        // Each stored block repeats its length inverted, low byte first, and decoders reject a
        // mismatch.
        out.push_back(static_cast<uint8_t>(~size & 0xff));
        out.push_back(static_cast<uint8_t>((~size >> 8) & 0xff));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes. Reducing at each step keeps both sums below 65521, so
    // they fit the 16-bit halves joined below.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

RgbImage::RgbImage(int w, int h, uint32_t rgb) : width(w), height(h) {
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Set(x, y, rgb);
}

void RgbImage::Set(int x, int y, uint32_t rgb) {
    // Pixels outside the picture are dropped, so drawing code may run over the edges without
    // clipping.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    pixels[at] = static_cast<uint8_t>(rgb >> 16);
    pixels[at + 1] = static_cast<uint8_t>(rgb >> 8);
    pixels[at + 2] = static_cast<uint8_t>(rgb);
}

bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string* error) {
    std::vector<uint8_t> raw;
    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Each scanline starts with its filter type, so a 2 x 2 picture gives 2 * (1 + 6) = 14 raw
        // bytes.
        raw.push_back(0);  // no filter
        const auto begin = image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(row));
    }
    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(image.width));
    PutBig32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", StoredZlib(raw));
    Chunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    // Tested after close, which flushes, so a failed open, write or flush all end up here.
    if (!out) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace tt
