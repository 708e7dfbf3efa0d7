/*
 * Turns what a player types for a key into a virtual key or into the key that types a character,
 * and words the names and notes printed about it. Names go through keyNamed, which asks gamedata's
 * own table first and then a list of further names, built anew at each call from the keycaps and
 * the keyboard layout. Characters go through keyTypingCharacter, which asks the layout in use, or
 * a US one where none is set. Language and layout are shared state read at the time of the call,
 * so a change of either shows in the next answer.
 */
#include "tools/quendril-ini/settings/keyNames.h"

#include <algorithm>

#include "common/foldedText.h"
#include "common/textColumns.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/settings/nameSuggestions.h"

namespace ini
{

namespace
{

// The keys whose keycaps read otherwise on some language's keyboards; the rest print our names
// (F5, Tab, Alt) or a symbol everywhere.
struct Keycaps
{
    // Has to be a code gamedata::findVirtualKey knows: furtherNames stores the pointer it gives,
    // and with a null one keyNames would still list the name while keyNamed found no key for it.
    int code;
    // One translatable text with all the names in it. The first is the one shown in titles and
    // notes; the rest serve for matching and suggestions.
    Message names;
};

constexpr Keycaps keycaps[] = {
    {0x08, msg("key: the names of the Backspace key on this language's keyboards, separated by |, "
               "the commonest first",
               "Backspace|Back")},
    {0x0D, msg("key: the names of the Enter key on this language's keyboards, separated by |, the "
               "commonest first",
               "Enter|Return")},
    {0x10, msg("key: the names of the Shift key on this language's keyboards, separated by |, the "
               "commonest first",
               "Shift")},
    {0x11, msg("key: the names of the Ctrl key on this language's keyboards, separated by |, the "
               "commonest first",
               "Ctrl|Control")},
    {0x13, msg("key: the names of the Pause key on this language's keyboards, separated by |, the "
               "commonest first",
               "Pause")},
    {0x14, msg("key: the names of the Caps Lock key on this language's keyboards, separated by |, "
               "the commonest first",
               "Caps Lock|Caps")},
    {0x1B, msg("key: the names of the Escape key on this language's keyboards, separated by |, "
               "the commonest first",
               "Esc|Escape")},
    {0x20, msg("key: the names of the Space bar on this language's keyboards, separated by |, the "
               "commonest first",
               "Space|Spacebar")},
    {0x21, msg("key: the names of the Page Up key on this language's keyboards, separated by |, "
               "the commonest first",
               "Page Up|PgUp")},
    {0x22, msg("key: the names of the Page Down key on this language's keyboards, separated by |, "
               "the commonest first",
               "Page Down|PgDn")},
    {0x23, msg("key: the names of the End key on this language's keyboards, separated by |, the "
               "commonest first",
               "End")},
    {0x24, msg("key: the names of the Home key on this language's keyboards, separated by |, the "
               "commonest first",
               "Home")},
    {0x2C, msg("key: the names of the Print Screen key on this language's keyboards, separated by "
               "|, the commonest first",
               "Print Screen|PrtSc")},
    {0x2D, msg("key: the names of the Insert key on this language's keyboards, separated by |, "
               "the commonest first",
               "Insert|Ins")},
    {0x2E, msg("key: the names of the Delete key on this language's keyboards, separated by |, "
               "the commonest first",
               "Delete|Del")},
    {0x90, msg("key: the names of the Num Lock key on this language's keyboards, separated by |, "
               "the commonest first",
               "Num Lock")},
    {0x91, msg("key: the names of the Scroll Lock key on this language's keyboards, separated by "
               "|, the commonest first",
               "Scroll Lock")},
};

// A name as names are compared: Unicode letter case and width aside, without blanks, '_', '-'.
std::string comparable(std::string_view name)
{
    // Both sides of a comparison have to go through this, so that "page-up" and "Page Up" meet in
    // one form.
    return foldedName(common::foldedText(name));
}

// Empty pieces are dropped: "Esc||Escape|" gives "Esc" and "Escape". An empty text gives an empty
// list, so a caller has to check for that before it takes the first name.
std::vector<std::string> splitNames(std::string_view names)
{
    std::vector<std::string> split;
    while (!names.empty())
    {
        // After the last bar, find gives npos, which min turns into the length of what is left, so
        // the last name is taken whole.
        const std::size_t bar = std::min(names.find('|'), names.size());
        if (bar > 0)
        {
            split.emplace_back(names.substr(0, bar));
        }
        // Takes the bar away with its name. The last name has no bar: for "Ins", min(4, 3) removes
        // 3 characters, where remove_prefix(4) would go past the end.
        names.remove_prefix(std::min(bar + 1, names.size()));
    }
    return split;
}

// Each further name and its key: the keycaps' in the language in use, then in English, then the
// layout's.
std::vector<std::pair<std::string, const gamedata::VirtualKey*>> furtherNames()
{
    // Names may repeat here, as when the language in use is English and both passes read the same
    // text. keyNamed stops at the first match and keyNames filters, so the order decides which one
    // counts.
    std::vector<std::pair<std::string, const gamedata::VirtualKey*>> names;
    for (const bool english : {false, true})
    {
        for (const Keycaps& entry : keycaps)
        {
            const gamedata::VirtualKey* key = gamedata::findVirtualKey(entry.code);
            // splitNames returns strings of its own, not views, because the text from tr is a
            // temporary that need not outlive the start of the loop. The pieces belong to the loop
            // alone, so they can be moved out.
            for (std::string& name :
                 splitNames(english ? std::string(entry.names.english) : tr(entry.names)))
            {
                names.emplace_back(std::move(name), key);
            }
        }
    }
    if (const KeyboardLayout* layout = keyboardLayoutInUse())
    {
        for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
        {
            // A character key's name is its character, which names it as the layout types it.
            if (std::string name = layout->keyName(key.code);
                !name.empty() && !isKeyCharacter(name))
            {
                // The address is kept past the loop and handed out by keyNamed, so virtualKeys()
                // has to range over a table that lives on, not over copies.
                names.emplace_back(std::move(name), &key);
            }
        }
    }
    return names;
}

// A US keyboard layout, where the player's cannot be seen.
std::optional<LayoutKey> usKeyTyping(char32_t character)
{
    // Only codes from 1 to 0x7F fit a char unchanged. A character such as ü (0xFC) therefore has
    // no key on the US layout, rather than being cut down to some other character.
    const gamedata::VirtualKey* key =
        character > 0 && character < 0x80
            ? gamedata::findVirtualKeyByCharacter(static_cast<char>(character))
            : nullptr;
    if (!key)
    {
        return std::nullopt;
    }
    // The place in characters tells whether Shift is held: if a key's characters are "1!", '!' is
    // found at 1 and needs Shift, while '1' is found at 0 and does not.
    return LayoutKey{.code = key->code,
                     .shift = key->characters.find(static_cast<char>(character)) == 1};
}

// Looks at the first character only. Where a layout is set its answer is final, even when it is
// none: the US layout is not tried after it.
std::optional<LayoutKey> keyTyping(std::string_view character)
{
    const char32_t code = common::firstCharacter(character).code;
    const KeyboardLayout* layout = keyboardLayoutInUse();
    return layout ? layout->keyTyping(code) : usKeyTyping(code);
}

// "Shift", "AltGr", "Shift+AltGr": the keys held to type a character, as keys are named.
std::string heldKeys(const LayoutKey& key)
{
    // Shift and Ctrl as the language's keyboards print them ("Maj", "Strg").
    const auto printed = [](int code, std::string_view ours)
    {
        for (const Keycaps& entry : keycaps)
        {
            const std::vector<std::string> names = splitNames(tr(entry.names));
            // An empty translation is passed over, and the caller's own word is used instead.
            if (entry.code == code && !names.empty())
            {
                return names.front();
            }
        }
        return std::string(ours);
    };
    // Shift comes first, then at most one other word: all three held give "Shift+AltGr". Nothing
    // held gives an empty text, which characterKeyNote takes as the sign of a plain key.
    std::string held = key.shift ? printed(0x10, "Shift") : "";
    // Ctrl with Alt is tested before either alone; otherwise AltGr would be told as Ctrl.
    const std::string other = key.ctrl && key.alt ? "AltGr"
                              : key.ctrl          ? printed(0x11, "Ctrl")
                              : key.alt           ? "Alt"
                                                  : "";
    if (!other.empty())
    {
        held += (held.empty() ? "" : "+") + other;
    }
    return held;
}

// The messages that name the layout take {layout} and {id} from here, so these field names have to
// match the placeholders in their texts.
Fields layoutFields(const KeyboardLayout& layout)
{
    return {{"layout", layout.name()}, {"id", layout.id()}};
}

} // namespace

// Our own names win: the further ones are searched only when gamedata has no match, and there the
// first match counts. A layout that gives one of our names to another key can't take it over.
const gamedata::VirtualKey* keyNamed(std::string_view name)
{
    // Our names, also as a full-width input mode types them ("Ｆ５").
    if (const gamedata::VirtualKey* key = gamedata::findVirtualKey(common::foldedText(name)))
    {
        return key;
    }
    const std::string wanted = comparable(name);
    // Text made only of blanks, '_' or '-' folds to nothing, and without this test it would equal
    // any further name that folds to nothing too.
    if (wanted.empty())
    {
        return nullptr;
    }
    for (const auto& [further, key] : furtherNames())
    {
        if (comparable(further) == wanted)
        {
            return key;
        }
    }
    return nullptr;
}

std::vector<std::string> keyNames()
{
    std::vector<std::string> names;
    for (const gamedata::VirtualKey& key : gamedata::virtualKeys())
    {
        names.emplace_back(key.name);
    }
    // A keycap's name is often ours ("Backspace"): each name once, so that no suggestion repeats.
    for (auto& further : furtherNames())
    {
        // Compared with everything collected so far, not just with our own names, so "Shift" from
        // the language's keycaps and again from the English ones comes once, in the spelling met
        // first.
        const std::string wanted = comparable(further.first);
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& known) { return comparable(known) == wanted; }))
        {
            names.push_back(std::move(further.first));
        }
    }
    return names;
}

