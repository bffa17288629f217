/*
 * Gathers bytes into a line while adding up their advances, and places the line once it meets a
 * line feed, reaches the line width or the text ends. Wrapping steps the read index back so that
 * bytes cut from one line are read again for the next.
 */
#include "render/TextLayout.h"

#include "render/FontCharacterSet.h"

#include <cstddef>

namespace {
// Bytes outside the set are kept in the line under this value, so entries match text bytes one to
// one and the index can be stepped back by counting entries.
constexpr int emptyEntry = -1;

float advanceOf(int entry, const std::vector<float>& advances)
{
    const int index = entry == emptyEntry ? FontCharacterSet::spaceIndex : entry;
    // An index beyond the supplied advances moves the pen by nothing.
    return std::size_t(index) < advances.size() ? advances[std::size_t(index)] : 0.0f;
}

void placeLine(const std::vector<int>& line, float y, const std::vector<float>& advances,
               float scale, std::vector<TextLayout::PlacedGlyph>& out)
{
    float pen = 0.0f;
    for (int entry : line) {
        if (entry != emptyEntry) out.push_back({entry, pen, y});
        pen += scale * advanceOf(entry, advances);
    }
}
} // namespace

std::vector<TextLayout::PlacedGlyph> TextLayout::layout(const std::string& text,
                                                        const std::vector<float>& advances,
                                                        float lineWidth, float scale,
                                                        float lineHeight)
{
    std::vector<PlacedGlyph> placed;
    std::vector<int> line;
    float width = 0.0f;
    float y = 0.0f;
    bool wrapped = false;

    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            // An empty line places nothing but still moves y down, so blank lines show.
            placeLine(line, y, advances, scale, placed);
            y += lineHeight;
            width = 0.0f;
            line.clear();
            continue;
        }
        const int entry = FontCharacterSet::indexOf(byte);
        line.push_back(entry);
        width += scale * advanceOf(entry, advances);
        // Reaching the width exactly also breaks the line.
        if (width < lineWidth) continue;

        std::size_t space = line.size();
        for (std::size_t j = line.size(); j-- > 0;) {
            if (line[j] == FontCharacterSet::spaceIndex) {
                space = j;
                break;
            }
        }
        // With advances of 10 and a width of 45, "ab cd" overflows at index 4 with the space at
        // entry 2. The index drops by 5 - 1 - 2 to 2, the loop moves it to 3, and "cd" begins the
        // next line.
        if (space < line.size()) {
            // Break at the space; the space is dropped and what followed it
            // is read again for the next line.
            i -= line.size() - 1 - space;
            line.resize(space);
            wrapped = true;
        } else if (!wrapped && line.size() > 1) {
            // The overflowing character starts the next line. A character
            // that alone fills the width stays, or it would never be placed.
            line.pop_back();
            --i;
        }
        placeLine(line, y, advances, scale, placed);
        y += lineHeight;
        width = 0.0f;
        line.clear();
    }
    placeLine(line, y, advances, scale, placed);
    return placed;
}
