/*
 * Builds a small white RGBA square whose opacity fades towards its left and right edges and is the
 * same in every row; the caller owns the new[] array.
 */
#include "render/LineBrush.h"

namespace {
constexpr unsigned char columnAlpha[LineBrush::side] = {2, 33, 192, 255, 255, 192, 33, 2};
}

unsigned char* LineBrush::pixels()
{
    auto* result = new unsigned char[side * side * 4];
    for (std::uint32_t row = 0; row < side; ++row) {
        for (std::uint32_t column = 0; column < side; ++column) {
            unsigned char* pixel = result + (row * side + column) * 4;
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = columnAlpha[column];
        }
    }
    return result;
}
