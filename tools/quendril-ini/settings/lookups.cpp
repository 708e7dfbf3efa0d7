/*
 * Answers lookups of weapons and keys, each as text to print and as JSON. hashAnswer and keyAnswer
 * have the input sorted into a kind first, refuse the kinds they can't take, look the resulting
 * number up in gamedata, and then add names, the settings line and notes. Where a name isn't
 * known, the closest known ones may be offered. searchWeapons stands apart: it returns the weapons
 * themselves, those that hold the text or, failing that, those with a close name. Weapon names are
 * kept folded in static variables between calls, and the suggestions among them follow the
 * language in use.
 */
#include "tools/quendril-ini/settings/lookups.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/foldedText.h"
#include "common/numberText.h"
#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/settings/keyNames.h"
#include "tools/quendril-ini/settings/nameSuggestions.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/typedInput.h"
#include "tools/quendril-ini/settings/weaponNaming.h"

namespace ini
{

namespace
{

using Json = nlohmann::ordered_json;

// An empty list gives an empty text, not a question without names.
std::string didYouMean(const std::vector<std::string>& close)
{
    return close.empty()
               ? ""
               : tr(msg("lookup: names close to the one typed ({names}: one name, or a list of "
                        "them as \"F5, F6 or F7\")",
                        "Did you mean {names}?"),
                    {{"names", joinList(close, ListEnd::oneOf)}});
}

// Folds the names for this one call, which suits key names, as they change with the language and
// the layout; weapons go through weaponCandidates instead. The views need to last only as long as
// the call, since the names found are strings of their own.
std::string didYouMean(std::string_view typed, const std::vector<std::string_view>& names)
{
    return didYouMean(closestNames(typed, FoldedCandidates(names)));
}

// Where there is nothing to say, the JSON has null and not "", while the key itself stays.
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

// The start of the JSON of hashAnswer and keyAnswer, handed to their refusals too, so that a
// reader can see how the input was understood.
Json typedJson(const TypedInput& typed)
{
    return {{"input", typed.text}, {"kind", kindName(typed.kind)}};
}

// Taken from the table of settings, so the lines printed here spell the keys as that table does.
// Both strings are filled before main runs, so settingInfos() has to work during static
// initialization.
const std::string strapKey(settingInfos()[weaponSetting].key);
const std::string equipKey(settingInfos()[keySetting].key);

// How a weapon's name holds what was typed, for a search: by its code name or its name in the
// player's language first, then by its English, then by another language's; none.
enum class NameMatch
{
    // The order of these values is the order of the results: searchWeapons sorts by it, smallest
    // first, and drops none before sorting.
    own,
    english,
    other,
    none,
};

// Each weapon's code name, then its game names in gameLanguages()'s order, as a search compares
// them: folded once, since the page searches at every keystroke.
const std::vector<std::string>& searchedNames(const gamedata::Weapon& weapon)
{
    // One row per weapon, in the table's order: the code name at 0, then the game names, so
    // language column n is at n + 1. matchOf counts on English being at 1.
    static const std::vector<std::vector<std::string>> folded = []
    {
        std::vector<std::vector<std::string>> all;
        for (const gamedata::Weapon& each : gamedata::weapons())
        {
            // Makes a row of one name. The reference stays good because no further row is added
            // until this one is filled.
            std::vector<std::string>& names = all.emplace_back(1, foldedName(each.name));
            for (std::string_view name : each.names)
            {
                // An empty name is kept as well: leaving it out would shift the languages after it
                // into the wrong columns.
                names.push_back(foldedName(name));
            }
        }
        return all;
    }();
    // The distance from the start of the table is the index, so weapon has to be an element of
    // gamedata::weapons() itself; the address of a copy would give an index outside the table.
    return folded[static_cast<std::size_t>(&weapon - gamedata::weapons().data())];
}

// own: the column of the player's language among gameLanguages(), past them where the game does
// not speak it.
NameMatch matchOf(const gamedata::Weapon& weapon, const std::string& wanted, std::size_t own)
{
    const std::vector<std::string>& names = searchedNames(weapon);
    // A missing name is ruled out first, because an empty search text is found even in an empty
    // name.
    const auto holds = [&](const std::string& name)
    { return !name.empty() && name.find(wanted) != std::string::npos; };
    // With own at 3 the player's name is at 4. If there are 10 languages and the player's isn't
    // among them, own is 10, and 11 is past the row's 11 names, so English at 1 stands in. The
    // same happens where the game has no name in that column.
    const std::size_t shownName = own + 1 < names.size() && !names[own + 1].empty() ? own + 1 : 1;
    if (holds(names.front()) || holds(names[shownName]))
    {
        return NameMatch::own;
    }
    // Can only match when the player's own name is another one; where English stood in for it, the
    // test above has already decided.
    if (holds(names[1]))
    {
        return NameMatch::english;
    }
    // Needs a row of at least two names, the code name and the English one. The player's column is
    // looked at again here, which changes nothing, as it is known not to match.
    return std::any_of(names.begin() + 2, names.end(), holds) ? NameMatch::other : NameMatch::none;
}

// Every name a weapon is known by, each once: the code names, then the game's names in the
// player's language, in English, then in the others, so that a suggestion among equals is in the
// player's words.
std::vector<std::string_view> weaponNames()
{
    std::vector<std::string_view> names;
    const auto add = [&](std::string_view name)
    {
        // A name met again keeps its first place, so each pass below adds only what the earlier
        // ones lacked. The comparison is exact: names that differ in case alone both stay.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
        {
            names.push_back(name);
        }
    };
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        add(weapon.name);
    }
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        add(weaponNameInUse(weapon));
    }
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        add(weapon.english());
    }
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        for (std::string_view name : weapon.names)
        {
            add(name);
        }
    }
    return names;
}

