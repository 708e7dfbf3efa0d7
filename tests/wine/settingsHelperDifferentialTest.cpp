// quendril-ini against the platform's own reader: on every file of the corpus, the values the
// Linux tool gives are those that Wine's GetPrivateProfileInt gives, as seen by quendril-ini.exe
// and by what the real DLL then does, except where the tool says Windows may read otherwise.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tests/common/iniCorpus.h"
#include "tests/wine/settingsSeen.h"
#include "tests/wine/wineRun.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace
{

// What settingsSeen() shows of a DLL that read these values.
std::string seenWith(const ini::SettingValues& values)
{
    const auto mode = static_cast<std::int32_t>(values[ini::modeSetting]);
    const auto key = static_cast<std::int32_t>(values[ini::keySetting]);
    if (mode < 1 || mode > 3)
    {
        return "no mode: hotkey never polled";
    }
    if (key < 0 || key > 255)
    {
        return "no sequence, key " + std::to_string(key) + ", weapon not asked";
    }
    char weapon[24];
    std::snprintf(weapon, sizeof weapon, "0x%016llX",
                  static_cast<unsigned long long>(values[ini::weaponSetting]));
    return "mode " + std::to_string(mode) + ", key " + std::to_string(key) + ", weapon " + weapon;
}

class Differential : public testing::TestWithParam<IniFile>
{
};

TEST_P(Differential, ToolReadsWhatThePlatformReadsOrSaysItIsUncertain)
{
    const IniFile& file = GetParam();
    const std::filesystem::path folder = wineCaseFolder("Helper." + file.name);
    ini::SettingValues linux = {1, 73, 453432689};
    std::string uncertain;
    if (file.bytes)
    {
        writeFile(folder / "Quendril.ini", *file.bytes);
        const ini::SettingsReading reading = ini::readSettings(*file.bytes);
        for (std::size_t i = 0; i < linux.size(); ++i)
        {
            linux[i] = reading.values[i].value;
            if (!reading.values[i].uncertain.empty())
            {
                uncertain +=
                    (uncertain.empty() ? "" : " ") + std::string(ini::settingInfos()[i].key);
            }
        }
    }
    EXPECT_EQ(uncertain, file.uncertain);

    const CommandResult exe =
        runWine(std::filesystem::path(QUENDRIL_WINDOWS_BUILD) / "quendril-ini.exe",
                {"check", "--json"}, folder); // the file the game finds, if any
    ASSERT_TRUE(exe.status == 0 || exe.status == 1) << exe.err;
    const nlohmann::json json = nlohmann::json::parse(exe.out);
    ini::SettingValues platform{};
    for (std::size_t i = 0; i < platform.size(); ++i)
    {
        const std::string key(ini::settingInfos()[i].key);
        const nlohmann::json& value = json.at("values").at(key);
        EXPECT_EQ(value.at("value").get<std::uint32_t>(), linux[i])
            << key << ": the .exe's reading";
        platform[i] = value.at("platform").get<std::uint32_t>();
        if (uncertain.find(key) == std::string::npos)
        {
            EXPECT_EQ(platform[i], linux[i]) << key << ": Wine's reader";
        }
    }

    const WineRun dll =
        runUnderWine({"Helper.Dll." + file.name,
                      scenarioHolding(static_cast<std::int32_t>(platform[1])), file.bytes});
    ASSERT_EQ(dll.status, 0) << dll.err;
    EXPECT_EQ(settingsSeen(dll.events), seenWith(platform)) << "the DLL read other values";
}

INSTANTIATE_TEST_SUITE_P(Corpus, Differential, testing::ValuesIn(iniCorpus()),
                         [](const testing::TestParamInfo<IniFile>& param)
                         { return param.param.name; });

} // namespace
