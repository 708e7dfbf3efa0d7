// Install's and uninstall's plans: folders of stand-ins, with their facts on disk, to the steps,
// questions and refusals the plans give, before anything is asked or changed.
#include <gtest/gtest.h>

#include "common/sha256.h"
#include "settings/settingsFile.h"
#include "tests/common/commandRun.h"
#include "tests/common/doctorFolders.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/install/installDriver.h"
#include "tools/quendril-ini/install/installPlan.h"
#include "tools/quendril-ini/install/uninstallPlan.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace
{

// The text the settings code writes for its own default settings. It serves both as the
// Quendril.ini of the test releases and as the mark of a default file in planText, which compares
// whole byte strings, so one changed byte is no longer "defaults".
const std::string defaults = ini::settingsFileText(ini::defaultSettings());
// Stands for settings a player edited: 75 is the letter K, where the defaults have 73, I. It
// differs from the defaults, so a plan must call it the player's.
const std::string keyK = "[Keys]\r\nEquipStrap=75\r\n";
// A second set of player's settings, so that a case with two settings files shows by its contents
// which one the plan took.
const std::string modeTwo = "[Settings]\r\nAnimation=2\r\n";

// The release as it is unzipped, with its checksums.
void writeRelease(const fs::path& folder, const std::string& settings)
{
    // The plug-in is the one from the Windows build. The expected plans name the release's version
    // as 1.0.0, so those texts must change when that version does.
    const std::string plugin = readFile(windowsBuild / "Quendril.asi");
    writeFile(folder / "Quendril.asi", plugin);
    writeFile(folder / "Quendril.ini", settings);
    // The sums are taken from the very strings just written, so the list matches even a release
    // with edited settings. A plan that says the settings were edited cannot have learned it from
    // a mismatch here.
    writeFile(folder / "SHA256SUMS.txt", common::sha256Hex(plugin) + "  Quendril.asi\n" +
                                             common::sha256Hex(settings) + "  Quendril.ini\n");
}

// Text without a newline comes back whole, since find then gives npos and substr takes everything
// up to the end.
std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// The steps a no keeps: " step 2", " steps 2 3".
std::string stepsText(const std::vector<std::size_t>& steps)
{
    // The numbers are indexes from 0 into the plan's steps, so " step 2" points at the third step
    // line. A question tied to no step gives an empty text, and the loop then adds nothing.
    std::string text = steps.empty() ? "" : steps.size() == 1 ? " step" : " steps";
    for (const std::size_t step : steps)
    {
        text += " " + std::to_string(step);
    }
    return text;
}

// The plan as lines, one a step, question or refusal, the game folder's path as GAME and the
// release's beside it as RELEASE.
std::string planText(const ini::Plan& plan, const ini::Release* release, const std::string& game)
{
    // The order of the lines is fixed here: refusals, then questions, then steps. A refused plan
    // may still hold questions and steps, and they are printed too, so a case's expected text has
    // to list them.
    std::string text;
    for (const std::string& refusal : plan.refusals)
    {
        text += "refuse: " + refusal + "\n";
    }
    for (const ini::PlanQuestion& question : plan.questions)
    {
        // The capital letter is the answer that counts as the default. " not under --yes" marks a
        // question that --yes may not answer for the player.
        text += std::string("ask ") + (question.byDefault ? "[Y/n]" : "[y/N]") +
                (question.ownYesOnly ? " not under --yes" : "") + stepsText(question.steps) + ": " +
                question.text + "\n";
    }
    // Indexed by the value of the step's action, so these words must stay in the order of the
    // Action enum. A new action without a word here would read past the array.
    constexpr const char* actions[] = {"write", "remove", "keep", "skip"};
    for (const ini::FileStep& step : plan.steps)
    {
        text += std::string(actions[int(step.action)]) + " " + step.shown;
        // Bytes are named only for steps that write; the other actions show just the file and the
        // reason.
        if (step.action == ini::FileStep::Action::write)
        {
            // The first match names the bytes. The test for a null release comes before each look
            // into it, because uninstall passes none. Bytes that match nothing known become "other
            // bytes", so a wrong write shows up in the comparison instead of passing unnoticed.
            text += release && step.bytes == release->plugin ? " <- release's plugin"
                    : release && step.bytes == release->sums ? " <- release's sums"
                    : step.bytes == defaults                 ? " <- defaults"
                    : step.bytes == keyK                     ? " <- key K"
                    : step.bytes == modeTwo                  ? " <- mode 2"
                                                             : " <- other bytes";
        }
        // Further lines of what a step says are dropped, so the cases do not check them.
        text += ": " + firstLine(step.says) + "\n";
    }
    // How the plans describe the default settings in words. If the defaults or their wording
    // change, this no longer matches, the long text stays in the output, and the cases that expect
    // DEFAULTS fail.
    const std::string defaultsTold = "mode 1: draw \"intro\" and holster \"outro\", key 73 (I), "
                                     "weapon 453432689 (Pistol, WEAPON_PISTOL)";
    // Worked out from the game folder's path, so it holds only while the test puts "release"
    // beside "game" in the same parent folder.
    const std::string releaseFolder = (fs::path(game).parent_path() / "release").string();
    for (const auto& [from, to] :
         {std::pair(releaseFolder, std::string("RELEASE")), std::pair(game, std::string("GAME")),
          std::pair(defaultsTold, std::string("DEFAULTS"))})
    {
        // Searches again from the start after each replacement until nothing is found. That ends
        // because no replacement word contains the text it replaces; an empty text to replace
        // would be found forever.
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
        {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// The cases fill these fields by position, so one that sets a later field must also give those
// before it: the unlistable folder comes after both uninstall and the listing's limit.
struct PlanCase
{
    // Also the name of the test and of its folder on disk. It must be unique and made of letters,
    // digits and underscores, as GoogleTest asks of parameter names.
    std::string name;
    // Fills the empty game folder. It may also make the "release" folder beside it, and the test
    // then uses that one instead of writing its own.
    std::function<void(GameFolder&)> make;
    // The whole text expected from planText. An empty string means a plan with no refusal, no
    // question and no step.
    std::string plan;
    // Chooses planUninstall over planInstall; the release is then not read as a whole.
    bool uninstall = false;
    std::size_t listed = ini::snapshotLimit; // names the listing takes before it stops
    std::string unlistable = "";             // a folder below the game folder that cannot be listed
};

// This computer's files, but for one folder that cannot be listed, as a folder the player may not
// read.
class OneFolderUnlistable : public ini::GameFolderFiles
{
  public:
    // An empty name blocks nothing, which is what most cases use.
    explicit OneFolderUnlistable(std::string name) : name_(std::move(name)) {}

    std::optional<std::vector<ini::ListedName>> list(const fs::path& folder) const override
    {
        // The folder is matched by its last name alone, at whatever depth it lies. The test for an
        // empty name comes first because a path that ends in a separator has an empty filename,
        // which would equal an empty name_.
        return !name_.empty() && folder.filename() == name_ ? std::nullopt
                                                            : ini::diskFiles().list(folder);
    }

    // Reading is passed on unchanged: the blocked folder fails to list, but a file in it can still
    // be read by its path.
    std::optional<std::string> read(const fs::path& file, std::uint64_t offset, std::size_t size,
                                    bool sequential) const override
    {
        return ini::diskFiles().read(file, offset, size, sequential);
    }

  private:
    std::string name_;
};

// GoogleTest finds this by the argument's namespace and calls it to show a case. Without it, a
// failure would print the raw bytes of the struct.
void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds no state: each test builds its own folders from its case, so the cases do not depend on
// the order they run in.
class Plans : public testing::TestWithParam<PlanCase>
{
};

// The folder most cases start from, with the loader that the cases below contrast with Ultimate
// ASI Loader: the two differ in which settings file a loaded copy reads.
const auto legacyZip = [](GameFolder& g)
{ g.standIn("legacy").standIn("host").standIn("legacy-loader"); };
// The loader goes in under the DLL name given. Cases that pass "dinput8.dll" and need to set the
// loader's options write them to dinput8.ini, the file of the same stem.
const auto ultimate = [](GameFolder& g, const std::string& as)
{ g.standIn("legacy").standIn("host").standIn("ultimate-loader", as); };

// Built once, at the first call. The functions that make the folders are only stored here and run
// inside the test, so registering the tests touches nothing on disk.
const std::vector<PlanCase>& planCases()
{
    static const std::vector<PlanCase> cases = {
        // The copy the loader loads keeps its name; no Quendril.asi is made beside it.
        {"TheOnlyCopyRenamedIsUpdatedUnderItsOwnName",
         [](GameFolder& g)
         {
             legacyZip(g);
             // 0.9.0 is below the release's 1.0.0, so the question says "newer" and defaults to
             // yes.
             g.file("Quendril (copy).asi", pluginOfVersion(0, 9, 0));
         },
         "ask [Y/n]: Update Quendril 0.9.0 to 1.0.0 (newer) in GAME: Quendril (copy).asi?\n"
         "write Quendril (copy).asi <- release's plugin: written, in place of Quendril 0.9.0\n"
         "write Quendril.ini <- defaults: written, with the defaults (DEFAULTS)\n"},
        // A loaded Quendril.asi beside a renamed copy takes the release, each asked about by its
        // own version; the newer one only on the player's own yes.
        {"ARenamedOlderCopyBesideANewerQuendrilAsi",
         [](GameFolder& g)
         {
             legacyZip(g);
             g.file("Quendril (copy).asi", pluginOfVersion(0, 9, 0));
             // 2.0.5 is above 1.0.0, so this question defaults to no, while the one about the
             // 0.9.0 copy defaults to yes. Only the second is tied to a step: index 2, the
             // removal.
             g.file("Quendril.asi", pluginOfVersion(2, 0, 5));
         },
         "ask [y/N] not under --yes: Replace Quendril 2.0.5 with the older 1.0.0 in GAME: "
         "Quendril.asi?\n"
         "ask [Y/n] step 2: Quendril (copy).asi is another copy, Quendril 0.9.0; the loader would "
         "load it too, and one press would then draw and holster at once. Remove it?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 2.0.5\n"
         "write Quendril.ini <- defaults: written, with the defaults (DEFAULTS)\n"
         "remove Quendril (copy).asi: removed, as you answered\n"},
        {"TwoLoadedCopiesTheOtherNewerWithItsSettings",
         [](GameFolder& g)
         {
             // Under this loader both the game folder and scripts are read, so both copies would
             // load. There is no Quendril.ini beside the copy that stays, so the settings beside
             // the other one are copied to it. The removal takes that copy's plug-in but leaves
             // its settings file, which gets no step.
             ultimate(g, "winmm.dll");
             g.plugin("Quendril.asi");
             g.file("scripts/Quendril.asi", pluginOfVersion(2, 0, 5));
             g.file("scripts/Quendril.ini", modeTwo);
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "ask [y/N] not under --yes step 2: scripts/Quendril.asi is another copy, Quendril 2.0.5, "
         "with your settings beside it in scripts/Quendril.ini; the loader would load it too, and "
         "one press would then draw and holster at once. Remove it?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "write Quendril.ini <- mode 2: written with the settings you used, from "
         "scripts/Quendril.ini; checked, no problems\n"
         "remove scripts/Quendril.asi: removed, as you answered\n"},
        {"TwoLoadedCopiesTheOtherOfTheSameVersion",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             // The second name says 0.9, but the plan calls the file 1.0.0: the version comes from
             // what the file holds, not from its name. Being no newer than the release, its
             // removal defaults to yes.
             g.plugin("Quendril.asi").plugin("scripts/Quendril 0.9.asi");
             g.file("Quendril.ini", keyK);
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "ask [Y/n] step 2: scripts/Quendril 0.9.asi is another copy, Quendril 1.0.0; the loader "
         "would load it too, and one press would then draw and holster at once. Remove it?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: kept, as it holds your settings; checked, no problems\n"
         "remove scripts/Quendril 0.9.asi: removed, as you answered\n"},
        {"ANewerLoadedCopyIsUpdatedOnlyOnTheOwnYes",
         [](GameFolder& g)
         {
             legacyZip(g);
             // Here the settings already lie where the plug-in reads them, so they are kept and
             // not rewritten, even though the plug-in is replaced by an older one.
             g.file("Quendril.asi", pluginOfVersion(2, 0, 5)).file("Quendril.ini", keyK);
         },
         "ask [y/N] not under --yes: Replace Quendril 2.0.5 with the older 1.0.0 in GAME: "
         "Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 2.0.5\n"
         "keep Quendril.ini: kept, as it holds your settings; checked, no problems\n"},
        // The settings the player used go where the plug-in will read them.
        {"EarlierSettingsInTheGameFolderWhereOnlyScriptsIsRead",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             // With this option the copy in the game folder is not loaded, so the plan says
             // "Install" and not "Update". That old copy and its settings get no step: the
             // settings are copied into scripts and the originals stay.
             g.file("dinput8.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
             g.file("Quendril.asi", pluginOfVersion(0, 9, 0)).file("Quendril.ini", keyK);
         },
         "ask [Y/n]: Install Quendril 1.0.0 into GAME, in scripts?\n"
         "write scripts/Quendril.asi <- release's plugin: written\n"
         "write scripts/Quendril.ini <- key K: written with the settings you used, from "
         "Quendril.ini; checked, no problems\n"},
        {"EarlierSettingsBesideAnUnloadedCopy",
         [](GameFolder& g)
         {
             legacyZip(g);
             // This copy lies one folder deeper than the loader reads, so it counts as not loaded.
             // The plug-in goes into the game folder as a new install, and the deeper copy is left
             // alone.
             g.file("scripts/Quendril/Quendril.asi", pluginOfVersion(0, 9, 0));
             g.file("scripts/Quendril/Quendril.ini", keyK);
         },
         "ask [Y/n]: Install Quendril 1.0.0 into GAME?\n"
         "write Quendril.asi <- release's plugin: written\n"
         "write Quendril.ini <- key K: written with the settings you used, from "
         "scripts/Quendril/Quendril.ini; checked, no problems\n"},
        // Only a file that differs from the release's default is the player's.
        {"TheDefaultsAreKeptAsDefaults",
         [](GameFolder& g)
         {
             g.working();
             // The same bytes as the release's default, so the step says "holds the defaults",
             // where keyK in the same place would be "your settings".
             g.file("Quendril.ini", defaults);
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: kept, as it holds the defaults (DEFAULTS)\n"},
        {"AFolderNamedQuendrilIni",
         [](GameFolder& g)
         {
             g.working();
             // The name is taken by something that is no file, so the plan neither writes over it
             // nor removes it, and the rest of the install goes on.
             fs::create_directory(g.path / "Quendril.ini");
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: left as it is, though the plug-in cannot read it: is a folder, not a "
         "settings file, so the defaults apply.\n"},
        {"ALinkToTheDefaults",
         [](GameFolder& g)
         {
             g.working();
             g.file("elsewhere/Quendril.ini", defaults);
             // The relative target is resolved from the link's own folder, the game folder. The
             // file is read through the link and kept; as nothing is written through it, the link
             // brings no refusal, unlike the links in the refusal cases below.
             fs::create_symlink("elsewhere/Quendril.ini", g.path / "Quendril.ini");
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: kept, as it holds the defaults (DEFAULTS)\n"},
        {"AFileTooLargeForSettings",
         [](GameFolder& g)
         {
             g.working();
             g.file("Quendril.ini", "");
             // resize_file needs a file that exists, hence the empty one written first. Grown to 1
             // GiB, it is far over the limit of 1048576 bytes.
             fs::resize_file(g.path / "Quendril.ini", std::uintmax_t(1) << 30);
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: left as it is, though the plug-in cannot read it: more than 1048576 "
         "bytes is far too large for a settings file; is it the right file?\n"},
        // The release unzipped into the game folder itself: its Quendril.ini is its own.
        {"TheReleaseUnzippedInTheGameFolder",
         [](GameFolder& g)
         {
             legacyZip(g);
             writeRelease(g.path, defaults);
             // The release is reached by a link to the game folder itself. The test finds
             // "release" there and writes none of its own, so the plug-in, the settings and the
             // list in the game folder are the release's. The list already fits, so there is no
             // step for it.
             fs::create_directory_symlink(g.path, g.path.parent_path() / "release");
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: kept, as it holds the defaults (DEFAULTS)\n"},
        {"TheReleaseWithoutItsQuendrilIni",
         [](GameFolder& g)
         {
             legacyZip(g);
             writeRelease(g.path.parent_path() / "release", defaults);
             // Removed after the checksum list was written, so the list still names it. The
             // missing file costs only its own step, which becomes a skip; the plug-in is still
             // installed.
             fs::remove(g.path.parent_path() / "release" / "Quendril.ini");
         },
         "ask [Y/n]: Install Quendril 1.0.0 into GAME?\n"
         "write Quendril.asi <- release's plugin: written\n"
         "skip Quendril.ini: none written, as the release's is not to be had, so the plug-in uses "
         "its defaults (DEFAULTS): RELEASE/Quendril.ini: no such file.\n"},
        {"TheReleasesEditedSettingsAreInstalledAsThePlayers",
         [](GameFolder& g)
         {
             legacyZip(g);
             // The edited settings are listed with their own checksum, so this release is whole by
             // its list and yet not the default one.
             writeRelease(g.path.parent_path() / "release", modeTwo);
         },
         "ask [Y/n]: Install Quendril 1.0.0 into GAME?\n"
         "write Quendril.asi <- release's plugin: written\n"
         "write Quendril.ini <- mode 2: written from the release's Quendril.ini, which was edited: "
         "as your settings; checked, no problems\n"},
        {"AStaleChecksumListBesideTheCopyIsReplaced",
         [](GameFolder& g)
         { g.working().file("SHA256SUMS.txt", std::string(64, '0') + "  Quendril.asi\n"); },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "write SHA256SUMS.txt <- release's sums: replaced with the release's, as it listed "
         "another Quendril.asi\n"
         "write Quendril.ini <- defaults: written, with the defaults (DEFAULTS)\n"},
        // Refusals come with the plan, before anything is asked.
        {"ScriptsALinkElsewhere",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.file("dinput8.ini", "[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n");
             // Writing a file through ".." makes the folder outside the game folder that the link
             // then points to.
             g.file("../elsewhere/x", "");
             fs::create_directory_symlink(g.path.parent_path() / "elsewhere", g.path / "scripts");
         },
         "refuse: scripts is a link or junction: install never writes, renames or removes through "
         "one, which would change a file elsewhere. Put the file itself in its place, then run "
         "install again. Nothing was changed.\n"
         "ask [Y/n]: Install Quendril 1.0.0 into GAME, in scripts?\n"
         "write scripts/Quendril.asi <- release's plugin: written\n"
         "write scripts/Quendril.ini <- defaults: written, with the defaults (DEFAULTS)\n"},
        {"AnotherLoadedCopyThatIsALink",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.plugin("Quendril.asi").plugin("../elsewhere/Quendril.asi");
             fs::create_directories(g.path / "scripts");
             // The link is on the file here, not on the folder. The linked copy gets a refusal in
             // place of the usual question and removal step, while the copy in the game folder is
             // planned as before.
             fs::create_symlink(g.path.parent_path() / "elsewhere" / "Quendril.asi",
                                g.path / "scripts" / "Quendril.asi");
         },
         "refuse: scripts/Quendril.asi is a link or junction, or lies in a linked folder: install "
         "never writes, renames or removes through one, which would change a file elsewhere. Put "
         "the file itself in its place, then run install again. Nothing was changed.\n"
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "write Quendril.ini <- defaults: written, with the defaults (DEFAULTS)\n"},
        {"NoFolderTheLoaderReads",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.file("dinput8.ini", "[GlobalSets]\r\nLoadPlugins=0\r\n");
         },
         "refuse: the ASI loader here loads no plug-ins from any folder (LoadPlugins=0 in "
         "dinput8.ini:2): set LoadPlugins=1 in that file and line, then run install again. Nothing "
         "was changed.\n"},
        // Uninstall.
        {"UninstallRemovesTheCopiesAndTheDefaultsOnly",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.plugin("Quendril.asi").file("Quendril.ini", keyK);
             // The two settings files differ on purpose: the one with key K is kept, while the one
             // that equals the defaults goes. The question names just the files that will be
             // removed, so the kept one appears in its step alone.
             g.plugin("scripts/Quendril 0.9.asi").file("scripts/Quendril.ini", defaults);
             // The leftover of a write that did not finish, known by the end of its name and not
             // by its contents, which are no whole plug-in.
             g.file("Quendril.asi.0123.quendril-part", "MZ");
         },
         "ask [Y/n]: Remove Quendril.asi, scripts/Quendril 0.9.asi, scripts/Quendril.ini and "
         "Quendril.asi.0123.quendril-part from GAME?\n"
         "remove Quendril.asi: removed\n"
         "keep Quendril.ini: kept, as it holds settings of your own: delete it yourself if you no "
         "longer want them\n"
         "remove scripts/Quendril 0.9.asi: removed\n"
         "remove scripts/Quendril.ini: removed, as the release wrote it\n"
         "remove Quendril.asi.0123.quendril-part: removed, as a run cut short left it\n",
         true},
        {"UninstallBesideAHugeQuendrilIni",
         [](GameFolder& g)
         {
             g.working();
             g.file("Quendril.ini", "");
             // Too large to be compared with the defaults, so it is not taken for the release's
             // file and stays.
             fs::resize_file(g.path / "Quendril.ini", std::uintmax_t(1) << 30);
         },
         "ask [Y/n]: Remove Quendril.asi from GAME?\n"
         "remove Quendril.asi: removed\n"
         "keep Quendril.ini: kept, as it holds settings of your own: delete it yourself if you no "
         "longer want them\n",
         true},
        {"UninstallWithNothingToRemove", [](GameFolder& g) { legacyZip(g); }, "", true},
        {"UninstallOverACutListing",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.plugin("Quendril.asi");
             // These 20 names alone are more than the 12 this case lets the listing take, so it is
             // cut. Uninstall then plans no step at all, not even for the copy in the game folder.
             for (int i = 0; i < 20; ++i)
             {
                 g.file("a" + std::to_string(i) + ".txt", "");
             }
             g.plugin("scripts/Quendril.asi");
         },
         "refuse: uninstall could not see the whole of GAME: it holds more names than uninstall "
         "lists, and the listing stopped there. A copy of Quendril may lie where it did not "
         "look, so it removes none: remove the copies yourself, or make the folder readable, "
         "then run uninstall again. Nothing was changed.\n",
         true, 12},
        {"UninstallWhereAFolderCannotBeListed",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             // Both copies are really there, but scripts fails to list. The plan removes neither,
             // because removing one while another may remain would leave Quendril still loaded.
             g.plugin("Quendril.asi").plugin("scripts/Quendril.asi");
         },
         "refuse: uninstall could not see the whole of GAME: scripts could not be listed. A copy "
         "of Quendril may lie where it did not look, so it removes none: remove the copies "
         "yourself, or make the folder readable, then run uninstall again. Nothing was "
         "changed.\n",
         true, ini::snapshotLimit, "scripts"},
        // The zip's loader loads a copy in asi with the game folder as its current folder: the
        // settings it reads are the game folder's, whatever lies beside the copy.
        {"ACopyInAsiReadsTheGameFoldersSettings",
         [](GameFolder& g)
         {
             legacyZip(g);
             // The settings beside the copy are a decoy: modeTwo gets no step, and the file
             // checked and kept is the one with key K in the game folder.
             g.file("asi/Quendril.asi", pluginOfVersion(0, 9, 0)).file("asi/Quendril.ini", modeTwo);
             g.file("Quendril.ini", keyK);
         },
         "ask [Y/n]: Update Quendril 0.9.0 to 1.0.0 (newer) in GAME: asi/Quendril.asi?\n"
         "write asi/Quendril.asi <- release's plugin: written, in place of Quendril 0.9.0\n"
         "keep Quendril.ini: kept, as it holds your settings; checked, no problems\n"},
        // Ultimate ASI Loader loads a copy with its own folder as the current folder: the
        // settings it reads are those beside it, not the game folder's.
        {"ACopyInScriptsReadsTheSettingsBesideIt",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             // The same layout as the case before, with scripts for asi and the other loader, and
             // the opposite result: here the game folder's file is the decoy without a step.
             g.file("scripts/Quendril.asi", pluginOfVersion(0, 9, 0))
                 .file("scripts/Quendril.ini", keyK);
             g.file("Quendril.ini", modeTwo);
         },
         "ask [Y/n]: Update Quendril 0.9.0 to 1.0.0 (newer) in GAME: scripts/Quendril.asi?\n"
         "write scripts/Quendril.asi <- release's plugin: written, in place of Quendril 0.9.0\n"
         "keep scripts/Quendril.ini: kept, as it holds your settings; checked, no problems\n"},
        // Beside a case variant, the settings are the file of the exact name, which the plug-in
        // reads: that one is checked and kept, not the variant.
        {"SettingsBesideACaseVariant",
         [](GameFolder& g)
         {
             g.working();
             // The two names are two files only where the file system tells case apart; elsewhere
             // the second write would go to the first file.
             g.file("QUENDRIL.INI", keyK).file("Quendril.ini", modeTwo);
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: kept, as it holds your settings; checked, no problems\n"},
        // A copy replaced under one name of its own would stay the old file under another (a
        // hard link) that the loader reads too: that name goes. One the loader does not read
        // stays as it is.
        {"InstallOverAFileUnderTwoNamesOfItsOwn",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.file("Quendril.asi", pluginOfVersion(0, 9, 0));
             fs::create_directory(g.path / "scripts");
             // A hard link is no copy but the same file, so the plan removes it without a question
             // of its own: it follows from the yes to the update. The link in backup lies where
             // the loader does not look and gets no step.
             fs::create_hard_link(g.path / "Quendril.asi", g.path / "scripts" / "Quendril.asi");
             fs::create_directory(g.path / "backup");
             fs::create_hard_link(g.path / "Quendril.asi", g.path / "backup" / "Quendril.asi");
         },
         "ask [Y/n]: Update Quendril 0.9.0 to 1.0.0 (newer) in GAME: Quendril.asi?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 0.9.0\n"
         "remove scripts/Quendril.asi: removed: another name of the file replaced, under which "
         "the loader would have loaded the old copy too\n"
         "write Quendril.ini <- defaults: written, with the defaults (DEFAULTS)\n"},
        // Another copy goes under every name of its own that the loader reads, on one answer.
        {"AnotherCopyUnderTwoNamesOfItsOwn",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.plugin("Quendril.asi").file("Quendril.ini", keyK);
             // The main copy has just one name here; the other copy has two. Its one question
             // therefore carries two step numbers, 2 and 3, so a no keeps both names.
             g.file("Quendril 0.9.asi", pluginOfVersion(0, 9, 0));
             fs::create_directory(g.path / "scripts");
             fs::create_hard_link(g.path / "Quendril 0.9.asi",
                                  g.path / "scripts" / "Quendril 0.9.asi");
         },
         "ask [Y/n]: Update Quendril 1.0.0 to 1.0.0 (the same version) in GAME: Quendril.asi?\n"
         "ask [Y/n] steps 2 3: Quendril 0.9.asi is another copy, Quendril 0.9.0; the loader "
         "would load it too, and one press would then draw and holster at once. Remove it?\n"
         "write Quendril.asi <- release's plugin: written, in place of Quendril 1.0.0\n"
         "keep Quendril.ini: kept, as it holds your settings; checked, no problems\n"
         "remove Quendril 0.9.asi: removed, as you answered\n"
         "remove scripts/Quendril 0.9.asi: removed, as you answered\n"},
        // A file under two names of its own (a hard link) is loaded under each while either is
        // left: both go. The name through a linked folder is the same name, and goes with it.
        {"UninstallAFileUnderTwoNamesOfItsOwn",
         [](GameFolder& g)
         {
             ultimate(g, "dinput8.dll");
             g.plugin("scripts/Quendril.asi");
             fs::create_hard_link(g.path / "scripts" / "Quendril.asi", g.path / "Quendril.asi");
             // The relative target is resolved from the game folder, so plugins leads to scripts.
             // The copy can be reached by three paths, but the plan lists two:
             // plugins/Quendril.asi is no separate name.
             fs::create_directory_symlink("scripts", g.path / "plugins");
         },
         "ask [Y/n]: Remove Quendril.asi and scripts/Quendril.asi from GAME?\n"
         "remove Quendril.asi: removed\n"
         "remove scripts/Quendril.asi: removed\n",
         true},
    };
    return cases;
}

TEST_P(Plans, FromTheFactsOnDisk)
{
    const PlanCase& c = GetParam();
    const fs::path at = fs::path(QUENDRIL_TEST_CASES) / "plans" / c.name;
    // Clears what an earlier run left, which would otherwise show up in the listing. A folder that
    // does not exist is no error here.
    fs::remove_all(at);
    GameFolder game = emptyGameFolder(at / "game");
    c.make(game);
    const fs::path releaseFolder = at / "release";
    // Must come after the case has made its folders: some make a release of their own or link one
    // to the game folder, and exists follows such a link.
    if (!fs::exists(releaseFolder))
    {
        writeRelease(releaseFolder, defaults);
    }
    const OneFolderUnlistable files(c.unlistable);
    // Most cases use the full limit; a case that wants a cut listing passes a small one.
    const ini::FolderSnapshot snapshot(files, game.path, ini::snapshotDepth, c.listed);
    const ini::Survey survey = ini::surveyFolder(snapshot);
    // "GAME" is the name the facts give the game folder in messages; planText turns the real path
    // into the same word, so the expected texts do not depend on where the tests run.
    const ini::DiskFacts facts = ini::factsOnDisk(survey, "GAME", releaseFolder);
    if (c.uninstall)
    {
        // No release is passed, so planText could name none of its bytes. The return comes before
        // the release is read.
        EXPECT_EQ(planText(ini::planUninstall(survey, facts), nullptr, game.path.string()), c.plan);
        return;
    }
    auto release = ini::readRelease(releaseFolder);
    // The message is built only when the check fails, so the get of the Answer never runs on a
    // variant that holds a Release.
    ASSERT_TRUE(std::holds_alternative<ini::Release>(release))
        << std::get<ini::Answer>(release).text;
    const ini::Release& ours = std::get<ini::Release>(release);
    EXPECT_EQ(planText(ini::planInstall(survey, ours, facts), &ours, game.path.string()), c.plan);
}

// The third argument names each test after its case in place of a number, so a single case can be
// picked by name with a filter.
INSTANTIATE_TEST_SUITE_P(Folders, Plans, testing::ValuesIn(planCases()),
                         [](const testing::TestParamInfo<PlanCase>& param)
                         { return param.param.name; });

// The release's files are read up to the doctor's limit: a larger one is named, never read whole.
TEST(Release, AFileLargerThanTheLimitIsNamedAndNotRead)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "release too large";
    fs::remove_all(folder);
    // A whole, valid release to start from, so that the one enlarged file is all that can be wrong
    // in each pass.
    writeRelease(folder, defaults);
    for (const char* name : {"SHA256SUMS.txt", "Quendril.asi"})
    {
        // The contents are kept before the file is grown and written back at the end of the pass.
        // Without that, the first file would still be too large when the second is tried, and the
        // message could name the wrong one.
        const std::string kept = readFile(folder / name);
        fs::resize_file(folder / name, std::uintmax_t(1) << 30);
        const auto read = ini::readRelease(folder);
        ASSERT_TRUE(std::holds_alternative<ini::Answer>(read)) << name;
        EXPECT_EQ(std::get<ini::Answer>(read).text,
                  (folder / name).string() +
                      " holds more than 1048576 bytes, far more than the release's: unzip the "
                      "release again, or download it again.");
        writeFile(folder / name, kept);
    }
    // Nor is the list beside the helper taken for the release's when uninstall looks at it.
    fs::resize_file(folder / "SHA256SUMS.txt", std::uintmax_t(1) << 30);
    // The game folder lies inside the release's folder here, and that outer folder is passed as
    // the place where the list is looked for.
    GameFolder game = emptyGameFolder(folder / "game");
    legacyZip(game);
    const ini::FolderSnapshot snapshot(ini::diskFiles(), game.path, ini::snapshotDepth,
                                       ini::snapshotLimit);
    // An empty result means that the facts hold no verdict about the release's settings, neither
    // listed nor unlisted, as the oversized list was not used.
    EXPECT_EQ(ini::factsOnDisk(ini::surveyFolder(snapshot), "GAME", folder).releaseSettingsListed,
              std::nullopt);
}

// The driver refuses as its plan does before it asks anything, refuses under --yes what only the
// player may answer, and never makes a game folder again that went while a question waited.
TEST(InstallDriver, RefusesBeforeAskingAndNeverWritesIntoAFolderThatWent)
{
    const fs::path at = fs::path(QUENDRIL_TEST_CASES) / "driver";
    fs::remove_all(at);
    writeRelease(at / "release", defaults);
    // Read once and used for every plan below. If the release could not be read, std::get throws
    // and the test fails here.
    const auto release = std::get<ini::Release>(ini::readRelease(at / "release"));
    // A run without --yes, and one with it below; the two differ in the first member alone. No
    // check in this test gives an answer to a question.
    const ini::Asking console{false, false};
    const ini::Asking yes{true, false};
    // Makes a fresh game folder, plans an install into it and hands everything to the check. The
    // snapshot and the facts are taken before the check runs, so a check can change the folder in
    // between, as a player could while a question waits.
    const auto planned = [&](const std::function<void(GameFolder&)>& make, auto&& check)
    {
        GameFolder game = emptyGameFolder(at / "game");
        make(game);
        const ini::FolderSnapshot snapshot(ini::diskFiles(), game.path, ini::snapshotDepth,
                                           ini::snapshotLimit);
        const ini::Survey survey = ini::surveyFolder(snapshot);
        const ini::DiskFacts facts = ini::factsOnDisk(survey, "GAME", at / "release");
        ini::Plan plan = ini::planInstall(survey, release, facts);
        check(game, plan, snapshot, facts);
    };
    // The message for a player's no. No check expects it: a run that came back with it would have
    // treated a refusal as an answer.
    const auto declined = ini::msg("install: refusal", "not installed, as you answered.");
    // A refusal comes first, though a question waits whose answer cannot come.
    planned(
        [](GameFolder& g)
        {
            ultimate(g, "dinput8.dll");
            g.plugin("Quendril.asi").plugin("../elsewhere/Quendril.asi");
            fs::create_directories(g.path / "scripts");
            fs::create_symlink(g.path.parent_path() / "elsewhere" / "Quendril.asi",
                               g.path / "scripts" / "Quendril.asi");
        },
        [&](GameFolder&, ini::Plan& plan, const ini::FolderSnapshot& snapshot,
            const ini::DiskFacts& facts)
        {
            // Without a waiting question, the check below would not show that the refusal comes
            // before the asking.
            ASSERT_FALSE(plan.questions.empty());
            // A value returned means the run stopped, with that text for the player. It must be
            // the plan's own first refusal, word for word.
            const auto refused = ini::carryOutPlan(plan, console, snapshot, facts, declined);
            ASSERT_TRUE(refused.has_value());
            EXPECT_EQ(refused->text, plan.refusals.front());
        });
    // --yes over a newer copy: the refusal names it, and nothing is written.
    planned(
        [](GameFolder& g)
        {
            legacyZip(g);
            // The plan itself holds no refusal here. The question about the newer copy may not be
            // answered by --yes, and that is what stops the run.
            g.file("Quendril.asi", pluginOfVersion(2, 0, 5));
        },
        [&](GameFolder& game, ini::Plan& plan, const ini::FolderSnapshot& snapshot,
            const ini::DiskFacts& facts)
        {
            const auto refused = ini::carryOutPlan(plan, yes, snapshot, facts, declined);
            ASSERT_TRUE(refused.has_value());
            EXPECT_NE(refused->text.find("Quendril 2.0.5 in GAME: Quendril.asi is newer"),
                      std::string::npos)
                << refused->text;
            // Compares the whole file, so a partly written plug-in would be noticed as well.
            EXPECT_EQ(readFile(game.path / "Quendril.asi"), pluginOfVersion(2, 0, 5));
        });
    // The folder moved away, or another put in its place, after the facts were taken.
    for (const bool another : {false, true})
    {
        // A plain new install, whose question --yes may answer, so the run gets as far as looking
        // at the folder again.
        planned([](GameFolder& g) { legacyZip(g); },
                [&](GameFolder& game, ini::Plan& plan, const ini::FolderSnapshot& snapshot,
                    const ini::DiskFacts& facts)
                {
                    // The folder itself moves, with its files, and its old path is free. The facts
                    // still describe that path.
                    fs::rename(game.path, at / "moved");
                    if (another)
                    {
                        // An empty folder under the old path: it exists, so a test for the path
                        // alone would pass. The driver has to notice that it is not the folder the
                        // facts were taken from.
                        fs::create_directory(game.path);
                    }
                    const auto refused = ini::carryOutPlan(plan, yes, snapshot, facts, declined);
                    ASSERT_TRUE(refused.has_value());
                    EXPECT_NE(refused->text.find("is no longer the game folder"), std::string::npos)
                        << refused->text;
                    // In the first pass the path must still be missing, so the driver has not made
                    // it again; in the second the new folder must still be there.
                    EXPECT_EQ(fs::exists(game.path), another);
                    EXPECT_FALSE(fs::exists(game.path / "Quendril.asi"));
                    // The plug-in must not have followed the moved folder either.
                    EXPECT_FALSE(fs::exists(at / "moved" / "Quendril.asi"));
                    // Clears the way for the second pass, where renaming onto a folder that still
                    // holds files would fail.
                    fs::remove_all(at / "moved");
                });
    }
}

} // namespace
