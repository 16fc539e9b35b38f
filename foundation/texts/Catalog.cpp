/*
 * Serves texts and formatting from one instance that all handles share through a plain, unlocked
 * count. A lookup tries the cache, then the open catalog, then the built-in table, and keeps what
 * it finds; opening another catalog empties the cache.
 */
#include "Catalog.h"

#include "platform/CatalogFile.h"

#include <map>
#include <memory>
#include <optional>

namespace {

struct CatalogInstance {
    platform::Locale locale = platform::Locale::preferred();
    std::optional<platform::CatalogFile> catalog;
    // Adding to a map moves no entry, so references handed out by getString survive later lookups.
    std::map<uint32_t, std::string> cache;
    std::string buffer;
};

constexpr size_t BUFFER_RESERVE = 1024;

std::unique_ptr<CatalogInstance> s_instance;
uint32_t s_references = 0;

void acquire()
{
    if (!s_instance) {
        s_instance = std::make_unique<CatalogInstance>();
        s_instance->buffer.reserve(BUFFER_RESERVE);
    }
    // Counted last, so that a throw while the instance is made leaves the count unchanged.
    ++s_references;
}

// Replaces the open catalog. The cache goes with the old catalog, found or not, so no text of
// a closed catalog is served after it.
void replaceCatalog(std::optional<platform::CatalogFile> catalog)
{
    s_instance->catalog = std::move(catalog);
    s_instance->cache.clear();
}

} // namespace

Catalog::Catalog()
{
    acquire();
}

Catalog::Catalog(const Catalog&)
{
    // A copy counts too, because its destructor will count down; assignment needs nothing, as both
    // handles are already counted.
    acquire();
}

Catalog::~Catalog()
{
    if (s_references > 0 && --s_references == 0)
        s_instance.reset();
}

void Catalog::open(const std::string& name)
{
    for (const auto& language : s_instance->locale.preferredLanguages())
        if (auto catalog = platform::CatalogFile::open(language, name))
            return replaceCatalog(std::move(catalog));
    // No language had it: the catalog opened before is closed as well.
    replaceCatalog(std::nullopt);
}

void Catalog::open(const std::string& name, const std::string& language)
{
    replaceCatalog(platform::CatalogFile::open(language, name));
}

const std::string& Catalog::getString(uint32_t id)
{
    static const std::string NO_TEXT;
    auto& cache = s_instance->cache;
    if (const auto cached = cache.find(id); cached != cache.end())
        return cached->second;
    const std::string* translated = s_instance->catalog ? s_instance->catalog->find(id) : nullptr;
    if (translated)
        return cache.emplace(id, *translated).first->second;
    if (const char* builtIn = builtInText(id))
        return cache.emplace(id, builtIn).first->second;
    // Not cached, so unknown ids do not grow the map.
    return NO_TEXT;
}

std::string Catalog::format(const std::string& templ, const std::vector<platform::FormatArgument>& arguments)
{
    auto& buffer = s_instance->buffer;
    buffer.clear();
    platform::formatString(templ, arguments, buffer);
    return buffer;
}

std::string Catalog::format(uint32_t number)
{
    // Widening to 64 bits keeps large numbers positive: 4294967295 stays itself.
    return format("%u", {int64_t{number}});
}

const platform::Locale& Catalog::getLocale() const
{
    return s_instance->locale;
}
