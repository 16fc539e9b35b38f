#pragma once

// SDL's keys and modifiers as the layer's raw key codes and qualifiers.

#include <cstdint>
#include <optional>

namespace display {

// The raw key code of the key (SDL_Keycode); none for a key the layer has no code for.
std::optional<uint16_t> rawKeyOf(int32_t sdlKey) noexcept;
// The qualifiers of the modifier keys (SDL_Keymod) and of the held buttons (SDL's button mask).
uint16_t qualifierOf(uint32_t sdlMod, uint32_t sdlButtons) noexcept;
// The character a key of the main block types with the modifiers held (SDL_Keymod), the shift
// after the keyboard's printed symbols ("/" and Shift give "?"); none for any other key. With Ctrl
// or Super held no text comes for a key, so a command key brings this one.
std::optional<uint8_t> commandCharacterOf(int32_t sdlKey, uint32_t sdlMod) noexcept;

} // namespace display