// Folded once for each language the helper speaks in a run, since the page asks at every
// keystroke.
const FoldedCandidates& weaponCandidates()
{
    static std::string language;
    static std::optional<FoldedCandidates> candidates;
    // The order of the names depends on the language, so a change of language rebuilds the list,
    // and this ends the life of what earlier references pointed to. Nothing is locked here, so
    // calls have to come from one thread.
    if (!candidates || language != languageInUse().code)
    {
        language = languageInUse().code;
        candidates.emplace(weaponNames());
    }
    return *candidates;
}

bool hasGameName(const gamedata::Weapon& weapon, std::string_view name)
{
    // Compares whole names, unlike matchOf, which looks for a part. An empty name is refused, so
    // two weapons that lack a name don't count as sharing one.
    const std::vector<std::string>& names = foldedGameNames(weapon);
    const std::string folded = common::foldedText(name);
    return !folded.empty() && std::find(names.begin(), names.end(), folded) != names.end();
}

} // namespace

// The game gives a few weapons one name, in some of its languages; the code names tell them
// apart. The name looked at is the one typed, else the player's, else the English.
std::string sharedNameNote(const gamedata::Weapon& weapon, std::string_view typed)
{
    // The order is the order of preference. A code name typed matches none of the game names
    // below, so the player's name is then looked at first.
    std::vector<std::string_view> names = {weaponNameInUse(weapon), weapon.english()};
    for (std::string_view name : weapon.names)
    {
        if (!name.empty() && common::foldedText(name) == common::foldedText(typed))
        {
            // The insertion is into names while the loop runs over weapon.names, so it doesn't
            // disturb the loop.
            names.insert(names.begin(), name);
            break;
        }
    }
    // Stops at the first name that another weapon bears too; a second shared name goes unsaid.
    for (std::string_view name : names)
    {
        std::vector<std::string> others;
        for (const gamedata::Weapon& other : gamedata::weapons())
        {
            if (other.name != weapon.name && hasGameName(other, name))
            {
                // The game name can't tell these weapons apart, so each is given by its code name
                // and the hash of that.
                others.push_back(std::string(other.name) + " (" +
                                 std::to_string(gamedata::gameHash(other.name)) + ")");
            }
        }
        if (!others.empty())
        {
            return tr(msg("hash: weapons that share a name",
                          "The game calls {others} {name} too; the code name tells them apart."),
                      {{"others", joinList(others)}, {"name", std::string(name)}});
        }
    }
    return "";
}

