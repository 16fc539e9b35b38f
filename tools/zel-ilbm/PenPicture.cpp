/*
 * Turns a text picture into a pen bitmap. The whole file is read first, because the first row
 * gives the width and the number of rows the height to allocate; then the characters are checked
 * and stored one by one.
 */
#include "PenPicture.h"

#include "platform/display/BitMap.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace ilbm {

std::unique_ptr<display::BitMap> readPenPicture(const std::string& path, int depth)
{
    std::ifstream file(path);
    std::vector<std::string> rows;
    for (std::string line; std::getline(file, line);)
        rows.push_back(line);
    if (rows.empty() || rows.front().empty())
        throw std::invalid_argument("the picture is empty");
    auto pens = display::allocBitMap(int(rows.front().size()), int(rows.size()), depth);
    if (!pens)
        throw std::invalid_argument("the picture is too large");
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != rows.front().size())
            throw std::invalid_argument("the rows differ in length");
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            // '.' is singled out because the subtraction would make it -2; '7' gives 7, while 'A'
            // gives 17 and is refused below.
            const int pen = c == '.' ? 0 : c - '0';
            if (pen < 0 || pen > 9 || pen > pens->penMask())
                throw std::invalid_argument("a pen is out of range");
            pens->penRow(int(y))[x] = static_cast<uint8_t>(pen);
        }
    }
    return pens;
}

} // namespace ilbm
