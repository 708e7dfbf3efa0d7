#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "common/printableText.h"

namespace ini
{

// Who reads what the helper says: a player at the command line, told the options and commands to
// type, or one on the page, told the form and its Save.
enum class Audience
{
    commandLine,
    page,
};

// What a command found, both as a player reads it and as one JSON object for scripts and the
// page. Status 0: fine; 1: a warning, or a lookup that found nothing; 2: refused, and text is
// the reason.
struct Answer
{
    int status = 0;
    std::string text;
    nlohmann::ordered_json json;
};

// A refusal: the reason, shown safely since it may quote a file's name or a player's text, and
// the JSON object with it as its "error".
inline Answer refusal(const std::string& reason,
                      nlohmann::ordered_json json = nlohmann::ordered_json::object())
{
    std::string shown = common::printable(reason);
    json["error"] = shown;
    return {2, std::move(shown), std::move(json)};
}

} // namespace ini
