#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Settings files of the kinds players write, for the tests that read them on Wine.
struct IniFile
{
    std::string name;
    std::optional<std::string> bytes; // none: no file at all
    // The settings, by key, for which Windows is known or suspected to read something other
    // than Wine, separated by blanks.
    std::string uncertain;
    // What the DLL then does, with the key it polls held down: the mode by the clip it plays,
    // the key it polls and the weapon it asks about ("mode 2, key 75, weapon
    // 0x000000001B06D571"); empty: not run, since Wine and Windows may read it differently.
    std::string behaviour = "";
};

const std::vector<IniFile>& iniCorpus();

inline void PrintTo(const IniFile& file, std::ostream* out)
{
    *out << file.name;
}
