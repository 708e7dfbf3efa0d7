/*
 * Tells what a check of a settings file found, once as text and once as JSON. checkBytes turns raw
 * bytes into a CheckResult with the reading and its warnings, and checkAnswer renders that in both
 * forms through shared helpers, so that the two agree. Settings go by index: the same index picks
 * a setting's description, its value in the reading and its value from the system's own reader. A
 * result without a reading stands for a file that does not exist, and the defaults are told
 * instead. The functions at the end word refusals.
 */
#include "tools/quendril-ini/settings/checkReport.h"

#include <algorithm>
#include <vector>

#include "common/printableText.h"
#include "common/textColumns.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace ini
{

namespace
{

// Null when there is no reading, so callers must test it before use. The pointer leads into result
// and must not outlive it.
const SettingValue* settingValue(const CheckResult& result, std::size_t setting)
{
    return result.reading ? &result.reading->values[setting] : nullptr;
}

// A warning as the text and the page tell it: after the file and the line it is on.
std::string warningTold(const std::string& fileName, const Warning& warning)
{
    // A warning whose line is 0 or less is told with the file name alone. Only the message is made
    // printable here; the caller must pass a file name that already is.
    return tr(msg("check: a warning, after the file and the line it is on ({file}: "
                  "\"Quendril.ini:3\")",
                  "{file}: {message}"),
              {{"file", fileName + (warning.line > 0 ? ":" + std::to_string(warning.line) : "")},
               {"message", common::printable(warning.message)}});
}

// A value the player wrote that Windows does not read: under another section, before any, or
// on the line a byte-order mark hides. The last such line, as the reader would take the last.
struct WrittenValue
{
    // The number readInteger makes of the text, not the text as written.
    std::uint32_t value;
    int line;
    // Not yet made printable, though it can hold a section name from the file; checkJson does that
    // when it uses it.
    std::string why;
};

// Gives nothing when the reading has an entry for the setting, so a value taken from the file
// never gets such a note.
std::optional<WrittenValue> writtenElsewhere(const SettingsReading& reading, std::size_t setting)
{
    const SettingInfo& info = settingInfos()[setting];
    if (reading.values[setting].entry)
    {
        return std::nullopt;
    }
    // With a mark, the first line's [section] is text; the lines after it belong to no section.
    const std::optional<std::string> marked =
        reading.file.firstLineAfterMark ? sectionHeaderName(*reading.file.firstLineAfterMark)
                                        : std::nullopt;
    std::optional<WrittenValue> found;
    for (const Entry& entry : reading.file.entries)
    {
        if (!sameName(entry.key, info.key) || !entry.value || entry.value->empty())
        {
            continue;
        }
        const IntegerReading read = readInteger(*entry.value);
        // Text without digits gives no number to show, so it must not displace an earlier entry
        // that has one: after "5" and then "abc", the 5 is kept.
        if (read.digitCount == 0)
        {
            continue;
        }
        // An entry without a section belongs to the header hidden by the mark, if there is one.
        // With neither, the name is empty and picks the second reason below.
        const std::string section = entry.section ? *entry.section : marked.value_or("");
        const Fields fields = {{"section", "[" + section + "]"},
                               {"wanted", "[" + std::string(info.section) + "]"}};
        // The mark is blamed only when the section it hides is the right one. If it hides [Other],
        // the third reason is given, since the value would be in the wrong section even without
        // the mark.
        std::string why =
            !entry.section && marked && sameName(*marked, info.section)
                ? tr(msg("check: why a value is not read",
                         "the byte-order mark before {section} hides that section from Windows"),
                     fields)
            : section.empty()
                ? tr(msg("check: why a value is not read", "it is before any [section]"))
                : tr(msg("check: why a value is not read",
                         "it is under {section}, and the plug-in reads it under {wanted}"),
                     fields);
        found = WrittenValue{read.value, entry.line, why};
    }
    return found;
}

// The first line of what check says, and its last, for the text and the JSON alike.
std::string checkHeading(const CheckResult& result)
{
    const std::string fileName = common::printable(result.fileName);
    return result.reading
               ? tr(msg("check: heading", "{file}, read as Windows reads it:"),
                    {{"file", fileName}})
               : tr(msg("check: heading",
                        "{file}: no such file, so the plug-in uses the defaults. It looks for "
                        "Quendril.ini in the game's current directory, which is the game folder "
                        "(beside Quendril.asi); write one there with: quendril-ini new"),
                    {{"file", fileName}});
}

std::optional<std::string> checkSummary(const CheckResult& result)
{
    // Without a file nothing was checked, so it would be wrong to say that no problems were found.
    if (!result.reading)
    {
        return std::nullopt;
    }
    const std::size_t count = result.warnings.size();
    return count == 0
               ? tr(msg("check: summary", "No problems found."))
               : tr(msgPlural("check: summary", "{count} warning.", "{count} warnings."), count);
}

// Writes the heading, a row for each setting, the comparison with the system's reader, the
// warnings and the summary. The settings are walked twice, because no row can be padded until the
// widest key and meaning are known.
std::string checkText(const CheckResult& result)
{
    const std::string fileName = common::printable(result.fileName);
    std::string text = checkHeading(result) + "\n";
    const SettingValues values = valuesOf(result);
    // Each column as wide as its widest entry and two blanks, in whatever language the meanings
    // are told.
    std::vector<std::string> meanings;
    std::size_t keyWidth = 0;
    std::size_t meaningWidth = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        meanings.push_back(settingMeaning(i, values[i]));
        // Widths are counted in display columns: in UTF-8 an accented letter can take two bytes
        // but one column, so counting bytes would push the next column out of line.
        keyWidth = std::max(keyWidth, common::displayWidth(settingInfos()[i].key) + 2);
        meaningWidth = std::max(meaningWidth, common::displayWidth(meanings.back()) + 2);
    }
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const SettingValue* got = settingValue(result, i);
        text += "  " + common::paddedToWidth(std::string(settingInfos()[i].key), keyWidth) +
                common::paddedToWidth(meanings[i], meaningWidth) +
                (got && got->entry ? tr(msg("check: where a value comes from", "line {line}"),
                                        {{"line", std::to_string(got->entry->line)}})
                                   : tr(msg("check: where a value comes from", "default"))) +
                "\n";
        // Indented to start under the meanings: with a key column of 10 that is 12 blanks, the 2
        // that begin a row and the 10.
        if (got && !got->uncertain.empty())
        {
            text +=
                std::string(2 + keyWidth, ' ') +
                tr(msg("check: uncertain value", "uncertain: {why}"), {{"why", got->uncertain}}) +
                "\n";
        }
    }
    // A difference is told here but adds no warning, so it changes neither the summary nor the
    // number in checkAnswer.
    if (result.platform)
    {
        std::vector<std::string> differences;
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            if ((*result.platform)[i] != values[i])
            {
                differences.push_back(
                    tr(msg("check: a value the system's reader gives", "{key} is {meaning}"),
                       {{"key", std::string(settingInfos()[i].key)},
                        {"meaning", settingMeaning(i, (*result.platform)[i])}}));
            }
        }
        text += (differences.empty()
                     ? tr(msg("check: the system's reader",
                              "This system's own reader (GetPrivateProfileInt) gives the same "
                              "values."))
                     : tr(msg("check: the system's reader",
                              "This system's own reader (GetPrivateProfileInt) differs: "
                              "{differences}."),
                          {{"differences", settingsInRow(differences)}})) +
                "\n";
    }
    for (const Warning& warning : result.warnings)
    {
        text += warningTold(fileName, warning) + "\n";
    }
    if (const std::optional<std::string> summary = checkSummary(result))
    {
        text += *summary + "\n";
    }
    return text;
}

