#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

// One attribute handed to a toolkit object: a tag and its value, which is a number, a boolean
// or an address and is kept pointer-sized, so an address always fits whole.
struct TagPair {
    template <std::integral T>
    constexpr TagPair(uint32_t tag, T value) noexcept
        : tag(tag)
        , data(static_cast<uintptr_t>(value))
    {
    }
    template <typename T>
    TagPair(uint32_t tag, T* address) noexcept
        : tag(tag)
        , data(reinterpret_cast<uintptr_t>(address))
    {
    }
    constexpr TagPair(uint32_t tag, std::nullptr_t) noexcept
        : tag(tag)
    {
    }

    uint32_t tag;
    uintptr_t data = 0;
};
