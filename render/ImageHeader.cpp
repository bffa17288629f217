/*
 * Finds an image's declared size from its leading bytes alone. read picks the format by signature,
 * and one parser per format checks the length before touching its fields, returning an unknown
 * header when bytes run out. PNG and BMP keep the size at fixed offsets, while JPEG has to be
 * walked segment by segment. The sizes are passed on as declared, zero or huge included, so limits
 * are the caller's job.
 */
#include "render/ImageHeader.h"

#include <cstring>

namespace {

std::uint32_t bigEndian16(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 8 | p[1];
}

std::uint32_t bigEndian32(const unsigned char* p)
{
    // Widened before shifting, because a byte of 0x80 or more shifted by 24 would not fit a signed
    // int.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t littleEndian16(const unsigned char* p)
{
    return std::uint32_t(p[1]) << 8 | p[0];
}

std::uint32_t littleEndian32(const unsigned char* p)
{
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

ImageHeader sized(std::uint32_t width, std::uint32_t height)
{
    ImageHeader header;
    header.known = true;
    header.width = width;
    header.height = height;
    return header;
}

ImageHeader png(const unsigned char* data, std::size_t length)
{
    // Signature, then the IHDR chunk's length and type, then width and height.
    if (length < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return {};
    return sized(bigEndian32(data + 16), bigEndian32(data + 20));
}

bool isStartOfFrame(unsigned char marker)
{
    // The three codes left out lie in the same range but carry no frame size: C4 holds Huffman
    // tables, C8 is reserved and CC holds arithmetic coding settings.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

ImageHeader jpeg(const unsigned char* data, std::size_t length)
{
    std::size_t at = 2;
    while (at + 1 < length) {
        if (data[at] != 0xFF) return {};
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            // Steps one byte only, as the second 0xFF may itself introduce the marker.
            ++at;
            continue;
        }
        at += 2;
        // Markers without a length: restart markers, TEM, start of image.
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) continue;
        // End of image before any frame, or no room for the length field.
        if (marker == 0xD9 || at + 2 > length) return {};
        const std::size_t segment = bigEndian16(data + at);
        if (segment < 2) return {};
        if (isStartOfFrame(marker)) {
            if (at + 7 > length) return {};
            // After the two length bytes and one precision byte come height, then width.
            return sized(bigEndian16(data + at + 5), bigEndian16(data + at + 3));
        }
        // The length counts its own two bytes: a marker at 2 with length 16 leaves at = 4, and the
        // next marker is at 20.
        at += segment;
    }
    return {};
}

ImageHeader bmp(const unsigned char* data, std::size_t length)
{
    if (length < 26) return {};
    const std::uint32_t infoSize = littleEndian32(data + 14);
    // The 12-byte info header stores 16-bit sizes; the longer ones use 32 bits.
    if (infoSize == 12) return sized(littleEndian16(data + 18), littleEndian16(data + 20));
    const std::int32_t height = static_cast<std::int32_t>(littleEndian32(data + 22));
    // A negative height is a picture stored top row first.
    const std::uint32_t rows =
        height < 0 ? std::uint32_t(0) - static_cast<std::uint32_t>(height) : std::uint32_t(height);
    return sized(littleEndian32(data + 18), rows);
}

} // namespace

ImageHeader ImageHeader::read(const unsigned char* data, std::size_t length)
{
    if (data == nullptr) return {};
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (length >= 8 && std::memcmp(data, pngSignature, 8) == 0) return png(data, length);
    if (length >= 2 && data[0] == 0xFF && data[1] == 0xD8) return jpeg(data, length);
    if (length >= 2 && data[0] == 'B' && data[1] == 'M') return bmp(data, length);
    return {};
}
