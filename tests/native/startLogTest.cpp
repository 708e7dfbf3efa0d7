// The doctor's reading of a log's last start, on logs of any size: small ones whole, and of large
// or growing ones only their end and start, with what was read counted.
#include <gtest/gtest.h>

#include "tools/quendril-ini/doctor/folderSnapshot.h"
#include "tools/quendril-ini/doctor/startLog.h"

namespace fs = std::filesystem;

namespace
{

// A game folder holding one log of any size: its first and last bytes given, a repeated pattern
// between them, and bytes past its listed size when it grows while it is read.
class OneLog : public ini::GameFolderFiles
{
  public:
    // The size the listing reports. It may be far larger than the strings below, since read makes
    // up the middle, but it must be at least the sizes of start and end together: the subtraction
    // in read is unsigned and would wrap.
    std::uint64_t size = 0;
    std::string start;
    std::string end;
    // Must not be empty, because read takes offsets modulo its size. The pattern is laid from byte
    // 0 of the file, not from where start ends, so any two reads of the same offset agree.
    std::string between = "[16:37:38] CORE: a script says something\r\n";
    std::string grown; // written after the folder was listed
    // Mutable because read is const in the interface. It sums up all reads, so the test can bound
    // the total work.
    mutable std::uint64_t bytesRead = 0;

    std::optional<std::vector<ini::ListedName>> list(const fs::path&) const override
    {
        return std::vector<ini::ListedName>{{"game/ScriptHookV.log", false, true, size, {}}};
    }

