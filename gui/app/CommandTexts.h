#pragma once

#include <cstdint>

// The catalog's numbers of the texts that several commands show.
namespace command_text {

constexpr uint32_t ARE_YOU_SURE = 99;

} // namespace command_text
