/*
 * Runs the doctor on real folders. DiskFiles answers its requests to list and read files, and one
 * shared, stateless instance serves the survey, the test for a game folder and the full report.
 * The search upwards repeats that test on each parent, and doctorAnswer checks that the path is a
 * folder before it asks for a report.
 */
#include "tools/quendril-ini/platform/doctorOnDisk.h"

#include <algorithm>
#include <fstream>

#include "common/printableText.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/gameSetup.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/platform/platform.h"

namespace fs = std::filesystem;

namespace ini
{

namespace
{

// The game folder's files as the file system has them.
class DiskFiles : public GameFolderFiles
{
  public:
    std::optional<std::vector<ListedName>> list(const fs::path& folder) const override
    {
        return listFolder(folder);
    }

    std::optional<std::vector<ListedName>> listFirst(const fs::path& folder,
                                                     std::size_t most) const override
    {
        return listFolder(folder, most);
    }

    // Returns fewer bytes than asked for when the file ends early: 64 bytes from offset 90 of a
    // 100-byte file give 10, and an offset past the end gives an empty string, not a failure.
    std::optional<std::string> read(const fs::path& file, std::uint64_t offset, std::size_t size,
                                    bool) const override
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            return std::nullopt;
        }
        in.seekg(static_cast<std::streamoff>(offset));
        std::string bytes(size, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (in.bad())
        {
            return std::nullopt;
        }
        // Cuts off the zero filling that the read did not overwrite.
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return bytes;
    }
};

} // namespace

const GameFolderFiles& diskFiles()
{
    static const DiskFiles files;
    return files;
}

// The survey points into the snapshot, so the snapshot has to stay declared first: members are
// initialised in declaration order.
SurveyOnDisk::SurveyOnDisk(const fs::path& folder)
    : snapshot(diskFiles(), longPathForm(folder), snapshotDepth, snapshotLimit),
      survey(surveyFolder(snapshot))
{
}

bool isGameFolder(const fs::path& folder)
{
    return holdsGame(FolderSnapshot(diskFiles(), folder, 0, 1000));
}

std::optional<fs::path> gameFolderAbove(const fs::path& folder)
{
    std::error_code error;
    // Made absolute because a relative path such as "scripts" has no parent to climb to.
    fs::path above = fs::absolute(folder, error).lexically_normal();
    for (int up = 1; !error && up <= snapshotDepth && above.has_relative_path(); ++up)
    {
        // A path that ends in a separator names its folder with an empty last name.
        above = above.filename().empty() ? above.parent_path().parent_path() : above.parent_path();
        if (isGameFolder(above))
        {
            return above;
        }
    }
    return std::nullopt;
}

Answer doctorAnswer(const fs::path& given, const std::string& shownFolder)
{
    const nlohmann::ordered_json named = {{"folder", common::printable(shownFolder)}};
    const fs::path folder = longPathForm(given);
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // Tested before the check for a directory, which a missing path would also fail, and so get
    // the wrong message.
    if (status.type() == fs::file_type::not_found)
    {
        return refusal(tr(msg("doctor: the folder given is not there", "{folder}: no such folder."),
                          {{"folder", common::printable(shownFolder)}}),
                       named);
    }
    if (status.type() != fs::file_type::directory)
    {
        return refusal(tr(msg("doctor: the folder given is a file",
                              "{folder}: not a folder. Give the game folder, the one that holds "
                              "GTA5.exe or GTA5_Enhanced.exe; for a settings file, use: "
                              "quendril-ini check FILE"),
                          {{"folder", common::printable(shownFolder)}}),
                       named);
    }
    return doctorReport(diskFiles(), folder, shownFolder, underWine());
}

} // namespace ini
