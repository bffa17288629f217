/*
 * Checks that the size of a picture can be read from its first bytes without decoding, and that
 * the image loader uses it to turn down oversized files. The helpers patch the size fields of
 * small fixture images, so a file of a few bytes can claim any dimensions.
 */
#include "render/ImageHeader.h"
#include "render/ImageLoader.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string imagePath(const std::string& name)
{
    return std::string(TEST_SOURCE_DIR) + "/tests/unit/images/" + name;
}

ImageHeader headerOf(const std::string& bytes)
{
    return ImageHeader::read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The JPEG fixture with the size of its start-of-frame segment replaced.
std::string jpegDeclaring(std::uint16_t width, std::uint16_t height)
{
    std::string bytes = readBytes(imagePath("rgb-7x5.jpg"));
    // From the marker, two bytes of marker, two of length and one of precision come before the
    // height at offset 5 and the width at 7, both high byte first.
    const std::size_t frame = bytes.find("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

std::string pngDeclaring(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = readBytes(imagePath("rgba-7x5.png"));
    // The width starts at byte 16, after the 8 byte signature and the length and type of the first
    // chunk; the height follows at 20. The chunk's checksum is not updated, which a check made
    // before decoding does not notice.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = char(width >> (24 - 8 * i));
        bytes[20 + i] = char(height >> (24 - 8 * i));
    }
    return bytes;
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfEachFormat)
{
    for (const char* name :
         {"rgba-7x5.png", "rgb-7x5.png", "palette-7x5.png", "rgb-7x5.jpg", "bgr-7x5.bmp"}) {
        const ImageHeader header = headerOf(readBytes(imagePath(name)));
        EXPECT_TRUE(header.known) << name;
        EXPECT_EQ(header.width, 7u) << name;
        EXPECT_EQ(header.height, 5u) << name;
    }
    const ImageHeader big = headerOf(jpegDeclaring(14080, 16128));
    EXPECT_EQ(big.width, 14080u);
    EXPECT_EQ(big.height, 16128u);
}

TEST(ImageHeader, CutOffOrUnknownDataHasNoSize)
{
    const std::string png = readBytes(imagePath("rgba-7x5.png"));
    const std::string jpeg = readBytes(imagePath("rgb-7x5.jpg"));
    // Lengths are given explicitly where the bytes contain zeros. The PNG is cut after its width
    // and the JPEG just before its size, so a half-read size must not count as known.
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a\x07\x00\x05\x00", 10), png.substr(0, 20),
          jpeg.substr(0, jpeg.find("\xFF\xC0") + 4), std::string("\xFF\xD8\xFF\xD9", 4),
          std::string("\xFF\xD8\x00\x00", 4), std::string("BM\x00", 3)})
        EXPECT_FALSE(headerOf(bytes).known) << bytes.size();
    EXPECT_FALSE(ImageHeader::read(nullptr, 10).known);
}

// A small file that declares a huge picture is refused before the decoder
// allocates for it; the caps sit far above any real level.
TEST(ImageLoader, FileImagesBeyondTheSizeCapsAreRefusedBeforeDecoding)
{
    TemporaryFolder folder;
    struct Case {
        std::string name, bytes;
        bool refused;
    };
    // Each PNG breaks one limit narrowly: 16385 is one over the side limit, while 4097 x 4096 =
    // 16781312 exceeds only the total of 16777216. The GIF is refused because its size is unknown.
    const Case cases[] = {
        {"huge.jpg", jpegDeclaring(14080, 16128), true},
        {"wide.png", pngDeclaring(16385, 1), true},
        {"tall.png", pngDeclaring(1, 16385), true},
        {"many.png", pngDeclaring(4097, 4096), true},
        {"gif.gif", std::string("GIF89a\x07\x00\x05\x00", 10), true},
        {"fine.png", readBytes(imagePath("rgba-7x5.png")), false},
    };
    for (const Case& c : cases) {
        folder.write(c.name, c.bytes);
        std::string refusal;
        const DecodedImage image = ImageLoader().loadFromFile(folder.path(c.name), refusal);
        EXPECT_EQ(!refusal.empty(), c.refused) << c.name << ": " << refusal;
        EXPECT_EQ(image.pixels == nullptr, c.refused) << c.name;
        // The caller owns the pixels; for a refused image this deletes null, which does nothing.
        delete[] image.pixels;
    }
    std::string refusal;
    folder.write("huge.jpg", jpegDeclaring(14080, 16128));
    ImageLoader().loadFromFile(folder.path("huge.jpg"), refusal);
    EXPECT_EQ(refusal,
              "it declares 14080 x 16128 pixels, more than 16384 a side or 16777216 in all");
}

} // namespace
