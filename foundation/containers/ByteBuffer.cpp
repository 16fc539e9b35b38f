/*
 * Holds every put and get to the limit, not the capacity, so one check serves both filling and
 * reading back. A put or get that succeeds moves the position on; flip must come between the two,
 * or get reads past what was stored. clear opens the whole block for the next filling.
 */
#include "ByteBuffer.h"

#include <algorithm>
#include <cstring>
#include <ostream>

ByteBuffer::ByteBuffer(uint32_t capacity)
    : m_capacity(capacity)
    , m_limit(capacity)
    , m_position(0)
    , m_data(new uint8_t[capacity == 0 ? 1 : capacity])
{
}

ByteBuffer::~ByteBuffer()
{
    delete[] m_data;
}

void ByteBuffer::clear() noexcept
{
    m_limit = m_capacity;
    m_position = 0;
}

void ByteBuffer::flip() noexcept
{
    // Must come before the position is reset, or the limit would become 0.
    m_limit = m_position;
    m_position = 0;
}

void ByteBuffer::setPosition(uint32_t n) noexcept
{
    if (n <= m_limit)
        m_position = n;
}

void ByteBuffer::put(uint8_t byte)
{
    if (m_position == m_limit)
        throw buffer_overflow();
    m_data[m_position++] = byte;
}

void ByteBuffer::put(const void* bytes, uint32_t count)
{
    // Subtracting cannot wrap, as the position never passes the limit: with limit 10 and position
    // 8, a count of 3 exceeds the 2 left.
    if (count > m_limit - m_position)
        throw buffer_overflow();
    if (count != 0)
        std::memcpy(m_data + m_position, bytes, count);
    m_position += count;
}

void ByteBuffer::put(const std::string& text)
{
    const uint32_t room = m_limit - m_position;
    const size_t fitting = std::min<size_t>(text.size(), room);
    std::memcpy(m_data + m_position, text.data(), fitting);
    if (fitting < text.size())
        throw buffer_overflow();
    m_position += static_cast<uint32_t>(fitting);
}

void ByteBuffer::put(const char* text)
{
    for (; *text != '\0'; ++text)
        put(static_cast<uint8_t>(*text));
}

uint8_t ByteBuffer::get()
{
    if (m_position == m_limit)
        throw buffer_underflow();
    return m_data[m_position++];
}

std::ostream& operator<<(std::ostream& stream, const ByteBuffer& buffer)
{
    return stream.write(reinterpret_cast<const char*>(buffer.getData()), buffer.getLimit());
}
