#pragma once

#include <string>
#include <string_view>

namespace common
{

// UTF-16 little-endian bytes as UTF-8, as files made on Windows hold it (version resources,
// "Unicode" logs): a lone surrogate becomes U+FFFD; an odd last byte is left out.
std::string utf8FromUtf16Le(std::string_view bytes);

} // namespace common
