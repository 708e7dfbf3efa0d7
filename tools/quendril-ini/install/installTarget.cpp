/*
 * Settles which game folder a command works on before anything in it is changed. A folder named on
 * the command line is checked by itself, without a look at the computer's records. Otherwise the
 * installs found decide: none is a refusal, one is taken without a question, and several are
 * listed for the player to pick by number. The outcome is either a Target, with the folder and a
 * title to show, or an Answer that the caller returns as it stands.
 */
#include "tools/quendril-ini/install/installTarget.h"

#include "common/printableText.h"
#include "tools/quendril-ini/find/installsFound.h"
#include "tools/quendril-ini/install/installing.h"
#include "tools/quendril-ini/language/argumentNames.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"

namespace fs = std::filesystem;

namespace ini
{

// chooseTarget gives this when input ends before a number is picked; no plan has been made by
// then, so it holds that nothing was written.
Answer noAnswer()
{
    return refusal(tr(msg("install: refusal",
                          "no answer came (there is no console input), so nothing was written. "
                          "Run it in a window, or add --yes to answer yes.")));
}

std::variant<Target, Answer> chooseTarget(const std::optional<std::string>& named,
                                          const Asking& asking, std::string_view command)
{
    if (named)
    {
        const fs::path folder = pathOfUtf8(*named);
        std::error_code error;
        // The error_code overload does not throw: a path that is missing, is a file or cannot be
        // examined gives false, and all three get the same refusal.
        if (!fs::is_directory(folder, error))
        {
            return refusal(tr(msg("install: refusal", "{folder}: no such folder."),
                              {{"folder", common::printable(*named)}}));
        }
        // Named by the player, not found by a record: only the edition and version are shown.
        const std::vector<Install> here = installsIn(folder, RecordSource::steam, diskFiles());
        if (here.empty())
        {
            return refusal(tr(msg("install: refusal", "{folder}: not a game folder: it holds "
                                                      "neither GTA5.exe nor GTA5_Enhanced.exe."),
                              {{"folder", common::printable(*named)}}));
        }
        // here has at least one entry by now, so here[0] exists; should there be more, the title
        // shows the edition and version of the first.
        return Target{folder, tr(msg("install: the game folder", "{folder} ({edition})"),
                                 {{"folder", common::printable(*named)},
                                  {"edition", editionAndVersion(here[0])}})};
    }
    const InstallsFound found = installsHere();
    const auto target = [](const Install& install)
    {
        return Target{install.folder, tr(msg("install: the game folder", "{folder} ({edition})"),
                                         {{"folder", shownPath(install.folder)},
                                          {"edition", editionAndVersion(install)}})};
    };
    if (found.installs.empty())
    {
        // A drop installs; it never uninstalls.
        const Fields fields = {{"command", std::string(command)},
                               {"gameFolder", tr(gameFolderArgument)}};
        return refusal(inRow(
            {tr(msg("install: refusal", "found no install of the game here (see quendril-ini "
                                        "find).")),
             command == "install"
                 ? tr(msg("install: refusal", "Drop the game folder (the one that holds GTA5.exe "
                                              "or GTA5_Enhanced.exe) on quendril-ini.exe, or name "
                                              "it: quendril-ini {command} \"{gameFolder}\""),
                      fields)
                 : tr(msg("uninstall: refusal", "Name the game folder: quendril-ini {command} "
                                                "\"{gameFolder}\""),
                      fields)}));
    }
    if (found.installs.size() == 1)
    {
        return target(found.installs.front());
    }
    // --yes can answer a yes-or-no question but cannot say which of several folders is meant, so
    // this refuses before the list is printed.
    if (asking.yes)
    {
        return refusal(
            tr(msgPlural("install: refusal",
                         "found {count} install of the game; with --yes, name the "
                         "one: quendril-ini {command} \"{gameFolder}\" --yes",
                         "found {count} installs of the game; with --yes, name the "
                         "one: quendril-ini {command} \"{gameFolder}\" --yes"),
               found.installs.size(),
               {{"command", std::string(command)}, {"gameFolder", tr(gameFolderArgument)}}));
    }
    // The list goes to the same stream as the prompt that chooseNumber prints, so the two stay
    // together and, with json asked for, off standard output.
    std::ostream& out = questions(asking);
    out << tr(msgPlural(
                  "install: heading of the installs found",
                  "Found {count} install of the game:", "Found {count} installs of the game:"),
              found.installs.size())
        << "\n";
    for (std::size_t i = 0; i < found.installs.size(); ++i)
    {
        out << "  " << i + 1 << ". " << target(found.installs[i]).title << "\n";
    }
    const std::optional<std::size_t> chosen = chooseNumber(asking, found.installs.size());
    if (!chosen)
    {
        return noAnswer();
    }
    // The player counts from 1 and chooseNumber gives an index from 0: an answer of 2 arrives as 1
    // and takes the second line of the list.
    return target(found.installs[*chosen]);
}

} // namespace ini
