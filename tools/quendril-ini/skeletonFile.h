#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ini
{

// The main of a build-time generator run as `PROGRAM SKELETON OUTPUT VERSION`: reads SKELETON,
// lets fill put in what it lacks (nothing when the skeleton has no place for it) and writes
// OUTPUT. Returns the exit status, 2 with a message naming the file on any failure.
int writeFromSkeleton(int argc, char** argv,
                      const std::function<std::optional<std::string>(
                          std::string skeleton, const std::string& version)>& fill);

} // namespace ini
