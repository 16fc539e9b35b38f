/*
 * Draws the whole set of game pictures and writes it to disk: unit images, pointers, logos, a
 * backfill and a contact sheet of them all. A table pairs each kind of picture with a function
 * that draws it for a given nation, and unitImages runs that table over the nations. writeArtwork
 * reads the pointers, then draws and saves group by group. Failures to read a pointer, create a
 * folder or write a file leave it as std::runtime_error.
 */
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

// The kind is captured by value, because the returned function lives on in the static table after
// this call has ended.
Maker unit(UnitKind kind)
{
    return [kind](const Nation& nation) { return unitPicture(kind, nation); };
}

Maker laded(UnitKind kind)
{
    return [kind](const Nation& nation) { return ladedPicture(kind, nation); };
}

std::string directory(const std::string& output, const char* name)
{
    const std::filesystem::path path = std::filesystem::path(output) / name;
    std::error_code error;
    // A folder that already exists is no error, so the generator can run again into the same
    // output and replace its files.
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

// The table is built on the first call and shared afterwards. Its order is the order of the unit
// images, and each word becomes part of a file name, so changing a word renames that picture for
// every nation.
const std::vector<PictureKind>& pictureKinds()
{
    static const std::vector<PictureKind> kinds = {{"Infantry", true, unit(UnitKind::Infantry)},
        {"Laded-Infantry", true, laded(UnitKind::Infantry)}, {"Armor", true, unit(UnitKind::Armor)},
        {"Laded-Armor", true, laded(UnitKind::Armor)}, {"AAGun", true, unit(UnitKind::AAGun)},
        {"Laded-AAGun", true, laded(UnitKind::AAGun)}, {"Complex", true, unit(UnitKind::Complex)},
        {"New-Complex", true, unit(UnitKind::NewComplex)}, {"Fighter", true, unit(UnitKind::Fighter)},
        {"Laded-Fighter", true, laded(UnitKind::Fighter)}, {"Bomber", true, unit(UnitKind::Bomber)},
        {"Battleship", true, unit(UnitKind::Battleship)}, {"Submarine", true, unit(UnitKind::Submarine)},
        {"Transport", true, unit(UnitKind::Transport)}, {"Carrier", true, unit(UnitKind::Carrier)},
        {"Small-Flag", false, smallFlag}, {"Capital", false, capital}};
    return kinds;
}

std::vector<NamedPicture> unitImages()
{
    std::vector<NamedPicture> pictures;
    for (const PictureKind& kind : pictureKinds()) {
        // Nations vary fastest, so the pictures of one kind stand together in the list. The kind
        // Laded-Armor gives the nation's code followed by -Laded-Armor.png.
        for (const Nation& nation : NATIONS)
            pictures.push_back({std::string(nation.code) + "-" + kind.word + ".png", kind.draw(nation)});
    }
    return pictures;
}

void writeArtwork(const ArtworkOptions& options)
{
    // The hand-drawn pointers are read first, so that a missing one leaves nothing half-written.
    std::vector<PointerPicture> cursors;
    // A pointer picture that cannot be used is reported as the same exception type as a failed
    // write, with its message kept.
    try {
        cursors = pointers(options.cursors);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(error.what());
    }
    // All unit images are drawn before the first folder is created. They stay in memory because
    // the contact sheet needs them again at the end.
    const std::vector<NamedPicture> images = unitImages();
    const std::string imageDirectory = directory(options.output, "Images");
    for (const NamedPicture& picture : images)
        savePng(*picture.bitMap, imageDirectory + "/" + picture.name);

    const std::string cursorDirectory = directory(options.output, "Cursors");
    for (const PointerPicture& pointer : cursors) {
        // Pointer names come without an extension, while the names of images and logos are used as
        // they are.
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

    // The sheet comes last and is made from the same bitmaps that were just saved. Its folder is
    // not created here, so it must already exist. If this write fails, the files written before it
    // remain.
    savePng(*contactSheet(images, cursors, marks, *tile), options.sheet);
}

} // namespace artgen
