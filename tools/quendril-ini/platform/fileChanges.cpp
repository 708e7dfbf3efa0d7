#include "tools/quendril-ini/platform/fileChanges.h"

#include <random>

#include "common/fileBytes.h"
#include "common/numberText.h"
#include "tools/quendril-ini/gameFileNames.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// A name of this run's own beside the file, so that two runs at once never write into one
// temporary, and one cut short leaves only its own behind:
// "Quendril.asi.5f3a9c0e1b2d4e6f.quendril-part".
fs::path temporaryFor(const fs::path& file)
{
    static const std::string run = []
    {
        std::random_device random;
        return common::hex(std::uint64_t(random()) << 32 | random(), 16);
    }();
    fs::path part = file;
    part += "." + run + std::string(partSuffix);
    return part;
}

// Whether the file is still there: by its identity where it is known, since the name may lead to
// another file now; else by its name.
bool isThere(const fs::path& file, const std::optional<FileIdentity>& identity)
{
    std::error_code error;
    if (fs::symlink_status(file, error).type() == fs::file_type::not_found)
    {
        return false;
    }
    return !identity || fs::is_symlink(fs::symlink_status(file, error)) ||
           identityOf(file) == identity;
}

} // namespace

std::optional<std::string> writeChecked(const fs::path& file, std::string_view bytes)
{
    const fs::path part = temporaryFor(file);
    if (const auto failed = createNewFile(part, bytes))
    {
        removeName(part);
        return *failed;
    }
    if (common::readWholeFile(part) != bytes)
    {
        removeName(part);
        return tr(msg("install: why a file was not written",
                      "what was written could not be read back the same"));
    }
    if (const auto failed = replaceFile(part, file))
    {
        removeName(part);
        return *failed;
    }
    if (common::readWholeFile(file) != bytes)
    {
        // A rename said done that was not leaves the temporary: it is of no use to anyone.
        removeName(part);
        return tr(msg("install: why a file was not written",
                      "it does not hold what was written, read back after it was put in place"));
    }
    return std::nullopt;
}

std::optional<std::string> removeChecked(const fs::path& file,
                                         const std::optional<FileIdentity>& identity)
{
    const std::optional<std::string> refused = removeName(file);
    if (!isThere(file, identity))
    {
        return std::nullopt;
    }
    return refused.value_or(tr(msg("install: why a file was not removed",
                                   "it is still there, although the system said it was removed")));
}

} // namespace ini