std::string weaponSuggestions(std::string_view typed)
{
    // A weapon once: by its name in the player's language where that one is close too, else by
    // the closest of its names (its English and the player's may both be close).
    const std::vector<std::string> names = closestNames(typed, weaponCandidates(), 12);
    // The search asks for 12 names although 3 are shown, since several of them may belong to one
    // weapon and come down to a single suggestion.
    std::vector<std::string> close;
    std::vector<const gamedata::Weapon*> named;
    for (const std::string& name : names)
    {
        const gamedata::Weapon* weapon = weaponNamed(name);
        // A name for which weaponNamed gives no weapon is not dropped as a repeat: it is shown as
        // it stands and counts towards the three.
        if (weapon != nullptr && std::find(named.begin(), named.end(), weapon) != named.end())
        {
            continue;
        }
        named.push_back(weapon);
        const std::string_view own = weapon ? weaponNameInUse(*weapon) : std::string_view();
        // The player's name is looked for among all the names found, not only those before this
        // one. If "Pistol" comes first and the player's "Pistole" further on, "Pistole" is shown
        // now and skipped when its turn comes.
        close.push_back(weapon && std::find(names.begin(), names.end(), own) != names.end()
                            ? std::string(own)
                            : name);
        if (close.size() == 3)
        {
            break;
        }
    }
    return didYouMean(close);
}

