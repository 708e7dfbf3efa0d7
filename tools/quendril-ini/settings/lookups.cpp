#include "tools/quendril-ini/settings/lookups.h"

#include <algorithm>
#include <vector>

#include "common/numberText.h"
#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/settings/nameSuggestions.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/typedInput.h"

namespace ini
{

namespace
{

using Json = nlohmann::ordered_json;

std::string didYouMean(std::string_view typed, const std::vector<std::string_view>& names)
{
    const std::vector<std::string> close = closestNames(typed, names);
    if (close.empty())
    {
        return "";
    }
    if (close.size() == 1)
    {
        return " " + tr(msg("lookup: names close to the one typed", "Did you mean {name}?"),
                        {{"name", close.front()}});
    }
    std::string list;
    for (std::size_t i = 0; i + 1 < close.size(); ++i)
    {
        list += (i == 0 ? "" : tr(msg("lookup: between names in a list", ", "))) + close[i];
    }
    return " " + tr(msg("lookup: names close to the one typed", "Did you mean {names} or {last}?"),
                    {{"names", list}, {"last", close.back()}});
}

Json nullable(const std::string& text)
{
    return text.empty() ? Json(nullptr) : Json(text);
}

// A name or number typed that cannot be taken, with why.
std::string notTaken(const TypedInput& typed, std::string_view key)
{
    return tr(msg("lookup: refusal, with why the text typed is refused", "\"{typed}\" {why}"),
              {{"typed", typed.text}, {"why", refusalReason(key, typed)}});
}

Json typedJson(const TypedInput& typed)
{
    return {{"input", typed.text}, {"kind", kindName(typed.kind)}};
}

const std::string strapKey(settingInfos()[weaponSetting].key);
const std::string equipKey(settingInfos()[keySetting].key);

// Every name a weapon is known by: the code names, then the in-game names, each once.
std::vector<std::string_view> weaponNames()
{
    std::vector<std::string_view> names;
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        names.push_back(weapon.name);
    }
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        if (std::find(names.begin(), names.end(), weapon.displayName) == names.end())
        {
            names.push_back(weapon.displayName);
        }
    }
    return names;
}

} // namespace

// The game gives a few weapons one name; the code names tell them apart.
std::string sharedNameNote(const gamedata::Weapon& weapon)
{
    std::string others;
    for (const gamedata::Weapon& other : gamedata::weapons())
    {
        if (other.displayName == weapon.displayName && other.name != weapon.name)
        {
            others += (others.empty() ? "" : tr(msg("lookup: between names in a list", ", "))) +
                      std::string(other.name) + " (" +
                      std::to_string(gamedata::gameHash(other.name)) + ")";
        }
    }
    return others.empty()
               ? ""
               : tr(msg("hash: weapons that share a name",
                        "The game calls {others} {name} too; the code name tells them apart."),
                    {{"others", others}, {"name", std::string(weapon.displayName)}});
}

std::string weaponSuggestions(std::string_view typed)
{
    return didYouMean(typed, weaponNames());
}

WeaponSearch searchWeapons(std::string_view typed)
{
    WeaponSearch found;
    const std::string wanted = foldedName(typed);
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        if (foldedName(weapon.name).find(wanted) != std::string::npos ||
            foldedName(weapon.displayName).find(wanted) != std::string::npos)
        {
            found.weapons.push_back(&weapon);
        }
    }
    if (!found.weapons.empty())
    {
        return found;
    }
    found.close = true;
    for (const std::string& name : closestNames(typed, weaponNames()))
    {
        for (const gamedata::Weapon& weapon : gamedata::weapons())
        {
            if ((weapon.name == name || weapon.displayName == name) &&
                std::find(found.weapons.begin(), found.weapons.end(), &weapon) ==
                    found.weapons.end())
            {
                found.weapons.push_back(&weapon);
            }
        }
    }
    return found;
}

std::string keySuggestions(std::string_view typed)
{
    std::vector<std::string_view> names;
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        names.push_back(key.name);
    }
    return didYouMean(typed, names);
}

