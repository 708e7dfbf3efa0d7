// What a SHA256SUMS.txt lists for Quendril.asi, as sha256sum and players' editors write it.
#include <gtest/gtest.h>

#include "tools/quendril-ini/checksumList.h"

namespace
{

// Each row gives listedChecksum one whole listing and looks up Quendril.asi in it. A listed digest
// comes back in lower case. A row with no usable line for exactly that name, or a digest that is
// not 64 hex digits, gives nullopt.
TEST(ChecksumList, TheWholeDigestListedForTheName)
{
    // The three digests are told apart by their digits: upper is this one in capitals, while other
    // belongs to other files, so an answer taken from the wrong line fails the comparison.
    const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const std::string upper = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
    const std::string other = "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
    const struct
    {
        // Printed when the row fails, since the listings themselves look much alike.
        const char* what;
        std::string sums;
        std::optional<std::string> listed;
    } cases[] = {
        {"as sha256sum writes it", digest + "  Quendril.asi\n", digest},
        {"in binary mode", digest + " *Quendril.asi\r\n", digest},
        {"by hand, one blank", digest + " Quendril.asi", digest},
        {"in upper case", upper + "  Quendril.asi\r\n", digest},
        {"in mixed case", upper.substr(0, 32) + digest.substr(32) + "  Quendril.asi\r\n", digest},
        {"the name in another case", digest + "  QUENDRIL.ASI\r\n", digest},
        {"among others", other + "  Quendril.ini\r\n" + digest + "  Quendril.asi\r\n", digest},
        {"after a backup's", other + "  Quendril.asi.bak\r\n" + digest + "  Quendril.asi\r\n",
         digest},
        {"only a backup's", digest + "  Quendril.asi.bak\r\n", std::nullopt},
        {"only a name that ends in it", digest + "  OldQuendril.asi\r\n", std::nullopt},
        {"in another folder", digest + "  scripts/Quendril.asi\r\n", std::nullopt},
        {"a digest one digit short", digest.substr(1) + "  Quendril.asi\r\n", std::nullopt},
        {"a digest one digit long", digest + "0  Quendril.asi\r\n", std::nullopt},
        {"not hex", "g" + digest.substr(1) + "  Quendril.asi\r\n", std::nullopt},
        {"no name", digest + "  \r\n", std::nullopt},
        {"no file", "", std::nullopt},
    };
    for (const auto& c : cases)
    {
        // The optional is compared whole, so a digest found where none should be fails as a
        // missing one does.
        EXPECT_EQ(ini::listedChecksum(c.sums, "Quendril.asi"), c.listed) << c.what;
    }
}

} // namespace
