// The catalog reader over any file contents, and its texts as the templates they become: a
// text taken holds no control character but tab and line feed, and a template from a catalog
// never reads past the arguments it is given.

#include "fuzz/FuzzSupport.h"

#include "platform/CatalogFile.h"
#include "platform/FormatString.h"

#include <algorithm>

namespace {

// The ids a catalog most often holds: a fuzzer reaches small numbers first.
constexpr uint32_t LOOKED_UP = 64;

bool plainText(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7f;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::CatalogFile catalog(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<platform::FormatArgument> arguments = {int64_t{-7}, std::string("Zel"), int64_t{4294967295}};
    for (uint32_t id = 0; id < LOOKED_UP; ++id) {
        const std::string* text = catalog.find(id);
        if (!text)
            continue;
        fuzz::require(plainText(*text), "a catalog text holds no control character");
        std::string output;
        platform::formatString(*text, arguments, output);
        platform::formatString(*text, {}, output);
    }
    fuzz::require(!catalog.find(platform::CatalogFile::MAX_ID + 1), "no id above the largest");
    return 0;
}
