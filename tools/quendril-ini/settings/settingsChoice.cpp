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

// Why the option's text is not a plain value, or empty: a number with text after it is not
// taken, since nobody means "2abc".
std::string notAValue(std::string_view option, std::string_view key, const TypedInput& typed)
{
    const std::string shown = option.empty() ? "" : std::string(option) + " ";
    if (typed.kind == TypedKind::outOfRange || typed.kind == TypedKind::junk)
    {
        return shown + typed.text + ": " + refusalReason(key, typed);
    }
    if (typed.trailingText)
    {
        return shown + typed.text + ": text after the number. Give " + std::to_string(typed.value) +
               " alone.";
    }
    return "";
}

std::string settingKey(SettingIndex setting)
{
    return std::string(settingInfos()[setting].key);
}

} // namespace

std::variant<SettingValues, std::string>
chooseSettings(std::string_view modeText, std::string_view keyText, std::string_view weaponText)
{
    const TypedInput mode = typedNumber(modeText);
    if (std::string why = notAValue("--mode", settingKey(modeSetting), mode); !why.empty())
    {
        return why;
    }
    if (mode.kind != TypedKind::number || !findMode(mode.value))
    {
        return "--mode " + mode.text +
               ": the modes are 1 (draw and holster), 2 and 3 (quick draws); any other value "
               "leaves the hotkey doing nothing.";
    }

    const TypedInput key = typedKey(keyText);
    if (std::string why = notAValue("--key", settingKey(keySetting), key); !why.empty())
    {
        return why;
    }
    if (key.kind == TypedKind::unknownName)
    {
        return "--key " + key.text + ": no key is named so." + keySuggestions(key.text) +
               " quendril-ini key --list shows every name.";
    }
    if (!gamedata::findVirtualKey(static_cast<int>(key.value)))
    {
        return "--key " + key.text + ": no key or mouse button has the virtual-key code " +
               std::to_string(key.value) +
               ", so the hotkey would never fire. quendril-ini key --list shows every code.";
    }

    const TypedInput weapon = typedWeapon(weaponText);
    if (std::string why = notAValue("--weapon", settingKey(weaponSetting), weapon); !why.empty())
    {
        return why + (weapon.kind == TypedKind::junk ? weaponSuggestions(weapon.text) : "");
    }
    if (!gamedata::findWeapon(weapon.value))
    {
        const bool name = weapon.kind == TypedKind::unknownName;
        return "--weapon " + weapon.text + ": " +
               (name ? "not a weapon this tool knows." + weaponSuggestions(weapon.text)
                     : std::string("no weapon this tool knows has this hash.")) +
               " quendril-ini hash --list shows every name. For an add-on weapon, write its hash "
               "after Strap= by hand (check then notes that it does not know the weapon).";
    }
    return SettingValues{mode.value, key.value, weapon.value};
}

} // namespace ini
