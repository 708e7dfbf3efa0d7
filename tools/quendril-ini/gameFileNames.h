#pragma once

#include <string_view>

// The names of the files in a game folder that the helper looks at, writes or removes, as the
// release and the tools beside the game spell them; the system finds them in any letter case.
namespace ini
{

inline constexpr std::string_view pluginName = "Quendril.asi";
inline constexpr std::string_view settingsName = "Quendril.ini";
inline constexpr std::string_view sumsName = "SHA256SUMS.txt";
inline constexpr std::string_view hostName = "ScriptHookV.dll";
inline constexpr std::string_view hostLogName = "ScriptHookV.log";
// The log of the ScriptHookV zip's loaders; Ultimate ASI Loader writes none.
inline constexpr std::string_view loaderLogName = "asiloader.log";
// Ends the name of every temporary file the helper writes: what a run cut short leaves behind.
inline constexpr std::string_view partSuffix = ".quendril-part";

} // namespace ini
