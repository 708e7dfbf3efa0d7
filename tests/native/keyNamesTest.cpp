// The player's keys: a character as a keyboard layout types it (on layouts that a test gives in
// the platform's place, since Linux has none and Wine without a display only a US one), the
// names that keyboards print in each language, and what key, new --key and check make of them.
#include <gtest/gtest.h>

#include <map>

#include "tools/quendril-ini/language/languages.h"
#include "tools/quendril-ini/settings/keyNames.h"
#include "tools/quendril-ini/settings/lookups.h"
#include "tools/quendril-ini/settings/settingsChoice.h"
#include "tools/quendril-ini/settings/typedInput.h"

namespace
{

// A layout as Windows would give it: the keys of some characters, the names of some keys.
class FakeLayout final : public ini::KeyboardLayout
{
  public:
    FakeLayout(std::string name, std::string id, std::map<char32_t, ini::LayoutKey> keys,
               std::map<int, std::string> names)
        : name_(std::move(name)), id_(std::move(id)), keys_(std::move(keys)),
          names_(std::move(names))
    {
    }
    std::string name() const override { return name_; }
    std::string id() const override { return id_; }
    std::optional<ini::LayoutKey> keyTyping(char32_t character) const override
    {
        const auto found = keys_.find(character);
        return found == keys_.end() ? std::nullopt : std::optional(found->second);
    }
    std::string keyName(int code) const override
    {
        const auto found = names_.find(code);
        return found == names_.end() ? "" : found->second;
    }

  private:
    std::string name_;
    std::string id_;
    std::map<char32_t, ini::LayoutKey> keys_;
    std::map<int, std::string> names_;
};

constexpr ini::LayoutKey plain(int code)
{
    return {.code = code};
}
constexpr ini::LayoutKey shifted(int code)
{
    return {.code = code, .shift = true};
}
constexpr ini::LayoutKey altGr(int code)
{
    return {.code = code, .ctrl = true, .alt = true};
}
constexpr ini::LayoutKey dead(int code, bool shift = false)
{
    return {.code = code, .shift = shift, .dead = true};
}

// QWERTZ: Z and Y change places, and their codes follow the letters; ü, ö, ä and ß have the codes
// of the US keys whose place they do not all take.
const FakeLayout
    german("Deutsch (Deutschland)", "00000407",
           {{U'a', plain(0x41)},
            {U'z', plain(0x5A)},
            {U'y', plain(0x59)},
            {U'ü', plain(0xBA)},
            {U'Ü', shifted(0xBA)},
            {U'ö', plain(0xC0)},
            {U'ä', plain(0xDE)},
            {U'ß', plain(0xDB)},
            {U';', shifted(0xBC)},
            {U'@', altGr(0x51)},
            {U'€', altGr(0x45)},
            {U'^', dead(0xDC)},
            {U'´', dead(0xDD)}},
           {{0x11, "STRG"}, {0x2E, "ENTF"}, {0x21, "BILD-AUF"}, {0x20, "LEER"}, {0xBA, "Ü"}});
const FakeLayout russian("Русский (Россия)", "00000419",
                         {{U'ф', plain(0x41)},
                          {U'ж', plain(0xBA)},
                          {U'Ж', shifted(0xBA)},
                          {U'э', plain(0xDE)},
                          {U'.', plain(0xBF)},
                          {U',', shifted(0xBF)}},
                         {{0x20, "Space"}});
const FakeLayout french("Français (France)", "0000040C",
                        {{U'a', plain(0x41)},
                         {U'&', plain(0x31)},
                         {U'é', plain(0x32)},
                         {U'ù', plain(0xC0)},
                         {U'^', dead(0xDD)},
                         {U'¨', dead(0xDD, true)},
                         {U'€', altGr(0x45)}},
                        {{0x2E, "Suppr"}, {0x14, "VERR.MAJ"}});

} // namespace

// Each case in a language, on a layout or on none, and back to English on no layout after.
class PlayersKeys : public testing::Test
{
  protected:
    static void use(const char* language, const ini::KeyboardLayout* layout)
    {
        ini::useLanguage(*ini::languageOfCode(language));
        ini::useKeyboardLayout(layout);
    }
    void TearDown() override { use("en", nullptr); }
};

