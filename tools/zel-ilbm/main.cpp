// zel-ilbm [--byterun1] [--depth=N] [--palette=RRGGBB,...] PICTURE OUTPUT: writes a pen picture
// drawn as text (one line per row, the digits 0 to 9 as pens, '.' as pen 0) as an ILBM file of N
// planes (default 2). Exit code 0 when the file is written, 1 otherwise.

#include "IlbmWriter.h"
#include "PenPicture.h"

#include "platform/display/BitMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Arguments {
    bool byteRun1 = false;
    int depth = 2;
    std::vector<uint32_t> palette;
    std::string picture;
    std::string output;
};

int usage()
{
    std::fputs("usage: zel-ilbm [--byterun1] [--depth=N] [--palette=RRGGBB,...] PICTURE OUTPUT\n", stderr);
    return EXIT_FAILURE;
}

// Cuts the text at its commas: in "FF0000,00FF00" the first colour ends at 6, the second starts at
// 7 and, with no comma left, ends at the size, 13; start then becomes 14 and the loop stops.
std::vector<uint32_t> parsePalette(std::string_view text)
{
    std::vector<uint32_t> palette;
    // With <= an empty text, or one ending in a comma, yields a last empty colour, for which stoul
    // throws std::invalid_argument.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string colour(text.substr(start, end - start));
        size_t used = 0;
        palette.push_back(static_cast<uint32_t>(std::stoul(colour, &used, 16)));
        // stoul stops at the first character it cannot use: "12345G" leaves used at 5 and is
        // refused.
        if (colour.size() != 6 || used != 6)
            throw std::invalid_argument("a colour is RRGGBB");
        start = end + 1;
    }
    return palette;
}

// False leads to the usage text, while a value that cannot be converted leaves by exception. A
// repeated option overrides the earlier one.
bool parse(int argc, char** argv, Arguments& arguments)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--byterun1")
            arguments.byteRun1 = true;
        else if (argument.starts_with("--depth="))
            arguments.depth = std::stoi(std::string(argument.substr(8)));
        else if (argument.starts_with("--palette="))
            arguments.palette = parsePalette(argument.substr(10));
        else if (argument.starts_with("--"))
            return false;
        else
            files.emplace_back(argument);
    }
    // Tested after the loop, since options may also follow the two paths.
    if (files.size() != 2 || arguments.depth < 1 || arguments.depth > 8)
        return false;
    arguments.picture = files[0];
    arguments.output = files[1];
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    try {
        if (!parse(argc, argv, arguments))
            return usage();
        const auto pens = ilbm::readPenPicture(arguments.picture, arguments.depth);
        ilbm::IlbmOptions options;
        options.byteRun1 = arguments.byteRun1;
        // The encoding is finished before writeFile is called, so an exception from it leaves the
        // output file untouched.
        if (!ilbm::writeFile(arguments.output, ilbm::encodeIlbm(*pens, arguments.palette, options))) {
            std::fprintf(stderr, "zel-ilbm: cannot write %s\n", arguments.output.c_str());
            return EXIT_FAILURE;
        }
    } catch (const std::logic_error& error) {
        // std::logic_error is the base of both std::invalid_argument and the std::out_of_range
        // that stoi and stoul throw.
        std::fprintf(stderr, "zel-ilbm: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
