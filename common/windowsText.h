#pragma once

// Between the UTF-16 of the wide Windows functions and the UTF-8 that our programs print.
#include <string>
#include <string_view>

namespace common
{

std::string utf8(std::wstring_view text);
std::wstring utf16(std::string_view text);

} // namespace common
