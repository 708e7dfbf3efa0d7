/*
 * Turns an already parsed settings file into warnings for the player, each with a line, a kind, a
 * message and, where a number can be proposed, a LineFix. checkSettings builds a Checker over the
 * reading and runs it once. The run looks first at the file as a whole, then at where each entry
 * stands, then at the value of the entry that counts for each setting, and finally sorts by line.
 * The passes share the reading and append to one list. Some skip what an earlier pass already
 * explains, such as keys whose header is hidden by a byte-order mark.
 */
#include "tools/quendril-ini/settings/settingsCheck.h"

#include <algorithm>
#include <cctype>

#include "common/printableText.h"
#include "gamedata/virtualKeys.h"
#include "gamedata/weapons.h"
#include "tools/quendril-ini/language/joined.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/nameSuggestions.h"
#include "tools/quendril-ini/settings/settingsText.h"
#include "tools/quendril-ini/settings/typedInput.h"

namespace ini
{

namespace
{

std::string bracketed(std::string_view section)
{
    return "[" + std::string(section) + "]";
}

// The number a player most likely meant by a name, when the name is one we know.
std::optional<std::uint32_t> numberForName(std::size_t setting, const std::string& text)
{
    // Only the key and weapon settings are looked up by name; for any other setting an empty
    // TypedInput stands in.
    const TypedInput typed = setting == keySetting      ? typedKey(text)
                             : setting == weaponSetting ? typedWeapon(text)
                                                        : TypedInput{};
    // Input of another kind, even if it carries a value, gives nothing: the callers tell the
    // player that the name is that number.
    return typed.kind == TypedKind::knownName ? std::optional(typed.value) : std::nullopt;
}

// What a value is as hexadecimal, if it is written so: with 0x for any setting, and as weapon
// lists print a hash for the weapon.
std::optional<std::uint32_t> asHexadecimal(std::size_t setting, std::string_view text)
{
    // At least one character must follow the prefix, so "0x" alone does not count as prefixed.
    const bool prefixed = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // The condition is (prefixed || hashes): a setting that holds hashes also has its bare text
    // tried as hexadecimal, while for the others "1F" without 0x gives nullopt.
    return prefixed || settingInfos()[setting].hashes ? hexadecimalHash(text) : std::nullopt;
}

// Whether a value does something: a mode, a key or a weapon that exists.
bool meaningful(std::size_t setting, std::uint32_t value)
{
    return settingInfos()[setting].meaningful(value);
}

// How to find a value that does something, when the one written does not.
std::string help(std::size_t setting)
{
    return tr(settingInfos()[setting].help);
}

// Holds references to the reading and the file name, so both must outlive it. It is meant for a
// single run: a second one would append every warning again.
class Checker
{
  public:
    Checker(const SettingsReading& reading, const std::string& fileName)
        : reading_(reading), file_(reading.file), fileName_(fileName)
    {
    }

    // The order of the passes matters for warnings on the same line, because the final sort keeps
    // it: whole-file warnings come first, then placement, then value.
    std::vector<Warning> run()
    {
        checkNotText();
        checkByteOrderMark();
        for (const Entry& entry : file_.entries)
        {
            checkPlacement(entry);
        }
        for (std::size_t setting = 0; setting < settingInfos().size(); ++setting)
        {
            const SettingInfo& info = settingInfos()[setting];
            // A setting absent from the file gets no warning. Only the entry findEntry returns has
            // its value checked; a repeat elsewhere is dealt with by checkPlacement alone.
            if (const Entry* entry = findEntry(file_, info.section, info.key))
            {
                checkValue(setting, *entry);
            }
        }
        std::stable_sort(warnings_.begin(), warnings_.end(),
                         [](const Warning& a, const Warning& b) { return a.line < b.line; });
        return warnings_;
    }

  private:
    // A fix is left out when there is no number worth writing; the message then has to be enough
    // by itself.
    void add(int line, std::string kind, std::string message,
             std::optional<LineFix> fix = std::nullopt)
    {
        warnings_.push_back({line, std::move(kind), std::move(message), std::move(fix)});
    }

