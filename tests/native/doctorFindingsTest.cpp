// The doctor's table of findings against the README's list of them and the doctor's test
// folders, and the names of settings files the plug-in never reads.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "common/fileBytes.h"
#include "common/sha256.h"
#include "tests/common/commandRun.h"
#include "tests/common/doctorFolders.h"
#include "tools/quendril-ini/doctor/doctor.h"
#include "tools/quendril-ini/doctor/findings.h"
#include "tools/quendril-ini/platform/doctorOnDisk.h"
#include "tools/quendril-ini/settings/settingsReading.h"

namespace
{

std::string severitiesText(unsigned severities)
{
    std::string text;
    for (ini::Severity severity : {ini::problem, ini::warning, ini::info, ini::ok})
    {
        if ((severities & severity) != 0)
        {
            text += (text.empty() ? "" : ", ") + std::string(ini::severityName(severity));
        }
    }
    return text;
}

// Scripts rely on the ids, so the README lists every one, in the table's order, with its
// severities and what it means, as the code has them.
TEST(DoctorFindings, TheReadmeListsTheTablesFindings)
{
    const std::string text =
        common::readWholeFile(std::string(QUENDRIL_SOURCE_DIR) + "/README.md").value_or("");
    const std::regex row("\\n\\| `([a-z-]+)` \\| ([a-z, ]+) \\| ([^|\\n]+) \\|");
    std::string listed;
    for (std::sregex_iterator at(text.begin(), text.end(), row), end; at != end; ++at)
    {
        listed +=
            "| `" + (*at)[1].str() + "` | " + (*at)[2].str() + " | " + (*at)[3].str() + " |\n";
    }
    std::string table;
    for (const ini::FindingKind& kind : ini::findingKinds())
    {
        table += "| `" + std::string(kind.id) + "` | " + severitiesText(kind.severities) + " | " +
                 std::string(kind.about) + " |\n";
    }
    EXPECT_EQ(listed, table) << "README.md's table of doctor findings should read:\n" << table;
}

// Each kind of finding is given in a folder of the doctor's tests, where its severity and fix are
// held to what the judge says.
TEST(DoctorFindings, EveryFindingHasAFolderOfTheDoctorsTests)
{
    std::vector<std::string> withoutFolder;
    for (const ini::FindingKind& kind : ini::findingKinds())
    {
        const std::string id(kind.id);
        const bool given =
            std::any_of(doctorCases().begin(), doctorCases().end(),
                        [&](const DoctorCase& c)
                        {
                            return std::any_of(c.findings.begin(), c.findings.end(),
                                               [&](const std::string& finding)
                                               { return finding.starts_with(id + ":"); });
                        });
        if (!given)
        {
            withoutFolder.push_back(id);
        }
    }
    EXPECT_EQ(withoutFolder, std::vector<std::string>()) << "findings without a folder in "
                                                            "tests/common/doctorFolders.cpp";
}

// The doctor's checksum of Quendril.asi against SHA256SUMS.txt, which sha256sum writes: the
// published digests, lengths round the padding's edges and a long input fed in odd pieces.
TEST(DoctorFindings, ChecksumsAreSha256sOwn)
{
    const std::pair<std::string, const char*> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, digest] : cases)
    {
        common::Sha256 hash;
        for (std::size_t at = 0; at < text.size(); at += 4093)
        {
            hash.add(std::string_view(text).substr(at, 4093));
        }
        EXPECT_EQ(hash.hexDigest(), digest) << text.size() << " bytes";
    }
}

TEST(DoctorFindings, SettingsFilesThePluginDoesNotRead)
{
    for (const char* name : {"Quendril.ini.txt", "Quendril (1).ini", "quendril (12).INI",
                             "Quendril - Copy.ini", "Quendril - Copy (2).ini", "Quendril.ini.ini",
                             "QUENDRIL.TXT.INI", "Quendril .ini", "Quendril copy.ini"})
    {
        EXPECT_TRUE(ini::isMisnamedSettingsFile(name)) << name;
    }
    for (const char* name : {"Quendril.ini", "QUENDRIL.INI", "Quendril.asi", "Quendril.txt",
                             "QuendrilOld.ini", "NativeTrainer.ini", "Quendril (1).asi", ""})
    {
        EXPECT_FALSE(ini::isMisnamedSettingsFile(name)) << name;
    }
}

// This computer's files, but for Quendril.ini, which cannot be read, or is listed as neither a
// file nor a folder (a device, a pipe).
class SettingsFileAs : public ini::GameFolderFiles
{
  public:
    enum class As
    {
        itIs,
        unreadable,
        noPlainFile
    };
    explicit SettingsFileAs(As as) : as_(as) {}

    std::optional<std::vector<ini::ListedName>>
    list(const std::filesystem::path& folder) const override
    {
        auto names = ini::diskFiles().list(folder);
        for (std::size_t i = 0; names && i < names->size(); ++i)
        {
            (*names)[i].file =
                (*names)[i].file && !(as_ == As::noPlainFile && isSettings((*names)[i].path));
        }
        return names;
    }
    std::optional<std::string> read(const std::filesystem::path& file, std::uint64_t offset,
                                    std::size_t size, bool sequential) const override
    {
        return as_ == As::unreadable && isSettings(file)
                   ? std::nullopt
                   : ini::diskFiles().read(file, offset, size, sequential);
    }

  private:
    static bool isSettings(const std::filesystem::path& file)
    {
        return file.filename() == "Quendril.ini";
    }
    As as_;
};

// A Quendril.ini the doctor cannot take is named by its finding, and not again in its message.
TEST(DoctorFindings, ASettingsFileItCannotTakeIsNamedOnce)
{
    using As = SettingsFileAs::As;
    const std::tuple<As, std::size_t, std::string> cases[] = {
        {As::itIs, (1 << 20) + 1,
         "more than 1048576 bytes is far too large for a settings file; is it the right file?"},
        {As::unreadable, 25, "cannot be read: another program may hold it open."},
        {As::noPlainFile, 25, "is not a plain file, so it cannot be a settings file."},
    };
    for (const auto& [as, size, message] : cases)
    {
        GameFolder game =
            emptyGameFolder(std::filesystem::path(QUENDRIL_TEST_CASES) / "settingsNamedOnce");
        game.working().file("Quendril.ini", std::string(size, ';'));
        const ini::Answer report =
            ini::doctorReport(SettingsFileAs(as), game.path, game.path.string(), false);
        const auto& findings = report.json.at("findings");
        const auto settings = std::find_if(findings.begin(), findings.end(),
                                           [](const auto& finding)
                                           { return finding.at("id") == "settings-warning"; });
        ASSERT_NE(settings, findings.end()) << message;
        EXPECT_EQ(settings->at("file"), "Quendril.ini");
        EXPECT_EQ(settings->at("message"), message);
    }
}

} // namespace
