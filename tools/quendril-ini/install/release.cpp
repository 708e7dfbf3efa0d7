/*
 * Reads a release from its unzipped folder for install and checks that the plug-in is the one its
 * checksum list names. readRelease takes the list first, then the plug-in, compares the two, and
 * only then reads the settings file; a missing or wrong file before that ends it with a refusal.
 * readReleaseFile limits the size of those first two reads, and releaseVersion supplies the
 * version numbers, which versionText can write as text.
 */
#include "tools/quendril-ini/install/release.h"

#include <charconv>
#include <fstream>

#include "common/sha256.h"
#include "tools/quendril-ini/checksumList.h"
#include "tools/quendril-ini/gameFileNames.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/platform/platform.h"
#include "tools/quendril-ini/settings/checkReport.h"

namespace fs = std::filesystem;

namespace ini
{

std::string versionText(const VersionNumber& number)
{
    std::string text;
    for (std::size_t i = 0; i < number.size(); ++i)
    {
        if (i < 3 || number[i] != 0)
        {
            text += (i == 0 ? "" : ".") + std::to_string(number[i]);
        }
    }
    return text;
}

VersionNumber releaseVersion()
{
    // Starts as all zeros, so a part that the text lacks stays 0: "2.0.5" ends after the 5 and
    // gives 2.0.5.0.
    VersionNumber number{};
    std::string_view text = QUENDRIL_VERSION;
    for (std::uint16_t& part : number)
    {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (error != std::errc() || text.empty())
        {
            break;
        }
        // Drops the one character after the number; the check above has made sure that there is
        // one.
        text.remove_prefix(1);
    }
    return number;
}

namespace
{

constexpr Message unreadable = msg("install: refusal", "{file} is not there or cannot be read: run "
                                                       "install from the unzipped release, which "
                                                       "holds it.");

} // namespace

ReleaseFile readReleaseFile(const fs::path& file)
{
    const std::string shown = shownPath(file);
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return {std::nullopt, tr(unreadable, {{"file", shown}})};
    }
    // One byte more than the limit, so that a file of exactly the limit passes while a longer one
    // fills the extra byte and shows itself.
    std::string bytes(largestSettingsFile + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the end and fail bits but not this one, so a short read
    // is no error.
    if (in.bad())
    {
        return {std::nullopt, tr(unreadable, {{"file", shown}})};
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > largestSettingsFile)
    {
        return {std::nullopt,
                tr(msg("install: refusal",
                       "{file} holds more than {size} bytes, far more than the release's: unzip "
                       "the release again, or download it again."),
                   {{"file", shown}, {"size", std::to_string(largestSettingsFile)}})};
    }
    return {std::move(bytes), ""};
}

std::variant<Release, Answer> readRelease(const fs::path& folder)
{
    const ReleaseFile sums = readReleaseFile(folder / sumsName);
    if (!sums.bytes)
    {
        std::error_code error;
        return refusal(fs::exists(folder / sumsName, error)
                           ? sums.problem
                           : tr(msg("install: refusal",
                                    "install copies the release's files from beside quendril-ini, "
                                    "but {file} is not there: run it from the unzipped release."),
                                {{"file", shownPath(folder / sumsName)}}));
    }
    const fs::path file = folder / pluginName;
    ReleaseFile plugin = readReleaseFile(file);
    if (!plugin.bytes)
    {
        return refusal(plugin.problem);
    }
    const auto listed = listedAs(listedChecksum(*sums.bytes, pluginName),
                                 [&] { return common::sha256Hex(*plugin.bytes); });
    // None differs from true as well, so a plug-in that the list does not name is refused like one
    // whose checksum differs.
    if (listed != true)
    {
        const Fields fields = {{"file", shownPath(file)}, {"sums", std::string(sumsName)}};
        return refusal(
            inRow({listed ? tr(msg("install: refusal",
                                   "{file} is not the file that {sums} lists: it was changed "
                                   "or damaged since the release was made."),
                               fields)
                          : tr(msg("install: refusal",
                                   "{sums} does not list {file}: it is not the release's file."),
                               fields),
                   tr(msg("install: refusal", "Unzip the release again, or download it again."))}));
    }
    const fs::path settings = folder / settingsName;
    // The plug-in's bytes are moved out only here, after their checksum was taken.
    return Release{*sums.bytes, std::move(*plugin.bytes), releaseVersion(),
                   readSettingsFile(settings, shownPath(settings)), identityOf(settings)};
}

} // namespace ini
