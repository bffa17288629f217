#include "render/ImageLoader.h"

#include "platform/BoundedFile.h"
#include "render/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <string>

namespace {
// SDL_image keeps which decoders it has started in globals of its own, with
// no lock: one decode at a time, whichever thread asks.
std::mutex decoding;

// The mask that selects byte `index` of a pixel in memory.
Uint32 byteMask(int index)
{
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    return 0xFF000000u >> (8 * index);
#else
    return 0x000000FFu << (8 * index);
#endif
}

bool isByteOrderedRgb(const SDL_PixelFormat* format)
{
    const int bytes = format->BytesPerPixel;
    if (bytes != 3 && bytes != 4) return false;
    if (format->Rmask != byteMask(0) || format->Gmask != byteMask(1) ||
        format->Bmask != byteMask(2))
        return false;
    return bytes == 3 || format->Amask == byteMask(3);
}

// One byte per pixel, an index into the surface's colours: how the decoder
// gives greyscale and palette images, which image editors write for pictures
// of few colours (16-bit ones come with their low bytes dropped). The index
// the decoder names as transparent comes out with alpha 0.
bool isIndexed(const SDL_PixelFormat* format)
{
    return format->BytesPerPixel == 1 && format->palette != nullptr &&
           format->palette->colors != nullptr;
}

void convertIndexedRow(const SDL_Surface* surface, const unsigned char* in, unsigned char* out)
{
    const SDL_Palette* palette = surface->format->palette;
    const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
    for (int column = 0; column < surface->w; ++column) {
        const unsigned index = in[column];
        unsigned char* pixel = out + std::size_t(column) * 4;
        if (int(index) < palette->ncolors) {
            const SDL_Color& colour = palette->colors[index];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        } else {
            pixel[0] = pixel[1] = pixel[2] = 0;
        }
        pixel[3] = keyed && index == surface->format->colorkey ? 0 : 255;
    }
}

// RGBA rows without gaps from a decoded surface, which is freed. 8-bit RGBA,
// RGB and indexed layouts are understood; anything else counts as
// undecodable.
DecodedImage convert(SDL_Surface* surface)
{
    if (surface == nullptr) return {};
    const SDL_PixelFormat* format = surface->format;
    const int bytesPerPixel = format->BytesPerPixel;
    const bool indexed = isIndexed(format);
    DecodedImage image;
    if ((indexed || isByteOrderedRgb(format)) && surface->w > 0 && surface->h > 0 &&
        SDL_LockSurface(surface) == 0) {
        const std::uint32_t width = std::uint32_t(surface->w);
        const std::uint32_t height = std::uint32_t(surface->h);
        image.pixels = new unsigned char[std::size_t(width) * height * 4];
        image.width = width;
        image.height = height;
        const auto* source = static_cast<const unsigned char*>(surface->pixels);
        for (std::uint32_t row = 0; row < height; ++row) {
            const unsigned char* in = source + std::size_t(row) * surface->pitch;
            unsigned char* out = image.pixels + std::size_t(row) * width * 4;
            if (indexed) {
                convertIndexedRow(surface, in, out);
                continue;
            }
            if (bytesPerPixel == 4) {
                std::memcpy(out, in, std::size_t(width) * 4);
                continue;
            }
            for (std::uint32_t column = 0; column < width; ++column) {
                out[column * 4 + 0] = in[column * 3 + 0];
                out[column * 4 + 1] = in[column * 3 + 1];
                out[column * 4 + 2] = in[column * 3 + 2];
                out[column * 4 + 3] = 255;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return image;
}
} // namespace

DecodedImage ImageLoader::loadFromMemory(const unsigned char* data, std::size_t length)
{
    if (data == nullptr || length == 0 || length > std::size_t(0x7fffffff)) return {};
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(length));
    if (stream == nullptr) return {};
    SDL_Surface* surface = nullptr;
    {
        const std::lock_guard<std::mutex> hold(decoding);
        surface = IMG_Load_RW(stream, 1);
    }
    return convert(surface);
}

DecodedImage ImageLoader::loadFromFile(const std::string& path)
{
    std::string ignored;
    return loadFromFile(path, ignored);
}

DecodedImage ImageLoader::loadFromFile(const std::string& path, std::string& refusal)
{
    refusal.clear();
    const BoundedFile file = BoundedFile::read(path, BoundedFile::imageLimit);
    if (file.wasRefused()) refusal = file.reason;
    if (!file.wasRead()) return {};
    return loadFileContents(file.contents, refusal);
}

DecodedImage ImageLoader::loadFileContents(const std::string& contents, std::string& refusal)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(contents.data());
    const ImageHeader header = ImageHeader::read(bytes, contents.size());
    // Only a size read before decoding can keep the decoder's array small.
    if (!header.known) {
        refusal = "it is not a PNG, JPEG or BMP image";
        return {};
    }
    if (header.width > maxSide || header.height > maxSide ||
        std::uint64_t(header.width) * header.height > maxPixels) {
        refusal = "it declares " + std::to_string(header.width) + " x " +
                  std::to_string(header.height) + " pixels, more than " + std::to_string(maxSide) +
                  " a side or " + std::to_string(maxPixels) + " in all";
        return {};
    }
    return loadFromMemory(bytes, contents.size());
}
