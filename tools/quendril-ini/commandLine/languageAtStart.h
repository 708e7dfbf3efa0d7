#pragma once

#include <optional>
#include <string>
#include <vector>

// The language the helper speaks, chosen before any of its texts is made.
namespace ini
{

// Uses the language asked for: --lang CODE or --lang=CODE before "--" (each taken out of the
// arguments and checked, the last one spoken), else QUENDRIL_LANG, else the system's languages; the
// first that has a catalog, matched by language when the region differs, else English. A code of
// another region's catalog (pt-PT for pt_BR), and a QUENDRIL_LANG that no catalog has, are told in
// a note on standard error. The status 2 when a --lang is unknown or has no code, refused with the
// codes known; none when the program goes on.
std::optional<int> useLanguageAsked(std::vector<std::string>& arguments);

} // namespace ini
