/*
 * Converts paths to and from UTF-8 by way of std::u8string, since on Windows a plain std::string
 * would be taken in the ANSI code page.
 */
#include "tools/quendril-ini/pathText.h"

#include "common/printableText.h"

namespace ini
{

std::string utf8Path(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string shownPath(const std::filesystem::path& path)
{
    return common::printable(utf8Path(path));
}

std::filesystem::path pathOfUtf8(std::string_view text)
{
    return std::u8string(text.begin(), text.end());
}

} // namespace ini
