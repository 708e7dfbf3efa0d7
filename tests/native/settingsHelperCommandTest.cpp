// quendril-ini as a player runs it: exit statuses, messages, and nothing written on a bad request.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "common/sha256.h"
#include "tests/common/commandRun.h"
#include "tests/common/doctorFolders.h"
#include "tools/quendril-ini/install/questions.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace fs = std::filesystem;

namespace
{

// A fresh folder holding existing.ini, a folder and a file far too large to be settings.
fs::path prepareFolder(const std::string& name)
{
    // Whatever an earlier run left is removed first, since listings are compared and new refuses
    // to replace a file. The commands work in "work"; "logs" lies beside it, so nothing put there
    // shows up in a listing of "work".
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / name;
    fs::remove_all(folder);
    fs::create_directories(folder / "work" / "a folder");
    writeFile(folder / "work" / "existing.ini", "[Settings]\r\nAnimation=2\r\n");
    // 2 << 20 is 2097152 bytes, all semicolons, so size is the reason to refuse it.
    writeFile(folder / "work" / "huge.ini", std::string(2 << 20, ';'));
    // A pipe nobody writes to: opening it to read would wait for ever.
    mkfifo((folder / "work" / "pipe.ini").c_str(), 0644);
    return folder;
}

// Lists names together with contents, so comparing two listings shows a file that was added,
// removed or changed.
std::vector<std::string> listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        // Only regular files are read. The pipe falls into the other branch and is listed as
        // "(folder)" like a real folder, because reading it would block.
        names.push_back(entry.path().lexically_relative(folder).string() + " " +
                        (entry.is_regular_file() ? readFile(entry.path()) : "(folder)"));
    }
    // A directory iterator promises no order; without sorting, two listings of the same folder
    // could differ.
    std::sort(names.begin(), names.end());
    return names;
}

// The arguments are taken by value because the tool's path is inserted in front of them. Relative
// names among them are meant against "work".
CommandResult run(const fs::path& folder, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), QUENDRIL_INI_TOOL);
    // A home of its own, so that no game installed on this machine is found.
    return runCommand(arguments, folder / "work", folder / "logs",
                      {{"HOME", folder.string()}, {"XDG_DATA_HOME", ""}});
}

// One refused command line. The text in "says" is a fragment looked for in the error output, so
// the wording around it may change freely.
struct BadRequest
{
    // Also names the test and its folder, so it must be unique and made of characters GoogleTest
    // allows in a test name: letters, digits and underscores.
    const char* name;
    std::vector<std::string> arguments;
    const char* says;
};

// GoogleTest finds this by the argument's type and uses it to print a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BadRequest& c, std::ostream* out)
{
    *out << c.name;
}

class BadRequests : public testing::TestWithParam<BadRequest>
{
};