// What does not apply is null and not left out, so a program finds the same keys for each setting.
// The exception is platform, which is there only when the result holds the system's values. The
// ordered type keeps the keys in the order they are added.
nlohmann::ordered_json checkJson(const CheckResult& result)
{
    nlohmann::ordered_json json;
    json["file"] = common::printable(result.fileName);
    json["exists"] = result.reading.has_value();
    json["heading"] = checkHeading(result);
    const SettingValues values = valuesOf(result);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const SettingValue* got = settingValue(result, i);
        nlohmann::ordered_json value;
        value["section"] = settingInfos()[i].section;
        value["value"] = values[i];
        value["meaning"] = settingMeaning(i, values[i]);
        // "default" also covers a file that exists but gave no entry for this setting; written,
        // below, may then tell where else the player put a value.
        value["source"] = got && got->entry ? "file" : "default";
        // Wrapping the number gives both branches a common type, which a plain number and nullptr
        // lack.
        value["line"] = got && got->entry ? nlohmann::ordered_json(got->entry->line) : nullptr;
        value["uncertain"] =
            got && !got->uncertain.empty() ? nlohmann::ordered_json(got->uncertain) : nullptr;
        if (result.platform)
        {
            value["platform"] = (*result.platform)[i];
        }
        const std::optional<WrittenValue> written =
            result.reading ? writtenElsewhere(*result.reading, i) : std::nullopt;
        value["written"] = written
                               ? nlohmann::ordered_json{{"value", written->value},
                                                        {"line", written->line},
                                                        {"why", common::printable(written->why)}}
                               : nlohmann::ordered_json(nullptr);
        json["values"][settingInfos()[i].key] = value;
    }
    // Made an array before the loop, so that a result without warnings gives [] and not a missing
    // key.
    json["warnings"] = nlohmann::ordered_json::array();
    for (const Warning& warning : result.warnings)
    {
        // The parts are there for programs to use, and told repeats the sentence that checkText
        // prints, so nobody need put it together again.
        json["warnings"].push_back(
            {{"line", warning.line},
             {"kind", warning.kind},
             {"message", common::printable(warning.message)},
             {"told", warningTold(common::printable(result.fileName), warning)}});
    }
    const std::optional<std::string> summary = checkSummary(result);
    json["summary"] = summary ? nlohmann::ordered_json(*summary) : nlohmann::ordered_json(nullptr);
    return json;
}

} // namespace

