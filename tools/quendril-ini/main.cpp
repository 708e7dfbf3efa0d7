// quendril-ini: checks a player's Quendril.ini, gives the numbers for keys and weapons, and
// writes a correct file. Exit status: 0 fine, 1 warnings, 2 could not run.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "common/numberText.h"
#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "settings/settingsFile.h"
#include "tools/quendril-ini/checkReport.h"
#include "tools/quendril-ini/nameSuggestions.h"
#include "tools/quendril-ini/platform.h"
#include "tools/quendril-ini/settingsText.h"

namespace fs = std::filesystem;

namespace
{

// A settings file is a few hundred bytes; anything this big is the wrong file.
constexpr std::uintmax_t largestSettingsFile = 1 << 20;

// Why the tool could not do what was asked; the message is printed as is, with status 2.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::string suggestions(std::string_view typed, const std::vector<std::string_view>& names)
{
    const std::vector<std::string> close = ini::closestNames(typed, names);
    if (close.empty())
    {
        return "";
    }
    std::string text = " Did you mean ";
    for (std::size_t i = 0; i < close.size(); ++i)
    {
        text += (i == 0 ? "" : i + 1 == close.size() ? " or " : ", ") + close[i];
    }
    return text + "?";
}

// A number as the player types it: decimal, 0x hexadecimal, or negative.
std::optional<std::int64_t> number(std::string_view text)
{
    const std::optional<common::ParsedInteger> parsed = common::parseInteger(text);
    if (!parsed || parsed->magnitude > 0xFFFFFFFFu)
    {
        return std::nullopt;
    }
    const auto magnitude = static_cast<std::int64_t>(parsed->magnitude);
    return parsed->negative ? -magnitude : magnitude;
}

std::vector<std::string_view> allKeyNames()
{
    std::vector<std::string_view> names;
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        names.push_back(key.name);
    }
    return names;
}

std::vector<std::string_view> allWeaponNames()
{
    const auto names = gamedata::weaponNames();
    return {names.begin(), names.end()};
}

const gamedata::VirtualKey& keyByNameOrCode(const std::string& text)
{
    if (const std::optional<std::int64_t> code = number(text))
    {
        if (const gamedata::VirtualKey* key = gamedata::findVirtualKey(static_cast<int>(*code)))
        {
            return *key;
        }
        throw Failure("no key or mouse button has the virtual-key code " + text + ".");
    }
    if (const gamedata::VirtualKey* key = gamedata::findVirtualKey(text))
    {
        return *key;
    }
    throw Failure("no key is named \"" + text + "\"." + suggestions(text, allKeyNames()) +
                  " quendril-ini key --list shows every name.");
}

std::uint32_t weaponByNameOrHash(const std::string& text)
{
    if (const std::optional<std::int64_t> hash = number(text))
    {
        return static_cast<std::uint32_t>(*hash);
    }
    if (gamedata::weaponName(gamedata::gameHash(text)))
    {
        return gamedata::gameHash(text);
    }
    throw Failure("\"" + text + "\" is not a weapon this tool knows." +
                  suggestions(text, allWeaponNames()) +
                  " quendril-ini hash --list shows every name; for an add-on weapon, give its "
                  "hash as a number.");
}

std::string hexText(std::uint32_t value)
{
    return common::hex(value, 8);
}

int runHash(const std::string& text, bool list)
{
    if (list)
    {
        for (std::string_view name : gamedata::weaponNames())
        {
            std::cout << name << " " << gamedata::gameHash(name) << "\n";
        }
        return 0;
    }
    if (text.empty())
    {
        throw Failure("hash needs a weapon name or a number, such as WEAPON_PISTOL.");
    }
    const std::optional<std::int64_t> given = number(text);
    const std::uint32_t hash =
        given ? static_cast<std::uint32_t>(*given) : gamedata::gameHash(text);
    const auto name = gamedata::weaponName(hash);
    std::cout << (given ? text : text + ":") << (given ? " is " : " ") << hash << " (decimal, "
              << "what Strap= wants), " << hexText(hash) << " (hex), "
              << static_cast<std::int32_t>(hash) << " (signed decimal, as some lists print it)\n";
    if (name)
    {
        std::cout << "This is " << *name << ". In Quendril.ini: Strap=" << hash << "\n";
        return 0;
    }
    std::cout << (given ? "This is not the hash of a weapon this tool knows."
                        : "This is not a weapon name this tool knows; if it is an add-on "
                          "weapon's name, the hash above is right.")
              << suggestions(text, given ? std::vector<std::string_view>{} : allWeaponNames())
              << "\n";
    return given ? 1 : 0;
}

