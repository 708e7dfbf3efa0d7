#include "tests/soak/soakArguments.h"

#include <charconv>
#include <cstdio>

namespace soak
{

namespace
{

template <typename Number> bool parse(const std::string& text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

bool planFromArguments(const std::vector<std::string>& arguments, const char* program,
                       RunPlan& plan)
{
    std::uint64_t seed = 0;
    int run = 0;
    if (arguments.size() != 4 || !parse(arguments[0], seed) || !parse(arguments[1], run) ||
        run < 0 || !parse(arguments[2], plan.iterations) || plan.iterations == 0)
    {
        std::fprintf(stderr, "usage: %s ... SEED RUN ITERATIONS REPLAY_COMMAND\n", program);
        return false;
    }
    plan.settings = settingsOfRun(seed, run);
    plan.gameSeed = gameSeedOfRun(seed, run);
    plan.replay = arguments[3];
    return true;
}

} // namespace soak