    // Gives at most one warning: missing the UTF-16 mark explains the whole file, so control
    // characters are not looked for after it.
    void checkNotText()
    {
        if (file_.utf16WithoutMark)
        {
            add(0, "not-text",
                tr(msg("check: not-text warning",
                       "this file is UTF-16 (\"Unicode\") without its byte-order mark, which the "
                       "reader cannot read, so the plug-in finds none of its settings and uses "
                       "the defaults. Open it in an editor and save it as \"ANSI\" or \"UTF-8\" "
                       "without BOM.")));
            return;
        }
        // Zero means that no line holds a control character; it is not a line number.
        if (file_.firstControlLine == 0)
        {
            return;
        }
        // Tells a text file with a stray control character from something that is not text at all:
        // if even one setting was read from an entry, the message speaks of that line only and
        // does not propose replacing the file.
        const bool anyRead = std::any_of(reading_.values.begin(), reading_.values.end(),
                                         [](const SettingValue& value) { return value.entry; });
        add(file_.firstControlLine, "not-text",
            anyRead ? tr(msg("check: not-text warning",
                             "this line holds a NUL byte or a control character, which editors "
                             "may hide or mangle; the values above are what the plug-in reads. "
                             "Delete it, or save the file again as plain text."))
                    : tr(msg("check: not-text warning",
                             "this is not a text file (it holds NUL bytes or control characters), "
                             "so the plug-in finds none of its settings and uses the defaults. If "
                             "it is not your settings file, write a new one with: quendril-ini new "
                             "--force \"{file}\""),
                         {{"file", common::printable(fileName_)}}));
    }

    std::optional<std::string> hiddenFirstSection() const
    {
        if (!file_.firstLineAfterMark)
        {
            return std::nullopt;
        }
        return sectionHeaderName(*file_.firstLineAfterMark);
    }

    // A mark in front of a comment or any other line that is no header hides no section, so it is
    // not reported.
    void checkByteOrderMark()
    {
        if (const std::optional<std::string> hidden = hiddenFirstSection())
        {
            add(1, "byte-order-mark",
                tr(msg("check: byte-order-mark warning",
                       "the file starts with a UTF-8 byte-order mark, so Windows does not take "
                       "line 1 for the {section} header and the keys under it take their "
                       "defaults (Wine skips the mark). Save the file as \"ANSI\" or \"UTF-8\" "
                       "without BOM, or put a comment line first."),
                   {{"section", bracketed(*hidden)}}));
        }
    }

    // A commented-out line with an = in it can be an entry like any other: ";Strap=1" has the key
    // ";Strap". Without this test it would be reported as an unknown key.
    static bool isComment(const Entry& entry)
    {
        return entry.key.starts_with(';') || entry.key.starts_with('#');
    }

    // Gives an entry at most one warning. A known key is either in its own section, where only
    // repeats matter, or in the wrong place; an unknown key is reported only under a section the
    // settings use.
    void checkPlacement(const Entry& entry)
    {
        // A line with a control character has its own warning.
        if (isComment(entry) || std::any_of(entry.key.begin(), entry.key.end(), isControlCharacter))
        {
            return;
        }
        // A copy, because it may be replaced below by the hidden section; it is empty for an entry
        // before any header.
        std::optional<std::string> section = entry.section;
        // Keys hidden with their header by a byte-order mark have that warning already.
        if (entry.sectionLine == 0 && hiddenFirstSection())
        {
            if (entry.line == 1)
            {
                return;
            }
            // Judges the keys as if the header had been seen. Otherwise each of them would be said
            // to stand before any section, when the mark is the real cause; a misspelt key or one
            // under the wrong header is still reported.
            section = hiddenFirstSection();
        }
        // The first setting with this key decides, and the loop returns either way. That relies on
        // no two settings sharing a key name: with the same key in two sections, a line correct
        // for the second would be called misplaced for the first.
        for (const SettingInfo& info : settingInfos())
        {
            if (!sameName(entry.key, info.key))
            {
                continue;
            }
            if (section && sameName(*section, info.section))
            {
                checkRepeat(entry, info);
                return;
            }
            const Fields fields = {{"key", std::string(info.key)},
                                   {"section", section ? bracketed(*section) : ""},
                                   {"wanted", bracketed(info.section)}};
            add(entry.line, "wrong-section",
                section ? tr(msg("check: wrong-section warning",
                                 "{key} is under {section}, where the plug-in does not look for "
                                 "it, so it keeps its default. Move the line under {wanted}."),
                             fields)
                        : tr(msg("check: wrong-section warning",
                                 "{key} is before any section, where the plug-in does not look "
                                 "for it, so it keeps its default. Move the line under {wanted}."),
                             fields));
            return;
        }
        // Keys in sections that no setting uses are left alone, and so are unknown keys before any
        // section.
        if (section &&
            std::any_of(settingInfos().begin(), settingInfos().end(),
                        [&](const SettingInfo& info) { return sameName(*section, info.section); }))
        {
            checkUnknownKey(entry, *section);
        }
    }

