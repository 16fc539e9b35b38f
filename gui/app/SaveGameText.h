#pragma once

#include <cstdint>

// "Error while saving game to file %s.", of both save commands.
constexpr uint32_t TEXT_CANT_SAVE_GAME = 63;
