#include "tools/quendril-ini/settings/weaponNaming.h"

#include <algorithm>

#include "common/foldedText.h"
#include "common/profileReader.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/language/messages.h"

namespace ini
{

std::string_view weaponNameInUse(const gamedata::Weapon& weapon)
{
    const std::string_view name = weapon.nameIn(languageInUse().code);
    return name.empty() ? weapon.english() : name;
}

std::string weaponNameSaid(const gamedata::Weapon& weapon)
{
    const std::string_view name = weaponNameInUse(weapon);
    if (name == weapon.english())
    {
        return std::string(name);
    }
    return tr(
        msg("weapon: its name in the player's language, then the English", "{name} ({english})"),
        {{"name", std::string(name)}, {"english", std::string(weapon.english())}});
}

std::vector<std::string_view> gameNamesOf(const gamedata::Weapon& weapon)
{
    std::vector<std::string_view> names = {weaponNameInUse(weapon), weapon.english()};
    names.insert(names.end(), weapon.names.begin(), weapon.names.end());
    std::vector<std::string_view> once;
    for (std::string_view name : names)
    {
        if (!name.empty() && std::find(once.begin(), once.end(), name) == once.end())
        {
            once.push_back(name);
        }
    }
    return once;
}

const gamedata::Weapon* weaponNamed(std::string_view typed)
{
    const std::string wanted = common::foldedText(typed);
    const auto named = [&](std::string_view name)
    { return !name.empty() && common::foldedText(name) == wanted; };
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        if (sameName(weapon.name, typed) || named(weaponNameInUse(weapon)) ||
            named(weapon.english()))
        {
            return &weapon;
        }
    }
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        if (std::any_of(weapon.names.begin(), weapon.names.end(), named))
        {
            return &weapon;
        }
    }
    return nullptr;
}

} // namespace ini
