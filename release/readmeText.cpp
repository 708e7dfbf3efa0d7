// The players' README.txt: its words as messages, one for each paragraph, heading, list item and
// table row, filled with the facts of the helper's own tables; its layout is code, so that a
// translator sees sentences alone, and every language gets the same columns.
#include "release/readmeText.h"

#include <string>
#include <utility>
#include <vector>

#include "gamedata/virtualKeys.h"
#include "release/readmeLayout.h"
#include "release/textWrapping.h"
#include "tools/quendril-ini/language/argumentNames.h"
#include "tools/quendril-ini/language/messages.h"
#include "tools/quendril-ini/settings/settingsReading.h"
#include "tools/quendril-ini/settings/settingsText.h"

namespace release
{

namespace
{

using ini::Message;
using ini::msg;

// A cell of the README: a message, or a name that is not translated (a file name, a command, a
// name of the game's or a launcher's); either may hold placeholders.
struct Cell
{
    // Not explicit, so that a msg(...) can stand directly in a row of readmeParts(). It leaves
    // name empty; readmeText() never looks at name when the message has a context.
    Cell(const Message& text) : message(text) {}
    // Leaves message at its default, whose empty context is the sign by which readmeText() takes
    // name instead. The text is taken by value and moved, so a temporary is not copied.
    Cell(std::string text) : name(std::move(text)) {}
    // At most one of the two fields holds words. The choice rests on message.context, so every
    // msg() used in a cell needs a context that is not empty; without one, the empty name would be
    // printed in its place.
    Message message;
    // Goes through ini::filled() with the same facts as the messages: "[{modeSection}]" is not
    // translated, yet its placeholder is replaced.
    std::string name;
};

// Needed because a string literal does not turn into a Cell by itself: that would take two
// conversions, to std::string and then to Cell, and C++ makes only one of them implicitly. It also
// shows in the long list below which words a translator never sees.
Cell name(std::string text)
{
    return {std::move(text)};
}

// A block of the README before its words are in the language in use.
struct Part
{
    // These fields stand in the same order as those of Block, and the functions below fill them by
    // position. Moving one, or adding one in the middle, changes what title(), under() and
    // commands() set.
    Block::Kind kind = Block::Kind::rows;
    // One start for each cell of a row, counted from 0 and rising. They are the least starts,
    // chosen to suit the English words; the layout may move them right for a longer translation.
    std::vector<std::size_t> columns = {0};
    // Cells, not strings as in Block: the words are looked up and filled only in readmeText(),
    // when the facts are known. A row may have fewer cells than there are columns.
    std::vector<std::vector<Cell>> rows;
    // Only commands() turns this off. A command or a prompt broken over two lines would no longer
    // be what the player types or sees.
    bool wrap = true;
    // Set by under(), and by commands() when asked. It acts on the blank line before this part
    // alone, so the part has to come directly after the one it belongs to.
    bool follows = false;
};

// Used once, for the first part of the list: readmeText() counts on the title standing there when
// it puts the other languages under it.
Part title(const Message& text)
{
    // In {{text}} the outer braces make the list of rows and the inner ones a row of one cell. The
    // two fields left out keep their defaults: wrapped, and not following.
    return {Block::Kind::title, {0}, {{text}}};
}

// Takes the message by reference and copies it into the cell, so one constant can serve both as a
// heading and as the words that other paragraphs quote.
Part heading(const Message& text)
{
    return {Block::Kind::heading, {0}, {{text}}};
}

// Takes a Message and not a Cell, so a paragraph at the margin is always translated text. For a
// line that is a name or a command there are table() and commands().
Part paragraph(const Message& text)
{
    return {Block::Kind::rows, {0}, {{text}}};
}

// A paragraph indented under the line before it: an answer under its question.
Part under(const Cell& text)
{
    // The fourth value repeats the default of wrap only because the values go by position and
    // follows comes after it. The indent of 2 is also where the first column of the tables starts,
    // so an answer lines up with them.
    return {Block::Kind::rows, {2}, {{text}}, true, true};
}

// The columns must leave room for the widest cell before them. In {2, 40}, "quendril-ini hash
// WEAPON_COMBATPISTOL" is 37 wide and fills columns 2 to 38, so column 39 is the one blank before
// the description at 40. In {2, 13, 33}, "GTA5_Enhanced.exe" is 17 wide and ends at column 29. The
// check command with its English example path is 53 wide, past column 40, and its row has no
// second cell.
Part table(std::vector<std::size_t> columns, std::vector<std::vector<Cell>> rows)
{
    // Both lists are taken by value and moved on. wrap stays true, so a long description in the
    // last column continues under its own start and not at the margin.
    return {Block::Kind::rows, std::move(columns), std::move(rows)};
}

// Lines a player types or reads on the screen, shown as they are.
Part commands(std::size_t indent, std::vector<std::vector<Cell>> rows, bool follows = false)
{
    // One column alone, the indent, so each row is one cell standing whole. follows is passed on
    // for a command in the middle of an answer: the certutil line sits at 4, directly under the
    // sentence at 2 that introduces it.
    return {Block::Kind::rows, {indent}, std::move(rows), false, follows};
}

// Named, unlike the other headings, because troubleshooting quotes it: readmeFields() translates
// this same constant for {whichGameHeading}. The reference therefore matches the heading in every
// language, which words typed twice would not ensure.
constexpr Message whichGameHeading = msg("README.txt: which game you have", "Which game you have");
// Quoted in the same way through {settingsHeading}, in the answer about a key that does nothing.
constexpr Message settingsHeading = msg("README.txt: settings", "Settings");

// The modes of Animation=, as the check and the written file describe them.
Part modes()
{
    // Starts with no rows; the loop adds one for each mode. A number of one digit fills column 2,
    // which leaves two blanks before the sentence at 5.
    Part list = table({2, 5}, {});
    // A mode added to this table gets its row here without further work. The troubleshooting
    // answers, however, name the modes 1, 2 and 3 in their own words, so those messages have to be
    // changed along with it.
    for (const ini::ModeInfo& mode : ini::modeInfos())
    {
        // The number is written as a name, since digits are the same in every language. The
        // sentence comes from the table and is not repeated here, so there is one wording to keep
        // up.
        list.rows.push_back({name(std::to_string(mode.mode)), Cell(mode.sentence)});
    }
    return list;
}

// Gives the whole README in reading order, with nothing translated or filled yet, so the list does
// not depend on the language in use. To add a paragraph, put a part at its place with a context
// and words; a placeholder new to the text also needs its entry in readmeFields(), under the same
// name.
std::vector<Part> readmeParts()
{
    // Order matters beyond reading. The title has to be first, and each under() directly after its
    // question, table or command. The answer on a plug-in that does not load is three parts: text
    // ending in a comma, the certutil command with follows set, then the rest of the sentence. A
    // part put between them would split that sentence with a blank line. The words on the game a
    // command finds appear twice with the same context and text, under installing and
    // uninstalling: change both together, or they become two messages.
    return {
        title(
            msg("README.txt: title", "Quendril {version} for Grand Theft Auto V (64-bit Windows)")),
        paragraph(msg("README.txt: introduction",
                      "Press a hotkey (by default {key}) and your character draws a pistol with an "
                      "animation; press it again and it goes back in the holster. While the pistol "
                      "is drawn, the weapon wheel is disabled so it stays in hand.")),
        paragraph(msg("README.txt: introduction",
                      "Press the key, do not hold it: a draw takes about 2.5 seconds, and a key "
                      "still held when it ends starts the holster too.")),

        heading(whichGameHeading),
        paragraph(msg("README.txt: which game you have",
                      "Grand Theft Auto V comes in two editions for the PC, and a player may have "
                      "both. Each has its own game folder:")),
        table({2, 13, 33},
              {{name("Legacy"), name("GTA5.exe"),
                msg("README.txt: which game you have", "the first edition")},
               {name("Enhanced"), name("GTA5_Enhanced.exe"),
                msg("README.txt: which game you have", "the edition out since March 2025")}}),
        paragraph(msg("README.txt: which game you have",
                      "Where the launchers put the game folder, unless you chose another place:")),
        table({2, 28},
              {{name("Steam"), name("steamapps\\common\\Grand Theft Auto V (Legacy)")},
               {name(""), name("steamapps\\common\\Grand Theft Auto V Enhanced")},
               {name(""), msg("README.txt: which game you have", "in your Steam library folder")},
               {name("Epic Games"), name("Epic Games\\GTAV (Legacy), Epic Games\\GTAVEnhanced")},
               {name("Rockstar Games Launcher"),
                msg("README.txt: which game you have",
                    "the folder you chose when installing; the launcher's Settings show it for "
                    "each game")}}),
        paragraph(msg("README.txt: which game you have",
                      "Script plug-ins are for story mode only. GTA Online needs BattlEye, the "
                      "game's anti-cheat, and BattlEye blocks ASI loaders: in story mode, start "
                      "the game without it. In the Rockstar Games Launcher, turn BattlEye off in "
                      "the game's settings; on Steam or Epic, add the launch option -nobattleye "
                      "(the game also reads it from a commandline.txt in the game folder).")),

        heading(msg("README.txt: what you need first", "What you need first")),
        paragraph(msg("README.txt: what you need first",
                      "Quendril is a script for ScriptHookV. Install it first, from its own zip, "
                      "whose bin folder holds the files that go into the game folder:")),
        table({2, 5},
              {{name("1."), msg("README.txt: what you need first",
                                "ScriptHookV.dll, the script host, for either edition.")},
               {name("2."),
                msg("README.txt: what you need first",
                    "The ASI loader, which is what loads .asi files, for your edition: "
                    "dinput8.dll for Legacy, xinput1_4.dll for Enhanced. Enhanced never loads a "
                    "dinput8.dll.")}}),
        paragraph(msg("README.txt: what you need first",
                      "Both go straight into the game folder (not into a bin or scripts folder). "
                      "When the game is updated, you need the ScriptHookV made for the new "
                      "version.")),

        heading(msg("README.txt: installing", "Installing")),
        paragraph(msg("README.txt: installing",
                      "Unzip this zip anywhere (Downloads will do), open the folder it made and "
                      "double-click quendril-ini.exe. It finds the game by itself, from the "
                      "records that Steam, the Epic Games Store and the Rockstar Games Launcher "
                      "keep, and asks, for example:")),
        commands(2, {{msg("README.txt: installing",
                          "Install Quendril {version} into {exampleInstall}? [Y/n]")}}),
        paragraph(msg(
            "README.txt: installing",
            "Press Enter. With both editions, or several copies of the game, it lists them and "
            "asks which one. Where the ASI loader already loads a Quendril.asi, it updates that "
            "copy where it is, beside the Quendril.ini it reads, which is kept and checked; it "
            "names both versions, and puts an older release over a newer copy only when you "
            "answer y yourself. Otherwise it copies Quendril.asi where your loader reads plug-ins "
            "(the game folder for ScriptHookV's own loader, scripts under Ultimate ASI Loader "
            "with LoadFromScriptsOnly=1), with this zip's Quendril.ini unless one is there. It "
            "checks each file after writing it, says what became of each, and then what still "
            "stands between you and a working hotkey, such as ScriptHookV not installed yet. It "
            "first checks that the Quendril.asi beside it is the one this release made "
            "(SHA256SUMS.txt), and changes nothing while the game is running or through a link. "
            "Windows may warn of quendril-ini.exe, a program downloaded from the internet that "
            "is not signed (\"Windows protected your PC\"): click \"More info\", then \"Run "
            "anyway\".")),
        paragraph(msg("README.txt: installing",
                      "From a command prompt in the unzipped folder, the same is:")),
        table({2, 40}, {{name("quendril-ini install"),
                         msg("README.txt: commands", "the game it finds, or the one you pick")},
                        {name("quendril-ini install \"{gameFolder}\""),
                         msg("README.txt: installing", "a game folder of your choice")},
                        {name("quendril-ini find"),
                         msg("README.txt: installing", "which installs it finds, and where")}}),
        paragraph(msg("README.txt: installing",
                      "By hand instead: copy these files from this zip into the game folder, "
                      "next to ScriptHookV.dll:")),
        table({2, 21}, {{name("Quendril.asi"), msg("README.txt: installing", "the plug-in itself")},
                        {name("Quendril.ini"),
                         msg("README.txt: installing",
                             "its settings (optional: without it the defaults apply)")},
                        {name("SHA256SUMS.txt"),
                         msg("README.txt: installing",
                             "optional: with it beside Quendril.asi, quendril-ini.exe checks that "
                             "Quendril.asi is the file from this zip")}}),
        paragraph(
            msg("README.txt: installing", "These are for setting it up and can go anywhere:")),
        table({2, 21},
              {{name("configure.html"),
                msg("README.txt: installing",
                    "open it in any browser to make or check Quendril.ini, and to find why the "
                    "hotkey does nothing")},
               {name("quendril-ini.exe"),
                msg("README.txt: installing",
                    "the same as a program: double-click it in this folder to install, in the "
                    "game folder to find why the hotkey does nothing; also checks Quendril.ini")},
               {name("{readme}"), msg("README.txt: installing", "this file")}}),
        paragraph(msg("README.txt: installing",
                      "Under another ASI loader that reads a scripts or plugins folder, "
                      "Quendril.asi may go there; Quendril.ini then goes beside it.")),
        paragraph(msg("README.txt: installing",
                      "Start the game in story mode, stand on foot with a pistol in your "
                      "inventory, and press {key}.")),
        paragraph(msg("README.txt: installing",
                      "Did you download the source code instead? This zip's name ends in "
                      "-win64.zip and it holds Quendril.asi; a zip of .cpp files is the source, "
                      "not the mod.")),

        heading(msg("README.txt: keys and modes", "Keys and modes")),
        paragraph(msg("README.txt: keys and modes",
                      "The hotkey is {key} unless you set another one. What it does depends on "
                      "the mode (Animation= in Quendril.ini):")),
        modes(),
        under(Cell(ini::otherModesSentence)),
        paragraph(msg("README.txt: keys and modes",
                      "Nothing happens while your character is in a vehicle, or when it does not "
                      "own the weapon.")),

        heading(settingsHeading),
        paragraph(msg("README.txt: settings",
                      "Quendril reads Quendril.ini from the game folder once, when the game "
                      "starts (under a loader that loads Quendril.asi from another folder, from "
                      "that folder): edit it, then restart the game. The file in this zip has "
                      "every value at its default, with a comment on each one. It holds three "
                      "numbers:")),
        table({2, 13, 25},
              {{name("[{modeSection}]"), name("{modeKey}"),
                msg("README.txt: settings", "the mode, above (default {mode})")},
               {name("[{weaponSection}]"), name("{weaponKey}"),
                msg("README.txt: settings",
                    "the weapon, as the game's hash of its name in decimal (default "
                    "{weaponHash}, which is {weapon})")},
               {name("[{keySection}]"), name("{keyKey}"),
                msg("README.txt: settings",
                    "the hotkey, as a Windows virtual-key code in decimal (default {keyCode}, "
                    "which is the {key} key)")}}),
        paragraph(msg(
            "README.txt: settings",
            "The easy way: open configure.html in your browser, pick the mode, press the hotkey "
            "you want (the key as your keyboard layout labels it: on a French keyboard, the key "
            "labelled A is A), pick the weapon and save the file as Quendril.ini. The browser "
            "saves it in its downloads folder: move it from there into the game folder. To check "
            "the file you have, click \"Open your Quendril.ini\" on the same page (or drop the "
            "file on it): it shows the three values the plug-in will read and every likely "
            "mistake with how to fix it, and can put the values in the form for you to correct "
            "and save. The page needs no program; it works offline, and nothing leaves your "
            "computer.")),
        paragraph(msg("README.txt: settings",
                      "To check a file, or to find a number, open a command prompt in the folder "
                      "that holds quendril-ini.exe and type:")),
        table({2, 40}, {{name("quendril-ini check \"{examplePath}\"")},
                        {name("quendril-ini key {exampleKey}"),
                         msg("README.txt: settings",
                             "which number is the {exampleKey} key ({exampleKeyCode})")},
                        {name("quendril-ini hash {exampleWeapon}"),
                         msg("README.txt: settings", "which number is that weapon")}}),
        paragraph(msg("README.txt: settings",
                      "In PowerShell, a program in the current folder is run as .\\quendril-ini, "
                      "and a path with blanks goes in quotes, as above.")),
        paragraph(msg("README.txt: settings",
                      "\"check\" shows the three values the plug-in will use, and warns of each "
                      "likely mistake with its line number and how to fix it.")),

        heading(msg("README.txt: troubleshooting", "Troubleshooting")),
        paragraph(msg(
            "README.txt: troubleshooting",
            "First, open configure.html in your browser and, under \"Check your game folder\", "
            "click \"Choose folder\" and pick the game folder (the one that holds GTA5.exe or "
            "GTA5_Enhanced.exe), or drop it on the page; if your browser will not let the page "
            "read a dropped folder, the page says so: pick it with the button then. It reads the "
            "game folder and the logs that the ASI loader (asiloader.log) and ScriptHookV "
            "(ScriptHookV.log) write there, and lists what stands between you and a working "
            "hotkey, in the order to fix it, each with the fix. No program runs, and nothing "
            "leaves your computer.")),
        paragraph(msg(
            "README.txt: troubleshooting",
            "quendril-ini.exe says the same: double-click it in the game folder, or run "
            "\"{doctorCommand}\" anywhere, which looks at every install of the game it finds. You "
            "can also drop the game folder, GTA5.exe or your Quendril.ini on it. From a command "
            "prompt: {doctorFolderCommand}. Windows may warn of quendril-ini.exe, a program "
            "downloaded from the internet that is not signed (\"Windows protected your PC\"): "
            "click \"More info\", then \"Run anyway\"; or use the page instead.")),
        paragraph(
            msg("README.txt: troubleshooting", "The common causes, and what to do about each:")),
        paragraph(msg("README.txt: troubleshooting", "Nothing happens when I press the key:")),
        under(msg("README.txt: troubleshooting",
                  "Open your Quendril.ini on configure.html, or run \"{checkCommand}\" on it (see "
                  "{settingsHeading}). A name instead of a number, a key under the wrong "
                  "[section] or a mode other than 1, 2 or 3 silently leaves the hotkey without "
                  "effect. Also: are you on foot, and does your character own the weapon? In "
                  "modes 2 and 3, is it unarmed?")),
        paragraph(
            msg("README.txt: troubleshooting", "The game was just updated and no mod works:")),
        under(msg("README.txt: troubleshooting",
                  "Every game update needs a new ScriptHookV. Until you install one made for the "
                  "new game version, no script plug-in runs, Quendril included. Quendril itself "
                  "does not need updating for that.")),
        paragraph(msg("README.txt: troubleshooting", "Quendril does not load at all:")),
        under(msg("README.txt: troubleshooting",
                  "Check that ScriptHookV.dll and the ASI loader for your edition are in the game "
                  "folder and work (other ScriptHookV scripts run), and that Quendril.asi sits "
                  "beside them, not in a subfolder. Did you start the game with BattlEye on? It "
                  "blocks the loader: see \"{whichGameHeading}\". Some antivirus tools "
                  "quarantine new .asi files: check its quarantine, and compare the file with "
                  "SHA256SUMS.txt: in a command prompt in the game folder,")),
        commands(4, {{name("certutil -hashfile Quendril.asi SHA256")}}, true),
        under(msg("README.txt: troubleshooting",
                  "prints the checksum, which must equal the one SHA256SUMS.txt lists for "
                  "Quendril.asi.")),
        paragraph(msg("README.txt: troubleshooting",
                      "My settings are ignored, but the file looks right:")),
        under(msg("README.txt: troubleshooting",
                  "Is the file named Quendril.ini? With extensions hidden, Notepad may save "
                  "Quendril.ini.txt, and a second download becomes {secondDownload}: rename it. "
                  "If you saved Quendril.ini as \"UTF-8 with BOM\" (some editors do), Windows "
                  "does not see a [section] header on the first line. Save it as \"ANSI\" or "
                  "\"UTF-8\" (without BOM), or keep a comment line first, as the file in this "
                  "zip has. \"{checkCommand}\" warns of this.")),

        heading(msg("README.txt: uninstalling", "Uninstalling")),
        paragraph(msg("README.txt: uninstalling", "From a command prompt in the unzipped folder:")),
        table({2, 40}, {{name("quendril-ini uninstall"),
                         msg("README.txt: commands", "the game it finds, or the one you pick")},
                        {name("quendril-ini uninstall \"{gameFolder}\"")}}),
        paragraph(msg("README.txt: uninstalling",
                      "It asks first, then removes every copy of Quendril.asi that the loader "
                      "would load, the Quendril.ini it reads if a release wrote it (one you "
                      "changed is kept, and it says where), and any *.quendril-part an install "
                      "cut short left. It checks that each is gone, and says which could not be "
                      "removed, and why. It removes nothing else.")),
        paragraph(msg("README.txt: uninstalling",
                      "By hand: delete Quendril.asi and Quendril.ini from the game folder, and "
                      "quendril-ini.exe and SHA256SUMS.txt if you copied them there. Quendril "
                      "writes no other files and changes nothing else.")),
    };
}

// "README-de.txt (Deutsch), README-fr.txt (Français)": every language's README but this one's,
// each kept on one line.
std::string otherReadmes()
{
    // Stays empty when the helper speaks one language; readmeText() then leaves out the paragraph
    // that would show it.
    std::string list;
    // Goes in the order of ini::languages(), the same order in which release-texts writes the
    // files and prints their names.
    for (const ini::Language& language : ini::languages())
    {
        // Depends on the language set at the moment of the call, so the language has to be chosen
        // before the facts are gathered.
        if (language.code != ini::languageInUse().code)
        {
            // The marks go around the file name and the language together, so the blank between
            // them is no place to break a line. The separator stays outside: its comma joins the
            // entry before it, and its blank is where the line may break. With two others the list
            // is "README-de.txt (Deutsch), README-fr.txt (Français)", with one possible break,
            // after the comma.
            list += (list.empty() ? "" : ", ") + unbreakable(readmeFileName(language) + " (" +
                                                             ini::languageName(language) + ")");
        }
    }
    return list;
}

// The facts that the README's words name, from the tables that the plug-in and the helper use.
ini::Fields readmeFields(std::string_view version)
{
    // The text names the defaults from here and not as typed words, so a changed default reaches
    // the README, and Quendril.ini, which release-texts writes from the same function, agrees with
    // it.
    const ini::SettingValues defaults = ini::defaultSettings();
    // Indexed by the same constants as the values, so a section, its key and its default always
    // belong to one setting.
    const auto& settings = ini::settingInfos();
    // F5 has to be in the key table, since both its name and its code are read through this
    // pointer below. As a Windows virtual-key code it is 0x74, so {exampleKeyCode} reads 116.
    const gamedata::VirtualKey* exampleKey = gamedata::findVirtualKey("F5");
    // Translated once for two facts: {gameFolder} alone, and the doctor command, which has to be
    // put together here so that the marks can go around all of it.
    const std::string gameFolder = ini::tr(ini::gameFolderArgument);
    // The names on the left must match the placeholders in the messages letter for letter, in
    // translations too. Several values depend on the language in use, so the facts cannot be kept
    // from one language to the next. Commands and file names with blanks that stand inside
    // sentences go through unbreakable(); {gameFolder} and {examplePath} need no marks, since they
    // appear in the first cell of a table row, which is not wrapped.
    return {
        {"version", std::string(version)},
        {"readme", readmeFileName(ini::languageInUse())},
        {"readmes", otherReadmes()},
        {"mode", std::to_string(defaults[ini::modeSetting])},
        {"key", ini::keyName(defaults[ini::keySetting])},
        {"keyCode", std::to_string(defaults[ini::keySetting])},
        {"weapon", ini::weaponCodeName(defaults[ini::weaponSetting])},
        {"weaponHash", std::to_string(defaults[ini::weaponSetting])},
        {"modeSection", std::string(settings[ini::modeSetting].section)},
        {"modeKey", std::string(settings[ini::modeSetting].key)},
        {"keySection", std::string(settings[ini::keySetting].section)},
        {"keyKey", std::string(settings[ini::keySetting].key)},
        {"weaponSection", std::string(settings[ini::weaponSetting].section)},
        {"weaponKey", std::string(settings[ini::weaponSetting].key)},
        {"exampleKey", std::string(exampleKey->name)},
        {"exampleKeyCode", std::to_string(exampleKey->code)},
        {"exampleWeapon", "WEAPON_COMBATPISTOL"},
        {"exampleInstall", "D:\\Games\\Grand Theft Auto V (Legacy 1.0.3095.0)"},
        {"gameFolder", gameFolder},
        {"examplePath", ini::tr(msg("README.txt: an example path to a Quendril.ini",
                                    "C:\\path\\to\\the\\game\\Quendril.ini"))},
        {"checkCommand", unbreakable("quendril-ini check")},
        {"doctorCommand", unbreakable("quendril-ini doctor")},
        {"doctorFolderCommand", unbreakable("quendril-ini doctor \"" + gameFolder + "\"")},
        {"secondDownload", unbreakable("Quendril (1).ini")},
        {"whichGameHeading", ini::tr(whichGameHeading)},
        {"settingsHeading", ini::tr(settingsHeading)},
    };
}

} // namespace

// The one place where the names are made: the text's own {readme} and {readmes}, the files that
// release-texts writes and the list it prints all come from here, so a README never points to a
// file of another name.
std::string readmeFileName(const ini::Language& language)
{
    // Only the code "en" gets the plain name. The file name is built from the code and not from
    // the language's own name, which may hold letters outside ASCII: "fr" gives README-fr.txt,
    // while the text beside it says Français.
    return language.code == "en" ? "README.txt" : "README-" + std::string(language.code) + ".txt";
}

// Works in three steps: gather the facts, turn each part's cells into finished words, then lay out
// all blocks at once. The caller must choose the language with ini::useLanguage() first, as
// release-texts does before each call. Line ends are a plain "\n" here; the caller changes them to
// CRLF when it writes the file.
std::string readmeText(std::string_view version)
{
    // Gathered once and used for every cell, so each mention of a key, a default or a command
    // agrees with the others.
    const ini::Fields fields = readmeFields(version);
    // Not const, as one more part may be put in below.
    std::vector<Part> parts = readmeParts();
    // Under the title, when there are others.
    if (ini::languages().size() > 1)
    {
        // begin() + 1 is the place after the title: the title stays at 0, this paragraph becomes 1
        // and the introduction moves to 2. It goes in before the loop, so its {readmes} is filled
        // like any other placeholder.
        parts.insert(parts.begin() + 1, paragraph(msg("README.txt: other languages",
                                                      "This file in other languages: {readmes}")));
    }
    // Filled completely before the layout starts, because how one block is set off from the one
    // before depends on both standing in the same list.
    std::vector<Block> blocks;
    for (const Part& part : parts)
    {
        // Parentheses fill Block by position, which an aggregate allows from C++20 on, so the
        // order here must be that of its fields. The rows start empty because a Part holds cells
        // and a Block strings. The reference is good only until the next emplace_back() on blocks,
        // which may move them all; it is not used past this turn of the loop.
        Block& block =
            blocks.emplace_back(part.kind, part.columns, std::vector<std::vector<std::string>>{},
                                part.wrap, part.follows);
        for (const std::vector<Cell>& row : part.rows)
        {
            // Refers to the row just added, and block.rows does not grow again until the next row,
            // so it stays valid while the cells are put in.
            std::vector<std::string>& cells = block.rows.emplace_back();
            for (const Cell& cell : row)
            {
                // A cell with a context is translated and then filled; one without is only filled.
                // So the introduction goes through ini::tr(), while "[{keySection}]" keeps its
                // brackets and gets the section's name. Each cell gives exactly one string, even
                // an empty one: skipping it would move the cells after it one column to the left.
                cells.push_back(cell.message.context.empty() ? ini::filled(cell.name, fields)
                                                             : ini::tr(cell.message, fields));
            }
        }
    }
    // The cells still hold the marks of unbreakable() here. Wrapping needs them to know where a
    // line may not break, so they must not be removed before this call, and they count for nothing
    // in the width.
    return laidOut(blocks, readmeWidth);
}

} // namespace release