bool isKeyCharacter(std::string_view text)
{
    // The text is one character when its first character takes up all its bytes: "ü" has two bytes
    // in UTF-8 and passes, while in "F5" the first character leaves one byte over.
    if (text.empty() || common::firstCharacter(text).bytes.size() != text.size())
    {
        return false;
    }
    // One byte is enough for this test, since the first byte of a character outside ASCII falls in
    // none of these ranges.
    const char c = text.front();
    const bool letterOrDigit =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return !letterOrDigit && c != ' ';
}

std::optional<CharacterKey> keyTypingCharacter(std::string_view character)
{
    // The folded form goes first, so "Ü" is found as "ü" and isn't said to need Shift. The text as
    // typed comes second, for a character whose folded form no key types. Each is a copy, which is
    // what lets it be moved into the result.
    for (std::string tried : {common::foldedText(character), std::string(character)})
    {
        if (const std::optional<LayoutKey> key = keyTyping(tried))
        {
            return CharacterKey{*key, std::move(tried)};
        }
    }
    return std::nullopt;
}

// Asks for the layout just as keyTyping does, so the note names the one that the character was
// looked up on.
std::string characterLayoutNote()
{
    const KeyboardLayout* layout = keyboardLayoutInUse();
    return layout ? tr(msg("key: the layout a character typed is taken from",
                           "Characters are taken as your keyboard layout types them: {layout} "
                           "({id})."),
                       layoutFields(*layout))
                  : tr(msg("key: the layout a character typed is taken from",
                           "This tool cannot see your keyboard layout here, so it takes characters "
                           "as a US keyboard layout types them: on another layout, the key may be "
                           "another."));
}

