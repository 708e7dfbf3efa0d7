/*
 * Turns entries of the weapon table into names to show a player, and a typed name back into its
 * entry. The showing side builds on weaponNameInUse, which asks for the language at each call. The
 * lookup folds the typed text and compares it with foldedGameNames, a table built at first use and
 * kept from then on.
 */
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
    // Compares the texts, not the languages, so a translation spelled like the English isn't said
    // twice.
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
        // Keeps the first occurrence, so the order set above survives.
        if (!name.empty() && std::find(once.begin(), once.end(), name) == once.end())
        {
            once.push_back(name);
        }
    }
    return once;
}

const std::vector<std::string>& foldedGameNames(const gamedata::Weapon& weapon)
{
    // The page asks at every keystroke.
    static const std::vector<std::vector<std::string>> folded = []
    {
        std::vector<std::vector<std::string>> all;
        for (const gamedata::Weapon& each : gamedata::weapons())
        {
            std::vector<std::string>& names = all.emplace_back();
            for (std::string_view name : each.names)
            {
                // Empty names keep their place, since weaponNamed uses a language's position as
                // the index.
                names.push_back(common::foldedText(name));
            }
        }
        return all;
    }();
    // The index comes from the address, so weapon must be the table's own element, never a copy.
    return folded[static_cast<std::size_t>(&weapon - gamedata::weapons().data())];
}

const gamedata::Weapon* weaponNamed(std::string_view typed)
{
    const std::string wanted = common::foldedText(typed);
    // Otherwise empty text would match a weapon's missing name.
    if (wanted.empty())
    {
        return nullptr;
    }
    // English's column, and the player's language's where the game speaks it.
    const auto languages = gamedata::gameLanguages();
    // For an unlisted language this is languages.size(), which the bounds check below turns away.
    const std::size_t own = static_cast<std::size_t>(
        std::find(languages.begin(), languages.end(), languageInUse().code) - languages.begin());
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        const std::vector<std::string>& names = foldedGameNames(weapon);
        if (sameName(weapon.name, typed) || names.front() == wanted ||
            (own < names.size() && names[own] == wanted))
        {
            return &weapon;
        }
    }
    // A separate pass, so an English match at entry 7 beats another language's at entry 3.
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        const std::vector<std::string>& names = foldedGameNames(weapon);
        if (std::find(names.begin(), names.end(), wanted) != names.end())
        {
            return &weapon;
        }
    }
    return nullptr;
}

} // namespace ini
