/*
 * Supplies the settings page with its wording in the language in use. Two constant tables pair an
 * id with an untranslated message: one for fixed wording, one for wording that changes with a
 * number. pageTexts translates the whole first table at once into a JSON object, while
 * pageCountedText looks up a single entry of the second, because its form cannot be picked until
 * the number is known. Neither function keeps its result, so both must be called again after the
 * language changes. The two sets of ids are separate: an id of one table is not found through the
 * other function.
 */
#include "tools/quendril-ini/page/pageTexts.h"

#include "tools/quendril-ini/language/messages.h"

namespace ini
{

namespace
{

// A row of wording that needs no number. The table of these rows is constexpr, so a row can hold
// only what is known at compile time: a view of a string literal, and a message that is translated
// later, at run time. The braces in the table fill the members by position, so the id has to stay
// declared before the message.
struct PageText
{
    // The page's HTML and JavaScript ask for the text by this id, so renaming one here means
    // renaming it there too; the compiler cannot notice a mismatch. An id may contain a space, as
    // "severity warning" does, and is one key as a whole. The view is sound because it points at a
    // literal, which lives as long as the program.
    std::string_view id;
    // Built by msg from two strings: where the words stand on the page, then the English words.
    // The first matters where short words such as "Copy" or "ok" say little by themselves. The
    // words contain characters outside ASCII (… and “ for example), so they have to be UTF-8:
    // nlohmann::json throws by default when it serialises a string that is not.
    Message message;
};

// A row of wording that depends on a number. It is a type apart from PageText because its message
// carries a singular and a plural form and cannot be translated without a count, so it could not
// go through the loop in pageTexts.
struct PageCountedText
{
    // Compared as a whole and with regard to letter case. Should two rows share an id, the lookup
    // would return the first and the second would never be reached.
    std::string_view id;
    // Holds both English forms. {count} is filled during translation, while a placeholder such as
    // {folder} stays in the text for the page to fill.
    PluralMessage message;
};

// The buttons named inside sentences are named as their labels say.
constexpr PageText pageTextTable[] = {
    {"title", msg("page: title", "Quendril settings")},
    {"intro",
     msg("page: introduction",
         "Choose what the hotkey does, press the hotkey, pick the weapon, then save the file as "
         "{settingsFile} in the game folder, beside {plugin}. Or open the file you have, to see "
         "what the plug-in makes of it. This page works offline; nothing leaves your computer. "
         "Version {version}.")},
    {"languageLabel", msg("page: label of the language menu", "Language")},
    {"approximate", msg("page: note when the player's language has no catalog of its own",
                        "Shown in {language}, the nearest this page has to your language.")},
    {"languageChosen", msg("page: announced when the language changes", "Language: {language}.")},

    {"doctorHeading", msg("page: doctor heading", "Check your game folder")},
    {"doctorIntro",
     msg("page: doctor introduction",
         "Pick your game folder, the one that holds GTA5.exe or GTA5_Enhanced.exe, or drop it on "
         "this page: the page lists what stands between you and a working hotkey, in the order to "
         "fix it, with no program to run. It reads only what it needs (the programs' version "
         "information, the logs, the settings), here in your browser; nothing leaves your "
         "computer.")},
    {"chooseFolder", msg("page: Choose folder button", "Choose folder")},
    {"noFolder", msg("page: doctor, before a folder is chosen", "No folder chosen yet.")},
    {"folderInput", msg("page: label of the folder picker", "Your game folder")},
    {"droppedFolder", msg("page: doctor, the folder dropped", "{folder} (dropped on the page)")},
    {"lookingAtFolder",
     msg("page: doctor, announced while it runs", "Looking at the game folder…")},
    {"lookedAtFolder", msg("page: doctor, announced when done", "Looked at {folder}: {summary}")},
    {"severity problem", msg("page: doctor, severity of a finding", "problem")},
    {"severity warning", msg("page: doctor, severity of a finding", "warning")},
    {"severity info", msg("page: doctor, severity of a finding", "info")},
    {"severity ok", msg("page: doctor, severity of a finding", "ok")},
    {"copy", msg("page: Copy button of the launch options", "Copy")},
    {"copyLabel", msg("page: Copy button of the launch options, read aloud",
                      "Copy the launch options {options}")},
    {"copied", msg("page: announced after copying", "Copied: {text}")},
    {"copyRefused",
     msg("page: announced when the browser refuses the clipboard",
         "The browser would not copy it: the text is selected, press Ctrl+C to copy it.")},
    {"emptyFolder",
     msg("page: doctor, a folder without files",
         "The folder you picked holds no files, or your browser gave the page none of them: pick "
         "the game folder, the one that holds GTA5.exe or GTA5_Enhanced.exe.")},
    {"folderUnfinished", msg("page: doctor, a folder it could not finish",
                             "The page could not finish reading the folder.")},
    {"folderFailed",
     msg("page: doctor, an error of the browser",
         "The page could not look at the folder ({error}). Reload the page to go on.")},
    {"partUnread",
     msg("page: doctor, a file it could not read",
         "The page could not read {path} ({error}): it may have changed or moved since the folder "
         "was picked or dropped. Pick the folder again with the “Choose folder” button.")},
    {"droppedUnlisted",
     msg("page: doctor, a dropped folder the browser would not list",
         "The page could not read the folder you dropped, {unread}. Your browser did not let the "
         "page list it: pick the folder with the “Choose folder” button above instead.")},
    {"droppedPartly",
     msg("page: doctor, files of a dropped folder left out",
         "Not read, so left out of what is said above: {unread}. To have everything read, pick "
         "the folder with the “Choose folder” button above instead.")},
    {"droppedFailed",
     msg("page: doctor, a dropped folder and an error of the browser",
         "The page could not look at the folder you dropped ({error}): pick the folder with the "
         "“Choose folder” button above instead.")},
    {"unreadEntry", msg("page: doctor, a file left out and why", "{path} ({why})")},

    {"modesLegend", msg("page: heading of the modes", "What the hotkey does")},
    {"keyHeading", msg("page: hotkey heading", "Hotkey: {key}")},
    {"keyCapture", msg("page: hotkey button, waiting", "Press a key or mouse button…")},
    {"keyListening", msg("page: hotkey button, listening", "Listening: press the hotkey…")},
    {"keyConfirming", msg("page: hotkey button, waiting for a confirmation",
                          "Confirm the mouse button below, or press Escape…")},
    {"useAnyway", msg("page: hotkey, confirming a mouse button", "Use it anyway")},
    {"cancel", msg("page: hotkey, not confirming a mouse button", "Cancel")},
    {"keyList", msg("page: label of the list of keys", "Hotkey")},
    {"keyHelp",
     msg("page: hotkey hint",
         "Any key works, and so do the mouse buttons, the two side buttons included. To use the "
         "left or right button, click it on the button above while it is listening. Press Escape, "
         "or click elsewhere, to stop listening.")},
    {"noKey", msg("page: hotkey, a code that is no key", "{code} (no key or mouse button)")},
    {"hotkeyChosen", msg("page: hotkey, announced when chosen", "Hotkey: {key}.")},
    {"hotkeyUnchanged",
     msg("page: hotkey, announced when not changed", "Hotkey unchanged: {key}.")},
    {"listening", msg("page: hotkey, announced when listening",
                      "Listening: press the hotkey, or Escape to stop.")},
    {"stoppedListening",
     msg("page: hotkey, announced when it stops listening", "Stopped listening.")},
    {"confirmLeft",
     msg("page: hotkey, confirming the left mouse button",
         "Use the left mouse button ({key}) as the hotkey? Every left click in the game would then "
         "draw or holster the weapon.")},
    {"confirmRight",
     msg("page: hotkey, confirming the right mouse button",
         "Use the right mouse button ({key}) as the hotkey? Every right click in the game would "
         "then draw or holster the weapon.")},
    {"keyByCharacter",
     msg("page: hotkey, a key named by the character it types on the player's layout, after "
         "“Hotkey:”",
         "the key that types “{character}”, code {code}")},
    {"deadKeyByCode", msg("page: hotkey, a dead key pressed, named after “Hotkey:”",
                          "a dead key (one that marks the next letter), code {code}")},
    {"typedKey", msg("page: hotkey, the key pressed, standing for {key} after “Key pressed:”",
                     "the key that types “{character}”")},
    {"deadKey", msg("page: hotkey, the key pressed, standing for {key} after “Key pressed:”",
                    "a dead key (one that marks the next letter)")},
    {"unnamedKey", msg("page: hotkey, the key pressed, standing for {key} after “Key pressed:”",
                       "a key that your browser cannot name")},
    {"keyWithoutCode",
     msg("page: hotkey, a key the game cannot see",
         "Key pressed: {key}. It has no code of its own on your keyboard layout (your browser "
         "reports {code}), so the game cannot see it: press another key, or pick the hotkey from "
         "the list.")},
    {"keyUnknown",
     msg("page: hotkey, a code the game does not know",
         "Key pressed: {key}. Your browser reports it as code {code}, a code the game does not "
         "know as a key: press another key, or pick the hotkey from the list.")},
    {"keyPressed",
     msg("page: hotkey, the key pressed",
         "Key pressed: {key}. On your keyboard layout this key is code {code}, which is what the "
         "game sees.")},
    {"numpadEnter",
     msg("page: hotkey, after the numpad's Enter was pressed",
         "Windows gives both Enter keys this code: the game cannot tell the numpad's from the "
         "other.")},
    {"numLock", msg("page: hotkey, after a numpad key was pressed with NumLock off",
                    "With NumLock on, this numpad key would be code {code} ({name}).")},

    {"weaponHeading", msg("page: weapon heading", "Weapon: {weapon}")},
    {"weaponSearch",
     msg("page: weapon box, before anything is typed", "Search by name, or type a hash")},
    {"weaponBox", msg("page: label of the weapon box", "Weapon")},
    {"weaponList", msg("page: label of the list of weapons", "Known weapons")},
    {"weaponHelp",
     msg("page: weapon hint",
         "Up and Down move through the list, Enter picks the weapon, Escape goes back to the "
         "weapon chosen before.")},
    {"noWeapon", msg("page: weapon heading, while the box holds no weapon", "none chosen")},
    {"unknownWeapon", msg("page: weapon, a hash the page does not know",
                          "{hash} (a weapon this page does not know)")},
    {"weaponChosen", msg("page: weapon, announced when chosen", "Weapon: {weapon}.")},

    {"save", msg("page: Save button", "Save as {settingsFile}")},
    {"notSaved", msg("page: why Save is disabled", "Not saved: {reason}")},
    {"saved", msg("page: announced after saving", "Saved {settingsFile}.")},
    {"saveHint",
     msg("page: Save hint",
         "Your browser saves the file in its downloads folder: move it from there into the game "
         "folder. To check a file later, open it below.")},
    {"moduleFailed", msg("page: an error of the page's own code",
                         "The page could not work this out ({error}). Reload the page to go on.")},

    {"checkHeading", msg("page: check heading", "Check your {settingsFile}")},
    {"chooseFile", msg("page: Open button of check", "Open your {settingsFile}")},
    {"noFile", msg("page: check, before a file is chosen", "No file chosen yet.")},
    {"fileInput", msg("page: label of the file picker", "Your {settingsFile}")},
    {"checkIntro",
     msg("page: check introduction",
         "Or drop it on this page. It is read here as the plug-in reads it, and every likely "
         "mistake is shown with how to fix it.")},
    {"valueFromLine", msg("page: check, a value from the file", "{meaning} – line {line}")},
    {"valueByDefault", msg("page: check, a value not in the file", "{meaning} – default")},
    {"valueUncertain",
     msg("page: check, a value the plug-in may read otherwise", "(uncertain: {why})")},
    {"checked", msg("page: check, announced when done", "Checked {file}: {summary}")},
    {"fileUnread",
     msg("page: check, a file it could not read",
         "The page could not read {file} ({error}): open it with the “Open your {settingsFile}” "
         "button instead.")},
    {"useValues", msg("page: check, button", "Put these values in the form")},
    {"writtenNotRead",
     msg("page: check, a value put in the form that the game does not read",
         "{key}={value} (line {line}) is in the form, though the game does not read it from this "
         "file: {why}.")},
    {"notInFile", msg("page: check, a value not in the file",
                      "{key} is not in the file: the form holds its default.")},
    {"savingAsShown", msg("page: check, after values the game does not read",
                          "Saving writes a file that the game reads as the form shows.")},
    {"formHoldsFile", msg("page: check, announced after putting the values in the form",
                          "The form now holds the values written in the file.")},
    {"formHoldsFileNotSaved",
     msg("page: check, announced after putting the values in the form",
         "The form now holds the values written in the file; to save, first: {reasons}")},
};

// A text belongs here rather than in the table above when its words have to agree with a number.
// Both forms are given even where English does not tell them apart, as in "{count} more", since
// the words around a number may change with it in another language. For "folderFiles", a count of
// 1 gives "{folder} (1 file)" in English and a count of 3 gives "{folder} (3 files)".
constexpr PageCountedText pageCountedTextTable[] = {
    {"folderFiles", msgPlural("page: doctor, the folder chosen", "{folder} ({count} file)",
                              "{folder} ({count} files)")},
    {"unreadMore", msgPlural("page: doctor, the files left out beyond those listed, last in "
                             "their list (\"a, b and 3 more\")",
                             "{count} more", "{count} more")},
};

} // namespace

// Walks the fixed table once and translates each row, so the cost is one translation per row on
// every call. The counted texts are not in the result; those are fetched one at a time with their
// number.
nlohmann::ordered_json pageTexts()
{
    // Made an object explicitly, because a default-constructed JSON value is null: with no rows
    // the result would then be null instead of {}. The ordered kind keeps keys in the order they
    // were inserted, so the output follows the table from "title" to the last row and does not
    // change from run to run.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const PageText& text : pageTextTable)
    {
        // Indexing inserts the key when it is new and otherwise finds the existing one. Ids must
        // therefore be unique in the table: a repeated id would keep its first position but
        // silently take the later text. The translation gets no values here, which is why a text
        // such as "Language: {language}." reaches the page with its placeholder intact.
        texts[std::string(text.id)] = tr(text.message);
    }
    return texts;
}

// Finds the row by a linear search, which suits a table this small, then lets the translation
// choose the form for the count. An id from the fixed table, such as "title", yields no value,
// just as an unknown one does, so a caller has to check the result before using it. The count is
// unsigned: a negative number passed in would wrap to a very large one.
std::optional<std::string> pageCountedText(std::string_view id, unsigned long count)
{
    for (const PageCountedText& text : pageCountedTextTable)
    {
        if (text.id == id)
        {
            // The count does two jobs here: it selects the form and it replaces {count}. The
            // choice is left to tr instead of testing for 1 here, because languages differ in how
            // many forms they have and which numbers take them.
            return tr(text.message, count);
        }
    }
    // Reached when no row has the id. An absent value keeps this case distinct from an empty text.
    return std::nullopt;
}

} // namespace ini
