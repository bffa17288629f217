/*
 * Two readers that ignore the process locale: the integer one compares characters itself, and the
 * float one hands a fixed "C" locale to strtof_l. Both write to the caller's value only once a
 * number has been found.
 */
#include "platform/DecimalReader.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace {

// Made once and never freed: readers on any thread share it.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

} // namespace

bool readDecimal(const std::string& text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Further digits are skipped once the magnitude passes INT_MAX, so 64 bits cannot overflow
        // however long the text. "99999999999" stops growing at 9999999999 and is clamped to
        // 2147483647.
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[i] - '0');
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    value = static_cast<int>(result < INT_MIN ? INT_MIN : (result > INT_MAX ? INT_MAX : result));
    return true;
}

bool readDecimal(const std::string& text, float& value)
{
    const locale_t c = cLocale();
    if (c == locale_t(nullptr)) return false;
    char* end = nullptr;
    const float parsed = strtof_l(text.c_str(), &end, c);
    // An end pointer still at the start means nothing was converted.
    if (end == text.c_str()) return false;
    value = parsed;
    return true;
}
