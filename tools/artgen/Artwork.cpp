#include "Artwork.h"

#include "ContactSheet.h"
#include "Emblems.h"
#include "Pointers.h"
#include "UnitPictures.h"

#include "tools/zel-ilbm/IlbmWriter.h"

#include "platform/display/BitMap.h"
#include "platform/display/PngWriter.h"

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace artgen {

namespace {

using Maker = std::function<std::unique_ptr<display::BitMap>(const Nation&)>;

Maker unit(UnitKind kind)
{
    return [kind](const Nation& nation) { return unitPicture(kind, nation); };
}

Maker laded(UnitKind kind)
{
    return [kind](const Nation& nation) { return ladedPicture(kind, nation); };
}

const std::vector<Maker>& makers()
{
    static const std::vector<Maker> list = {unit(UnitKind::Infantry), laded(UnitKind::Infantry),
        unit(UnitKind::Armor), laded(UnitKind::Armor), unit(UnitKind::AAGun), laded(UnitKind::AAGun),
        unit(UnitKind::Complex), unit(UnitKind::NewComplex), unit(UnitKind::Fighter), laded(UnitKind::Fighter),
        unit(UnitKind::Bomber), unit(UnitKind::Battleship), unit(UnitKind::Submarine), unit(UnitKind::Transport),
        unit(UnitKind::Carrier), smallFlag, capital};
    return list;
}

std::string directory(const std::string& output, const char* name)
{
    const std::filesystem::path path = std::filesystem::path(output) / name;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        throw std::runtime_error("cannot create " + path.string());
    return path.string();
}

void savePng(const display::BitMap& bitMap, const std::string& path)
{
    if (!display::writePng(bitMap, path))
        throw std::runtime_error("cannot write " + path);
}

} // namespace

const std::vector<PictureKind> PICTURE_KINDS = {{"Infantry", true}, {"Laded-Infantry", true}, {"Armor", true},
    {"Laded-Armor", true}, {"AAGun", true}, {"Laded-AAGun", true}, {"Complex", true}, {"New-Complex", true},
    {"Fighter", true}, {"Laded-Fighter", true}, {"Bomber", true}, {"Battleship", true}, {"Submarine", true},
    {"Transport", true}, {"Carrier", true}, {"Small-Flag", false}, {"Capital", false}};

std::vector<NamedPicture> unitImages()
{
    std::vector<NamedPicture> pictures;
    for (size_t kind = 0; kind < PICTURE_KINDS.size(); ++kind) {
        for (const Nation& nation : NATIONS) {
            pictures.push_back({std::string(nation.code) + "-" + PICTURE_KINDS[kind].word + ".png",
                makers()[kind](nation)});
        }
    }
    return pictures;
}

void writeArtwork(const ArtworkOptions& options)
{
    // The hand-drawn pointers are read first, so that a missing one leaves nothing half-written.
    std::vector<PointerPicture> cursors;
    try {
        cursors = pointers(options.cursors);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(error.what());
    }
    const std::vector<NamedPicture> images = unitImages();
    const std::string imageDirectory = directory(options.output, "Images");
    for (const NamedPicture& picture : images)
        savePng(*picture.bitMap, imageDirectory + "/" + picture.name);

    const std::string cursorDirectory = directory(options.output, "Cursors");
    for (const PointerPicture& pointer : cursors) {
        const std::string path = cursorDirectory + "/" + pointer.name + ".ilbm";
        if (!ilbm::writeFile(path, pointerFile(pointer)))
            throw std::runtime_error("cannot write " + path);
    }

    const std::vector<NamedPicture> marks = logos();
    const std::string logoDirectory = directory(options.output, "Logos");
    for (const NamedPicture& picture : marks)
        savePng(*picture.bitMap, logoDirectory + "/" + picture.name);

    const auto tile = banner();
    savePng(*tile, directory(options.output, "Backfills") + "/Banner.png");

    savePng(*contactSheet(images, cursors, marks, *tile), options.sheet);
}

} // namespace artgen
