#include "tools/quendril-ini/pathText.h"

#include "common/printableText.h"

namespace ini
{

namespace
{

// A path as it is written without Windows' long-path form: \\?\D:\Games as D:\Games,
// \\?\UNC\server\share as \\server\share. Elsewhere a backslash is a letter of a name.
std::filesystem::path withoutLongPathForm(const std::filesystem::path& path)
{
    using Text = std::filesystem::path::string_type;
    const Text& text = path.native();
    const Text local = {'\\', '\\', '?', '\\'};
    const Text remote = {'\\', '\\', '?', '\\', 'U', 'N', 'C', '\\'};
    if (std::filesystem::path::preferred_separator != '\\' || !text.starts_with(local))
    {
        return path;
    }
    return text.starts_with(remote) ? Text{'\\', '\\'} + text.substr(remote.size())
                                    : text.substr(local.size());
}

} // namespace

std::string utf8Path(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string shownPath(const std::filesystem::path& path)
{
    return common::printable(utf8Path(withoutLongPathForm(path)));
}

std::string shownBelow(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    return shownPath(withoutLongPathForm(path).lexically_relative(withoutLongPathForm(folder)));
}

std::filesystem::path pathOfUtf8(std::string_view text)
{
    return std::u8string(text.begin(), text.end());
}

} // namespace ini
