/*
 * Checks the byte layouts and texts that connections depend on: the length in front of a TCP
 * frame, the port and endpoint read from text, and the header of a port packet. The TCP tests set
 * ZEL_TCP_PORT for the whole process and unset it at their end, so that a later test doesn't
 * inherit it. The packet test encodes one header and then decodes ever longer pieces of the same
 * bytes.
 */
#include "platform/PortPacket.h"
#include "platform/Tcp.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

TEST(FramingTest, LengthIsBigEndian)
{
    struct Case {
        uint32_t length;
        uint8_t bytes[4];
    };
    // 65536 is 0x00010000 and so becomes the bytes 0, 1, 0, 0. The values from 0x80000000 up would
    // show a sign slipping in while the bytes are put together.
    const Case cases[] = {
        {0, {0, 0, 0, 0}},
        {65536, {0, 1, 0, 0}},
        {0x01020304, {1, 2, 3, 4}},
        {0x80000000, {0x80, 0, 0, 0}},
        {0xffffffff, {0xff, 0xff, 0xff, 0xff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        uint8_t out[platform::FRAME_HEADER_SIZE];
        platform::encodeFrameLength(c.length, out);
        EXPECT_EQ(0, std::memcmp(out, c.bytes, 4));
        EXPECT_EQ(platform::decodeFrameLength(c.bytes), c.length);
    }
}

TEST(FramingTest, PortFromTheEnvironment)
{
    struct Case {
        const char* text;
        uint16_t port;
    };
    // An unset, empty, malformed or too large text falls back to 6642, while "0" is a valid number
    // and is kept. The leading space of " 80" is refused too, although strtol would skip it.
    const Case cases[] = {
        {nullptr, 6642}, {"", 6642}, {"0", 0}, {"7001", 7001}, {"65535", 65535},
        {"65536", 6642}, {"-1", 6642}, {"12ab", 6642}, {" 80", 6642},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "unset");
        if (c.text)
            ::setenv("ZEL_TCP_PORT", c.text, 1);
        else
            ::unsetenv("ZEL_TCP_PORT");
        EXPECT_EQ(platform::tcpPort(), c.port);
    }
    ::unsetenv("ZEL_TCP_PORT");
}

TEST(FramingTest, EndpointFromAGuestsText)
{
    struct Case {
        const char* text;
        std::optional<platform::TcpEndpoint> endpoint;
    };
    ::setenv("ZEL_TCP_PORT", "7001", 1);
    // Without a colon the port comes from ZEL_TCP_PORT, set to 7001 just above. Once there is a
    // colon a bad port makes the whole text invalid, with no fallback, and 0 is refused here
    // although the variable may hold it.
    const Case cases[] = {
        {"127.0.0.1:46642", platform::TcpEndpoint{"127.0.0.1", 46642}},
        {"10.0.0.2:1", platform::TcpEndpoint{"10.0.0.2", 1}},
        {"10.0.0.2:65535", platform::TcpEndpoint{"10.0.0.2", 65535}},
        {"127.0.0.1", platform::TcpEndpoint{"127.0.0.1", 7001}},
        {"127.0.0.1:0", std::nullopt},
        {"127.0.0.1:65536", std::nullopt},
        {"127.0.0.1:", std::nullopt},
        {"127.0.0.1:-1", std::nullopt},
        {"127.0.0.1:80a", std::nullopt},
        {"127.0.0.1: 80", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<platform::TcpEndpoint> endpoint = platform::tcpEndpoint(c.text);
        // Ends the test on a mismatch, so that the checks below don't dereference an empty
        // optional.
        ASSERT_EQ(endpoint.has_value(), c.endpoint.has_value());
        if (endpoint) {
            EXPECT_EQ(endpoint->address, c.endpoint->address);
            EXPECT_EQ(endpoint->port, c.endpoint->port);
        }
    }
    ::unsetenv("ZEL_TCP_PORT");
}

TEST(PortPacketTest, HeaderRoundTripsAndShortFormsAreKnown)
{
    using namespace platform;
    uint8_t bytes[PORT_HEADER_SIZE];
    PortPacket sent{PORT_REPLY, PORT_CONNECT, 1, 1, 42, true};
    ASSERT_EQ(encodePortHeader(sent, bytes), PORT_HEADER_SIZE);
    PortPacket got;
    ASSERT_TRUE(decodePortHeader(bytes, PORT_HEADER_SIZE, got));
    EXPECT_EQ(got.kind, PORT_REPLY);
    EXPECT_EQ(got.command, PORT_CONNECT);
    EXPECT_EQ(got.result, 1u);
    EXPECT_EQ(got.pointer, 1u);
    EXPECT_EQ(got.value, 42u);
    EXPECT_TRUE(got.hasFields);

    struct Case {
        const char* what;
        size_t size;
        bool decoded;
        bool hasFields;
    };
    // The pointer and value count only when both are complete. Three bytes beyond the short header
    // still decode as a short one, with hasFields false and value 0 instead of 42.
    const Case cases[] = {
        {"empty", 0, false, false},
        {"shorter than the short header", PORT_SHORT_HEADER_SIZE - 1, false, false},
        {"short header: no pointer or value", PORT_SHORT_HEADER_SIZE, true, false},
        {"part of the pointer", PORT_SHORT_HEADER_SIZE + 3, true, false},
        {"full header", PORT_HEADER_SIZE, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortPacket packet;
        EXPECT_EQ(decodePortHeader(bytes, c.size, packet), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(packet.hasFields, c.hasFields);
            EXPECT_EQ(packet.value, c.hasFields ? 42u : 0u);
        }
    }
    // With hasFields false the encoder writes and reports just the short header; the rest of the
    // buffer keeps the bytes of the earlier packet.
    PortPacket disconnect{PORT_MESSAGE, PORT_DISCONNECT, 0, 0, 0, false};
    EXPECT_EQ(encodePortHeader(disconnect, bytes), PORT_SHORT_HEADER_SIZE);
    // Spoils the kind while the size passed is still that of a full header, so the kind is what
    // the decoder must object to.
    bytes[0] = 9;
    EXPECT_FALSE(decodePortHeader(bytes, PORT_HEADER_SIZE, got)) << "unknown kind";
}
