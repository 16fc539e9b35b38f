// zel-gui-demo --scene=NAME --capture=FILE: draws a scene of the display layer headless and
// writes it as a PNG file. Exit code 0 when the file is written, 1 otherwise.

#include "TestCard.h"

#include "platform/display/BitMap.h"
#include "platform/display/ColorMap.h"
#include "platform/display/PngWriter.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

using Scene = std::function<std::unique_ptr<display::BitMap>(display::ColorMap&)>;

const std::map<std::string, Scene, std::less<>> SCENES = {
    {"testcard", demo::drawTestCard},
};

int usage()
{
    std::fputs("usage: zel-gui-demo --scene=testcard --capture=FILE\n", stderr);
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    std::string scene, capture;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--scene="))
            scene = argument.substr(8);
        else if (argument.starts_with("--capture="))
            capture = argument.substr(10);
        else
            return usage();
    }
    const auto found = SCENES.find(scene);
    if (found == SCENES.end() || capture.empty())
        return usage();
    try {
        display::ColorMap colorMap;
        const auto picture = found->second(colorMap);
        if (!display::writePng(*picture, capture)) {
            std::fprintf(stderr, "zel-gui-demo: cannot write %s\n", capture.c_str());
            return EXIT_FAILURE;
        }
    } catch (const std::bad_alloc&) {
        std::fputs("zel-gui-demo: out of memory\n", stderr);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
