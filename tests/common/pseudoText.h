#pragma once

#include <string>
#include <string_view>
#include <vector>

// A text in the tests' pseudo-language (qps), where every message stands within ⟦ and ⟧ and the
// value of each of its placeholders within ⁅ and ⁆: what the code put outside every message, or
// in a value outside the messages in it, that no message says, and whether the brackets close.
struct PseudoFaults
{
    // Each word outside the brackets that is none of what the code may give as it is (see
    // pseudoText.cpp), with the text around it.
    std::vector<std::string> outside;
    // A ⟧ with no ⟦ before it, or a ⟦ never closed: a message cut short.
    bool unbalanced = false;
};
// laidOut: the text of a page, whose elements stand side by side with a blank between them, so
// that one blank between two messages is their layout.
PseudoFaults pseudoFaults(std::string_view text, bool laidOut = false);

// The faults as a failure tells them; empty where there are none.
std::string pseudoFaultsShown(std::string_view text, bool laidOut = false);
