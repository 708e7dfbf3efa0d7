#pragma once

#include <string>
#include <string_view>

namespace common
{

// UTF-8 text as it compares when letter case and character width do not matter, as a player's
// answers and typed names do: full-width and half-width forms (ｙ, ｶ, the ideographic space)
// become their usual ones, then each letter of the Latin, Greek and Cyrillic scripts its
// lower-case form by Unicode's simple case folding ("NЕТ" and "нет", "Ü" and "ü"). Other
// characters and invalid bytes stay as they are.
std::string foldedText(std::string_view text);

} // namespace common
