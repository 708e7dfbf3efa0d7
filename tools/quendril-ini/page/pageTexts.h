#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ini
{

// The page's own words (labels, buttons, hints, its messages), {id: text} in the language in use,
// for its HTML (data-text="id") and its JavaScript; their placeholders are left for the page to
// fill, with what only the browser knows.
nlohmann::ordered_json pageTexts();

// The words of the page's text id that follow a number, for count, {count} filled and the other
// placeholders left for the page; none for an id that has no such text.
std::optional<std::string> pageCountedText(std::string_view id, unsigned long count);

} // namespace ini
