// zel-artgen --output=DIR --sheet=FILE [--cursors=DIR]: draws the game's pictures (unit pictures,
// pointers, logos, banner) into the data directory DIR and a contact sheet of them into FILE. The
// pointers are read from their text pictures in --cursors (default tools/artgen/cursors). Run by
// hand from the source tree; its output is committed. Exit code 0 when everything is written.

#include "Artwork.h"

#include "gui/toolkit/font_not_found.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

bool parse(int argc, char** argv, artgen::ArtworkOptions& options)
{
    options.cursors = "tools/artgen/cursors";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--output="))
            options.output = argument.substr(9);
        else if (argument.starts_with("--sheet="))
            options.sheet = argument.substr(8);
        else if (argument.starts_with("--cursors="))
            options.cursors = argument.substr(10);
        else
            return false;
    }
    return !options.output.empty() && !options.sheet.empty();
}

} // namespace

int main(int argc, char** argv)
{
    artgen::ArtworkOptions options;
    if (!parse(argc, argv, options)) {
        std::fputs("usage: zel-artgen --output=DIR --sheet=FILE [--cursors=DIR]\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        artgen::writeArtwork(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zel-artgen: %s\n", error.what());
        return EXIT_FAILURE;
    } catch (const font_not_found& error) {
        std::fprintf(stderr, "zel-artgen: cannot open the font %s\n", error.getName());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
