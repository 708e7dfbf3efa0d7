#pragma once

#include <filesystem>
#include <string>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/doctor/gameFolderFiles.h"

// The doctor on a game folder of this computer's file system.
namespace ini
{

// This computer's files, as the doctor reads them.
const GameFolderFiles& diskFiles();

// The doctor's answer for a folder, or a refusal when it is no folder or cannot be read.
Answer doctorAnswer(const std::filesystem::path& folder, const std::string& shownFolder);

// Whether a folder holds the game, either edition's executable (GTA5.exe, GTA5_Enhanced.exe), in
// any letter case.
bool isGameFolder(const std::filesystem::path& folder);

} // namespace ini
