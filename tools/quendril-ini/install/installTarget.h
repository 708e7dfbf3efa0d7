#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/install/questions.h"

// Which install of the game install and uninstall work on.
namespace ini
{

// The refusal when no answer can come.
Answer noAnswer();

// The install to work on: the one named, the only one found, or the one the player picks.
struct Target
{
    std::filesystem::path folder;
    std::string title; // "D:\Games\Grand Theft Auto V (Legacy 1.0.3095.0)"
};

// Of the folder named, or of the installs found on this computer; the refusal when there is
// none to work on, or no answer came. The command is named in the refusals' advice.
std::variant<Target, Answer> chooseTarget(const std::optional<std::string>& named,
                                          const Asking& asking, std::string_view command);

} // namespace ini
