#pragma once

#include <string>
#include <vector>

#include "tests/soak/soakChecker.h"

namespace soak
{

// The plan from a soak program's arguments SEED RUN ITERATIONS REPLAY; false, with a message on
// stderr, when they are not that.
bool planFromArguments(const std::vector<std::string>& arguments, const char* program,
                       RunPlan& plan);

} // namespace soak