TEST_F(PlayersKeys, ACharacterIsTheKeyThatTypesItOnTheLayoutTaken)
{
    struct Case
    {
        const ini::KeyboardLayout* layout;
        const char* typed;
        int code; // 0: refused
        const char* says;
    };
    const Case cases[] = {
        {&german, "ü", 0xBA, "This is the key that types “ü”; the game polls the key"},
        {&german, "Ü", 0xBA, "This is the key that types “ü”"},
        {&german, "ß", 0xDB, "types “ß”"},
        {&german, "ö", 0xC0, "types “ö”"},
        {&german, ";", 0xBC, "“;” is typed with Shift held: this is the key itself"},
        {&german, "@", 0x51, "typed with AltGr held"},
        {&german, "€", 0x45, "the hotkey works without AltGr"},
        {&german, "^", 0xDC, "“^” is on a dead key, which types nothing until the next letter"},
        {&german, "´", 0xDD, "on a dead key"},
        // Letters are the names of their keys, wherever Z and Y are.
        {&german, "z", 0x5A, "Z: virtual-key code 90"},
        {&german, "y", 0x59, "Y: virtual-key code 89"},
        {&german, "ж", 0,
         "\"ж\" is typed by no key of your keyboard layout "
         "(Deutsch (Deutschland), 00000407)"},
        {&russian, "ж", 0xBA, "types “ж”"},
        {&russian, "Ж", 0xBA, "types “ж”"},
        {&russian, "ф", 0x41, "A: virtual-key code 65"},
        {&russian, ".", 0xBF, "types “.”"},
        {&russian, "ü", 0, "no key of your keyboard layout (Русский (Россия), 00000419)"},
        {&french, "é", 0x32, "2: virtual-key code 50"},
        {&french, "&", 0x31, "types “&”"},
        {&french, "ù", 0xC0, "types “ù”"},
        {&french, "¨", 0xDD, "“¨” is on a dead key"},
        // Where no layout can be seen, a US one stands in, and the answer says so.
        {nullptr, "~", 0xC0, "“~” is typed with Shift held"},
        {nullptr, "!", 0x31, "“!” is typed with Shift held"},
        {nullptr, "%", 0x35, "“%” is typed with Shift held"},
        {nullptr, ";", 0xBA,
         "This tool cannot see your keyboard layout here, so it takes "
         "characters as a US keyboard layout types them"},
        {nullptr, "ü", 0,
         "\"ü\" is typed by no key of a US keyboard layout, which this tool "
         "takes because it cannot see your keyboard layout here"},
    };
    for (const Case& c : cases)
    {
        use("en", c.layout);
        const std::string where = std::string(c.layout ? c.layout->id() : "US") + " " + c.typed;
        const ini::Answer answer = ini::keyAnswer(c.typed);
        EXPECT_NE(answer.text.find(c.says), std::string::npos) << where << "\n" << answer.text;
        if (c.code == 0)
        {
            EXPECT_EQ(answer.status, 2) << where;
            continue;
        }
        EXPECT_EQ(answer.status, 0) << where << "\n" << answer.text;
        EXPECT_EQ(answer.json.value("code", 0), c.code) << where;
        // The layout is named whenever a character was taken from it.
        if (c.layout && ini::isKeyCharacter(c.typed))
        {
            EXPECT_NE(answer.text.find("as your keyboard layout types them: " + c.layout->name() +
                                       " (" + c.layout->id() + ")."),
                      std::string::npos)
                << where << "\n"
                << answer.text;
        }
        // new --key takes what key takes.
        const auto chosen = ini::chooseSettings("2", c.typed, "WEAPON_PISTOL");
        ASSERT_TRUE(std::holds_alternative<ini::SettingValues>(chosen)) << where;
        EXPECT_EQ(std::get<ini::SettingValues>(chosen)[ini::keySetting],
                  static_cast<std::uint32_t>(c.code))
            << where;
    }
}

// What each language's keyboards print, in any letter case, and ours in every language; the
// layout's own names besides.
TEST_F(PlayersKeys, KeysAreTakenByTheirNamesInTheLanguageAndOnTheLayout)
{
    struct Case
    {
        const char* language;
        const ini::KeyboardLayout* layout;
        const char* typed;
        int code; // 0: no key is named so
    };
    const Case cases[] = {
        {"de", nullptr, "Strg", 0x11},      {"de", nullptr, "Entf", 0x2E},
        {"de", nullptr, "Einfg", 0x2D},     {"de", nullptr, "Pos1", 0x24},
        {"de", nullptr, "Ende", 0x23},      {"de", nullptr, "Bild auf", 0x21},
        {"de", nullptr, "bildab", 0x22},    {"de", nullptr, "Leertaste", 0x20},
        {"de", nullptr, "Umschalt", 0x10},  {"de", nullptr, "Eingabe", 0x0D},
        {"de", nullptr, "RÜCKTASTE", 0x08}, {"de", nullptr, "Druck", 0x2C},
        {"de", nullptr, "Rollen", 0x91},    {"de", nullptr, "Delete", 0x2E},
        {"de", nullptr, "page down", 0x22}, {"fr", nullptr, "Suppr", 0x2E},
        {"fr", nullptr, "Inser", 0x2D},     {"fr", nullptr, "Origine", 0x24},
        {"fr", nullptr, "fin", 0x23},       {"fr", nullptr, "Verr Maj", 0x14},
        {"fr", nullptr, "ÉCHAP", 0x1B},     {"fr", nullptr, "Entf", 0},
        {"es", nullptr, "Supr", 0x2E},      {"es", nullptr, "Insert", 0x2D},
        {"es", nullptr, "Inicio", 0x24},    {"es", nullptr, "RePág", 0x21},
        {"es", nullptr, "AvPág", 0x22},     {"es", nullptr, "Bloq Mayús", 0x14},
        {"es", nullptr, "Intro", 0x0D},     {"pt_BR", nullptr, "Espaço", 0x20},
        {"ru", nullptr, "Пробел", 0x20},    {"ru", nullptr, "пРОБЕЛ", 0x20},
        {"pl", nullptr, "Spacja", 0x20},    {"zh_Hans", nullptr, "空格", 0x20},
        {"zh_Hans", nullptr, "回车", 0x0D}, {"en", nullptr, "Strg", 0},
        {"en", &german, "strg", 0x11},      {"en", &german, "Bild-Auf", 0x21},
        {"en", &french, "Verr.Maj", 0x14},  {"en", &russian, "Leer", 0},
    };
    for (const Case& c : cases)
    {
        use(c.language, c.layout);
        const std::string where = std::string(c.language) + " " + c.typed;
        const ini::TypedInput typed = ini::typedKey(c.typed);
        if (c.code == 0)
        {
            EXPECT_EQ(ini::kindName(typed.kind), ini::kindName(ini::TypedKind::unknownName))
                << where;
            continue;
        }
        EXPECT_EQ(ini::kindName(typed.kind), ini::kindName(ini::TypedKind::knownName)) << where;
        EXPECT_EQ(typed.value, static_cast<std::uint32_t>(c.code)) << where;
    }
}

