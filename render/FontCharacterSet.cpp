/*
 * Fixes the order that ties a character to its atlas position; the compile-time checks stop an
 * edit here from disagreeing with the size and space index others use.
 */
#include "render/FontCharacterSet.h"

namespace {
constexpr std::string_view set = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                 "+-=.,;:'?()!\"\\/<>_ ";
static_assert(set.size() == FontCharacterSet::size);
static_assert(set[FontCharacterSet::spaceIndex] == ' ');
} // namespace

std::string_view FontCharacterSet::characters()
{
    return set;
}

int FontCharacterSet::indexOf(unsigned char character)
{
    const std::size_t at = set.find(char(character));
    return at == std::string_view::npos ? -1 : int(at);
}
