/*
 * Builds a whole PNG in memory and writes it to disk in one go. The pixel rows become scanlines,
 * the scanlines are packed into a zlib stream that copies them without compressing, and that
 * stream goes into the image chunk between header and end chunk. Each chunk carries its own
 * checksum, so the bytes must be complete before they are wrapped.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes tiny uncompressed PNG files for test fixtures: RGB (24-bit) or
// RGBA (32-bit), deflate "stored" blocks, no filtering.
class PngWriter {
  public:
    // `pixels` must hold width * height * channels bytes, rows from the top without padding; the
    // size is not checked. Four channels give RGBA, and any other count is labelled RGB, so pass 3
    // or 4.
    static void write(const std::string& path, const std::vector<std::uint8_t>& pixels,
                      std::uint32_t width, std::uint32_t height, int channels)
    {
        std::vector<std::uint8_t> raw;
        for (std::uint32_t y = 0; y < height; ++y) {
            // Each scanline starts with its filter type; 0 means the bytes follow unchanged.
            raw.push_back(0);
            const auto* row = pixels.data() + static_cast<std::size_t>(y) * width * channels;
            raw.insert(raw.end(), row, row + static_cast<std::size_t>(width) * channels);
        }
        std::vector<std::uint8_t> z{0x78, 0x01};
        // A stored block holds at most 65535 bytes. 300 x 100 RGB gives 100 * 901 = 90100 bytes,
        // so blocks of 65535 and 24565, the second marked final. Empty input still gets one final
        // block, which the stream needs.
        for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
            const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
            z.push_back(pos + n == raw.size() ? 1 : 0);
            z.push_back(n & 0xff);
            z.push_back(n >> 8);
            z.push_back(~n & 0xff);
            z.push_back((~n >> 8) & 0xff);
            z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
            pos += n;
            if (n == 0) break;
        }
        std::uint32_t a = 1, b = 0;
        for (std::uint8_t v : raw) {
            a = (a + v) % 65521;
            b = (b + a) % 65521;
        }
        // Adler-32 of the unpacked scanlines, high byte first, unlike the block lengths above.
        put32(z, (b << 16) | a);

        std::vector<std::uint8_t> header;
        put32(header, width);
        put32(header, height);
        header.push_back(8);
        header.push_back(channels == 4 ? 6 : 2);
        header.push_back(0);
        header.push_back(0);
        header.push_back(0);

        std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        chunk(file, "IHDR", header);
        chunk(file, "IDAT", z);
        chunk(file, "IEND", {});
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }

  private:
    static void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back((v >> shift) & 0xff);
    }
    static std::uint32_t crc(const std::vector<std::uint8_t>& data)
    {
        std::uint32_t c = 0xffffffffu;
        for (std::uint8_t v : data) {
            c ^= v;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    }
    static void chunk(std::vector<std::uint8_t>& file, const char* type,
                      const std::vector<std::uint8_t>& data)
    {
        // The length counts the data alone, while the checksum covers the type and the data.
        put32(file, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        file.insert(file.end(), body.begin(), body.end());
        put32(file, crc(body));
    }
};
