// The settings helper's own code for configure.html, compiled to WebAssembly: the page asks it
// everything it shows and saves, so that the page and quendril-ini cannot disagree.
#include <emscripten/bind.h>

#include <memory>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/page/pageGameFolder.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsChoice.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace
{

using Json = nlohmann::ordered_json;

// Every answer crosses to JavaScript as JSON text.
std::string checkFile(std::string bytes, std::string fileName)
{
    if (const auto tooLarge = ini::tooLargeForSettings(fileName, bytes.size()))
    {
        return ini::checkRefusal(fileName, *tooLarge).json.dump();
    }
    return ini::checkAnswer(ini::checkBytes(std::move(fileName), bytes)).json.dump();
}

// The bytes `quendril-ini new` writes for these options, or why it refuses them.
std::string newFile(std::string mode, std::string key, std::string weapon)
{
    const auto choice = ini::chooseSettings(mode, key, weapon);
    if (const std::string* why = std::get_if<std::string>(&choice))
    {
        return Json{{"error", *why}}.dump();
    }
    return Json{{"text", ini::settingsFileText(std::get<ini::SettingValues>(choice))}}.dump();
}

std::string hash(std::string text)
{
    return ini::hashAnswer(text).json.dump();
}

std::string key(std::string text)
{
    return ini::keyAnswer(text).json.dump();
}

// The game folder the page looks at, kept between the runs of the doctor on it.
std::unique_ptr<ini::PageGameFolder> gameFolder;
bool gameUnderWine = false;

// A new game folder, from the browser's listing of it as JSON text.
void doctorStart(std::string listing, bool underWine)
{
    gameFolder = std::make_unique<ini::PageGameFolder>(Json::parse(listing, nullptr, false));
    gameUnderWine = underWine;
}

// Whether the listing needs a file's size and time, which the browser takes a while to give.
bool doctorLooksInside(std::string name)
{
    return ini::doctorLooksInside(name);
}

void doctorProvide(std::string path, double offset, std::string bytes)
{
    gameFolder->provide(path, static_cast<std::uint64_t>(offset), std::move(bytes));
}

// What quendril-ini doctor --json prints for the folder, or {"need": [...]}: the bytes to read
// before the next run.
std::string doctorRun()
{
    const ini::Answer answer = ini::doctorReport(*gameFolder, ini::pathOfUtf8(gameFolder->root()),
                                                 gameFolder->root(), gameUnderWine);
    Json needs = gameFolder->takeNeeds();
    return needs.empty() ? answer.json.dump() : Json{{"need", std::move(needs)}}.dump();
}

// What the page lists for a player to choose from.
std::string tables()
{
    Json data;
    data["version"] = QUENDRIL_VERSION;
    for (const ini::ModeInfo& mode : ini::modeInfos())
    {
        data["modes"].push_back({{"mode", mode.mode},
                                 {"label", mode.label},
                                 {"summary", mode.summary},
                                 {"sentence", mode.sentence}});
    }
    for (const gamedata::VirtualKey& virtualKey : gamedata::virtualKeys())
    {
        data["keys"].push_back({{"code", virtualKey.code},
                                {"name", virtualKey.name},
                                {"browserNames", virtualKey.browserNames}});
    }
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        data["weapons"].push_back({{"name", weapon.name},
                                   {"displayName", weapon.displayName},
                                   {"hash", gamedata::gameHash(weapon.name)}});
    }
    for (const ini::SettingInfo& setting : ini::settingInfos())
    {
        data["defaults"][std::string(setting.name)] = setting.defaultValue;
    }
    return data.dump();
}

} // namespace

EMSCRIPTEN_BINDINGS(quendril)
{
    emscripten::function("check", &checkFile);
    emscripten::function("newFile", &newFile);
    emscripten::function("hash", &hash);
    emscripten::function("key", &key);
    emscripten::function("tables", &tables);
    emscripten::function("doctorStart", &doctorStart);
    emscripten::function("doctorProvide", &doctorProvide);
    emscripten::function("doctorLooksInside", &doctorLooksInside);
    emscripten::function("doctorRun", &doctorRun);
}
