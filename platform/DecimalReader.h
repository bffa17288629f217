#pragma once

#include <string>

// Numbers as the data files and options write them, read the same whatever
// locale the process runs in: the window layer switches the process to the
// player's, where a decimal comma would turn "0.5" into 0.

// Reads a decimal integer from the start of the text: leading white space is
// skipped, then an optional sign and the digits up to the first other
// character ("800x600" gives 800). Values beyond the int range saturate.
// Returns false, leaving `value` unchanged, when there is no number.
bool readDecimal(const std::string& text, int& value);

// Reads a floating-point number from the start of the text as the C library
// reads one in its "C" locale: leading white space, an optional sign, digits
// with a full stop, an exponent, also "inf", "nan" and hexadecimal forms;
// reading stops at the first character that cannot continue the number.
// Returns false, leaving `value` unchanged, when there is no number.
bool readDecimal(const std::string& text, float& value);
