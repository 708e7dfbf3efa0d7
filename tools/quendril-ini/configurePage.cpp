// Writes configure.html: the page's skeleton with the helper's own tables and file template put
// in, so that the page and `quendril-ini new` write the same bytes for the same choices.
// Usage: configure-page SKELETON OUTPUT VERSION
#include <nlohmann/json.hpp>

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/settingsReading.h"
#include "tools/quendril-ini/settingsText.h"
#include "tools/quendril-ini/skeletonFile.h"

namespace
{

constexpr std::string_view dataMark = "/*QUENDRIL_DATA*/";

nlohmann::ordered_json pageData(const std::string& version)
{
    nlohmann::ordered_json data;
    data["version"] = version;
    data["template"] = ini::settingsTemplate();
    data["unknownWeaponName"] = ini::unknownWeaponName;
    for (const ini::ModeInfo& mode : ini::modeInfos())
    {
        data["modes"].push_back(
            {{"mode", mode.mode}, {"summary", mode.summary}, {"sentence", mode.sentence}});
    }
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        data["keys"].push_back({{"code", key.code},
                                {"name", key.name},
                                {"aliases", key.aliases},
                                {"browserName", key.browserName}});
    }
    for (std::string_view name : gamedata::weaponNames())
    {
        data["weapons"].push_back({{"name", name}, {"hash", gamedata::gameHash(name)}});
    }
    const auto& settings = ini::settingInfos();
    data["defaults"] = {{"mode", settings[ini::animationSetting].defaultValue},
                        {"key", settings[ini::equipKeySetting].defaultValue},
                        {"weapon", settings[ini::strapSetting].defaultValue}};
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    return ini::writeFromSkeleton(
        argc, argv,
        [](std::string page, const std::string& version) -> std::optional<std::string>
        {
            const std::size_t at = page.find(dataMark);
            if (at == std::string::npos)
            {
                return std::nullopt;
            }
            // "</" never appears inside the script, whatever the tables hold.
            std::string data = pageData(version).dump();
            for (std::size_t slash = data.find("</"); slash != std::string::npos;
                 slash = data.find("</", slash))
            {
                data.replace(slash, 2, "<\\/");
            }
            return page.replace(at, dataMark.size(), data);
        });
}
