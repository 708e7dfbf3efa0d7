#pragma once

#include <string>
#include <string_view>

namespace common
{

// Text from a file or a command line made safe to show: valid UTF-8 stays as it is, while
// every control character (a TAB too, which would stand unseen in a message) and bytes that are
// not UTF-8 (such as ANSI text) are written \xNN.
std::string printable(std::string_view text);

} // namespace common
