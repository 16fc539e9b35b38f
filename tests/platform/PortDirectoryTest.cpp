/*
 * Checks where port sockets may live and which peers are served. Some tests point ZEL_RUNTIME_DIR
 * at real directories with different modes, owners and links and see whether portDirectory accepts
 * them. Others go through the plain rules isPrivateDirectory and isServedPeer with made-up user
 * numbers, which covers combinations that a test without root could not set up on disk.
 */
#include "platform/PeerCredentials.h"
#include "platform/PortDirectory.h"
#include "tests/support/PrivatePortDirectory.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Uses lstat so that a symbolic link would show as a link and not as its target. If the call fails
// the test is marked as failed and the mode is 0, which matches no file type.
mode_t modeOf(const std::string& path)
{
    struct stat status{};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return status.st_mode;
}

} // namespace

TEST(PortDirectoryTest, MissingDirectoryIsCreatedPrivate)
{
    test::PrivatePortDirectory base;
    // Names a directory that doesn't exist yet inside one that does; portDirectory has to create
    // it.
    const std::string directory = base.path() + "/ports";
    ::setenv("ZEL_RUNTIME_DIR", directory.c_str(), 1);
    EXPECT_EQ(platform::portDirectory(), directory);
    const mode_t mode = modeOf(directory);
    EXPECT_TRUE(S_ISDIR(mode));
    // The mask takes off the file type bits, leaving the permissions.
    EXPECT_EQ(mode & 0777, 0700u);
    EXPECT_EQ(platform::portPath("Zel-Server"), directory + "/Zel-Server");
}

TEST(PortDirectoryTest, DirectoryOpenToOthersOrNotOursIsRefused)
{
    test::PrivatePortDirectory base;
    const std::string directory = base.path();
    ::chmod(directory.c_str(), 0755);
    EXPECT_THROW(platform::portDirectory(), std::system_error);
    ::chmod(directory.c_str(), 0700);
    EXPECT_NO_THROW(platform::portDirectory());

    // The link points to the directory that was accepted a moment ago, so being a link is the sole
    // ground for refusal.
    const std::string link = directory + "-link";
    ASSERT_EQ(::symlink(directory.c_str(), link.c_str()), 0);
    ::setenv("ZEL_RUNTIME_DIR", link.c_str(), 1);
    EXPECT_THROW(platform::portDirectory(), std::system_error);
    ::unlink(link.c_str());

    // Giving a directory to another user needs root, so other users skip this part. It is handed
    // back before base is destroyed.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(directory.c_str(), 65534, 65534), 0);
        ::setenv("ZEL_RUNTIME_DIR", directory.c_str(), 1);
        EXPECT_THROW(platform::portDirectory(), std::system_error);
        ASSERT_EQ(::chown(directory.c_str(), 0, 0), 0);
    }
}

TEST(PortDirectoryTest, PrivateDirectoryRule)
{
    struct Case {
        const char* what;
        unsigned owner;
        unsigned mode;
        unsigned user;
        bool served;
    };
    // Served means that the owner is the user and that no group or other bit is set: 0740 & 077
    // leaves 040 and is refused. Root's directory is no exception for an ordinary user.
    const Case cases[] = {
        {"ours, 0700", 1000, 0700, 1000, true},
        {"ours, 0500", 1000, 0500, 1000, true},
        {"ours, group may read", 1000, 0740, 1000, false},
        {"ours, others may enter", 1000, 0701, 1000, false},
        {"another user's, 0700", 1001, 0700, 1000, false},
        {"root's, for a user", 0, 0700, 1000, false},
        {"root's, for root", 0, 0700, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::isPrivateDirectory(c.owner, c.mode, c.user), c.served);
    }
}

TEST(PortDirectoryTest, BadPortNamesAreRefused)
{
    test::PrivatePortDirectory base;
    // A name must be a single path component. The 200 letters stand for a path too long for a Unix
    // socket address, which holds 108 bytes on Linux.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "/Zel-Server", std::string(200, 'x')}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(platform::portPath(name), std::invalid_argument);
    }
    EXPECT_NO_THROW(platform::portPath("DIZOVEROR"));
}

TEST(PeerCredentialsTest, OnlyTheSameUserIsServed)
{
    struct Case {
        const char* what;
        unsigned peer;
        unsigned own;
        bool served;
    };
    // Plain equality of the two numbers. Root gets no special treatment on either side.
    const Case cases[] = {
        {"same user", 1000, 1000, true},
        {"root serving root", 0, 0, true},
        {"another user", 1001, 1000, false},
        {"root as peer of a user", 0, 1000, false},
        {"a user as peer of root", 1000, 0, false},
        {"nobody as peer of root", 65534, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::isServedPeer(c.peer, c.own), c.served);
    }
}
