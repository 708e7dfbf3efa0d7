#pragma once

#include <optional>
#include <string>

namespace ini
{

// How a keyboard layout types a character: the key's virtual-key code, which is what the game
// polls, and what is held with it. Ctrl with Alt is AltGr.
struct LayoutKey
{
    int code = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool dead = false; // a dead key: it types nothing until the next letter
};

// The player's keyboard layout, as the system has it: on Windows, the console's (the platform's
// playersKeyboardLayout); a test gives its own.
class KeyboardLayout
{
  public:
    virtual ~KeyboardLayout() = default;
    // The layout as the system names it, in the player's words ("Deutsch (Deutschland)"), and
    // its identifier ("00000407").
    virtual std::string name() const = 0;
    virtual std::string id() const = 0;
    // The key that types the character, a Unicode code point; none when no key types it.
    virtual std::optional<LayoutKey> keyTyping(char32_t character) const = 0;
    // The name the layout gives the key of a virtual-key code ("ENTF"); empty when none.
    virtual std::string keyName(int code) const = 0;
};

// The layout that key, new --key and check take characters and key names from; none where the
// player's layout cannot be seen (on Linux and in the page), and then a US layout stands in.
const KeyboardLayout* keyboardLayoutInUse();
void useKeyboardLayout(const KeyboardLayout* layout);

} // namespace ini
