#pragma once

// Everything the generator makes, and where it goes.

#include "Backdrops.h"
#include "Nations.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// A kind of picture of the unit picture set: the word of its file names, whether the map shows
// it on a marker (and so also brightened, as a selected one), and how one nation's is drawn.
struct PictureKind {
    const char* word;
    bool marker;
    std::function<std::unique_ptr<display::BitMap>(const Nation&)> draw;
};

// The kinds in the order of the set's slots.
const std::vector<PictureKind>& pictureKinds();

// The 85 pictures of "Data/Images" in slot order: kind by kind, each in the five nations'
// columns ("DE-Infantry.png", "JP-Infantry.png", ...).
std::vector<NamedPicture> unitImages();

struct ArtworkOptions {
    std::string output; // the "Data" directory
    std::string sheet; // the contact sheet's file
    std::string cursors; // the directory of the pointers' text pictures
};

// Writes the pictures under "Images", "Cursors", "Logos" and "Backfills" of the output and the
// contact sheet. Throws std::runtime_error naming what cannot be read or written.
void writeArtwork(const ArtworkOptions& options);

} // namespace artgen
