/*
 * Turns a key's code, its typed name or the character it types into one row of a fixed table of
 * Windows virtual keys. Each lookup walks the table from the top and returns a pointer to the
 * first row that matches, or null. Typed names and table names pass through the same normalising
 * step before they are compared, so differences in spelling cancel out. The table is constant, so
 * no call depends on an earlier one, and the returned pointers and views stay valid as long as the
 * program runs.
 */
#include "gamedata/virtualKeys.h"

#include <string>

#include "common/asciiCase.h"

namespace gamedata
{

namespace
{

// Every code that a key or a mouse button produces; codes missing here come from no device.
constexpr VirtualKey keys[] = {
    {0x01, "LButton", "LeftMouse Mouse1", "mouse:0"},
    {0x02, "RButton", "RightMouse Mouse2", "mouse:2"},
    {0x03, "Cancel", "Break", ""},
    {0x04, "MButton", "MiddleMouse Mouse3 WheelClick", "mouse:1"},
    {0x05, "XButton1", "Mouse4 MouseBack SideButton1", "mouse:3"},
    {0x06, "XButton2", "Mouse5 MouseForward SideButton2", "mouse:4"},
    {0x08, "Backspace", "Back", "Backspace"},
    {0x09, "Tab", "", "Tab"},
    {0x0C, "Clear", "", "NumpadClear"},
    {0x0D, "Enter", "Return", "Enter NumpadEnter"},
    {0x10, "Shift", "EitherShift", ""},
    {0x11, "Ctrl", "Control EitherCtrl", ""},
    {0x12, "Alt", "Menu EitherAlt", ""},
    {0x13, "Pause", "", "Pause"},
    {0x14, "CapsLock", "Capital Caps", "CapsLock"},
    {0x15, "Kana", "Hangul", "KanaMode"},
    {0x17, "Junja", "", ""},
    {0x18, "Final", "", ""},
    {0x19, "Kanji", "Hanja", ""},
    {0x1B, "Escape", "Esc", "Escape"},
    {0x1C, "Convert", "", "Convert"},
    {0x1D, "NonConvert", "", "NonConvert"},
    {0x1E, "Accept", "", ""},
    {0x1F, "ModeChange", "", ""},
    {0x20, "Space", "Spacebar", "Space"},
    {0x21, "PageUp", "Prior PgUp", "PageUp"},
    {0x22, "PageDown", "Next PgDn", "PageDown"},
    {0x23, "End", "", "End"},
    {0x24, "Home", "", "Home"},
    {0x25, "Left", "LeftArrow ArrowLeft", "ArrowLeft"},
    {0x26, "Up", "UpArrow ArrowUp", "ArrowUp"},
    {0x27, "Right", "RightArrow ArrowRight", "ArrowRight"},
    {0x28, "Down", "DownArrow ArrowDown", "ArrowDown"},
    {0x29, "Select", "", ""},
    {0x2A, "Print", "", ""},
    {0x2B, "Execute", "", ""},
    {0x2C, "PrintScreen", "Snapshot PrtSc", "PrintScreen"},
    {0x2D, "Insert", "Ins", "Insert"},
    {0x2E, "Delete", "Del", "Delete"},
    {0x2F, "Help", "", "Help"},
    {0x30, "0", "Digit0", "Digit0", "0)"},
    {0x31, "1", "Digit1", "Digit1", "1!"},
    {0x32, "2", "Digit2", "Digit2", "2@"},
    {0x33, "3", "Digit3", "Digit3", "3#"},
    {0x34, "4", "Digit4", "Digit4", "4$"},
    {0x35, "5", "Digit5", "Digit5", "5%"},
    {0x36, "6", "Digit6", "Digit6", "6^"},
    {0x37, "7", "Digit7", "Digit7", "7&"},
    {0x38, "8", "Digit8", "Digit8", "8*"},
    {0x39, "9", "Digit9", "Digit9", "9("},
    {0x41, "A", "KeyA", "KeyA"},
    {0x42, "B", "KeyB", "KeyB"},
    {0x43, "C", "KeyC", "KeyC"},
    {0x44, "D", "KeyD", "KeyD"},
    {0x45, "E", "KeyE", "KeyE"},
    {0x46, "F", "KeyF", "KeyF"},
    {0x47, "G", "KeyG", "KeyG"},
    {0x48, "H", "KeyH", "KeyH"},
    {0x49, "I", "KeyI", "KeyI"},
    {0x4A, "J", "KeyJ", "KeyJ"},
    {0x4B, "K", "KeyK", "KeyK"},
    {0x4C, "L", "KeyL", "KeyL"},
    {0x4D, "M", "KeyM", "KeyM"},
    {0x4E, "N", "KeyN", "KeyN"},
    {0x4F, "O", "KeyO", "KeyO"},
    {0x50, "P", "KeyP", "KeyP"},
    {0x51, "Q", "KeyQ", "KeyQ"},
    {0x52, "R", "KeyR", "KeyR"},
    {0x53, "S", "KeyS", "KeyS"},
    {0x54, "T", "KeyT", "KeyT"},
    {0x55, "U", "KeyU", "KeyU"},
    {0x56, "V", "KeyV", "KeyV"},
    {0x57, "W", "KeyW", "KeyW"},
    {0x58, "X", "KeyX", "KeyX"},
    {0x59, "Y", "KeyY", "KeyY"},
    {0x5A, "Z", "KeyZ", "KeyZ"},
    {0x5B, "LWin", "LeftWindows LeftWin", "MetaLeft"},
    {0x5C, "RWin", "RightWindows RightWin", "MetaRight"},
    {0x5D, "Apps", "ContextMenu", "ContextMenu"},
    {0x5F, "Sleep", "", ""},
    {0x60, "Numpad0", "Num0", "Numpad0"},
    {0x61, "Numpad1", "Num1", "Numpad1"},
    {0x62, "Numpad2", "Num2", "Numpad2"},
    {0x63, "Numpad3", "Num3", "Numpad3"},
    {0x64, "Numpad4", "Num4", "Numpad4"},
    {0x65, "Numpad5", "Num5", "Numpad5"},
    {0x66, "Numpad6", "Num6", "Numpad6"},
    {0x67, "Numpad7", "Num7", "Numpad7"},
    {0x68, "Numpad8", "Num8", "Numpad8"},
    {0x69, "Numpad9", "Num9", "Numpad9"},
    {0x6A, "Multiply", "NumpadMultiply", "NumpadMultiply"},
    {0x6B, "Add", "NumpadAdd NumpadPlus", "NumpadAdd"},
    {0x6C, "Separator", "NumpadComma", "NumpadComma"},
    {0x6D, "Subtract", "NumpadSubtract NumpadMinus", "NumpadSubtract"},
    {0x6E, "Decimal", "NumpadDecimal NumpadPeriod", "NumpadDecimal"},
    {0x6F, "Divide", "NumpadDivide", "NumpadDivide"},
    {0x70, "F1", "", "F1"},
    {0x71, "F2", "", "F2"},
    {0x72, "F3", "", "F3"},
    {0x73, "F4", "", "F4"},
    {0x74, "F5", "", "F5"},
    {0x75, "F6", "", "F6"},
    {0x76, "F7", "", "F7"},
    {0x77, "F8", "", "F8"},
    {0x78, "F9", "", "F9"},
    {0x79, "F10", "", "F10"},
    {0x7A, "F11", "", "F11"},
    {0x7B, "F12", "", "F12"},
    {0x7C, "F13", "", "F13"},
    {0x7D, "F14", "", "F14"},
    {0x7E, "F15", "", "F15"},
    {0x7F, "F16", "", "F16"},
    {0x80, "F17", "", "F17"},
    {0x81, "F18", "", "F18"},
    {0x82, "F19", "", "F19"},
    {0x83, "F20", "", "F20"},
    {0x84, "F21", "", "F21"},
    {0x85, "F22", "", "F22"},
    {0x86, "F23", "", "F23"},
    {0x87, "F24", "", "F24"},
    {0x90, "NumLock", "", "NumLock"},
    {0x91, "ScrollLock", "Scroll", "ScrollLock"},
    {0xA0, "LShift", "LeftShift", "ShiftLeft"},
    {0xA1, "RShift", "RightShift", "ShiftRight"},
    {0xA2, "LCtrl", "LeftCtrl LControl LeftControl", "ControlLeft"},
    {0xA3, "RCtrl", "RightCtrl RControl RightControl", "ControlRight"},
    {0xA4, "LAlt", "LeftAlt LMenu", "AltLeft"},
    {0xA5, "RAlt", "RightAlt RMenu AltGr", "AltRight"},
    {0xA6, "BrowserBack", "", "BrowserBack"},
    {0xA7, "BrowserForward", "", "BrowserForward"},
    {0xA8, "BrowserRefresh", "", "BrowserRefresh"},
    {0xA9, "BrowserStop", "", "BrowserStop"},
    {0xAA, "BrowserSearch", "", "BrowserSearch"},
    {0xAB, "BrowserFavorites", "", "BrowserFavorites"},
    {0xAC, "BrowserHome", "", "BrowserHome"},
    {0xAD, "VolumeMute", "", "AudioVolumeMute"},
    {0xAE, "VolumeDown", "", "AudioVolumeDown"},
    {0xAF, "VolumeUp", "", "AudioVolumeUp"},
    {0xB0, "MediaNext", "", "MediaTrackNext"},
    {0xB1, "MediaPrevious", "", "MediaTrackPrevious"},
    {0xB2, "MediaStop", "", "MediaStop"},
    {0xB3, "MediaPlayPause", "", "MediaPlayPause"},
    {0xB4, "LaunchMail", "", "LaunchMail"},
    {0xB5, "LaunchMediaSelect", "", "MediaSelect"},
    {0xB6, "LaunchApp1", "", "LaunchApp1"},
    {0xB7, "LaunchApp2", "", "LaunchApp2"},
    {0xBA, "Semicolon", "Oem1 Colon", "Semicolon", ";:"},
    {0xBB, "Equals", "OemPlus Plus Equal", "Equal", "=+"},
    {0xBC, "Comma", "OemComma", "Comma", ",<"},
    {0xBD, "Minus", "OemMinus Hyphen", "Minus", "-_"},
    {0xBE, "Period", "OemPeriod Dot", "Period", ".>"},
    {0xBF, "Slash", "Oem2 Question", "Slash", "/?"},
    {0xC0, "Backquote", "Oem3 Tilde Grave", "Backquote", "`~"},
    {0xDB, "LeftBracket", "Oem4 OpenBracket", "BracketLeft", "[{"},
    {0xDC, "Backslash", "Oem5 Pipe", "Backslash", "\\|"},
    {0xDD, "RightBracket", "Oem6 CloseBracket", "BracketRight", "]}"},
    {0xDE, "Quote", "Oem7 Apostrophe", "Quote", "'\""},
    {0xDF, "Oem8", "", ""},
    {0xE2, "Oem102", "IntlBackslash", "IntlBackslash"},
    {0xE5, "ProcessKey", "", ""},
    {0xF6, "Attn", "", ""},
    {0xF7, "CrSel", "", ""},
    {0xF8, "ExSel", "", ""},
    {0xF9, "EraseEof", "", ""},
    {0xFA, "Play", "", ""},
    {0xFB, "Zoom", "", ""},
    {0xFD, "Pa1", "", ""},
    {0xFE, "OemClear", "", ""},
};

// Reduces a name to the form in which two spellings compare equal: "page-up" and "Page Up" both
// become "PAGEUP", and "vk_f5" becomes "VKF5", then "F5". The result is empty for a name made only
// of separators, such as "-"; that matches no key, since no name or alias in the table is empty.
std::string normalised(std::string_view name)
{
    std::string text;
    for (char c : name)
    {
        if (c != ' ' && c != '_' && c != '-')
        {
            text += common::asciiUpper(c);
        }
    }
    // A lone "VK" is a name of its own prefix; only strip it before something.
    if (text.size() > 2 && text.starts_with("VK") && name.size() > 3 &&
        (name[2] == '_' || name[2] == ' '))
    {
        // The separator is looked for in the raw name, because text no longer has it: "VK_F5"
        // loses its prefix, while "VKF5" keeps it. The size test on name comes before name[2] and
        // keeps that index in range; the one on text leaves "VK_" as "VK" instead of nothing.
        text.erase(0, 2);
    }
    return text;
}

// Tells whether a key answers to wanted, which must already have been through normalised, since
// only the table's side is converted here.
bool namedBy(const VirtualKey& key, const std::string& wanted)
{
    if (normalised(key.name) == wanted)
    {
        return true;
    }
    std::string_view aliases = key.aliases;
    // Takes the aliases off the front one by one; a key without aliases skips the loop. For "Oem1
    // Colon" the blank is at 4, so "Oem1" is compared and five characters go, which leaves "Colon"
    // for the next round.
    while (!aliases.empty())
    {
        // For the last alias this is npos, which substr cuts down to the end of the text, so that
        // alias is compared whole.
        const std::size_t blank = aliases.find(' ');
        if (normalised(aliases.substr(0, blank)) == wanted)
        {
            return true;
        }
        // The last alias has no blank after it, so the whole rest must go: npos + 1 would wrap
        // round to 0, remove nothing and keep the loop running forever.
        aliases.remove_prefix(blank == std::string_view::npos ? aliases.size() : blank + 1);
    }
    return false;
}

} // namespace

// Hands out a view of the table itself, not a copy. The rows are in rising order of code, though
// the lookups do not rely on it.
std::span<const VirtualKey> virtualKeys()
{
    return keys;
}

// Compares codes row by row because the codes have gaps, so a row's position does not give its
// code: the seventh row holds 0x08, and 0x07 gives null.
const VirtualKey* findVirtualKey(int code)
{
    for (const VirtualKey& key : keys)
    {
        if (key.code == code)
        {
            return &key;
        }
    }
    return nullptr;
}

// A digit means something else here than in the overload for codes: the text "1" finds the 1 key,
// code 0x31, while the number 1 finds LButton.
const VirtualKey* findVirtualKey(std::string_view name)
{
    // Converted once, before the loop; namedBy converts the table's names anew for each row it
    // tries.
    const std::string wanted = normalised(name);
    for (const VirtualKey& key : keys)
    {
        if (namedBy(key, wanted))
        {
            return &key;
        }
    }
    return nullptr;
}

// Only keys with a characters field can be found this way, so a letter or a blank gives null and
// has to be looked up by name. The reverse holds for "-" and "_", which normalised drops, so as
// names they find nothing, but as characters both find Minus.
const VirtualKey* findVirtualKeyByCharacter(char character)
{
    for (const VirtualKey& key : keys)
    {
        // The match is exact and covers both characters of a key: ';' and ':' both give Semicolon.
        // A null character gives no key.
        if (character != '\0' && key.characters.find(character) != std::string_view::npos)
        {
            return &key;
        }
    }
    return nullptr;
}

// Does not consult the table, so a code that no key has also gets the empty text. The 19 in the
// note is the decimal form of 0x13, the table's code for Pause.
std::string_view virtualKeyNote(int code)
{
    constexpr int cancel = 0x03;
    return code == cancel
               ? "Windows reports code 3 only while Ctrl is held with Pause (Ctrl+Break); "
                 "the Pause key alone is code 19."
               : "";
}

} // namespace gamedata