    std::optional<std::string> read(const fs::path&, std::uint64_t offset, std::size_t count,
                                    bool) const override
    {
        std::string bytes;
        // Reads may go past the listed size into grown, as on a real file that was appended to. An
        // offset at or past the end of both gives an empty string, because the loop then has no
        // pass.
        const std::uint64_t last = std::min(offset + count, size + grown.size());
        // Each pass appends bytes from one part only and then works out the new offset, so a read
        // across the borders of several parts is put together piece by piece.
        for (std::uint64_t at = offset; at < last; at = offset + bytes.size())
        {
            // The rest of the part that at lies in.
            if (at < start.size())
            {
                // substr stops at the end of start even when last lies beyond it, and the next
                // pass goes on in the next part.
                bytes += start.substr(at, last - at);
            }
            else if (at >= size)
            {
                bytes += grown.substr(at - size, last - at);
            }
            else if (at >= size - end.size())
            {
                bytes += end.substr(at - (size - end.size()), last - at);
            }
            else
            {
                // The count is cut where end begins, or the pattern would run over it. With the
                // default pattern of 42 bytes, offset 100 begins at its byte 16 and gives at most
                // 26 bytes before the next pass.
                bytes +=
                    between.substr(at % between.size(), std::min(last, size - end.size()) - at);
            }
        }
        bytesRead += bytes.size();
        return bytes;
    }
};

// The found entry is dereferenced unchecked, since OneLog lists exactly this name under the folder
// "game". The reader is told which text marks a start and which texts make a later line worth
// keeping.
ini::StartLog readLog(const OneLog& files)
{
    const ini::FolderSnapshot snapshot(files, "game", 0, 10);
    return ini::readStartLog(snapshot, *snapshot.find("ScriptHookV.log"), "INIT: Started",
                             {"Registering", "An exception"});
}

// As Windows' wide functions write text, in either byte order.
std::string utf16(std::string_view text, bool bigEndian = false)
{
    // Right for ASCII only, as each byte becomes one two-byte unit. No byte order mark is added,
    // so the callers put it in front themselves.
    std::string wide;
    for (char c : text)
    {
        // The braces build strings of exactly two characters, NUL included. A literal holding the
        // NUL would end at it.
        wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return wide;
}

const std::string header = "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)\r\n";
// Another build than header's, so that the expected header tells which of two starts was read.
const std::string oldHeader = "// GTA V SCRIPT HOOK (build Oct 27 2022, v1.0.2699.16)\r\n";
const std::string started = "[03:59:33] INIT: Started\r\n";
const std::string registered = "[03:59:33] INIT: Registering script 'Quendril.asi'\r\n";
const std::string crashed = "[16:38:00] CORE: An exception occurred while executing 'A.asi'\r\n";
constexpr std::uint64_t huge = 99ull << 30; // a sparse file of 99 GB

// make fills a fresh OneLog, and the remaining fields are what readStartLog must find in it.
struct LogCase
{
    const char* name;
    std::function<void(OneLog&)> make;
    // Empty when no start was found, and 0 when one was found but its line number is not known
    // because the bytes before it were not all read.
    std::optional<int> start;
    std::string header;
    std::vector<std::pair<int, std::string>> lines; // number (0: not known), text
};

TEST(StartLog, TheLastStartWithBoundedWork)
{
    const LogCase cases[] = {
        {"small, read whole and numbered",
         [](OneLog& log)
         {
             log.start = oldHeader + started + registered + header + started;
             log.end = registered + crashed;
             log.size = log.start.size() + log.end.size();
         },
         5,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{6, "[03:59:33] INIT: Registering script 'Quendril.asi'"},
          {7, "[16:38:00] CORE: An exception occurred while executing 'A.asi'"}}},
        {"huge, its last start at its end",
         [](OneLog& log)
         {
             log.start = oldHeader + started + crashed;
             // The leading line break is needed because end cuts the pattern at any point. Without
             // it the header would be glued to a half line.
             log.end = "\r\n" + header + started + registered;
             log.size = huge;
         },
         0,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{0, "[03:59:33] INIT: Registering script 'Quendril.asi'"}}},
        {"huge, its one start at its start",
         [](OneLog& log)
         {
             // The start's line number is known, being counted from the file's first byte. The
             // exception lies behind the unread middle, so its number is 0.
             log.start = header + started + registered;
             log.end = "\r\n" + crashed;
             log.size = huge;
         },
         2,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{3, "[03:59:33] INIT: Registering script 'Quendril.asi'"},
          {0, "[16:38:00] CORE: An exception occurred while executing 'A.asi'"}}},
        {"huge, no start in its start or end",
         [](OneLog& log) { log.size = huge; },
         std::nullopt,
         "",
         {}},
        {"huge and sparse: NUL bytes but for its end",
         [](OneLog& log)
         {
             log.between = std::string(4096, '\0');
             log.end = "\r\n" + header + started + crashed;
             log.size = huge + 1;
         },
         0,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{0, "[16:38:00] CORE: An exception occurred while executing 'A.asi'"}}},
        {"huge, the end read from inside its last start's line",
         [](OneLog& log)
         {
             // The header appears only here, while the last start lies at the end. It is expected
             // all the same, so it must come from the file's beginning.
             log.start = header + started;
             // The pattern is 24 bytes long. Reading from 20 bytes before its last end begins at
             // "3:59:33] INIT: Start", and the "ed" that completes the marker comes from end.
             log.between = "\r\n[03:59:33] INIT: Start";
             log.end = "ed\r\n" + registered;
             // Padded to begin 20 bytes from its last pattern's end, inside the time stamp.
             log.end += std::string(ini::logEndRead - 20 - log.end.size(), '.');
             // A whole number of patterns keeps the last one uncut before end. The added 1 makes
             // the middle longer than both reads together, so some of it stays unread.
             log.size = ((ini::logStartRead + ini::logEndRead) / log.between.size() + 1) *
                            log.between.size() +
                        log.end.size();
         },
         0,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{0, "[03:59:33] INIT: Registering script 'Quendril.asi'"}}},
        {"huge, in UTF-16 with its mark, of an odd size",
         [](OneLog& log)
         {
             log.start = "\xFF\xFE" + utf16(header + started);
             log.between = utf16("[16:37:38] CORE: a script says something\r\n");
             // The single extra byte goes with the odd size: end still begins at an even offset,
             // so its characters stay aligned with those before it.
             log.end = utf16("\r\n" + header + started + registered) + "\n";
             log.size = huge + 1;
         },
         0,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{0, "[03:59:33] INIT: Registering script 'Quendril.asi'"}}},
        {"huge, in UTF-16 big-endian",
         [](OneLog& log)
         {
             log.start = "\xFE\xFF" + utf16(header + started, true);
             log.between = utf16("[16:37:38] CORE: a script says something\r\n", true);
             log.end = utf16("\r\n" + header + started + crashed, true);
             log.size = huge;
         },
         0,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{0, "[16:38:00] CORE: An exception occurred while executing 'A.asi'"}}},
        {"growing while it is read: only what was listed",
         [](OneLog& log)
         {
             log.start = header + started;
             log.end = registered;
             log.size = log.start.size() + log.end.size();
             // The exception follows right after the listed size. Neither its line may be reported
             // nor the 64 MB behind it be read.
             log.grown = crashed + std::string(64 << 20, '.');
         },
         2,
         "// GTA V SCRIPT HOOK (build Aug 13 2025, v3586.0/889.22)",
         {{3, "[03:59:33] INIT: Registering script 'Quendril.asi'"}}},
    };
    for (const LogCase& c : cases)
    {
        OneLog log;
        c.make(log);
        const ini::StartLog read = readLog(log);
        EXPECT_TRUE(read.readable) << c.name;
        EXPECT_EQ(read.start, c.start) << c.name;
        EXPECT_EQ(read.header, c.header) << c.name;
        // Copied into pairs, the type of the expected lines, so that one comparison checks count,
        // order, numbers and texts.
        std::vector<std::pair<int, std::string>> lines;
        for (const ini::LogLine& line : read.lines)
        {
            lines.push_back({line.number, line.text});
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        // A small log may be read once at most, and a large one only up to the two limits. Reading
        // past the listed size would break this too.
        EXPECT_LE(log.bytesRead, std::min(log.size, ini::logStartRead + ini::logEndRead)) << c.name;
    }
}

} // namespace
