// The settings helper's own code for configure.html, compiled to WebAssembly: the page asks it
// everything it shows and saves, so that the page and quendril-ini cannot disagree.
// A plain C interface, lighter than a binding layer: every text comes in as bytes and a length
// (so that it may hold any byte), every answer goes out as JSON text, valid until the next call.
#include <emscripten/emscripten.h>

#include <memory>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/judges.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/page/pageGameFolder.h"
#include "tools/quendril-ini/page/pageTexts.h"
#include "tools/quendril-ini/pathText.h"
#include "tools/quendril-ini/settings/checkReport.h"
#include "tools/quendril-ini/settings/keyNames.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsChoice.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"
#include "tools/quendril-ini/settings/typedInput.h"
#include "tools/quendril-ini/settings/weaponNaming.h"

namespace
{

using Json = nlohmann::ordered_json;
using ini::msgPlural;

std::string lastAnswer;

const char* answered(const Json& json)
{
    if (json.is_object())
    {
        // Which language its messages are in, as every answer of the helper's says.
        Json told = json;
        told["lang"] = ini::languageInUse().code;
        lastAnswer = told.dump();
        return lastAnswer.c_str();
    }
    lastAnswer = json.dump();
    return lastAnswer.c_str();
}

std::string_view textOf(const char* data, std::size_t size)
{
    return {data, size};
}

Json weaponJson(const gamedata::Weapon& weapon)
{
    return {{"weapon", weapon.name},
            {"displayName", weapon.english()},
            {"nameSaid", ini::weaponNameSaid(weapon)},
            {"hash", gamedata::gameHash(weapon.name)}};
}

// The texts of a JSON array, as the page hands them; none of what is not a text.
std::vector<std::string> textsOf(const char* json, std::size_t size)
{
    const Json parsed = Json::parse(textOf(json, size), nullptr, false);
    std::vector<std::string> texts;
    for (const Json& each : parsed.is_array() ? parsed : Json::array())
    {
        if (each.is_string())
        {
            texts.push_back(each.get<std::string>());
        }
    }
    return texts;
}

// The game folder the page looks at, kept between the runs of the doctor on it.
std::unique_ptr<ini::PageGameFolder> gameFolder;
bool gameUnderWine = false;

} // namespace

