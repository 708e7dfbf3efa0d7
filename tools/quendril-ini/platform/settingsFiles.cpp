/*
 * Reads a settings file into memory, writes one, and finds one by name whatever its letter case.
 * Reading and writing both test the name for a reserved device before they touch the disk, then
 * look at the type of what is there, and only then open or write it. A failure comes back as a
 * translated message built on shownName. No state is kept between calls, so each one looks at the
 * disk afresh.
 */
#include "tools/quendril-ini/platform/settingsFiles.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/asciiCase.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/platform/fileChanges.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

constexpr Message deviceNameProblem =
    msg("settings file: refusal",
        "{file}: a reserved Windows device name, which Windows opens as a device, never as a "
        "file. Name the settings file Quendril.ini.");

std::string reason(int error)
{
    // The text follows a colon inside a longer sentence, so "Permission denied" becomes
    // "permission denied". An empty text has no first letter to change.
    std::string text = std::generic_category().message(error);
    if (!text.empty())
    {
        text[0] = common::asciiLower(text[0]);
    }
    return text;
}

} // namespace

// Compares only the part of the file name before its first dot, without the blanks at its end:
// "com1 .txt" is cut to "com1 " and then to "com1", which is reserved. "COM0" and "COM10" are not,
// the first by its digit and the second by its length. A name of blanks alone is erased to
// nothing, because npos + 1 is 0, and matches no device.
bool isReservedDeviceName(const fs::path& path)
{
    std::string name = utf8Path(path.filename());
    name = name.substr(0, name.find('.'));
    // Windows ignores blanks at the end of the base name too.
    name.erase(name.find_last_not_of(' ') + 1);
    for (std::string_view device : {"CON", "PRN", "AUX", "NUL"})
    {
        if (sameName(name, device))
        {
            return true;
        }
    }
    const std::string_view prefix = std::string_view(name).substr(0, 3);
    // The length is tested first, so name[3] is read only when it exists.
    return name.size() == 4 && (sameName(prefix, "COM") || sameName(prefix, "LPT")) &&
           name[3] >= '1' && name[3] <= '9';
}

// Only the last return sets bytes; the earlier ones leave it unset and fill problem. An empty file
// is a success with an empty string, so test whether bytes is set, not its length.
SettingsFileBytes readSettingsFile(const fs::path& path, const std::string& shownName)
{
    SettingsFileBytes result;
    if (isReservedDeviceName(path))
    {
        result.problem = tr(deviceNameProblem, {{"file", shownName}});
        return result;
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before error, because a missing file may set the error code as well and would then be
    // told as unreadable instead of missing.
    if (status.type() == fs::file_type::not_found)
    {
        result.missing = true;
        result.problem =
            tr(msg("settings file: refusal", "{file}: no such file."), {{"file", shownName}});
        return result;
    }
    if (error)
    {
        result.problem = tr(msg("settings file: refusal", "{file}: cannot be read: {why}."),
                            {{"file", shownName}, {"why", reason(error.value())}});
        return result;
    }
    if (status.type() == fs::file_type::directory)
    {
        result.problem = folderForSettings(shownName);
        return result;
    }
    // Opening a pipe would wait for a writer, and a device may never end.
    if (status.type() != fs::file_type::regular)
    {
        result.problem = tr(msg("settings file: refusal",
                                "{file}: is not a plain file (a device, a pipe or a socket), so "
                                "it cannot be a settings file."),
                            {{"file", shownName}});
        return result;
    }
    // Binary mode keeps the bytes as they are on disk; text mode on Windows would turn CR LF into
    // LF.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        result.problem = tr(msg("settings file: refusal", "{file}: cannot be read: {why}."),
                            {{"file", shownName}, {"why", reason(errno)}});
        return result;
    }
    // Read to the end, whatever size the file reports, but never past the limit.
    std::string bytes;
    std::vector<char> block(1 << 16);
    // The last block is usually short: read then reports failure, but gcount still tells what
    // came. For 70000 bytes the first pass takes 65536, the second 4464, and the third gets 0 and
    // ends the loop.
    while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0)
    {
        bytes.append(block.data(), static_cast<std::size_t>(file.gcount()));
        // Checked after each block, so the bytes kept never pass the limit by more than one block.
        if (const auto tooLarge = tooLargeForSettings(shownName, bytes.size()))
        {
            result.problem = *tooLarge;
            return result;
        }
    }
    // Reaching the end sets the fail bit too, so only the bad bit tells a read error from the
    // normal end. Without this test, part of a file could pass for the whole.
    if (file.bad())
    {
        result.problem =
            tr(msg("settings file: refusal", "{file}: cannot be read."), {{"file", shownName}});
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

// All the checks come before writeChecked, so a refusal by one of them leaves the disk as it was.
// nullopt means success.
std::optional<std::string> writeSettingsFile(const fs::path& path, const std::string& shownName,
                                             const std::string& text, bool replace)
{
    if (isReservedDeviceName(path))
    {
        return tr(deviceNameProblem, {{"file", shownName}});
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::directory)
    {
        return tr(msg("settings file: refusal", "{file}: is a folder."), {{"file", shownName}});
    }
    // A type of none means that the status could not be had, which proves nothing about the file,
    // so the later steps decide.
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular &&
        status.type() != fs::file_type::none)
    {
        return tr(msg("settings file: refusal",
                      "{file}: is not a plain file (a device, a pipe or a socket)."),
                  {{"file", shownName}});
    }
    // fs::status follows links, so a link that leads nowhere looks like a missing file.
    // symlink_status looks at the link itself, which counts as existing here.
    if (!replace && (fs::exists(status) || fs::is_symlink(fs::symlink_status(path, error))))
    {
        return tr(
            msg("settings file: refusal", "{file}: already exists; add --force to replace it."),
            {{"file", shownName}});
    }
    // A bare file name has an empty parent path, which cannot be tested as a folder, so the
    // current folder is named outright.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const fs::file_status folderStatus = fs::status(folder, error);
    if (!fs::is_directory(folderStatus))
    {
        const Fields fields = {{"file", shownName}, {"folder", utf8Path(path.parent_path())}};
        return fs::exists(folderStatus)
                   ? tr(msg("settings file: refusal",
                            "{file}: cannot be written: the folder {folder} is a file."),
                        fields)
                   : tr(msg("settings file: refusal",
                            "{file}: cannot be written: the folder {folder} does not exist."),
                        fields);
    }
    // A link would be replaced by the file, and what it led to left as it was.
    const fs::path whole = fs::absolute(path, error);
    if (linkOnTheWay(whole.parent_path(), whole))
    {
        return tr(msg("settings file: refusal",
                      "{file}: is a link, which new does not replace: give the file it leads to."),
                  {{"file", shownName}});
    }
    // Never the player's file truncated in place: a failure leaves it whole.
    if (const auto failed = writeChecked(path, text))
    {
        return tr(msg("settings file: refusal", "{file}: cannot be written: {why}."),
                  {{"file", shownName}, {"why", *failed}});
    }
    return std::nullopt;
}

// An exact match wins at once. Otherwise the matches are sorted, so the order in which the system
// lists the folder does not matter: with QUENDRIL.INI and quendril.ini there, "Quendril.ini" gives
// QUENDRIL.INI, since capitals sort first. A folder that cannot be listed ends the loop, and with
// nothing found the wanted name comes back.
std::string findFileName(const fs::path& folder, std::string_view wanted)
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = utf8Path(entry->path().filename());
        if (name == wanted)
        {
            return name;
        }
        if (sameName(name, wanted))
        {
            found.push_back(name);
        }
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::string(wanted) : found.front();
}

} // namespace ini