// Text and JSON both take their values from here, so they cannot disagree. Without a reading, each
// setting gets its default.
SettingValues valuesOf(const CheckResult& result)
{
    SettingValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const SettingValue* got = settingValue(result, i);
        values[i] = got ? got->value : settingInfos()[i].defaultValue;
    }
    return values;
}

// The number is 1 when there is at least one warning and 0 otherwise. A missing file does not make
// it 1 by itself.
Answer checkAnswer(const CheckResult& result)
{
    return {result.warnings.empty() ? 0 : 1, checkText(result), checkJson(result)};
}

CheckResult checkBytes(std::string fileName, std::string_view bytes)
{
    // Built without warnings first, because checkSettings needs the finished reading. fileName is
    // moved away here, so the next line takes the name from result. The last member, platform,
    // stays unset; a caller that has the system's values must put them in before checkAnswer.
    CheckResult result{std::move(fileName), readSettings(bytes), {}, std::nullopt};
    result.warnings = checkSettings(*result.reading, result.fileName);
    return result;
}

// Gives the reason without a file name, so that a caller can put one before it, as
// tooLargeForSettings does.
std::string tooLargeReason()
{
    return tr(msg("check: why a file is refused",
                  "more than {size} bytes is far too large for a settings file; is it the right "
                  "file?"),
              {{"size", std::to_string(largestSettingsFile)}});
}

// nullopt means that the size is accepted, and exactly largestSettingsFile bytes still are.
// readSettingsFile passes the bytes it has so far, so size can be less than the whole file.
std::optional<std::string> tooLargeForSettings(const std::string& shownName, std::uintmax_t size)
{
    if (size <= largestSettingsFile)
    {
        return std::nullopt;
    }
    return tr(msg("check: refusal", "{file}: {why}"),
              {{"file", shownName}, {"why", tooLargeReason()}});
}

// readSettingsFile hands this on as its problem; writeSettingsFile has a shorter wording of its
// own.
std::string folderForSettings(const std::string& shownName)
{
    return tr(msg("settings file: refusal", "{file}: is a folder, not a settings file."),
              {{"file", shownName}});
}

// Only the file name is made printable here; reason is passed on as given.
Answer checkRefusal(const std::string& fileName, const std::string& reason)
{
    return refusal(reason, {{"file", common::printable(fileName)}});
}

} // namespace ini
