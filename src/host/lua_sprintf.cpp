// Lua 5.1 turns a number into a string (tostring, concatenation, a number
// passed where a string is expected) with sprintf(buffer, "%.14g", n), and
// glibc's %g takes about 1,500 instructions even for a small whole number,
// as in "item " .. i. The build links every reference to the checked
// sprintf, Lua's included, here instead (--wrap): a whole number below 10^14
// is written directly, with the very characters printf gives; anything else
// goes to glibc unchanged.

#include "number_format.hpp"

#include <cstdarg>
#include <cstddef>
#include <cstring>

extern "C" int __vsprintf_chk(char* s, int flag, std::size_t size, const char* format,
                              std::va_list args);

extern "C" int __wrap___sprintf_chk(char* s, int flag, std::size_t size, const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    int length = -1;
    // 16 characters are the most a whole number takes.
    if (size >= 16 && std::strcmp(format, "%.14g") == 0) {
        std::va_list number;
        va_copy(number, args);
        length = kiv::FormatWholeNumber(va_arg(number, double), s);
        va_end(number);
    }
    if (length < 0)
        length = __vsprintf_chk(s, flag, size, format, args);
    va_end(args);
    return length;
}
