/*
 * Turns a pen bitmap and its palette into a complete IFF ILBM file in memory. encodeIlbm() checks
 * the input, then collects header, colours and body in one buffer, so that the total length is
 * known when the FORM header is written before them. The body goes line by line, one row per bit
 * plane and then the optional mask row, each packed on its own. Numbers are stored high byte
 * first. writeFile() is a separate step that stores the finished bytes.
 */
#include "IlbmWriter.h"

#include "platform/display/BitMap.h"

#include <fstream>
#include <stdexcept>

namespace ilbm {

namespace {

// The count byte is signed and its largest value, 127, stands for 128 literal bytes; repeats share
// the limit.
constexpr size_t MAX_RUN = 128;

// Keeps the low 16 bits and drops the rest, which put32() relies on for its second half.
void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value >> 16);
    put16(out, value);
}

// The id must have four characters. The length leaves out the pad byte that keeps chunks at even
// offsets: 5 bytes of data are stored with length 5 but take 4 + 4 + 5 + 1 = 14.
void putChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& data)
{
    out.insert(out.end(), id, id + 4);
    put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
}

// The 20 bytes of BMHD in their fixed order. The width is the picture's own, not the padded width
// of a row.
std::vector<uint8_t> header(const display::BitMap& pens, uint8_t masking, bool byteRun1)
{
    std::vector<uint8_t> data;
    put16(data, static_cast<uint32_t>(pens.width()));
    put16(data, static_cast<uint32_t>(pens.height()));
    put32(data, 0); // x, y
    data.push_back(static_cast<uint8_t>(pens.depth()));
    data.push_back(masking);
    data.push_back(byteRun1 ? 1 : 0);
    data.push_back(0);
    put16(data, 0); // transparent colour
    data.push_back(1); // aspect
    data.push_back(1);
    put16(data, static_cast<uint32_t>(pens.width()));
    put16(data, static_cast<uint32_t>(pens.height()));
    return data;
}

std::vector<uint8_t> colors(const std::vector<uint32_t>& palette)
{
    std::vector<uint8_t> data;
    for (const uint32_t rgb : palette) {
        // The top byte of the entry is ignored: 0x00FF8040 becomes FF 80 40.
        data.push_back(static_cast<uint8_t>(rgb >> 16));
        data.push_back(static_cast<uint8_t>(rgb >> 8));
        data.push_back(static_cast<uint8_t>(rgb));
    }
    return data;
}

// The rows of every plane of line y, then the mask's row.
std::vector<uint8_t> planeRows(
    const display::BitMap& pens, int y, const IlbmOptions& options, size_t rowBytes)
{
    std::vector<uint8_t> rows(rowBytes * pens.depth());
    const uint8_t* line = pens.penRow(y);
    // The leftmost pixel is the highest bit. With 2 bytes a row, pen 2 at x = 10 sets bit 0x20 of
    // byte 1 * 2 + 1 = 3. Padding bits stay 0.
    for (int plane = 0; plane < pens.depth(); ++plane)
        for (int x = 0; x < pens.width(); ++x)
            if (line[x] & (1 << plane))
                rows[plane * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    // The mask is already packed as bits, and encodeIlbm() has checked that it holds a row for
    // each line.
    if (!options.maskPlane.empty())
        rows.insert(rows.end(), options.maskPlane.begin() + y * rowBytes,
            options.maskPlane.begin() + (y + 1) * rowBytes);
    return rows;
}

std::vector<uint8_t> body(const display::BitMap& pens, const IlbmOptions& options, size_t rowBytes)
{
    std::vector<uint8_t> data;
    for (int y = 0; y < pens.height(); ++y) {
        const auto rows = planeRows(pens, y, options, rowBytes);
        // A run must not cross from one row into the next, since readers unpack row by row.
        for (size_t start = 0; start < rows.size(); start += rowBytes)
            if (options.byteRun1)
                packByteRun1(rows.data() + start, rowBytes, data);
            else
                data.insert(data.end(), rows.begin() + start, rows.begin() + start + rowBytes);
    }
    return data;
}

} // namespace

void packByteRun1(const uint8_t* row, size_t size, std::vector<uint8_t>& out)
{
    for (size_t i = 0; i < size;) {
        size_t end = i + 1;
        while (end < size && row[end] == row[i] && end - i < MAX_RUN)
            ++end;
        if (end - i >= 2) {
            // A run of n is stored as 1 - n: three equal bytes give -2, or 0xFE, and 128 give
            // -127. The value -128 does not arise.
            out.push_back(static_cast<uint8_t>(1 - static_cast<int>(end - i)));
            out.push_back(row[i]);
            i = end;
            continue;
        }
        const size_t start = i;
        // Literals stop before the next equal pair. At least one byte is taken, because a pair at
        // i was handled above, so the loop advances. A B B B becomes 00 A FE B.
        while (i < size && i - start < MAX_RUN && !(i + 1 < size && row[i] == row[i + 1]))
            ++i;
        out.push_back(static_cast<uint8_t>(i - start - 1));
        out.insert(out.end(), row + start, row + i);
    }
}

std::vector<uint8_t> encodeIlbm(
    const display::BitMap& pens, const std::vector<uint32_t>& palette, const IlbmOptions& options)
{
    // Rows are padded to whole 16-bit words: 16 pixels take 2 bytes, 17 take 4.
    const size_t rowBytes = static_cast<size_t>((pens.width() + 15) / 16) * 2;
    if (pens.format() != display::BitMap::Format::Pens || pens.width() == 0 || pens.height() == 0)
        throw std::invalid_argument("an ILBM picture holds pens");
    if (!options.maskPlane.empty() && options.maskPlane.size() != rowBytes * pens.height())
        throw std::invalid_argument("the mask plane does not fit the picture");
    std::vector<uint8_t> chunks;
    putChunk(chunks, "BMHD", header(pens, options.maskPlane.empty() ? 0 : 1, options.byteRun1));
    putChunk(chunks, "CMAP", colors(palette));
    putChunk(chunks, "BODY", body(pens, options, rowBytes));
    std::vector<uint8_t> file = {'F', 'O', 'R', 'M'};
    // The FORM length counts the four bytes of "ILBM" but not "FORM" or itself.
    put32(file, static_cast<uint32_t>(chunks.size() + 4));
    file.insert(file.end(), {'I', 'L', 'B', 'M'});
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test comes after it. A failed open or write leaves the
    // same state set, and one test covers them all.
    file.close();
    return !file.fail();
}

} // namespace ilbm
