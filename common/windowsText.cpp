/*
 * Each conversion calls Windows twice: to measure the result, then to fill a string of that size.
 */
#include "common/windowsText.h"

#include <windows.h>

namespace common
{

std::string utf8(std::wstring_view text)
{
    // Windows treats a length of 0 as an error.
    if (text.empty())
    {
        return {};
    }
    // With a length instead of -1, text needs no terminator and size counts none.
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, converted.data(), size, nullptr, nullptr);
    return converted;
}

std::wstring utf16(std::string_view text)
{
    if (text.empty())
    {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // Counted in UTF-16 units: a character beyond U+FFFF takes two.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, converted.data(), size);
    return converted;
}

} // namespace common
