// quendril-ini.exe as players run it on Windows: names Windows keeps for devices, files it cannot
// read, text in ANSI, and numbers it must not wrap; and nothing written when it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/wine/wineRun.h"

namespace fs = std::filesystem;

namespace
{

// The last argument also names the case's folder and labels its failures, so a case needs at least
// one argument.
struct ExeCase
{
    std::vector<std::string> arguments;
    int status;
    const char* says; // in the message on standard error, or else on standard output
};

std::vector<std::string> listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so unsorted listings of the same files could compare
    // unequal.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SettingsHelperExe, RefusesWhatWindowsCannotHaveAndSaysWhy)
{
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold: wrapped, it would pass as
    // 0, so the case demands a refusal.
    const ExeCase cases[] = {
        {{"new", "aux.ini"}, 2, "reserved Windows device name"},
        {{"new", "nul.ini"}, 2, "reserved Windows device name"},
        {{"new", "NUL"}, 2, "reserved Windows device name"},
        {{"new", "com1.ini"}, 2, "reserved Windows device name"},
        {{"check", "aux.ini"}, 2, "reserved Windows device name"},
        {{"check", "Lpt1.txt"}, 2, "reserved Windows device name"},
        {{"check", "missing.ini"}, 2, "missing.ini: no such file."},
        {{"new", "--weapon", "12345", "x.ini"}, 2, "no weapon this tool knows"},
        {{"new", "nowhere\\x.ini"}, 2, "does not exist"},
        {{"hash", "4294967296"}, 2, "out of range"},
        {{"key", "+116"}, 0, "F5: virtual-key code 116"},
        // Windows finds the file in any letter case; so does the tool without a name.
        {{"check"}, 1, "quendril.ini:2: Strap=Pistole_gro\\xDF is not a number"},
    };
    for (const ExeCase& c : cases)
    {
        const fs::path folder = wineCaseFolder("HelperExe." + c.arguments.back());
        fs::create_directories(folder / "game");
        writeFile(folder / "game" / "quendril.ini", "[Settings]\r\nStrap=Pistole_gro\xDF\r\n");
        const std::vector<std::string> before = listing(folder / "game");
        const CommandResult result = runWine(fs::path(QUENDRIL_WINDOWS_BUILD) / "quendril-ini.exe",
                                             c.arguments, folder / "game");
        EXPECT_EQ(result.status, c.status) << c.arguments.back() << ": " << result.err;
        EXPECT_NE((c.status == 2 ? result.err : result.out).find(c.says), std::string::npos)
            << result.out << result.err;
        std::vector<std::string> after = listing(folder / "game");
        // Only the later listing is filtered: a .txt file that appears during the run does not
        // count, but one present before it would make the comparison fail.
        std::erase_if(after, [](const std::string& name) { return name.ends_with(".txt"); });
        EXPECT_EQ(after, before) << c.arguments.back() << ": nothing may be written";
    }
}

// key on the console's keyboard layout, by Windows' own calls: the layout named, its characters
// and its names of keys taken, a character it cannot type refused. Wine without a display gives
// one table of keys, the US one, whatever the layout's name (which follows the locale), so other
// layouts are given through the platform's seam in the native tests.
TEST(SettingsHelperExe, KeyTakesWhatTheConsolesLayoutTypesAndNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {";", "Semicolon: virtual-key code 186"},
        {";", "Characters are taken as your keyboard layout types them: English (United States) "
              "(00000409)."},
        {"^", "“^” is typed with Shift held: this is the key itself"},
        // The layout's names of keys: Delete beside the numpad is not the numpad's Del.
        {"Num Del", "Decimal: virtual-key code 110"},
        {"right ctrl", "RCtrl: virtual-key code 163"},
        {"\xC3\xBC", "\"\xC3\xBC\" is typed by no key of your keyboard layout (English (United "
                     "States), 00000409)"},
    };
    const fs::path folder = wineCaseFolder("HelperExe.Layout");
    fs::create_directories(folder);
    for (const auto& [typed, says] : cases)
    {
        const CommandResult result =
            runWine(fs::path(QUENDRIL_WINDOWS_BUILD) / "quendril-ini.exe", {"key", typed}, folder,
                    std::nullopt, {{"LC_ALL", "C.UTF-8"}});
        EXPECT_NE((result.out + result.err).find(says), std::string::npos)
            << typed << "\n"
            << result.out << result.err;
    }
}

TEST(SettingsHelperExe, JsonOfAnAnsiFileIsValidAndShowsTheBytesEscaped)
{
    const fs::path folder = wineCaseFolder("HelperExe.AnsiJson");
    // In UTF-8, E9 opens a three-byte sequence, but the letter n follows: copied raw, the byte
    // would make the JSON invalid.
    writeFile(folder / "Quendril.ini", "[Sekti\xE9n]\r\nAnimation=2\r\n");
    const CommandResult result =
        runWine(fs::path(QUENDRIL_WINDOWS_BUILD) / "quendril-ini.exe", {"--json", "check"}, folder);
    EXPECT_EQ(result.status, 1) << result.err;
    // With exceptions off, a failed parse gives a discarded value, which is no object, so the
    // assertion below stops the test and prints the output.
    const nlohmann::json json = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << result.out;
    EXPECT_NE(json["warnings"][0]["message"].get<std::string>().find("[Sekti\\xE9n]"),
              std::string::npos);
}

} // namespace