    // Called for a key in its right section, to find out whether another line counts instead of
    // this one.
    void checkRepeat(const Entry& entry, const SettingInfo& info)
    {
        const Entry* counted = findEntry(file_, info.section, info.key);
        if (counted == &entry || entry.sectionLine == 0)
        {
            return;
        }
        // The same header line means the same section, so the key is given twice within it.
        // counted is null when the section that is read lacks this key, which leads to the
        // repeated-section warning below.
        if (counted && counted->sectionLine == entry.sectionLine)
        {
            add(entry.line, "duplicate-key",
                tr(msg("check: duplicate-key warning",
                       "{key} is given again; the plug-in uses the first, on line {first}, and "
                       "ignores this one. Delete one of them."),
                   {{"key", std::string(info.key)}, {"first", std::to_string(counted->line)}}));
            return;
        }
        // The first header's line comes from findSection, not from counted, which may be null
        // here. The lookup has a result because the entry itself stands under a section of that
        // name.
        add(entry.line, "repeated-section",
            tr(msg("check: repeated-section warning",
                   "{section} on line {line} repeats the one on line {first}; the plug-in reads "
                   "only the first, so this line is ignored. Move it into the first {section}."),
               {{"section", bracketed(info.section)},
                {"line", std::to_string(entry.sectionLine)},
                {"first", std::to_string(findSection(file_, info.section)->line)}}));
    }

    void checkUnknownKey(const Entry& entry, const std::string& section)
    {
        // The keys of all sections are candidates, so the one meant may belong under another
        // header; the suggestion therefore names its section too.
        std::vector<std::string_view> known;
        for (const SettingInfo& info : settingInfos())
        {
            known.push_back(info.key);
        }
        std::vector<std::string> message = {
            tr(msg("check: unknown-key warning",
                   "{section} has no key \"{key}\", so the plug-in ignores this line."),
               {{"section", bracketed(section)}, {"key", entry.key}})};
        // "EquipKey" shares its first five letters with EquipStrap, which caps the distance at 2;
        // as 2 * 3 is no more than the 10 letters of the longer name, EquipStrap is suggested.
        if (const auto names = closestNames(entry.key, known, 1); !names.empty())
        {
            const SettingInfo* meant = nullptr;
            for (const SettingInfo& info : settingInfos())
            {
                // closestNames returns a candidate as it was given, not folded, so an exact
                // comparison finds its setting and meant is not null afterwards.
                meant = info.key == names.front() ? &info : meant;
            }
            message.push_back(
                tr(msg("check: unknown-key warning", "Did you mean {key} (under {section})?"),
                   {{"key", names.front()}, {"section", bracketed(meant->section)}}));
        }
        else
        {
            message.push_back(tr(msg("check: unknown-key warning",
                                     "Its keys are Animation and Strap under [Settings], and "
                                     "EquipStrap under [Keys].")));
        }
        // The suggestions ignore blanks, so "Equip Strap" is matched to EquipStrap at distance 0;
        // this sentence tells the player what was wrong with it.
        if (entry.key.find_first_of(" \t") != std::string::npos)
        {
            message.push_back(
                tr(msg("check: unknown-key warning", "Names have no blanks inside.")));
        }
        add(entry.line, "unknown-key", inRow(message));
    }

