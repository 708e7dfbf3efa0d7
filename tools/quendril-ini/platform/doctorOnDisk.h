#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/quendril-ini/answer.h"
#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/gameFolderFiles.h"
#include "tools/quendril-ini/doctor/survey.h"

// The doctor on a game folder of this computer's file system.
namespace ini
{

// This computer's files, as the doctor reads them.
const GameFolderFiles& diskFiles();

// A game folder's survey, with the snapshot that it points into.
struct SurveyOnDisk
{
    explicit SurveyOnDisk(const std::filesystem::path& folder);
    SurveyOnDisk(const SurveyOnDisk&) = delete;
    SurveyOnDisk& operator=(const SurveyOnDisk&) = delete;

    FolderSnapshot snapshot;
    Survey survey;
};

// The doctor's answer for a folder, or a refusal when it is no folder or cannot be read.
Answer doctorAnswer(const std::filesystem::path& folder, const std::string& shownFolder);

// Whether a folder holds the game, either edition's executable (GTA5.exe, GTA5_Enhanced.exe), in
// any letter case.
bool isGameFolder(const std::filesystem::path& folder);

// The nearest folder above this one that holds the game, at most as far up as the doctor looks
// down: the game folder of a file found in its scripts folder. None when there is none.
std::optional<std::filesystem::path> gameFolderAbove(const std::filesystem::path& folder);

} // namespace ini
