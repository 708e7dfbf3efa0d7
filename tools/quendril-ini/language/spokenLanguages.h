#pragma once

#include <span>

#include "tools/quendril-ini/language/languages.h"

namespace ini
{

// English, then a language for each catalog that the build compiled, in the order of the build's
// list (QUENDRIL_LANGUAGES): written by the build, from the catalogs.
std::span<const Language> spokenLanguages();

// The languages of this build alone, spoken where asked for by code and never offered: the tests'
// pseudo-language; none in the product.
std::span<const Language> buildOnlyLanguages();

} // namespace ini
