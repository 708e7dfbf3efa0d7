/*
 * Turns the three texts a player typed into setting values, or into the reasons they are refused.
 * chooseSettings parses each text into a TypedInput and hands it to the refusal function of its
 * setting. Those functions first ask notAValue whether the text is a plain value at all, then look
 * the value up among the known modes, keys or weapons. The wording comes from one of two constant
 * Words tables picked by audience, so the command line and the page apply the same tests and
 * differ only in what they say.
 */
#include "tools/quendril-ini/settings/settingsChoice.h"

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"
#include "tools/quendril-ini/settings/typedInput.h"

namespace ini
{

namespace
{

// What a refusal calls the value and what it says to do, where the value was typed. On the
// command line the value is named by its option, which is not translated.
struct Words
{
    // Indexed by SettingIndex, so the entries must stand in the order mode, key, weapon.
    std::array<Message, settingCount> label; // the value as typed, {typed}
    // Tells typedValue whether to pass the label through tr or only to fill in {typed}.
    bool translatedLabels;
    Message weaponNameUnknown;
    Message weaponHashUnknown;
    Message modeHint; // none where empty
    Message keyNameHint;
    Message keyCodeHint;
    Message weaponHint;
};

constexpr Words commandLineWords{
    {Message{"", "--mode {typed}"}, Message{"", "--key {typed}"}, Message{"", "--weapon {typed}"}},
    false,
    msg("new: refusal", "{value}: not a weapon this tool knows."),
    msg("new: refusal", "{value}: no weapon this tool knows has this hash."),
    Message{"", ""},
    msg("new: refusal", "quendril-ini key --list shows every name."),
    msg("new: refusal", "quendril-ini key --list shows every code."),
    msg("new: refusal", "quendril-ini hash --list shows every name.")};

constexpr Words pageWords{
    {msg("page: refusal, the mode typed", "Mode {typed}"),
     msg("page: refusal, the hotkey typed", "Hotkey {typed}"),
     msg("page: refusal, the weapon typed", "Weapon {typed}")},
    true,
    msg("page: refusal", "{value}: not a weapon this page knows."),
    msg("page: refusal", "{value}: no weapon this page knows has this hash."),
    msg("page: refusal", "Pick one of the modes above."),
    msg("page: refusal", "Press the hotkey, or pick it from the list."),
    msg("page: refusal", "Press the hotkey, or pick it from the list."),
    msg("page: refusal", "Search for the weapon above, or pick it from the list.")};

const Words& wordsFor(Audience audience)
{
    return audience == Audience::page ? pageWords : commandLineWords;
}

// The value as the player typed it, named as where it was typed: "--key F55", "Hotkey F55".
std::string typedValue(const Words& words, SettingIndex setting, const TypedInput& typed)
{
    const Fields fields = {{"typed", typed.text}};
    return words.translatedLabels ? tr(words.label[setting], fields)
                                  : filled(words.label[setting].english, fields);
}

// A hint following a refusal; empty where there is none.
std::string hint(const Message& message)
{
    // The test is on the English text, so a table leaves a hint out by giving an empty Message, as
    // commandLineWords does for modeHint.
    return message.english.empty() ? "" : tr(message);
}

// Why the text is not a plain value, or empty: a number with text after it is not taken, since
// nobody means "2abc".
std::string notAValue(const Words& words, SettingIndex setting, const TypedInput& typed)
{
    const std::string value = typedValue(words, setting, typed);
    // For these two kinds the value is still 0 and stands for nothing the player typed, so
    // refusalReason words the refusal and no lookup is tried.
    if (typed.kind == TypedKind::outOfRange || typed.kind == TypedKind::junk)
    {
        return tr(msg("new: refusal, with why the value typed is refused", "{value}: {why}"),
                  {{"value", value}, {"why", refusalReason(settingInfos()[setting].key, typed)}});
    }
    // The mode "2abc" is a number of value 2 with trailing text, which on the command line gives
    // "--mode 2abc: text after the number. Give 2 alone."
    if (typed.trailingText)
    {
        return tr(msg("new: refusal", "{value}: text after the number. Give {number} alone."),
                  {{"value", value}, {"number", std::to_string(typed.value)}});
    }
    return "";
}

std::optional<std::string> modeRefusal(const TypedInput& mode, const Words& words)
{
    if (std::string why = notAValue(words, modeSetting, mode); !why.empty())
    {
        return why;
    }
    // Being a number is not enough: 7 parses, but findMode has no row for it, so it is refused
    // here. The same goes for 0.
    if (mode.kind != TypedKind::number || !findMode(mode.value))
    {
        return inRow({tr(msg("new: refusal",
                             "{value}: the modes are 1 (draw and holster), 2 and 3 (quick draws); "
                             "any other value leaves the hotkey doing nothing."),
                         {{"value", typedValue(words, modeSetting, mode)}}),
                      hint(words.modeHint)});
    }
    return std::nullopt;
}

std::optional<std::string> keyRefusal(const TypedInput& key, const Words& words)
{
    if (std::string why = notAValue(words, keySetting, key); !why.empty())
    {
        return why;
    }
    const std::string value = typedValue(words, keySetting, key);
    // Tested before the code is looked up: an unknown name leaves the value at 0, and the message
    // below would then blame a code 0 that the player never typed.
    if (key.kind == TypedKind::unknownName)
    {
        return inRow({tr(msg("new: refusal", "{value}: no key is named so."), {{"value", value}}),
                      keySuggestions(key.text), hint(words.keyNameHint)});
    }
    if (!gamedata::findVirtualKey(static_cast<int>(key.value)))
    {
        return inRow({tr(msg("new: refusal", "{value}: no key or mouse button has the virtual-key "
                                             "code {code}, so the hotkey would never fire."),
                         {{"value", value}, {"code", std::to_string(key.value)}}),
                      hint(words.keyCodeHint)});
    }
    return std::nullopt;
}

std::optional<std::string> weaponRefusal(const TypedInput& weapon, const Words& words)
{
    if (std::string why = notAValue(words, weaponSetting, weapon); !why.empty())
    {
        // Only junk gets suggestions, since it may be a mistyped name; a number that is out of
        // range or has text after it resembles none.
        return inRow({why, weapon.kind == TypedKind::junk ? weaponSuggestions(weapon.text) : ""});
    }
    // An unknown name carries a value too, the hash of its text, so one lookup serves names and
    // numbers. The kind then decides the wording and whether similar names are suggested.
    if (!gamedata::findWeapon(weapon.value))
    {
        const Fields fields = {{"value", typedValue(words, weaponSetting, weapon)}};
        return inRow({weapon.kind == TypedKind::unknownName ? tr(words.weaponNameUnknown, fields)
                                                            : tr(words.weaponHashUnknown, fields),
                      weapon.kind == TypedKind::unknownName ? weaponSuggestions(weapon.text) : "",
                      hint(words.weaponHint),
                      tr(msg("new: refusal, for a weapon",
                             "For an add-on weapon, write its hash after Strap= by hand (check "
                             "then notes that it does not know the weapon)."))});
    }
    return std::nullopt;
}

} // namespace

std::variant<SettingValues, std::vector<Refusal>> chooseSettings(std::string_view modeText,
                                                                 std::string_view keyText,
                                                                 std::string_view weaponText,
                                                                 Audience audience)
{
    const Words& words = wordsFor(audience);
    const TypedInput mode = typedNumber(modeText);
    const TypedInput key = typedKey(keyText);
    const TypedInput weapon = typedWeapon(weaponText);
    std::vector<Refusal> refusals;
    // Each setting adds at most one refusal, because its function returns at the first reason it
    // finds.
    const auto refuse = [&](SettingIndex setting, std::optional<std::string> why)
    {
        if (why)
        {
            refusals.push_back({setting, std::move(*why)});
        }
    };
    // All three run before the result is decided, so one mistake does not hide another. The order
    // of the calls is the order of the reasons.
    refuse(modeSetting, modeRefusal(mode, words));
    refuse(keySetting, keyRefusal(key, words));
    refuse(weaponSetting, weaponRefusal(weapon, words));
    if (!refusals.empty())
    {
        return refusals;
    }
    // The positions follow SettingIndex. All three are plain 32-bit numbers, so a swapped pair
    // would still compile and put one setting's value under another.
    return SettingValues{mode.value, key.value, weapon.value};
}

std::optional<std::string> weaponRefusal(std::string_view weapon, Audience audience)
{
    // Calls the overload in the unnamed namespace, chosen by its argument types, and not itself.
    return weaponRefusal(typedWeapon(weapon), wordsFor(audience));
}

std::string refusalText(const std::vector<Refusal>& refusals)
{
    std::vector<std::string> reasons;
    for (const Refusal& refusal : refusals)
    {
        // The setting can be dropped here, since the labels that open the reasons already name it.
        reasons.push_back(refusal.reason);
    }
    return inRow(reasons);
}

} // namespace ini