// key and its list name a key as we do, with the keycap of the language beside it where that
// differs; a mistyped keycap is suggested.
TEST_F(PlayersKeys, AnswersShowTheLanguagesKeycapBesideOurName)
{
    struct Case
    {
        const char* language;
        const char* typed;
        const char* says;
    };
    const Case cases[] = {
        {"de", "Entf", "Delete / Entf: virtueller Tastencode 46"},
        {"de", "F5", "F5: virtueller Tastencode 116"},
        {"fr", "Home", "Home / Origine"},
        {"ru", "Space", "Space / Пробел: код виртуальной клавиши 32"},
        {"ru", "Delete", "Delete: код виртуальной клавиши 46"},
        {"en", "Escape", "Escape: virtual-key code 27"},
        {"de", "Rücktaste", "Backspace / Rücktaste: virtueller Tastencode 8"},
        {"de", "Rücktast", "Meintest du Rücktaste?"},
        {"es", "Bloq Mayu", "Bloq Mayus"},
    };
    for (const Case& c : cases)
    {
        use(c.language, nullptr);
        const ini::Answer answer = ini::keyAnswer(c.typed);
        EXPECT_NE(answer.text.find(c.says), std::string::npos)
            << c.language << " " << c.typed << "\n"
            << answer.text;
    }
    use("de", nullptr);
    const std::string list = ini::keyList().text;
    EXPECT_NE(list.find("\nDelete / Entf 46 0x2E\n"), std::string::npos) << list;
    EXPECT_NE(list.find("\nF5 116 0x74\n"), std::string::npos) << list;
}

// What is taken, said where nothing is: with the layout named, or the US one owned up to.
TEST_F(PlayersKeys, ARefusalSaysWhatIsTaken)
{
    use("en", &german);
    EXPECT_NE(ini::keyAnswer("F5!").text.find("or by the character it types on your keyboard "
                                              "layout (Deutsch (Deutschland), 00000407)."),
              std::string::npos);
    use("en", nullptr);
    EXPECT_NE(ini::keyAnswer("F5!").text.find("or by the character it types on a US keyboard "
                                              "layout: this tool cannot see your keyboard layout "
                                              "here."),
              std::string::npos);
}

// The language's keycap names often are ours: a suggestion names each key once.
TEST_F(PlayersKeys, ASuggestionNamesEachKeyOnce)
{
    use("de", nullptr);
    const std::string text = ini::keyAnswer("Backspce").text;
    const std::size_t first = text.find("Backspace");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Backspace", first + 1), std::string::npos) << text;
}

TEST_F(PlayersKeys, OurNamesAreTakenAsAFullWidthInputModeTypesThem)
{
    use("en", nullptr);
    EXPECT_EQ(ini::keyNamed("Ｆ５"), gamedata::findVirtualKey(0x74));
    EXPECT_EQ(ini::keyNamed("ＮＵＭＰＡＤ０"), gamedata::findVirtualKey(0x60));
}

// The keys held for a character are named as the language's keyboards print them.
TEST_F(PlayersKeys, TheKeysHeldAreNamedAsTheKeyboardsPrintThem)
{
    use("de", &german);
    EXPECT_NE(ini::keyAnswer(";").text.find("Umschalt"), std::string::npos)
        << ini::keyAnswer(";").text;
}
