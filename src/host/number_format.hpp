#pragma once

#include <cmath>

namespace kiv {

// Writes `value` as printf's "%.14g" (Lua 5.1's number format) does when it
// is a whole number of magnitude below 10^14 other than -0: its digits, after
// a minus sign when negative, then a NUL. Returns the length, or -1 (nothing
// written) for any other value. `out` holds at least 16 characters.
inline int FormatWholeNumber(double value, char* out)
{
    if (!(value > -1e14 && value < 1e14))
        return -1;
    const long long whole = static_cast<long long>(value);
    if (static_cast<double>(whole) != value || (whole == 0 && std::signbit(value)))
        return -1;
    unsigned long long rest = whole < 0 ? 0ull - static_cast<unsigned long long>(whole)
                                        : static_cast<unsigned long long>(whole);
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    int length = 0;
    if (whole < 0)
        out[length++] = '-';
    while (count > 0)
        out[length++] = digits[--count];
    out[length] = '\0';
    return length;
}

} // namespace kiv