    // A chain of tests in which the first that applies gives the one warning and returns. The
    // order is part of the logic: each test may assume that the earlier ones did not apply, and
    // only a plain decimal number gets as far as checkMeaning.
    void checkValue(std::size_t setting, const Entry& entry)
    {
        const SettingInfo& info = settingInfos()[setting];
        // The values are indexed like settingInfos(), so the same index serves both.
        const SettingValue& got = reading_.values[setting];
        const std::string key(info.key);
        const std::string written = key + "=" + entry.value.value_or("");
        const std::string meaning = settingMeaning(setting, got.value);
        // The fields of the sentences below: the line as written, what the plug-in reads.
        const Fields fields = {{"line", written}, {"meaning", meaning}};
        const auto line = [&](std::uint32_t value) { return key + "=" + std::to_string(value); };
        const auto lineFix = [&](std::uint32_t value) {
            return LineFix{std::string(info.section), key, value};
        };
        // The line to write, where the value means something; otherwise what the values mean.
        const auto suggested = [&](std::uint32_t value)
        { return meaningful(setting, value) ? std::optional(lineFix(value)) : std::nullopt; };
        // The wording that goes with suggested: both ask meaningful about the same value, so the
        // message says "Write ..." exactly when a fix is attached, and gives the general help
        // otherwise.
        const auto fix = [&](std::uint32_t value)
        {
            return meaningful(setting, value) ? tr(msg("check: fix of a warning", "Write {line}."),
                                                   {{"line", line(value)}})
                                              : help(setting);
        };

        // Must stay ahead of the other tests, which dereference got.read and entry.value. It
        // describes the default from the setting's info, as nothing was read.
        if (!got.entry)
        {
            add(entry.line, "not-decimal",
                tr(msg("check: not-decimal warning",
                       "{key} has no value, so the default applies: {meaning}. Write a number "
                       "after the =, or delete the line."),
                   {{"key", key}, {"meaning", settingMeaning(setting, info.defaultValue)}}));
            return;
        }
        const IntegerReading& read = *got.read;
        std::string value = *entry.value;
        // Takes off the first and last characters, so that "12" in quotes is examined as 12; this
        // relies on quoted meaning that both quotes are there. The messages still show the line as
        // written.
        if (read.quoted)
        {
            value = value.substr(1, value.size() - 2);
        }
        // Plain words only. A bare hash that begins with a letter has no leading decimal digits
        // either, so hexadecimal text is let through to its own test below.
        if (read.digitCount == 0 && !read.sign && !asHexadecimal(setting, value))
        {
            // A known name gives both the sentence and the fix their number. Without one no fix is
            // attached, and only the weapon setting adds likely names before the help.
            const auto number = numberForName(setting, value);
            const std::string message = inRow(
                {tr(msg("check: not-decimal warning",
                        "{line} is not a number, so the plug-in reads this value: {meaning}."),
                    fields),
                 number ? tr(msg("check: not-decimal warning", "{name} is {number}: write {line}."),
                             {{"name", value},
                              {"number", std::to_string(*number)},
                              {"line", line(*number)}})
                        // A weapon's name mistyped, in any of the game's languages.
                        : inRow({setting == weaponSetting ? weaponSuggestions(value) : "",
                                 help(setting)})});
            add(entry.line, "not-decimal", message,
                number ? std::optional(lineFix(*number)) : std::nullopt);
            return;
        }
        // Comes before the hexadecimal test because the characters of 0b101 are all hexadecimal
        // digits as well, and a setting that holds hashes could take it for a bare hash.
        if (read.base == 8 || read.base == 2)
        {
            Fields prefixed = fields;
            prefixed.emplace_back("prefix", read.base == 8 ? "0o" : "0b");
            add(entry.line, "not-decimal",
                inRow({tr(msg("check: not-decimal warning",
                              "{line} has a {prefix} prefix, which Windows may read otherwise; on "
                              "Wine the plug-in reads this value: {meaning}."),
                          prefixed),
                       fix(got.value)}),
                suggested(got.value));
            return;
        }
        // Comes before the test for trailing text: a bare hash such as 12AB34CD is decimal to the
        // reader up to the first letter, and that test would suggest 12. Base 16 means that the
        // reader itself took the 0x.
        if (const auto hex = asHexadecimal(setting, value))
        {
            add(entry.line, "not-decimal",
                inRow({read.base == 16
                           ? tr(msg("check: not-decimal warning",
                                    "{line} is hexadecimal, which Windows may read otherwise; on "
                                    "Wine the plug-in reads this value: {meaning}."),
                                fields)
                           : tr(msg("check: not-decimal warning",
                                    "{line} is hexadecimal; the plug-in reads this value: "
                                    "{meaning}."),
                                fields),
                       tr(msg("check: not-decimal warning", "Write it in decimal: {line}."),
                          {{"line", line(*hex)}})}),
                lineFix(*hex));
            // The fix uses the number the player wrote in hexadecimal, not got.value, which may be
            // only its leading digits. Unlike the other fixes it is attached without asking
            // whether the value is meaningful.
            return;
        }
        // Tested before trailing text and wrapping, which would be judged on the shortened text.
        // No fix is attached, since the number read may not be the one written.
        if (read.cut)
        {
            add(entry.line, "too-long",
                tr(msg("check: too-long warning",
                       "{key}'s value is longer than {limit} characters, and the reader keeps "
                       "only the first ones; the plug-in reads this value: {meaning}. Write the "
                       "number alone, without leading zeros."),
                   {{"key", key},
                    {"limit", std::to_string(integerTextLimit)},
                    {"meaning", meaning}}));
            return;
        }
        if (!read.rest.empty())
        {
            // Looks at the first character after any blanks: in "1 ; on" the rest is " ; on", so
            // the advice about comments is added. The npos test has to come first, because a rest
            // of blanks alone has no such character to index.
            const bool comment = read.rest.find_first_not_of(" \t") != std::string::npos &&
                                 (read.rest[read.rest.find_first_not_of(" \t")] == ';' ||
                                  read.rest[read.rest.find_first_not_of(" \t")] == '#');
            add(entry.line, "not-decimal",
                inRow({tr(msg("check: not-decimal warning",
                              "{line} has text after the number, which the reader ignores; the "
                              "plug-in reads this value: {meaning}."),
                          fields),
                       comment ? tr(msg("check: not-decimal warning",
                                        "A comment must be on a line of its own, starting with ;."))
                               : "",
                       fix(got.value)}),
                suggested(got.value));
            return;
        }
        // 4294967297 is 2^32 + 1 and is read as 1. What is left after wrapping says little about
        // what was meant, so the message gives the range and no fix.
        if (read.wrapped)
        {
            add(entry.line, "wraps",
                tr(msg("check: wraps warning",
                       "{line} does not fit in 32 bits and wraps; the plug-in reads this value: "
                       "{meaning}. Write a number from 0 to 4294967295."),
                   fields));
            return;
        }
        // -1 is read as 4294967295, its 32-bit pattern. -0 is zero on either reading, so it goes
        // on to the test below.
        if (read.negative && got.value != 0)
        {
            add(entry.line, "negative",
                inRow(
                    {tr(msg("check: negative warning",
                            "{line} is negative; Wine reads it as its 32-bit pattern ({meaning}), "
                            "but Windows may read 0."),
                        fields),
                     fix(got.value)}),
                suggested(got.value));
            return;
        }
        // What is left here was read as a number and only its form is odd. When there are both
        // quotes and a sign, the quotes are mentioned. A value that does nothing still gets the
        // help, through fix.
        if (read.sign || read.quoted)
        {
            add(entry.line, "not-decimal",
                inRow({read.quoted ? tr(msg("check: not-decimal warning",
                                            "{line} is read ({meaning}), but write the number "
                                            "without quotes."),
                                        fields)
                                   : tr(msg("check: not-decimal warning",
                                            "{line} is read ({meaning}), but write the number "
                                            "without a sign."),
                                        fields),
                       fix(got.value)}),
                suggested(got.value));
            return;
        }
        checkMeaning(setting, entry, got.value);
    }

    // For a well-formed number that selects nothing. The kind and the sentence come from the
    // setting's own info, and no fix is attached because the number gives no hint of a better one.
    // It dereferences entry.value, which checkValue has already found present.
    void checkMeaning(std::size_t setting, const Entry& entry, std::uint32_t value)
    {
        if (meaningful(setting, value))
        {
            return;
        }
        const SettingInfo& info = settingInfos()[setting];
        add(entry.line, std::string(info.meaninglessKind),
            inRow({tr(info.meaningless, {{"line", std::string(info.key) + "=" + *entry.value}}),
                   help(setting)}));
    }

    const SettingsReading& reading_;
    // The same object as reading_.file, so the pointers findEntry returns can be compared with the
    // entries run() goes through.
    const ProfileFile& file_;
    // As the player named it, for a command that replaces it.
    const std::string& fileName_;
    // In the order of the passes until run() sorts it by line.
    std::vector<Warning> warnings_;
};

} // namespace

// The Checker lives only for this expression, so its references cannot outlast the arguments; the
// warnings are returned by value.
std::vector<Warning> checkSettings(const SettingsReading& reading, const std::string& fileName)
{
    return Checker(reading, fileName).run();
}

} // namespace ini
