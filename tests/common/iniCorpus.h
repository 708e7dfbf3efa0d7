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
};

const std::vector<IniFile>& iniCorpus();
const IniFile& corpusFile(const std::string& name);

inline void PrintTo(const IniFile& file, std::ostream* out)
{
    *out << file.name;
}
