#include "tools/quendril-ini/settings/settingsChoice.h"

#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"
#include "tools/quendril-ini/settings/typedInput.h"

namespace ini
{

namespace
{

// What a refusal calls the value and what it says to do, where the value was typed.
struct Words
{
    std::array<std::string_view, settingCount> label; // before the typed text
    std::string_view knower;                          // who knows the weapons
    std::string_view modeHint;
    std::string_view keyNameHint;
    std::string_view keyCodeHint;
    std::string_view weaponHint;
};

constexpr Words commandLineWords{{"--mode ", "--key ", "--weapon "},
                                 "this tool",
                                 "",
                                 " quendril-ini key --list shows every name.",
                                 " quendril-ini key --list shows every code.",
                                 " quendril-ini hash --list shows every name."};

constexpr Words pageWords{{"Mode ", "Hotkey ", "Weapon "},
                          "this page",
                          " Pick one of the modes above.",
                          " Press the hotkey, or pick it from the list.",
                          " Press the hotkey, or pick it from the list.",
                          " Search for the weapon above, or pick it from the list."};

const Words& wordsFor(Audience audience)
{
    return audience == Audience::page ? pageWords : commandLineWords;
}

// Why the text is not a plain value, or empty: a number with text after it is not taken, since
// nobody means "2abc".
std::string notAValue(std::string_view label, std::string_view key, const TypedInput& typed)
{
    if (typed.kind == TypedKind::outOfRange || typed.kind == TypedKind::junk)
    {
        return std::string(label) + typed.text + ": " + refusalReason(key, typed);
    }
    if (typed.trailingText)
    {
        return std::string(label) + typed.text + ": text after the number. Give " +
               std::to_string(typed.value) + " alone.";
    }
    return "";
}

std::string settingKey(SettingIndex setting)
{
    return std::string(settingInfos()[setting].key);
}

std::optional<std::string> modeRefusal(const TypedInput& mode, const Words& words)
{
    if (std::string why = notAValue(words.label[modeSetting], settingKey(modeSetting), mode);
        !why.empty())
    {
        return why;
    }
    if (mode.kind != TypedKind::number || !findMode(mode.value))
    {
        return std::string(words.label[modeSetting]) + mode.text +
               ": the modes are 1 (draw and holster), 2 and 3 (quick draws); any other value "
               "leaves the hotkey doing nothing." +
               std::string(words.modeHint);
    }
    return std::nullopt;
}

std::optional<std::string> keyRefusal(const TypedInput& key, const Words& words)
{
    const std::string label(words.label[keySetting]);
    if (std::string why = notAValue(label, settingKey(keySetting), key); !why.empty())
    {
        return why;
    }
    if (key.kind == TypedKind::unknownName)
    {
        return label + key.text + ": no key is named so." + keySuggestions(key.text) +
               std::string(words.keyNameHint);
    }
    if (!gamedata::findVirtualKey(static_cast<int>(key.value)))
    {
        return label + key.text + ": no key or mouse button has the virtual-key code " +
               std::to_string(key.value) + ", so the hotkey would never fire." +
               std::string(words.keyCodeHint);
    }
    return std::nullopt;
}

std::optional<std::string> weaponRefusal(const TypedInput& weapon, const Words& words)
{
    const std::string label(words.label[weaponSetting]);
    if (std::string why = notAValue(label, settingKey(weaponSetting), weapon); !why.empty())
    {
        return why + (weapon.kind == TypedKind::junk ? weaponSuggestions(weapon.text) : "");
    }
    if (!gamedata::findWeapon(weapon.value))
    {
        const std::string knower(words.knower);
        const bool name = weapon.kind == TypedKind::unknownName;
        return label + weapon.text + ": " +
               (name ? "not a weapon " + knower + " knows." + weaponSuggestions(weapon.text)
                     : "no weapon " + knower + " knows has this hash.") +
               std::string(words.weaponHint) +
               " For an add-on weapon, write its hash after Strap= by hand (check then notes "
               "that it does not know the weapon).";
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
    const auto refuse = [&](SettingIndex setting, std::optional<std::string> why)
    {
        if (why)
        {
            refusals.push_back({setting, std::move(*why)});
        }
    };
    refuse(modeSetting, modeRefusal(mode, words));
    refuse(keySetting, keyRefusal(key, words));
    refuse(weaponSetting, weaponRefusal(weapon, words));
    if (!refusals.empty())
    {
        return refusals;
    }
    return SettingValues{mode.value, key.value, weapon.value};
}

std::optional<std::string> weaponRefusal(std::string_view weapon, Audience audience)
{
    return weaponRefusal(typedWeapon(weapon), wordsFor(audience));
}

std::string refusalText(const std::vector<Refusal>& refusals)
{
    std::string text;
    for (const Refusal& refusal : refusals)
    {
        text += (text.empty() ? "" : " ") + refusal.reason;
    }
    return text;
}

} // namespace ini
