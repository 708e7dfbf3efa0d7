#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace release
{

// A part of the players' README.txt, its words already in the language in use.
struct Block
{
    enum class Kind
    {
        title,   // one cell, underlined with "="
        heading, // one cell, after two blank lines, underlined with "-"
        rows,    // paragraphs, lists and tables: rows of cells at the columns
    };
    Kind kind = Kind::rows;
    // Where each cell of a row starts at the least: a column moves right to leave a blank after
    // the widest cell before it, in whatever language; a cell too wide for that pushes
    // the next one of its own row one blank further. A paragraph is one cell at its indent.
    std::vector<std::size_t> columns = {0};
    // The cell at the last column is wrapped, its other lines at that column; the others stand
    // whole. An empty cell leaves its column blank.
    std::vector<std::vector<std::string>> rows;
    bool wrap = true;     // false: commands and messages shown as they are, however long
    bool follows = false; // no blank line before it: the answer under a question
};

// The blocks as lines of at most width columns (a wider word or an unwrapped row may exceed
// it), each ended by "\n".
std::string laidOut(const std::vector<Block>& blocks, std::size_t width);

} // namespace release
