/*
 * Turns a seed and a run number into a complete soak plan, with no other source of chance, so the
 * same arguments give the same plan again. Settings, file and game seed each start from their own
 * mixed index, and the settings that the file leaves out are then replaced by defaults.
 */
#include "tests/soak/soakPlan.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <random>

namespace soak
{

namespace
{

std::uint64_t mix(std::uint64_t seed, int index)
{
    // The sequence takes 32-bit words, so the seed goes in as two halves; a negative index wraps,
    // -1 becoming 0xFFFFFFFF.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(index)};
    std::mt19937_64 random(sequence);
    return random();
}

Settings settingsOfRun(std::uint64_t seed, int index)
{
    std::mt19937_64 random(mix(seed, index));
    constexpr std::int32_t inactiveModes[] = {0, 4, -1, 1000, INT32_MIN};
    Settings settings{};
    settings.mode = index % 4 < 3 ? index % 4 + 1 : inactiveModes[random() % 5];
    // Mostly a key that exists; now and then any 32-bit value, which goes to the poll unchanged.
    settings.key = random() % 4 != 0 ? static_cast<std::int32_t>(1 + random() % 254)
                                     : static_cast<std::int32_t>(random());
    const auto weapon = static_cast<std::uint32_t>(random());
    // Bit 31 changes every four runs: clear in runs 0 to 3, set in 4 to 7, so eight runs pair each
    // mode slot with both.
    settings.weapon = (index / 4) % 2 == 0 ? weapon & 0x7FFFFFFFu : weapon | 0x80000000u;
    return settings;
}

// About one run in eight without the file, one in eight without a section, three in eight
// without one setting.
SettingsFile fileOfRun(std::uint64_t seed, int index)
{
    std::mt19937_64 random(mix(seed, 1000 + index));
    SettingsFile file;
    switch (random() % 8)
    {
    case 0:
        file.exists = false;
        // Cleared along with exists, because planFromArguments chooses the defaults by holds
        // alone.
        file.holds = {false, false, false};
        break;
    case 1:
        file.holds = random() % 2 == 0 ? std::array{false, true, false} // no [Settings]
                                       : std::array{true, false, true}; // no [Keys]
        break;
    case 2:
    case 3:
    case 4:
        file.holds[random() % 3] = false;
        break;
    default:
        break;
    }
    return file;
}

std::uint64_t gameSeedOfRun(std::uint64_t seed, int index)
{
    // Run 0 gives -1 and run 5 gives -6: below zero, apart from the indexes used for settings.
    return mix(seed, -1 - index);
}

template <typename Number> bool parse(const std::string& text, Number& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Requiring the whole text to be consumed refuses "12x"; empty text already fails in
    // from_chars.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

bool planFromArguments(const std::vector<std::string>& arguments, const char* program,
                       RunPlan& plan)
{
    std::uint64_t seed = 0;
    int run = 0;
    // The count is tested first, since the later operands index the arguments. A refused call may
    // already have changed plan.iterations.
    if (arguments.size() != 4 || !parse(arguments[0], seed) || !parse(arguments[1], run) ||
        run < 0 || !parse(arguments[2], plan.iterations) || plan.iterations == 0)
    {
        std::fprintf(stderr, "usage: %s ... SEED RUN ITERATIONS REPLAY_COMMAND\n", program);
        return false;
    }
    plan.settings = settingsOfRun(seed, run);
    plan.file = fileOfRun(seed, run);
    // What the file leaves out, the plug-in reads as its default.
    constexpr Settings defaults{1, 73, 453432689};
    plan.settings.mode = plan.file.holds[0] ? plan.settings.mode : defaults.mode;
    plan.settings.key = plan.file.holds[1] ? plan.settings.key : defaults.key;
    plan.settings.weapon = plan.file.holds[2] ? plan.settings.weapon : defaults.weapon;
    plan.gameSeed = gameSeedOfRun(seed, run);
    plan.replay = arguments[3];
    return true;
}

} // namespace soak