int runKey(const std::string& text, bool list)
{
    if (list)
    {
        for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
        {
            std::cout << key.name << " " << key.code << " " << hexText(key.code).substr(8) << "\n";
        }
        return 0;
    }
    if (text.empty())
    {
        throw Failure("key needs a key name or a virtual-key code, such as F5 or 116.");
    }
    const gamedata::VirtualKey& key = keyByNameOrCode(text);
    std::cout << key.name << ": virtual-key code " << key.code << " (decimal, what EquipStrap= "
              << "wants), " << common::hex(static_cast<std::uint64_t>(key.code), 2)
              << " (hex). In Quendril.ini: EquipStrap=" << key.code << "\n";
    if (number(text) && text.size() == 1)
    {
        std::cout << "(The " << text << " key itself is code " << 0x30 + (text[0] - '0')
                  << ": quendril-ini key Digit" << text << ")\n";
    }
    return 0;
}

std::string readSettingsFile(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
    {
        throw Failure(path.string() + ": is a folder, not a settings file.");
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > largestSettingsFile)
    {
        throw Failure(path.string() + ": " + std::to_string(size) +
                      " bytes is far too large for a settings file; is it the right file?");
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (!file || (!(bytes << file.rdbuf()) && size > 0))
    {
        throw Failure(path.string() + ": cannot be read.");
    }
    return bytes.str();
}

int runCheck(const std::string& fileName, bool json)
{
    const fs::path path = fs::u8path(fileName);
    ini::CheckResult result{fileName, std::nullopt, {}, std::nullopt};
    std::error_code error;
    if (fs::exists(path, error) || fs::is_symlink(path, error))
    {
        result.reading = ini::readSettings(readSettingsFile(path));
        result.warnings = ini::checkSettings(*result.reading);
    }
    else if (error && error != std::errc::no_such_file_or_directory)
    {
        throw Failure(fileName + ": " + error.message() + ".");
    }
    result.platform = ini::readWithPlatform(path);
    std::cout << (json ? ini::checkJson(result).dump(2) + "\n" : ini::checkText(result));
    return result.warnings.empty() ? 0 : 1;
}

int runNew(const std::string& fileName, const std::string& mode, const std::string& key,
           const std::string& weapon, bool force)
{
    const std::optional<std::int64_t> modeNumber = number(mode);
    if (!modeNumber || !ini::findMode(static_cast<std::uint32_t>(*modeNumber)))
    {
        throw Failure("--mode " + mode +
                      ": the modes are 1 (draw and holster), 2 and 3 (quick "
                      "draws).");
    }
    const gamedata::VirtualKey& hotkey = keyByNameOrCode(key);
    const std::uint32_t hash = weaponByNameOrHash(weapon);
    const fs::path path = fs::u8path(fileName);
    std::error_code error;
    if (!force && (fs::exists(path, error) || fs::is_symlink(path, error)))
    {
        throw Failure(fileName + ": already exists; add --force to replace it.");
    }
    if (fs::is_directory(path, error))
    {
        throw Failure(fileName + ": is a folder.");
    }
    const std::string text = ini::settingsFileText(static_cast<std::uint32_t>(*modeNumber),
                                                   static_cast<std::uint32_t>(hotkey.code), hash);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) ||
        !file.flush())
    {
        throw Failure(fileName + ": cannot be written.");
    }
    std::cout << "Wrote " << fileName << ": " << ini::modeMeaning(*modeNumber) << ", "
              << ini::keyMeaning(hotkey.code) << ", " << ini::weaponMeaning(hash) << "\n";
    if (!gamedata::weaponName(hash))
    {
        std::cout << "Note: " << hash << " is not a weapon this tool knows.\n";
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Checks Quendril.ini, gives the numbers for keys and weapons, and writes a "
                 "correct file.\nExit status: 0 fine, 1 warnings, 2 could not run.",
                 "quendril-ini"};
    app.set_version_flag("--version", "quendril-ini " QUENDRIL_VERSION);
    app.require_subcommand(1);

    std::string checkFile = "Quendril.ini";
    bool json = false;
    CLI::App* check = app.add_subcommand("check", "Show what the plug-in makes of a file, and "
                                                  "warn of likely mistakes");
    check->add_option("FILE", checkFile, "the file (default: Quendril.ini here)");
    check->add_flag("--json", json, "print one JSON object instead");

    std::string hashText;
    bool listWeapons = false;
    CLI::App* hash = app.add_subcommand("hash", "The game's hash of a weapon name, or the name "
                                                "of a hash");
    hash->add_option("NAME|NUMBER", hashText, "WEAPON_COMBATPISTOL, 1593441988, 0x5EF9FEC4, ...");
    hash->add_flag("--list", listWeapons, "every weapon this tool knows, with its hash");

    std::string keyText;
    bool listKeys = false;
    CLI::App* key = app.add_subcommand("key", "The virtual-key code of a key, or the key of a "
                                              "code");
    key->add_option("NAME|CODE", keyText, "F5, Numpad0, XButton1, 116, 0x74, ...");
    key->add_flag("--list", listKeys, "every key name, with its code");

    std::string newFile = "Quendril.ini";
    // The plug-in's own defaults.
    std::string newMode = std::to_string(defaultAnimationMode);
    std::string newKey = std::to_string(defaultEquipKey);
    std::string newWeapon(*gamedata::weaponName(defaultStrapWeapon));
    bool force = false;
    CLI::App* create = app.add_subcommand("new", "Write a commented Quendril.ini");
    create->add_option("FILE", newFile, "where to write it (default: Quendril.ini here)");
    create->add_option("--mode", newMode, "1, 2 or 3 (default " + newMode + ")");
    create->add_option("--key", newKey,
                       "the hotkey, by name or code (default " + ini::keyName(defaultEquipKey) +
                           ")");
    create->add_option("--weapon", newWeapon, "by name or hash (default " + newWeapon + ")");
    create->add_flag("--force", force, "replace the file if it is there");

    try
    {
        std::vector<std::string> arguments = ini::utf8Arguments(argc, argv);
        std::reverse(arguments.begin(), arguments.end());
        arguments.pop_back(); // the program's own name
        const auto commands = app.get_subcommands([](CLI::App*) { return true; });
        if (!arguments.empty() && !arguments.back().starts_with("-") &&
            std::none_of(commands.begin(), commands.end(),
                         [&](CLI::App* command) { return command->check_name(arguments.back()); }))
        {
            std::cerr << "quendril-ini: unknown command \"" << arguments.back()
                      << "\"; the commands are check, hash, key and new.\n"
                      << "Run quendril-ini --help for usage.\n";
            return 2;
        }
        app.parse(arguments);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForVersion& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        std::cerr << "quendril-ini: " << e.what() << "\nRun quendril-ini --help for usage.\n";
        return 2;
    }

    try
    {
        if (check->parsed())
        {
            return runCheck(checkFile, json);
        }
        if (hash->parsed())
        {
            return runHash(hashText, listWeapons);
        }
        if (key->parsed())
        {
            return runKey(keyText, listKeys);
        }
        return runNew(newFile, newMode, newKey, newWeapon, force);
    }
    catch (const Failure& failure)
    {
        std::cerr << "quendril-ini: " << failure.what() << "\n";
        return 2;
    }
}