TEST_P(BadRequests, ExitTwoWithAMessageAndWriteNothing)
{
    const BadRequest& c = GetParam();
    const fs::path folder = prepareFolder(std::string("BadRequest.") + c.name);
    // Taken after the folder is prepared and before the command runs, so any difference later is
    // the command's doing.
    const std::vector<std::string> before = listing(folder / "work");
    const CommandResult result = run(folder, c.arguments);
    EXPECT_EQ(result.status, 2) << result.out << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    // The message must start with the tool's name, with nothing printed ahead of it.
    EXPECT_TRUE(result.err.starts_with("quendril-ini: ")) << result.err;
    // Standard output stays empty, so a caller that pipes the answer onward receives nothing from
    // a refused request.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(listing(folder / "work"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRequests,
    testing::Values(
        BadRequest{"UnknownCommand", {"chek"}, "unknown command \"chek\""},
        BadRequest{"UnknownOption", {"check", "--jsn"}, "unknown option --jsn"},
        BadRequest{"TwoFiles", {"check", "a.ini", "b.ini"}, "takes: b.ini"},
        BadRequest{"CheckAFolder", {"check", "a folder"}, "a folder: is a folder"},
        BadRequest{"CheckAHugeFile", {"check", "huge.ini"}, "too large"},
        BadRequest{"CheckAMissingFile", {"check", "missing.ini"}, "no such file"},
        BadRequest{"CheckAPipe", {"check", "pipe.ini"}, "not a plain file"},
        BadRequest{"CheckADevice", {"check", "/dev/zero"}, "not a plain file"},
        BadRequest{"CheckADeviceName", {"check", "aux.ini"}, "reserved Windows device"},
        BadRequest{"NewADeviceName", {"new", "nul.ini"}, "reserved Windows device"},
        BadRequest{"NewADeviceNameInCapitals", {"new", "NUL"}, "reserved Windows device"},
        BadRequest{"NewAPortName", {"new", "com1.ini"}, "reserved Windows device"},
        BadRequest{"NewAPrinterPortName", {"new", "Lpt9.tar.gz"}, "reserved Windows device"},
        BadRequest{"NewInAMissingFolder",
                   {"new", "nowhere/Quendril.ini"},
                   "folder nowhere does not exist"},
        BadRequest{"NewOntoAFolderWithoutForce", {"new", "a folder"}, "a folder: is a folder"},
        BadRequest{"NewWithAModeAndText", {"new", "--mode", "2abc"}, "text after the number"},
        BadRequest{"NewWithAWeaponOfNoKnownHash",
                   {"new", "--weapon", "12345"},
                   "no weapon this tool knows"},
        BadRequest{"NewWithWeaponZero", {"new", "--weapon", "0"}, "no weapon this tool knows"},
        BadRequest{"NewWithAKeyPast32Bits",
                   {"new", "--key", "4294967369"},
                   "--key 4294967369: is out of range: virtual-key codes go from 1 to 254; in "
                   "Quendril.ini, EquipStrap=4294967369 would read as 73."},
        BadRequest{
            "NewWithANegativeWeapon", {"new", "--weapon", "-1"}, "no weapon this tool knows"},
        BadRequest{
            "NewWithAnUnknownWeaponName", {"new", "--weapon", "WEAPON_MYADDON"}, "add-on weapon"},
        BadRequest{"NewWithJunkForAWeapon",
                   {"new", "--weapon", "garbage!!"},
                   "neither a number nor the name of a weapon this tool knows"},
        BadRequest{"HashPast32Bits", {"hash", "4294967296"}, "out of range"},
        BadRequest{"HashOfJunk", {"hash", "weapon-pistol"}, "Did you mean WEAPON_PISTOL"},
        BadRequest{"KeyPast32Bits", {"key", "4294967369"}, "would read as 73"},
        BadRequest{"ModeThatDoesNothing", {"new", "--mode", "4"}, "--mode 4"},
        // Every refused option at once, in the order of the options.
        BadRequest{"EveryOptionRefused",
                   {"new", "--mode", "4", "--key", "7", "--weapon", "453432689abc"},
                   "leaves the hotkey doing nothing. --key 7: no key or mouse button has the "
                   "virtual-key code 7, so the hotkey would never fire. quendril-ini key --list "
                   "shows every code. --weapon 453432689abc: text after the number. Give "
                   "453432689 alone."},
        BadRequest{"ModeNotANumber",
                   {"new", "--mode", "two"},
                   "--mode two: is not a number: the modes are 1 (draw and holster), 2 and 3"},
        BadRequest{"ModePast32Bits",
                   {"new", "--mode", "99999999999"},
                   "--mode 99999999999: is out of range: the modes are 1, 2 and 3; in "
                   "Quendril.ini, Animation=99999999999 would read as 1215752191."},
        BadRequest{"OptionWithoutValue", {"new", "--mode"}, "--mode"},
        BadRequest{"JsonGivenAValue",
                   {"new", "--json=maybe", "x.ini"},
                   "--json takes no value: give it alone."},
        BadRequest{"PauseGivenAValue", {"key", "F5", "--pause=yes"}, "--pause takes no value"},
        BadRequest{"KeyTypo", {"new", "--key", "Shfit"}, "Did you mean Shift"},
        BadRequest{"KeyCodeOfNoKey", {"new", "--key", "7"}, "code 7"},
        BadRequest{"WeaponTypo", {"new", "--weapon", "WEAPON_PISTLO"}, "WEAPON_PISTOL"},
        BadRequest{"WeaponHashPast32Bits", {"new", "--weapon", "4294967296"}, "out of range"},
        BadRequest{"OverwriteWithoutForce", {"new", "existing.ini"}, "--force"},
        BadRequest{"NewIntoAFolder", {"new", "--force", "a folder"}, "a folder"},
        BadRequest{"UnknownKeyName", {"key", "Nope"}, "no key is named"},
        BadRequest{"KeyWithoutName", {"key"}, "key needs"},
        BadRequest{"HashWithoutName", {"hash"}, "hash needs"}),
    [](const testing::TestParamInfo<BadRequest>& param) { return param.param.name; });