// A text that folds to nothing is held by every name that isn't empty, so it brings the weapons
// back in the table's order instead of leading to the close names.
WeaponSearch searchWeapons(std::string_view typed)
{
    WeaponSearch found;
    const std::string wanted = foldedName(typed);
    const auto languages = gamedata::gameLanguages();
    // When the language isn't among the game's, find gives the end and own becomes the number of
    // languages, which matchOf understands as no column.
    const std::size_t own = static_cast<std::size_t>(
        std::find(languages.begin(), languages.end(), languageInUse().code) - languages.begin());
    std::vector<std::pair<NameMatch, const gamedata::Weapon*>> matches;
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        if (const NameMatch match = matchOf(weapon, wanted, own); match != NameMatch::none)
        {
            matches.emplace_back(match, &weapon);
        }
    }
    // Has to be stable: weapons of the same rank keep the table's order, so the list doesn't
    // shuffle between equals.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [match, weapon] : matches)
    {
        found.weapons.push_back(weapon);
    }
    if (!found.weapons.empty())
    {
        return found;
    }
    // Tells the caller that no weapon holds the text, and is set even when no close name turns up
    // and the list stays empty.
    found.close = true;
    for (const std::string& name : closestNames(typed, weaponCandidates()))
    {
        for (const gamedata::Weapon& weapon : gamedata::weapons())
        {
            // A close name may belong to several weapons, and then all of them are added; the
            // search in found keeps a weapon reached by two of its names from coming twice.
            if ((weapon.name == name || hasGameName(weapon, name)) &&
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
    // Has to be a variable of its own, because the next line passes views into its strings.
    const std::vector<std::string> names = keyNames();
    return didYouMean(typed, {names.begin(), names.end()});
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
    // Suggestions go with junk only: a number out of range isn't a mistyped name, so its reason
    // stands alone.
    if (typed.kind == TypedKind::outOfRange || typed.kind == TypedKind::junk)
    {
        return refusal(inRow({notTaken(typed, strapKey),
                              typed.kind == TypedKind::junk ? weaponSuggestions(typed.text) : ""}),
                       typedJson(typed));
    }
    const std::uint32_t hash = typed.value;
    const gamedata::Weapon* weapon = gamedata::findWeapon(hash);
    const bool number = typed.kind == TypedKind::number;
    const std::string line = strapKey + "=" + std::to_string(hash);
    const std::string note = fileReadingNote(strapKey, typed);

    Answer answer;
    // One 32-bit value written three ways. From 2^31 on the signed form is negative: 3000000000 is
    // B2D05E00 in hex and 3000000000 - 4294967296 = -1294967296 signed.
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
        answer.text +=
            tr(msg("hash: the weapon", "{weapon} is {name} in the game. In Quendril.ini: {line}"),
               {{"weapon", std::string(weapon->name)},
                {"name", weaponNameSaid(*weapon)},
                {"line", line}}) +
            "\n";
        // The typed text goes along so that the note speaks of the name the player used, where it
        // is one of the weapon's game names.
        const std::string shared = sharedNameNote(*weapon, typed.text);
        answer.text += shared.empty() ? "" : shared + "\n";
    }
    else if (number)
    {
        // The status marks only that no weapon was found; this isn't a refusal, and the JSON still
        // carries the hash and the line.
        answer.status = 1;
        answer.text +=
            tr(msg("hash: an unknown hash", "This is not the hash of a weapon this tool knows.")) +
            "\n";
    }
    else
    {
        // As for a hash it does not know: a lookup that found no weapon.
        answer.status = 1;
        answer.text += inRow({tr(msg("hash: an unknown name",
                                     "This is not a weapon name this tool knows; if it is an "
                                     "add-on weapon's name, the hash above is right.")),
                              weaponSuggestions(typed.text)}) +
                       "\n";
    }
    answer.text += note.empty() ? "" : note + "\n";
    // Replaces the whole JSON value, so it has to come before the fields added below.
    answer.json = typedJson(typed);
    answer.json["hash"] = hash;
    answer.json["hex"] = common::hex(hash, 8);
    answer.json["signed"] = static_cast<std::int32_t>(hash);
    answer.json["weapon"] = weapon ? Json(weapon->name) : Json(nullptr);
    // The English name whatever the language in use, and null without a weapon, so the key is
    // there either way.
    answer.json["displayName"] = weapon ? Json(weapon->english()) : Json(nullptr);
    answer.json["nameSaid"] = weapon ? Json(weaponNameSaid(*weapon)) : Json(nullptr);
    answer.json["line"] = line;
    answer.json["note"] = nullable(note);
    answer.json["sharedName"] =
        weapon ? nullable(sharedNameNote(*weapon, typed.text)) : Json(nullptr);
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
            inRow({tr(msg("key: refusal", "no key is named \"{typed}\"."), {{"typed", typed.text}}),
                   keySuggestions(typed.text),
                   tr(msg("key: refusal", "quendril-ini key --list shows every name."))}),
            typedJson(typed));
    }
    // A number can pass the checks above and still belong to no key. That is refused, whereas
    // hashAnswer still answers for a hash without a weapon.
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
                     {{"name", keyTitle(*key)},
                      {"code", std::to_string(key->code)},
                      {"hex", common::hex(static_cast<std::uint64_t>(key->code), 2)},
                      {"line", line}}) +
                  "\n";
    // A single digit is read as a code, though the player may have meant the key with that digit.
    // For "8" the answer is about code 8, and this line adds that the 8 key is 0x30 + 8 = 56.
    if (typed.text.size() == 1 && typed.kind == TypedKind::number)
    {
        answer.text +=
            tr(msg("key: a digit typed", "(The {digit} key itself is code {code}: quendril-ini key "
                                         "Digit{digit})"),
               {{"digit", typed.text}, {"code", std::to_string(0x30 + (typed.text[0] - '0'))}}) +
            "\n";
    }
    // A key found by its character gets the notes on that character and on the layout; any other
    // gets gamedata's note on the key, which may be empty.
    const std::string keyNote = typed.byCharacter
                                    ? characterKeyNote(typed.text)
                                    : std::string(gamedata::virtualKeyNote(key->code));
    const std::string layoutNote = typed.byCharacter ? characterLayoutNote() : "";
    answer.text += note.empty() ? "" : note + "\n";
    answer.text += keyNote.empty() ? "" : keyNote + "\n";
    answer.text += layoutNote.empty() ? "" : layoutNote + "\n";
    answer.json = typedJson(typed);
    answer.json["code"] = key->code;
    answer.json["hex"] = common::hex(static_cast<std::uint64_t>(key->code), 2);
    answer.json["name"] = key->name;
    answer.json["keycap"] = nullable(keycapName(*key));
    answer.json["title"] = keyTitle(*key);
    answer.json["line"] = line;
    answer.json["note"] = nullable(note);
    answer.json["keyNote"] = nullable(keyNote);
    answer.json["layoutNote"] = nullable(layoutNote);
    return answer;
}

Answer weaponList()
{
    Answer answer;
    // Set before the loop, so that the JSON is an array even if nothing is added to it.
    answer.json = Json::array();
    for (const gamedata::Weapon& weapon : gamedata::weapons())
    {
        const std::uint32_t hash = gamedata::gameHash(weapon.name);
        answer.text += std::string(weapon.name) + " " + std::to_string(hash) + " " +
                       weaponNameSaid(weapon) + "\n";
        answer.json.push_back({{"weapon", weapon.name},
                               {"displayName", weapon.english()},
                               {"nameSaid", weaponNameSaid(weapon)},
                               {"hash", hash}});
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
        // The text joins our name and the keycap's in one title, while the JSON keeps them apart,
        // with null where the keycap adds nothing.
        answer.text += keyTitle(key) + " " + std::to_string(key.code) + " " + hex + "\n";
        answer.json.push_back({{"name", key.name},
                               {"keycap", nullable(keycapName(key))},
                               {"code", key.code},
                               {"hex", hex}});
    }
    return answer;
}

} // namespace ini
