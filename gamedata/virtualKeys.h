#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace gamedata
{

// One Windows virtual-key code that a key or a mouse button produces.
struct VirtualKey
{
    int code;
    std::string_view name;    // what we print and what a player types
    std::string_view aliases; // other names a player may type, separated by blanks
    // How a browser reports it, separated by blanks: KeyboardEvent.code values, or "mouse:N" for
    // MouseEvent.button N; empty where one physical key has no single browser name (the
    // either-side modifiers).
    std::string_view browserNames;
    // The characters it types on a US keyboard layout, without and with Shift, for the keys
    // whose name does not say them both (";:" for Semicolon, "1!" for 1); empty for the others.
    std::string_view characters = {};
};

std::span<const VirtualKey> virtualKeys();

const VirtualKey* findVirtualKey(int code);

// Case, blanks, underscores, hyphens and a "VK_" prefix do not matter: "vk_f5", "F 5", "page-up".
const VirtualKey* findVirtualKey(std::string_view name);

// The key that types a character on a US keyboard layout: "~" is Backquote.
const VirtualKey* findVirtualKeyByCharacter(char character);

// What a player should know of a code that the key's name does not say; empty for most.
std::string_view virtualKeyNote(int code);

} // namespace gamedata
