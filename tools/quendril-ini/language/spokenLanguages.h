#pragma once

#include <span>

#include "tools/quendril-ini/language/languages.h"

namespace ini
{

// English, then a language for each catalog that the build compiled, in the order of the build's
// list (QUENDRIL_LANGUAGES): written by the build, from the catalogs.
std::span<const Language> spokenLanguages();

} // namespace ini
