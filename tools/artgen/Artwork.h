#pragma once

// Everything the generator makes, and where it goes.

#include "Backdrops.h"

#include <string>
#include <vector>

namespace artgen {

// A kind of picture of the unit picture set: the word of its file names, and whether the map
// shows it on a marker (and so also brightened, as a selected one).
struct PictureKind {
    const char* word;
    bool marker;
};

extern const std::vector<PictureKind> PICTURE_KINDS;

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