// The answers to install's and uninstall's questions, as players type them.
TEST(Questions, YesAndNoInAnyCaseAndNumbersAroundBlanks)
{
    // An empty line takes the default passed as the second argument. Blanks and tabs around a word
    // are ignored, but "Ye" and "yes please" give no answer at all instead of counting as yes.
    const std::pair<const char*, std::optional<bool>> yesOrNo[] = {
        {"", true},           {"y", true},
        {"YES", true},        {" Yes\t", true},
        {"y\t", true},        {"n", false},
        {"No ", false},       {"\tNO", false},
        {"Ye", std::nullopt}, {"yes please", std::nullopt},
        {"0", std::nullopt},
    };
    for (const auto& [line, meant] : yesOrNo)
    {
        EXPECT_EQ(ini::yesOrNo(line, true), meant) << "\"" << line << "\"";
    }
    // The same empty line with the other default, which shows that the answer comes from the
    // argument and is not fixed.
    EXPECT_EQ(ini::yesOrNo("", false), false);
    // Players count from 1 and the result is an index from 0, so with three choices " 3 " gives 2.
    // Both 0 and 4 lie outside the choices and give nothing, as does a number with text after it.
    const std::pair<const char*, std::optional<std::size_t>> numbers[] = {
        {"1", 0},
        {" 3 ", 2},
        {"\t2", 1},
        {"0", std::nullopt},
        {"4", std::nullopt},
        {"", std::nullopt},
        {"2x", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& [line, index] : numbers)
    {
        EXPECT_EQ(ini::numberFrom1(line, 3), index) << "\"" << line << "\"";
    }
}

TEST(Commands, NewWritesWhatCheckPassesAndJsonTellsTheValues)
{
    const fs::path folder = prepareFolder("NewThenCheck");
    const CommandResult made = run(
        folder, {"new", "--mode", "3", "--key", "XButton2", "--weapon", "0x99AEEB3B", "out.ini"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(readFile(folder / "work" / "out.ini"), ini::settingsFileText({3, 6, 0x99AEEB3B}));

    const CommandResult checked = run(folder, {"check", "out.ini"});
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find("key 6 (XButton2)"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("weapon 2578377531 (Pistol .50, WEAPON_PISTOL50)"), std::string::npos);

    // Replaced by a rename, never truncated in place: another name of the old file keeps it.
    const std::string before = readFile(folder / "work" / "out.ini");
    fs::create_hard_link(folder / "work" / "out.ini", folder / "work" / "old name.ini");
    const CommandResult forced = run(folder, {"new", "--force", "out.ini"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(readFile(folder / "work" / "out.ini"), ini::settingsFileText({1, 73, 453432689}));
    EXPECT_EQ(readFile(folder / "work" / "old name.ini"), before);
    // A link is not replaced, nor is what it leads to.
    fs::create_symlink("old name.ini", folder / "work" / "linked.ini");
    const CommandResult linked = run(folder, {"new", "--force", "linked.ini"});
    EXPECT_EQ(linked.status, 2);
    EXPECT_NE(linked.err.find("linked.ini: is a link, which new does not replace"),
              std::string::npos)
        << linked.err;
    EXPECT_EQ(readFile(folder / "work" / "old name.ini"), before);
    EXPECT_TRUE(fs::is_symlink(folder / "work" / "linked.ini"));

    const nlohmann::json json =
        nlohmann::json::parse(run(folder, {"check", "--json", "existing.ini"}).out);
    EXPECT_EQ(json["values"]["Animation"]["value"], 2);
    EXPECT_EQ(json["values"]["Animation"]["source"], "file");
    EXPECT_EQ(json["values"]["Animation"]["line"], 2);
    EXPECT_EQ(json["values"]["EquipStrap"]["source"], "default");
    EXPECT_EQ(json["warnings"].size(), 0u);
}

TEST(Commands, ExitStatusSaysWhetherTheFileIsUsableAsWritten)
{
    const fs::path folder = prepareFolder("ExitStatus");
    // No file name is given and the folder holds no Quendril.ini. That is no error, as the
    // defaults then apply: status 0, unlike a missing file named on the command line, which gives
    // 2.
    const CommandResult missing = run(folder, {"check"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.out.find("defaults"), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find("game folder"), std::string::npos) << missing.out;

    // EquipStrap is written under [Settings], which check reports as the wrong section. The file
    // can be read but not used as written, hence status 1.
    writeFile(folder / "work" / "Quendril.ini", "[Settings]\r\nEquipStrap=75\r\n");
    const CommandResult warned = run(folder, {"check"});
    EXPECT_EQ(warned.status, 1);
    EXPECT_NE(warned.out.find("Quendril.ini:2: "), std::string::npos) << warned.out;

    const nlohmann::json json = nlohmann::json::parse(run(folder, {"check", "--json"}).out);
    // Asserted, because the lines below index the first warning.
    ASSERT_EQ(json["warnings"].size(), 1u);
    EXPECT_EQ(json["warnings"][0]["line"], 2);
    EXPECT_EQ(json["warnings"][0]["kind"], "wrong-section");
    // The page shows the JSON's heading and summary: the text's first and last lines.
    EXPECT_EQ(json["heading"], warned.out.substr(0, warned.out.find('\n')));
    EXPECT_EQ(json["summary"], "1 warning.");
    // The line end in front makes sure that the summary is a line of its own and not the tail of a
    // longer number such as "11 warning."
    EXPECT_TRUE(warned.out.ends_with("\n1 warning.\n")) << warned.out;
}

TEST(Commands, HashAndKeyGoBothWays)
{
    const fs::path folder = prepareFolder("Lookups");
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"hash", "WEAPON_COMBATPISTOL"}, "1593441988 (decimal"},
        {{"hash", "WEAPON_COMBATPISTOL"}, "0x5EF9FEC4 (hex)"},
        {{"hash", "-1569615261"}, "WEAPON_UNARMED is Unarmed in the game"},
        {{"hash", "0x99AEEB3B"}, "2578377531"},
        {{"hash", "2578377531"}, "-1716589765 (signed"},
        {{"key", "F5"}, "code 116"},
        {{"key", "0x74"}, "F5:"},
        {{"key", "Mouse5"}, "XButton2: virtual-key code 6"},
        {{"--version"}, "quendril-ini " QUENDRIL_VERSION},
        // Every form check reads is taken, with what check would read.
        {{"hash", "+453432689"}, "write Strap=453432689."},
        {{"hash", "1593441988abc"}, "WEAPON_COMBATPISTOL is Combat Pistol in the game"},
        {{"hash", "Combat Pistol"}, "1593441988 (decimal"},
        {{"key", "+116"}, "F5: virtual-key code 116"},
        {{"hash", "--list"}, "WEAPON_COMBATPISTOL 1593441988 Combat Pistol\n"},
        {{"hash", "1B06D571"}, "WEAPON_PISTOL is Pistol in the game"},
        {{"hash", "Railgun"}, "WEAPON_RAILGUNXM3"},
        {{"key", "~"}, "as a US keyboard layout types them"},
        {{"key", "Entf", "--lang", "de"}, "Delete / Entf: virtueller Tastencode 46"},
        {{"key", "--list", "--lang", "de"}, "\nDelete / Entf 46 0x2E\n"},
        // A list is a JSON array, with no language in it.
        {{"key", "--list", "--json"}, "\"name\": \"F5\""},
        {{"hash", "--list", "--json"}, "\"weapon\": \"WEAPON_COMBATPISTOL\""},
        {{"key", "Break"}, "the Pause key alone is code 19"},
    };
    for (const auto& [arguments, says] : cases)
    {
        const CommandResult result = run(folder, arguments);
        EXPECT_EQ(result.status, 0) << arguments[0] << " " << arguments.back() << result.err;
        EXPECT_NE(result.out.find(says), std::string::npos) << result.out;
    }
    // A number or a name of no weapon is a lookup that failed, alike; the hash is given all the
    // same, for an add-on weapon.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"hash", "12345"}, {"hash", "WEAPON_MYADDON"}})
    {
        const CommandResult unknown = run(folder, arguments);
        EXPECT_EQ(unknown.status, 1) << arguments.back();
        EXPECT_NE(unknown.out.find("(decimal, what Strap= wants)"), std::string::npos)
            << unknown.out;
    }
}

// A weapon typed as a hash reads the same wherever it is typed: hash, new --weapon, and Strap= in
// the file, where check names the decimal to write instead.
TEST(Commands, AWeaponTypedAsAHashReadsAlikeEverywhere)
{
    const fs::path folder = prepareFolder("HashesAlike");
    // Eight hexadecimal digits are understood with or without 0x and in either case, even when
    // they begin with a letter. Of the forms here, only 453432689 and 2578377531 are already what
    // the file should hold.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"1B06D571", 453432689},     {"1b06d571", 453432689},  {"0x1B06D571", 453432689},
        {"DFE37640", 3756226112u},   {"453432689", 453432689}, {"WEAPON_PISTOLXM3", 465894841},
        {"2578377531", 2578377531u},
    };
    for (const auto& [typed, hash] : cases)
    {
        // The line that all three commands must agree on, with the hash in unsigned decimal.
        const std::string expected = "Strap=" + std::to_string(hash);
        const CommandResult looked = run(folder, {"hash", "--json", typed});
        const nlohmann::json json = nlohmann::json::parse(looked.out);
        EXPECT_EQ(json.at("hash"), hash) << typed;
        EXPECT_EQ(json.at("line"), expected) << typed;
        // For 3756226112 the signed form is 3756226112 - 4294967296 = -538741184.
        EXPECT_EQ(json.at("signed"), static_cast<std::int32_t>(hash)) << typed;

        const std::string written = std::string("written-") + std::to_string(hash) + ".ini";
        // Several forms share a hash and therefore this file name. The file from the previous form
        // has to go first, or new would refuse to overwrite it without --force.
        fs::remove(folder / "work" / written);
        const CommandResult made = run(folder, {"new", "--weapon", typed, written});
        EXPECT_EQ(made.status, 0) << typed << made.err;
        // The line ends on both sides make it a whole line. Without the first, "EquipStrap=" could
        // match too, since it ends in "Strap="; without the last, a longer number could match.
        EXPECT_NE(readFile(folder / "work" / written).find("\r\n" + expected + "\r\n"),
                  std::string::npos)
            << typed;

        // Written exactly as typed and without a line end, so the last line of the file must be
        // read even when nothing closes it.
        writeFile(folder / "work" / "typed.ini", std::string("[Settings]\r\nStrap=") + typed);
        const CommandResult checked = run(folder, {"check", "--json", "typed.ini"});
        const nlohmann::json warnings = nlohmann::json::parse(checked.out).at("warnings");
        // True when the typed text is already the decimal to write. Only then is check expected to
        // stay silent; the other forms must bring a warning.
        const bool decimal = std::string(typed) == std::to_string(hash);
        EXPECT_EQ(warnings.empty(), decimal) << typed << checked.out;
        // The comparison above does not stop the test, so an empty list is ruled out again before
        // its first entry is used.
        if (!decimal && !warnings.empty())
        {
            // The full stop belongs to the search: it ends the number, so a longer one that merely
            // begins with the same digits does not match.
            EXPECT_NE(warnings[0].at("message").get<std::string>().find(expected + "."),
                      std::string::npos)
                << typed << checked.out;
        }
    }
}

// --json, wherever it stands, prints one JSON object, and one with an error when the command
// could not run; text from a file in ANSI is escaped, not passed on as invalid UTF-8.
TEST(Commands, JsonIsAlwaysOneObject)
{
    const fs::path folder = prepareFolder("Json");
    writeFile(folder / "work" / "ansi.ini",
              "[Settings]\r\nStrap=Pistole_gro\xDF\r\n[Sekti\xE9n]\r\n");
    const std::tuple<std::vector<std::string>, int, const char*, const char*> cases[] = {
        {{"--json", "check", "existing.ini"}, 0, "/values/Animation/value", "2"},
        {{"check", "ansi.ini", "--json"}, 1, "/warnings/0/message", "\"Strap=Pistole_gro\\\\xDF"},
        {{"check", "--json", "missing.ini"}, 2, "/error", "\"missing.ini: no such file.\""},
        {{"--json", "check", "pipe.ini"}, 2, "/file", "\"pipe.ini\""},
        {{"hash", "--json", "4294967296"}, 2, "/kind", "\"out-of-range\""},
        {{"--json", "hash", "+453432689"}, 0, "/hash", "453432689"},
        // What a player typed, or a file's name, that is not UTF-8 stays escaped everywhere.
        {{"hash", "--json", "123\xFF"}, 1, "/note", "\"In Quendril.ini, Strap=123\\\\xFF reads"},
        {{"hash", "--json", "99999999999\xFF"}, 2, "/input", "\"99999999999\\\\xFF\""},
        {{"check", "--json", "\xFF.ini"}, 2, "/error", "\"\\\\xFF.ini: no such file.\""},
        {{"key", "F5", "--json"}, 0, "/line", "\"EquipStrap=116\""},
        // Blanks and a line end around a word, as a script may pass it, are trimmed as an
        // answer to install's questions is.
        {{"key", " F5\r\n", "--json"}, 0, "/line", "\"EquipStrap=116\""},
        {{"--json", "key", "Shfit"}, 2, "/kind", "\"unknown-name\""},
        {{"new", "--json", "--mode", "9", "x.ini"}, 2, "/file", "\"x.ini\""},
        {{"new", "--json", "--key", "F5", "made.ini"}, 0, "/EquipStrap", "116"},
        {{"--json", "chek"},
         2,
         "/error",
         "\"unknown command \\\"chek\\\"; the commands are check, doctor, find, install, "
         "uninstall, "
         "hash, key and new. Run quendril-ini --help for usage.\""},
        // Without a command it looks at the folder it runs in, which is no game folder.
        {{"--json"}, 1, "/findings/0/id", "\"game-missing\""},
        {{"--json", "new", "--mode"}, 2, "/error", "\"--mode needs a value."},
    };
    for (const auto& [arguments, status, pointer, value] : cases)
    {
        const CommandResult result = run(folder, arguments);
        EXPECT_EQ(result.status, status) << arguments[1] << result.err;
        const nlohmann::json json = nlohmann::json::parse(result.out, nullptr, false);
        ASSERT_TRUE(json.is_object()) << result.out;
        const std::string found =
            json.value(nlohmann::json::json_pointer(pointer), nlohmann::json()).dump();
        EXPECT_TRUE(found.starts_with(value)) << pointer << ": " << found;
    }
}

// --pause waits for Enter after the answer: under --json its line goes to the standard error, so
// that the standard output holds the JSON object alone.
TEST(Commands, PauseKeepsTheJsonAlone)
{
    const fs::path folder = prepareFolder("Pause");
    for (const bool json : {false, true})
    {
        std::vector<std::string> arguments = {QUENDRIL_INI_TOOL, "key", "F5", "--pause"};
        if (json)
        {
            arguments.push_back("--json");
        }
        const CommandResult paused =
            runCommand(arguments, folder / "work", folder / "logs", {}, std::string("\n"));
        EXPECT_EQ(paused.status, 0) << paused.err;
        const std::string waits = "\nPress Enter to close this window.\n";
        EXPECT_TRUE((json ? paused.err : paused.out).ends_with(waits)) << paused.out << paused.err;
        if (json)
        {
            EXPECT_TRUE(nlohmann::json::parse(paused.out, nullptr, false).is_object())
                << paused.out;
        }
    }
}

// check names the file once, as the player named it: in the fix that replaces a file that is no
// text (in quotes, for a name with blanks), and in its refusal of one far too large.
TEST(Commands, CheckNamesTheFileAsGiven)
{
    const fs::path folder = prepareFolder("CheckNames");
    writeFile(folder / "work" / "not text.ini", std::string("\x01\x02\0\x03", 4));
    const CommandResult binary = run(folder, {"check", "not text.ini"});
    EXPECT_EQ(binary.status, 1) << binary.err;
    EXPECT_NE(binary.out.find("write a new one with: quendril-ini new --force \"not text.ini\""),
              std::string::npos)
        << binary.out;
    for (const bool json : {false, true})
    {
        const CommandResult huge =
            run(folder, json ? std::vector<std::string>{"check", "huge.ini", "--json"}
                             : std::vector<std::string>{"check", "huge.ini"});
        EXPECT_EQ(huge.status, 2);
        const std::string& said = json ? huge.out : huge.err;
        EXPECT_EQ(said.find("huge.ini:"), said.rfind("huge.ini:")) << said;
        EXPECT_NE(said.find("huge.ini: more than 1048576 bytes"), std::string::npos) << said;
    }
}

// Without a file name, check finds Quendril.ini in any letter case, as the game does on Windows.
TEST(Commands, CheckFindsTheSettingsFileInAnyCase)
{
    const fs::path folder = prepareFolder("AnyCase");
    // The name differs from Quendril.ini in both parts, and mode 3 differs from the default of 1,
    // so finding "mode 3" proves that this file was read.
    writeFile(folder / "work" / "quendril.INI", "[Settings]\r\nAnimation=3\r\n");
    const CommandResult result = run(folder, {"check"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The heading shows the name as it stands in the folder, not the usual spelling.
    EXPECT_TRUE(result.out.starts_with("quendril.INI, read as Windows reads it:")) << result.out;
    EXPECT_NE(result.out.find("mode 3"), std::string::npos) << result.out;
}

// An answer that cannot be written (a full disk) is no success, text or JSON; yet it is kept apart
// from what became of the files: an install whose answer is lost has still installed (status 3,
// where 2 says Quendril.asi was not written), and a refusal stays a refusal.
TEST(Commands, AnAnswerThatCannotBeWrittenIsToldApart)
{
    const fs::path folder = fs::path(QUENDRIL_TEST_CASES) / "commands.answerLost";
    fs::remove_all(folder);
    // The release as unzipped, with this build of the helper, and a Legacy game folder.
    const fs::path release = folder / "release";
    fs::create_directories(release);
    fs::copy_file(QUENDRIL_INI_TOOL, release / "quendril-ini");
    fs::copy_file(fs::path(QUENDRIL_WINDOWS_BUILD) / "Quendril.asi", release / "Quendril.asi");
    writeFile(release / "Quendril.ini", ini::settingsFileText(ini::defaultSettings()));
    writeFile(release / "SHA256SUMS.txt",
              common::sha256Hex(readFile(release / "Quendril.asi")) + "  Quendril.asi\n");
    GameFolder game{folder / "game"};
    game.standIn("legacy").standIn("host").standIn("legacy-loader");
    // The paths come in as the script's arguments, so that blanks in them stay in them.
    const std::string install = "\"$2\" install --yes \"$3\" $1 >/dev/full";
    const std::tuple<std::string, const char*, int> cases[] = {
        {"exec \"$0\" key F5 $1 >/dev/full", "", 3},
        {"exec \"$0\" key F5 $1 >/dev/full", "--json", 3},
        {"exec \"$0\" key Nope $1 >/dev/full", "--json", 2},
        {"exec " + install, "", 3},
        {"exec " + install, "--json", 3},
    };
    for (const auto& [script, json, status] : cases)
    {
        const CommandResult lost =
            runCommand({"sh", "-c", script, QUENDRIL_INI_TOOL, json,
                        (release / "quendril-ini").string(), game.path.string()},
                       folder, folder);
        EXPECT_EQ(lost.status, status) << script << " " << json << lost.err;
        EXPECT_NE(lost.err.find("the answer could not be written to the standard output."),
                  std::string::npos)
            << script << " " << json << lost.err;
    }
    EXPECT_EQ(readFile(game.path / "Quendril.asi"), readFile(release / "Quendril.asi"));
    EXPECT_EQ(readFile(game.path / "Quendril.ini"), readFile(release / "Quendril.ini"));
}

} // namespace
