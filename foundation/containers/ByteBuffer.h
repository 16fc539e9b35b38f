#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// A put that does not fit before the limit.
class buffer_overflow {};
// A get at the limit.
class buffer_underflow {};

// A fixed block of bytes with a capacity, a limit and a position (position <= limit <= capacity).
// Writers put at the position; flip turns what was written into what can be read. It carries one
// document between the XML layer, the files and the transports; it is never copied or resized.
class ByteBuffer {
public:
    // Allocates capacity bytes (not cleared); limit = capacity, position = 0. Throws std::bad_alloc.
    explicit ByteBuffer(uint32_t capacity);
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // limit = capacity, position = 0; the contents stay.
    void clear() noexcept;
    // limit = position, position = 0.
    void flip() noexcept;
    // Moves the position to n when n <= limit; otherwise changes nothing.
    void setPosition(uint32_t n) noexcept;

    // Stores one byte; throws buffer_overflow (changing nothing) when position = limit.
    void put(uint8_t byte);
    // Copies count bytes; throws buffer_overflow, copying nothing, when they do not fit.
    void put(const void* bytes, uint32_t count);
    // Copies the characters; when they do not all fit, those that fit are stored, the position
    // stays and buffer_overflow is thrown.
    void put(const std::string& text);
    // Copies the bytes up to the terminating zero one by one; throws buffer_overflow at the first
    // byte that meets the limit, keeping those stored before it.
    void put(const char* text);
    // The byte at the position, advancing; throws buffer_underflow when position = limit.
    uint8_t get();

    uint32_t getCapacity() const noexcept { return m_capacity; }
    uint32_t getLimit() const noexcept { return m_limit; }
    uint32_t getPosition() const noexcept { return m_position; }
    // The first byte of the storage (not the position).
    uint8_t* getData() noexcept { return m_data; }
    const uint8_t* getData() const noexcept { return m_data; }

private:
    uint32_t m_capacity;
    uint32_t m_limit;
    uint32_t m_position;
    uint8_t* m_data;
};

// Writes the bytes [0, limit) to the stream, each as one character.
std::ostream& operator<<(std::ostream& stream, const ByteBuffer& buffer);
