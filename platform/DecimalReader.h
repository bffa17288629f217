#pragma once

#include <string>

// Reads a decimal integer from the start of the text: leading white space is
// skipped, then an optional sign and the digits up to the first other
// character ("800x600" gives 800). Values beyond the int range saturate.
// Returns false, leaving `value` unchanged, when there is no number.
bool readDecimal(const std::string& text, int& value);
