#include "release/readmeLayout.h"

#include <algorithm>

#include "release/textWrapping.h"

namespace release
{

namespace
{

std::string underlined(const std::string& text, char line)
{
    return shown(text) + "\n" + std::string(displayWidth(text), line) + "\n";
}

std::string rowLines(const Block& block, const std::vector<std::string>& row, std::size_t width)
{
    std::string line;
    std::size_t used = 0;
    for (std::size_t cell = 0; cell < row.size(); ++cell)
    {
        const std::size_t column = block.columns.at(cell);
        if (row[cell].empty())
        {
            continue;
        }
        // With columns 2 and 28, a first cell 30 wide ends at 32, so the second starts at max(28,
        // 33) = 33.
        const std::size_t start = used == 0 ? column : std::max(column, used + 1);
        line += std::string(start - used, ' ');
        used = start;
        // Looks at the column, not at the row's last cell: a lone command in a two-column table
        // stays whole.
        if (cell + 1 < block.columns.size() || !block.wrap)
        {
            line += shown(row[cell]);
            used += displayWidth(row[cell]);
            continue;
        }
        // The first line has the room right of start, the others the room right of column: 45 and
        // 50 for 33 and 28 at a width of 78. The inner min leaves at least one column when the
        // cell starts beyond the width.
        const std::vector<std::string> lines = wrapped(
            row[cell], width - std::min(width - 1, start), width - std::min(width - 1, column));
        for (std::size_t at = 0; at < lines.size(); ++at)
        {
            line += (at == 0 ? "" : "\n" + std::string(column, ' ')) + lines[at];
        }
    }
    return line + "\n";
}

// The block's columns, each moved right as far as the widest cell before it needs, with a blank
// after it, so that a table lines up in every language; a cell that would leave less than
// a third of the width to the cells after it pushes only its own row, as the layout says.
Block alignedColumns(Block block, std::size_t width)
{
    for (std::size_t next = 1; next < block.columns.size(); ++next)
    {
        for (const std::vector<std::string>& row : block.rows)
        {
            const bool followed =
                std::any_of(row.begin() + std::min(next, row.size()), row.end(),
                            [](const std::string& cell) { return !cell.empty(); });
            if (next - 1 < row.size() && !row[next - 1].empty() && followed)
            {
                const std::size_t needed =
                    block.columns[next - 1] + displayWidth(row[next - 1]) + 1;
                if (needed <= width * 2 / 3)
                {
                    block.columns[next] = std::max(block.columns[next], needed);
                }
            }
        }
    }
    return block;
}

} // namespace

std::string laidOut(const std::vector<Block>& blocks, std::size_t width)
{
    std::string text;
    for (const Block& block : blocks)
    {
        if (!text.empty() && !block.follows)
        {
            text += block.kind == Block::Kind::heading ? "\n\n" : "\n";
        }
        const Block aligned = alignedColumns(block, width);
        for (const std::vector<std::string>& row : block.rows)
        {
            text += block.kind == Block::Kind::rows
                        ? rowLines(aligned, row, width)
                        : underlined(row.at(0), block.kind == Block::Kind::title ? '=' : '-');
        }
    }
    return text;
}

} // namespace release