std::string characterKeyNote(std::string_view character)
{
    // The lookup is made again from the text typed, and the note shows the character it was found
    // by: for "Ü" that is "ü". The text as typed is shown only when nothing was found.
    const std::optional<CharacterKey> found = keyTypingCharacter(character);
    const Fields fields = {{"character", found ? found->character : std::string(character)},
                           {"held", found ? heldKeys(found->key) : ""}};
    // Tested before the held keys, so a dead key that also needs Shift or AltGr gets this note
    // alone.
    if (found && found->key.dead)
    {
        return tr(msg("key: a character typed on a dead key",
                      "“{character}” is on a dead key, which types nothing until the next letter; "
                      "the game polls the key, not the character, so it sees this key pressed all "
                      "the same."),
                  fields);
    }
    if (found && !heldKeys(found->key).empty())
    {
        return tr(msg("key: a character typed with Shift or AltGr held",
                      "“{character}” is typed with {held} held: this is the key itself, and the "
                      "game polls the key, not the character, so the hotkey works without "
                      "{held}."),
                  fields);
    }
    return tr(msg("key: a character typed",
                  "This is the key that types “{character}”; the game polls the key, not the "
                  "character."),
              fields);
}

std::string keyNotTakenReason(std::string_view text)
{
    const KeyboardLayout* layout = keyboardLayoutInUse();
    // The split follows isKeyCharacter: "é" is told about the layout, while "F55", a mistyped
    // name, is told the ways a key can be given.
    if (isKeyCharacter(text))
    {
        return layout ? tr(msg("refusal: after a character that no key types",
                               "is typed by no key of your keyboard layout ({layout}, {id}): give "
                               "the key's name or its code instead, such as F5 or 116."),
                           layoutFields(*layout))
                      : tr(msg("refusal: after a character that no key types",
                               "is typed by no key of a US keyboard layout, which this tool takes "
                               "because it cannot see your keyboard layout here: give the key's "
                               "name or its code instead, such as F5 or 116."));
    }
    return layout ? tr(msg("refusal: after the key typed",
                           "is neither a number nor a key's name. A key is given by its code, by "
                           "its name as this tool writes it (F5, PageUp), as your language's "
                           "keyboards print it or as your keyboard layout names it, or by the "
                           "character it types on your keyboard layout ({layout}, {id})."),
                       layoutFields(*layout))
                  : tr(msg("refusal: after the key typed",
                           "is neither a number nor a key's name. A key is given by its code, by "
                           "its name as this tool writes it (F5, PageUp) or as your language's "
                           "keyboards print it, or by the character it types on a US keyboard "
                           "layout: this tool cannot see your keyboard layout here."));
}

std::string keycapName(const gamedata::VirtualKey& key)
{
    for (const Keycaps& entry : keycaps)
    {
        if (entry.code != key.code)
        {
            continue;
        }
        const std::vector<std::string> names = splitNames(tr(entry.names));
        // The first name is left out when gamedata already knows it as this same key, so Backspace
        // isn't titled twice over in English. The test compares addresses: key has to be the
        // table's own element, since a copy would never be equal and its name would be repeated.
        return names.empty() || gamedata::findVirtualKey(names.front()) == &key ? ""
                                                                                : names.front();
    }
    return "";
}

std::string keyTitle(const gamedata::VirtualKey& key)
{
    const std::string keycap = keycapName(key);
    return keycap.empty() ? std::string(key.name)
                          : tr(msg("key: our name of a key, then the one this language's keyboards "
                                   "print on it",
                                   "{name} / {keycap}"),
                               {{"name", std::string(key.name)}, {"keycap", keycap}});
}

} // namespace ini