extern "C"
{

    EMSCRIPTEN_KEEPALIVE const char* quendrilCheck(const char* bytes, std::size_t size,
                                                   const char* name, std::size_t nameSize)
    {
        const std::string fileName(textOf(name, nameSize));
        if (const auto tooLarge = ini::tooLargeForSettings(fileName, size))
        {
            return answered(ini::checkRefusal(fileName, *tooLarge).json);
        }
        return answered(ini::checkAnswer(ini::checkBytes(fileName, textOf(bytes, size))).json);
    }

    // The bytes `quendril-ini new` writes for these options, or why it refuses them, in its words.
    EMSCRIPTEN_KEEPALIVE const char* quendrilNewFile(const char* mode, std::size_t modeSize,
                                                     const char* key, std::size_t keySize,
                                                     const char* weapon, std::size_t weaponSize)
    {
        const auto choice = ini::chooseSettings(textOf(mode, modeSize), textOf(key, keySize),
                                                textOf(weapon, weaponSize));
        if (const auto* refusals = std::get_if<std::vector<ini::Refusal>>(&choice))
        {
            return answered({{"error", ini::refusalText(*refusals)}});
        }
        return answered({{"text", ini::settingsFileText(std::get<ini::SettingValues>(choice))}});
    }

    // The form's file, or every reason that blocks its Save, in the words of the page.
    EMSCRIPTEN_KEEPALIVE const char* quendrilForm(const char* mode, std::size_t modeSize,
                                                  const char* key, std::size_t keySize,
                                                  const char* weapon, std::size_t weaponSize)
    {
        const auto choice = ini::chooseSettings(textOf(mode, modeSize), textOf(key, keySize),
                                                textOf(weapon, weaponSize), ini::Audience::page);
        Json json = {{"text", nullptr}, {"reasons", Json::array()}};
        if (const auto* refusals = std::get_if<std::vector<ini::Refusal>>(&choice))
        {
            for (const ini::Refusal& refusal : *refusals)
            {
                json["reasons"].push_back({{"setting", ini::settingInfos()[refusal.setting].name},
                                           {"reason", common::printable(refusal.reason)}});
            }
        }
        else
        {
            json["text"] = ini::settingsFileText(std::get<ini::SettingValues>(choice));
        }
        return answered(json);
    }

    EMSCRIPTEN_KEEPALIVE const char* quendrilHash(const char* text, std::size_t size)
    {
        return answered(ini::hashAnswer(textOf(text, size)).json);
    }

    EMSCRIPTEN_KEEPALIVE const char* quendrilKey(const char* text, std::size_t size)
    {
        return answered(ini::keyAnswer(textOf(text, size)).json);
    }

    // What the weapon box makes of its text: the weapons to list (those hash would suggest when
    // none holds it), and "weapon", what the form's weapon becomes: the hash of the weapon the
    // text names, or of the only one it finds; null while a search finds several, so that the
    // weapon chosen stays; or the text itself, which the form then refuses as new does.
    EMSCRIPTEN_KEEPALIVE const char* quendrilWeapons(const char* filter, std::size_t size)
    {
        const std::string_view text = textOf(filter, size);
        const ini::TypedInput typed = ini::typedWeapon(text);
        const ini::WeaponSearch search = ini::searchWeapons(typed.text);
        Json json = {{"weapons", Json::array()},
                     {"close", search.close},
                     {"weapon", nullptr},
                     {"note", nullptr}};
        for (const gamedata::Weapon* weapon : search.weapons)
        {
            json["weapons"].push_back(weaponJson(*weapon));
        }
        if (typed.text.empty())
        {
            return answered(json);
        }
        const bool searching =
            typed.kind == ini::TypedKind::unknownName || typed.kind == ini::TypedKind::junk;
        if (!ini::weaponRefusal(text, ini::Audience::page))
        {
            // As hash reads it, with what hash notes: a shared name, a form the file reads
            // otherwise.
            const Json found = ini::hashAnswer(text).json;
            json["weapon"] = found["hash"];
            json["note"] = found["sharedName"].is_null() ? found["note"] : found["sharedName"];
        }
        else if (searching && !search.close && search.weapons.size() == 1)
        {
            json["weapon"] = gamedata::gameHash(search.weapons.front()->name);
        }
        else if (searching && !search.close)
        {
            json["note"] = ini::tr(msgPlural("page: weapon box, a search that finds several",
                                             "{count} weapon matches; pick it from the list.",
                                             "{count} weapons match; pick one from the list."),
                                   search.weapons.size());
        }
        else
        {
            json["weapon"] = common::printable(text);
        }
        return answered(json);
    }

    // A new game folder, from the browser's listing of it (see PageGameFolder).
    EMSCRIPTEN_KEEPALIVE void quendrilDoctorStart(const char* listing, std::size_t size,
                                                  int underWine)
    {
        gameFolder = std::make_unique<ini::PageGameFolder>(textOf(listing, size));
        gameUnderWine = underWine != 0;
    }

    // Whether the listing needs a file's size and time, which the browser takes a while to give.
    EMSCRIPTEN_KEEPALIVE int quendrilDoctorLooksInside(const char* path, std::size_t size)
    {
        return ini::doctorLooksInside(std::string(textOf(path, size))) ? 1 : 0;
    }

    // Bytes of the file at that place of the listing, as a need of the last run asked.
    EMSCRIPTEN_KEEPALIVE void quendrilDoctorProvide(double index, double offset, const char* bytes,
                                                    std::size_t size)
    {
        gameFolder->provide(static_cast<std::size_t>(index), static_cast<std::uint64_t>(offset),
                            std::string(textOf(bytes, size)));
    }

    // What quendril-ini doctor --json prints for the folder, its fixes in the words of the page,
    // or {"need": [...]}: the bytes to read before the next run.
    EMSCRIPTEN_KEEPALIVE const char* quendrilDoctorRun()
    {
        const ini::Answer answer =
            ini::doctorReport(*gameFolder, ini::pathOfUtf8(gameFolder->root()), gameFolder->root(),
                              gameUnderWine, ini::Audience::page);
        Json needs = gameFolder->takeNeeds();
        return answered(needs.empty() ? answer.json : Json{{"need", std::move(needs)}});
    }

    // The page's own words, {id: text}, in the language in use (see pageTexts.h).
    EMSCRIPTEN_KEEPALIVE const char* quendrilTexts()
    {
        return answered(ini::pageTexts());
    }

    // {"text"}: the words of the page's text id for count, null for an id that has none.
    EMSCRIPTEN_KEEPALIVE const char* quendrilCountedText(const char* id, std::size_t size,
                                                         double count)
    {
        const auto text = ini::pageCountedText(textOf(id, size), static_cast<unsigned long>(count));
        return answered({{"text", text ? Json(*text) : Json()}});
    }

    // {"text"}: the texts of a JSON array as a list, "A, B and C", in the language in use.
    EMSCRIPTEN_KEEPALIVE const char* quendrilList(const char* texts, std::size_t size)
    {
        return answered({{"text", ini::joinList(textsOf(texts, size))}});
    }

    // {"text"}: the sentences of a JSON array one after another, in the language in use.
    EMSCRIPTEN_KEEPALIVE const char* quendrilInRow(const char* texts, std::size_t size)
    {
        return answered({{"text", ini::inRow(textsOf(texts, size))}});
    }

    // What the page lists for a player to choose from.
    EMSCRIPTEN_KEEPALIVE const char* quendrilTables()
    {
        Json data;
        data["version"] = QUENDRIL_VERSION;
        // How many levels of folders below the game folder the doctor lists.
        data["doctorDepth"] = ini::snapshotDepth;
        for (const ini::ModeInfo& mode : ini::modeInfos())
        {
            // Whole texts, so that a language writes its own punctuation around the name.
            data["modes"].push_back(
                {{"mode", mode.mode},
                 {"heading",
                  ini::tr(ini::msg("page: a mode's name, before what it does", "{label}."),
                          {{"label", ini::tr(mode.label)}})},
                 {"sentence", ini::tr(mode.sentence)},
                 {"setting", ini::tr(ini::msg("page: a mode's value and clips, after what it does",
                                              "(Animation={mode}: {summary})"),
                                     {{"mode", std::to_string(mode.mode)},
                                      {"summary", ini::tr(mode.summary)}})}});
        }
        for (const gamedata::VirtualKey& virtualKey : gamedata::virtualKeys())
        {
            data["keys"].push_back({{"code", virtualKey.code},
                                    {"name", virtualKey.name},
                                    {"title", ini::keyTitle(virtualKey)},
                                    {"browserNames", virtualKey.browserNames}});
        }
        for (const gamedata::Weapon& weapon : gamedata::weapons())
        {
            data["weapons"].push_back(weaponJson(weapon));
        }
        for (const ini::SettingInfo& setting : ini::settingInfos())
        {
            data["defaults"][std::string(setting.name)] = setting.defaultValue;
        }
        return answered(data);
    }

    // The languages the helper speaks, [{"code", "name"}], each named in its own words, for the
    // page's menu.
    EMSCRIPTEN_KEEPALIVE const char* quendril_languages()
    {
        Json json = Json::array();
        for (const ini::Language& language : ini::languages())
        {
            json.push_back({{"code", language.code}, {"name", ini::languageName(language)}});
        }
        return answered(json);
    }

    // Speaks the first of the wanted codes (most wanted first, separated by commas, as a browser
    // lists them: "de-AT,de,en") that has a catalog, else English: {"lang", "approximate"}.
    EMSCRIPTEN_KEEPALIVE const char* quendril_use_language(const char* codes, std::size_t size)
    {
        std::vector<std::string> wanted;
        const std::string_view text = textOf(codes, size);
        for (std::size_t start = 0; start <= text.size();)
        {
            const std::size_t end = std::min(text.find(',', start), text.size());
            if (end > start)
            {
                wanted.emplace_back(text.substr(start, end - start));
            }
            start = end + 1;
        }
        const ini::LanguageChoice choice = ini::chooseLanguage(wanted);
        ini::useLanguage(choice.language ? *choice.language : ini::languages().front());
        return answered({{"lang", ini::languageInUse().code},
                         {"approximate", choice.language && choice.approximate}});
    }
}