Answer hashAnswer(std::string_view text)
{
    const TypedInput typed = typedWeapon(text);
    if (typed.text.empty())
    {
        return refusal(tr(msg("hash: refusal",
                              "hash needs a weapon name or a number, such as WEAPON_PISTOL.")),
                       typedJson(typed));
    }
    if (typed.kind == TypedKind::outOfRange || typed.kind == TypedKind::junk)
    {
        return refusal(notTaken(typed, strapKey) +
                           (typed.kind == TypedKind::junk ? weaponSuggestions(typed.text) : ""),
                       typedJson(typed));
    }
    const std::uint32_t hash = typed.value;
    const gamedata::Weapon* weapon = gamedata::findWeapon(hash);
    const bool number = typed.kind == TypedKind::number;
    const std::string line = strapKey + "=" + std::to_string(hash);
    const std::string note = fileReadingNote(strapKey, typed);

    Answer answer;
    const Fields numbers = {{"typed", typed.text},
                            {"hash", std::to_string(hash)},
                            {"hex", common::hex(hash, 8)},
                            {"signed", std::to_string(static_cast<std::int32_t>(hash))}};
    answer.text += (number ? tr(msg("hash: the hash of a number",
                                    "{typed} is {hash} (decimal, what Strap= wants), {hex} (hex), "
                                    "{signed} (signed decimal, as some lists print it)"),
                                numbers)
                           : tr(msg("hash: the hash of a name",
                                    "{typed}: {hash} (decimal, what Strap= wants), {hex} (hex), "
                                    "{signed} (signed decimal, as some lists print it)"),
                                numbers)) +
                   "\n";
    if (weapon)
    {
        answer.text += tr(msg("hash: the weapon", "This is {weapon} ({name}). In Quendril.ini: "
                                                  "{line}"),
                          {{"weapon", std::string(weapon->name)},
                           {"name", std::string(weapon->displayName)},
                           {"line", line}}) +
                       "\n";
        const std::string shared = sharedNameNote(*weapon);
        answer.text += shared.empty() ? "" : shared + "\n";
    }
    else if (number)
    {
        answer.status = 1;
        answer.text +=
            tr(msg("hash: an unknown hash", "This is not the hash of a weapon this tool knows.")) +
            "\n";
    }
    else
    {
        // As for a hash it does not know: a lookup that found no weapon.
        answer.status = 1;
        answer.text += tr(msg("hash: an unknown name",
                              "This is not a weapon name this tool knows; if it is an add-on "
                              "weapon's name, the hash above is right.")) +
                       weaponSuggestions(typed.text) + "\n";
    }
    answer.text += note.empty() ? "" : note + "\n";
    answer.json = typedJson(typed);
    answer.json["hash"] = hash;
    answer.json["hex"] = common::hex(hash, 8);
    answer.json["signed"] = static_cast<std::int32_t>(hash);
    answer.json["weapon"] = weapon ? Json(weapon->name) : Json(nullptr);
    answer.json["displayName"] = weapon ? Json(weapon->displayName) : Json(nullptr);
    answer.json["line"] = line;
    answer.json["note"] = nullable(note);
    answer.json["sharedName"] = weapon ? nullable(sharedNameNote(*weapon)) : Json(nullptr);
    return answer;
}

Answer keyAnswer(std::string_view text)
{
    const TypedInput typed = typedKey(text);
    if (typed.text.empty())
    {
        return refusal(tr(msg("key: refusal",
                              "key needs a key name or a virtual-key code, such as F5 or 116.")),
                       typedJson(typed));
    }
    if (typed.kind == TypedKind::outOfRange || typed.kind == TypedKind::junk)
    {
        return refusal(notTaken(typed, equipKey), typedJson(typed));
    }
    if (typed.kind == TypedKind::unknownName)
    {
        return refusal(
            tr(msg("key: refusal", "no key is named \"{typed}\"."), {{"typed", typed.text}}) +
                keySuggestions(typed.text) + " " +
                tr(msg("key: refusal", "quendril-ini key --list shows every name.")),
            typedJson(typed));
    }
    const gamedata::VirtualKey* key = gamedata::findVirtualKey(static_cast<int>(typed.value));
    if (!key)
    {
        return refusal(
            tr(msg("key: refusal", "no key or mouse button has the virtual-key code {typed}."),
               {{"typed", typed.text}}),
            typedJson(typed));
    }
    const std::string line = equipKey + "=" + std::to_string(key->code);
    const std::string note = fileReadingNote(equipKey, typed);
    Answer answer;
    answer.text = tr(msg("key: the key",
                         "{name}: virtual-key code {code} (decimal, what EquipStrap= wants), {hex} "
                         "(hex). In Quendril.ini: {line}"),
                     {{"name", std::string(key->name)},
                      {"code", std::to_string(key->code)},
                      {"hex", common::hex(static_cast<std::uint64_t>(key->code), 2)},
                      {"line", line}}) +
                  "\n";
    if (typed.text.size() == 1 && typed.kind == TypedKind::number)
    {
        answer.text +=
            tr(msg("key: a digit typed", "(The {digit} key itself is code {code}: quendril-ini key "
                                         "Digit{digit})"),
               {{"digit", typed.text}, {"code", std::to_string(0x30 + (typed.text[0] - '0'))}}) +
            "\n";
    }
    std::string keyNote(gamedata::virtualKeyNote(key->code));
    if (typed.byCharacter)
    {
        keyNote = tr(msg("key: a character typed",
                         "This is the key that types {character} on a US keyboard layout; on "
                         "another layout it may be another key."),
                     {{"character", typed.text}});
    }
    answer.text += note.empty() ? "" : note + "\n";
    answer.text += keyNote.empty() ? "" : keyNote + "\n";
    answer.json = typedJson(typed);
    answer.json["code"] = key->code;
    answer.json["hex"] = common::hex(static_cast<std::uint64_t>(key->code), 2);
    answer.json["name"] = key->name;
    answer.json["line"] = line;
    answer.json["note"] = nullable(note);
    answer.json["keyNote"] = nullable(keyNote);
    return answer;
}

Answer weaponList()
{
    Answer answer;
    answer.json = Json::array();
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        const std::uint32_t hash = gamedata::gameHash(weapon.name);
        answer.text += std::string(weapon.name) + " " + std::to_string(hash) + " " +
                       std::string(weapon.displayName) + "\n";
        answer.json.push_back(
            {{"weapon", weapon.name}, {"displayName", weapon.displayName}, {"hash", hash}});
    }
    return answer;
}

Answer keyList()
{
    Answer answer;
    answer.json = Json::array();
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        const std::string hex = common::hex(static_cast<std::uint64_t>(key.code), 2);
        answer.text += std::string(key.name) + " " + std::to_string(key.code) + " " + hex + "\n";
        answer.json.push_back({{"name", key.name}, {"code", key.code}, {"hex", hex}});
    }
    return answer;
}

} // namespace ini
