#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace display {

class BitMap;

// Writes a 32-bit bitmap as an RGBA PNG file (alpha kept). False for a pen bitmap, an empty one or
// a file that cannot be written; nothing half-written is left under the name then.
bool writePng(const BitMap& bitMap, const std::string& path);
// The same PNG as bytes; empty for a pen bitmap, an empty one or when it cannot be encoded.
std::vector<uint8_t> encodePng(const BitMap& bitMap);

} // namespace display
