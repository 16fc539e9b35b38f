/*
 * Checks the shared picture set behind the UnitImages handles: which picture a look-up hands out,
 * which identifier an error names, when the set is loaded or deleted, and what a failed loading
 * leaves. Each test works on copies of the pictures in a temporary directory made current, because
 * the first handle loads the set from there and then leaves the program's directory current. The
 * set outlives its handles, so it is deleted through a probe after each test. Openings are watched
 * through inotify to tell a loading from a reuse.
 */
#include "gui/render/UnitImages.h"

#include "foundation/ids/NationId.h"
#include "foundation/ids/UnitType.h"
#include "foundation/ids/bad_id.h"
#include "foundation/system/SystemProcess.h"
#include "gui/render/UnitImageSet.h"
#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/picture_not_found.h"

#include "platform/Dos.h"
#include "platform/display/BitMap.h"
#include "platform/display/Picture.h"
#include "tests/TemporaryDirectory.h"
#include "tests/Watchdog.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer replaces the allocator, so glibc's own counters would miss the allocations; its
// byte count is asked instead.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// The shared values of the handles, and a release without a handle: the only way to reach the
// count of 0 with a release, which deletes the set.
class UnitImagesProbe {
public:
    static unsigned count() noexcept { return UnitImages::s_count; }
    static const UnitImageSet* set() noexcept { return UnitImages::s_set.get(); }
    static void release() noexcept { UnitImages::release(); }
};

namespace {

namespace fs = std::filesystem;

size_t bytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped outside the heap and counted apart, so both figures are needed for a
    // total.
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The files opened in one directory while it lives, seen by the kernel.
class OpenedFiles {
public:
    // Non-blocking, so that the reading in take ends once no event is waiting. The watch sees only
    // what is opened after it is set, so the object has to be made before the openings of
    // interest.
    explicit OpenedFiles(const fs::path& directory)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(::inotify_add_watch(m_fd, directory.c_str(), IN_OPEN), 0);
    }
    ~OpenedFiles() { ::close(m_fd); }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    // The names opened since the last call, each once per opening.
    std::multiset<std::string> take()
    {
        std::multiset<std::string> names;
        // The events are read in place as structs, hence the alignment. One read returns as many
        // whole events as fit, never a part of one.
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0)
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // An event about the watched directory itself has no name, and an opened
                // subdirectory is not a file.
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names.insert(event->name);
                // Names differ in length; len counts the padding after the name too, so this lands
                // on the next event.
                at += sizeof(inotify_event) + event->len;
            }
        return names;
    }

private:
    int m_fd;
};

std::multiset<std::string> fileNames(int from, int to)
{
    // The end is left out: 0 to 52 gives slots 0 to 51.
    std::multiset<std::string> names;
    for (int slot = from; slot < to; ++slot)
        names.insert(UnitImageSet::fileName(slot));
    return names;
}

bool samePixels(const PrivateImage& image, const fs::path& file)
{
    const display::PictureLoad load = display::loadPicture(file.string());
    const ImageBitMap& bitMap = *image.getBitMap();
    if (!load.picture || bitMap.getSize() != Size(load.picture->header.bmh_Width, load.picture->header.bmh_Height))
        return false;
    // Row by row, since the two bitmaps may pad their rows differently; only width * 4 bytes of
    // each row are pixels.
    for (uint32_t y = 0; y < bitMap.getSize().height; ++y)
        if (std::memcmp(bitMap.getMemory() + y * bitMap.getBytesPerRow(), load.picture->bitMap->pixelRow(y),
                bitMap.getSize().width * 4)
            != 0)
            return false;
    return true;
}

// A stand-in for the program's directory, made current, with copies of the committed pictures in
// its "Data/Images"; at the end the set is deleted and the real program's directory is current.
class UnitImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemProcess::instance();
        fs::create_directories(m_images);
        for (int slot = 0; slot < UnitImageSet::SLOT_COUNT; ++slot)
            copyPicture(UnitImageSet::fileName(slot), UnitImageSet::fileName(slot));
        platform::changeDirectory(m_directory.path());
    }
    void TearDown() override
    {
        // The releases bring the count down to 0, and one more at 0 deletes the set. Without it
        // the next test would reuse these pictures instead of loading its own.
        while (UnitImagesProbe::count() > 0)
            UnitImagesProbe::release();
        UnitImagesProbe::release();
        SystemProcess::instance().restoreDirectory();
    }

    void copyPicture(const std::string& committed, const std::string& name)
    {
        fs::copy_file(fs::path(ZEL_DATA_DIR) / "Data/Images" / committed, m_images / name,
            fs::copy_options::overwrite_existing);
    }

    void damage(const std::string& name)
    {
        std::FILE* file = std::fopen((m_images / name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Only the signature is that of a PNG, so the file can be opened but not decoded.
        std::fputs("\x89PNG\r\n\x1a\n damaged", file);
        std::fclose(file);
    }

    static bool programDirectoryIsCurrent()
    {
        // Device and inode are compared, not paths, so a link or another spelling of the same
        // directory still matches.
        struct stat current {}, program {};
        return ::fstat(platform::currentDirectoryFd(), &current) == 0
            && ::stat(platform::programDirectory().c_str(), &program) == 0 && current.st_dev == program.st_dev
            && current.st_ino == program.st_ino;
    }

    // The acquire fails naming the picture after opening the files given, and leaves no set, no
    // count and no picture alive, and the program's directory current.
    void expectFailureAt(const std::string& name, const std::multiset<std::string>& opens)
    {
        const auto acquire = [&] {
            // Needed before each try, since a loading leaves the program's directory current, even
            // one that fails.
            platform::changeDirectory(m_directory.path());
            try {
                UnitImages handle;
                ADD_FAILURE() << "a set without a readable " << name;
            } catch (const picture_not_found& error) {
                EXPECT_EQ(error.getFileName(), name);
            }
        };
        acquire(); // once, so that what is made on first use is made
        // Made after the first try, so that its openings are not mixed with those of the second.
        OpenedFiles opened(m_images);
        const size_t before = bytesInUse();
        acquire();
        const size_t after = bytesInUse();
        // The 52 pictures hold over 70 kB.
        EXPECT_LT(after, before + 16 * 1024) << "pictures left alive";
        EXPECT_EQ(opened.take(), opens);
        EXPECT_EQ(UnitImagesProbe::count(), 0u);
        EXPECT_EQ(UnitImagesProbe::set(), nullptr);
        EXPECT_TRUE(programDirectoryIsCurrent());
    }

    Watchdog watchdog{60};
    TemporaryDirectory m_directory;
    // Built from m_directory, so it has to stay declared after it.
    const fs::path m_images = fs::path(m_directory.path()) / "Data/Images";
};

struct LookUp {
    const char* what;
    std::function<std::shared_ptr<PrivateImage>(const UnitImages&)> call;
    int slot;
    const char* file;
};

TEST_F(UnitImagesTest, EachLookUpHandsOutThePictureOfItsSlot)
{
    // In these rows the slots go in blocks of five, one place per nation in the order 1, 2, 4, 5,
    // 6. Unit 8 has the block at 55 and nation 4 the third place, so 55 + 2 = 57.
    const LookUp table[] = {
        {"unit 8 of nation 4", [](const UnitImages& images) { return images.getUnitImage(UnitType{8}, NationId{4}); },
            57, "UK-Battleship.png"},
        {"unit 4 of nation 6", [](const UnitImages& images) { return images.getUnitImage(UnitType{4}, NationId{6}); },
            39, "SU-New-Complex.png"},
        {"unit 1 of nation 1", [](const UnitImages& images) { return images.getUnitImage(UnitType{1}, NationId{1}); },
            0, "DE-Infantry.png"},
        {"unit 11 of nation 5", [](const UnitImages& images) { return images.getUnitImage(UnitType{11}, NationId{5}); },
            73, "US-Carrier.png"},
        {"unit 2 of nation 6", [](const UnitImages& images) { return images.getUnitImage(UnitType{2}, NationId{6}); },
            14, "SU-Armor.png"},
        {"laded 1 of nation 1",
            [](const UnitImages& images) { return images.getLadedUnitImage(UnitType{1}, NationId{1}); }, 5,
            "DE-Laded-Infantry.png"},
        {"laded 2 of nation 6",
            [](const UnitImages& images) { return images.getLadedUnitImage(UnitType{2}, NationId{6}); }, 19,
            "SU-Laded-Armor.png"},
        {"laded 6 of nation 2",
            [](const UnitImages& images) { return images.getLadedUnitImage(UnitType{6}, NationId{2}); }, 46,
            "JP-Laded-Fighter.png"},
        {"laded 5 of nation 4",
            [](const UnitImages& images) { return images.getLadedUnitImage(UnitType{5}, NationId{4}); }, 27,
            "UK-Laded-AAGun.png"},
        {"capital of nation 5", [](const UnitImages& images) { return images.getCapitalImage(NationId{5}); }, 83,
            "US-Capital.png"},
        {"capital of nation 6", [](const UnitImages& images) { return images.getCapitalImage(NationId{6}); }, 84,
            "SU-Capital.png"},
        {"small flag of nation 1", [](const UnitImages& images) { return images.getSmallFlagImage(NationId{1}); },
            75, "DE-Small-Flag.png"},
    };
    const UnitImages images;
    for (const LookUp& row : table) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(UnitImageSet::fileName(row.slot), row.file);
        const std::shared_ptr<PrivateImage> image = row.call(images);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image, UnitImagesProbe::set()->getImage(row.slot));
        EXPECT_EQ(row.call(images), image) << "the same look-up twice";
        EXPECT_TRUE(samePixels(*image, m_images / row.file));
    }
}

TEST_F(UnitImagesTest, ALookUpWithoutAPictureNamesTheIdentifierThatHasNone)
{
    const UnitImages images;
    const auto expectBadId = [](const std::function<void()>& call, const char* name, const std::string& what) {
        SCOPED_TRACE(what);
        try {
            call();
            ADD_FAILURE() << "no bad_id";
        } catch (const bad_id& error) {
            EXPECT_STREQ(error.name(), name);
        }
    };
    // Types 1, 2, 5 and 6 are not in the list since they have laded pictures; 0 and 12 lie just
    // outside the units 1 to 11.
    for (uint32_t type : {0u, 3u, 4u, 7u, 8u, 9u, 10u, 11u, 12u})
        expectBadId([&] { images.getLadedUnitImage(UnitType{type}, NationId::GERMANY); }, "UnitType",
            "laded unit " + std::to_string(type));
    for (uint32_t type : {0u, 12u})
        expectBadId([&] { images.getUnitImage(UnitType{type}, NationId::JAPAN); }, "UnitType",
            "unit " + std::to_string(type));
    for (uint32_t nation : {0u, 3u, 7u}) {
        const NationId id{nation};
        const std::string of = " of nation " + std::to_string(nation);
        expectBadId([&] { images.getUnitImage(UnitType::INFANTRY, id); }, "NationId", "unit" + of);
        // Both identifiers are unknown here and the nation is the one named, so it has to be
        // checked before the unit.
        expectBadId([&] { images.getUnitImage(UnitType{12}, id); }, "NationId", "unknown unit" + of);
        expectBadId([&] { images.getLadedUnitImage(UnitType::INFANTRY, id); }, "NationId", "laded unit" + of);
        expectBadId([&] { images.getLadedUnitImage(UnitType::TRANSPORT, id); }, "NationId", "laded transport" + of);
        expectBadId([&] { images.getCapitalImage(id); }, "NationId", "capital" + of);
        expectBadId([&] { images.getSmallFlagImage(id); }, "NationId", "small flag" + of);
    }
}

TEST_F(UnitImagesTest, TheUnitSizeIsThatOfTheGermanInfantry)
{
    // From slot 1 on each picture becomes the small flag, then slot 0, the German infantry,
    // becomes the capital. The copies come before the handle, which reads the files when it loads
    // the set.
    for (int slot = 1; slot < UnitImageSet::SLOT_COUNT; ++slot)
        copyPicture("DE-Small-Flag.png", UnitImageSet::fileName(slot));
    copyPicture("DE-Capital.png", "DE-Infantry.png");
    const UnitImages images;
    const std::string committed = std::string(ZEL_DATA_DIR) + "/Data/Images/DE-Capital.png";
    const Size capital = PrivateImage::create(committed)->getBitMap()->getSize();
    const Size flag = images.getUnitImage(UnitType::INFANTRY, NationId::JAPAN)->getBitMap()->getSize();
    // With equal sizes the test could not tell slot 0 from the others.
    ASSERT_TRUE(capital != flag);
    const Size size = images.getUnitImageSize();
    EXPECT_EQ(size.width, capital.width);
    EXPECT_EQ(size.height, capital.height);
}

TEST_F(UnitImagesTest, OnlyAReleaseAtTheCountOfZeroDeletesTheSet)
{
    OpenedFiles opened(m_images);
    std::shared_ptr<PrivateImage> first;
    {
        const UnitImages one;
        EXPECT_EQ(opened.take(), fileNames(0, UnitImageSet::SLOT_COUNT));
        EXPECT_TRUE(programDirectoryIsCurrent());
        const UnitImages two;
        EXPECT_TRUE(opened.take().empty());
        EXPECT_EQ(UnitImagesProbe::count(), 2u);
        first = one.getCapitalImage(NationId::GERMANY);
    }
    EXPECT_EQ(UnitImagesProbe::count(), 0u);
    // The end of the last handle brings the count to 0 but keeps the set, so the next handle gets
    // the same pictures without reading a file.
    ASSERT_NE(UnitImagesProbe::set(), nullptr);
    {
        const UnitImages three;
        EXPECT_TRUE(opened.take().empty());
        EXPECT_EQ(three.getCapitalImage(NationId::GERMANY), first);
    }
    EXPECT_EQ(UnitImagesProbe::count(), 0u);
    ASSERT_NE(UnitImagesProbe::set(), nullptr);

    UnitImagesProbe::release();
    EXPECT_EQ(UnitImagesProbe::set(), nullptr);
    // The count stays at 0; being unsigned, one step lower would wrap to a huge number.
    EXPECT_EQ(UnitImagesProbe::count(), 0u);
    EXPECT_EQ(first.use_count(), 1) << "the set let its picture go";

    // The earlier loading left the program's directory current, so the copies have to be put in
    // reach again.
    platform::changeDirectory(m_directory.path());
    const UnitImages again;
    EXPECT_EQ(opened.take(), fileNames(0, UnitImageSet::SLOT_COUNT));
    EXPECT_EQ(UnitImagesProbe::count(), 1u);
    // The old picture is still held by first, so the new one cannot get its address by chance, and
    // the inequality proves a fresh loading.
    EXPECT_NE(again.getCapitalImage(NationId::GERMANY), first);
}

TEST_F(UnitImagesTest, WithoutAnImagesFolderThePicturesAreSoughtInTheProgramsDirectory)
{
    // After the renaming no Data/Images is found from the new current directory, so the pictures
    // are read from that directory itself.
    fs::rename(m_images, fs::path(m_directory.path()) / "Pictures");
    platform::changeDirectory(m_directory.path() + "/Pictures");
    OpenedFiles opened(fs::path(m_directory.path()) / "Pictures");
    const UnitImages images;
    EXPECT_EQ(opened.take(), fileNames(0, UnitImageSet::SLOT_COUNT));
    EXPECT_TRUE(programDirectoryIsCurrent());
}

// "UK-Bomber.png" is slot 52: the 52 pictures before it are loaded and released again.
TEST_F(UnitImagesTest, AMissingPictureUndoesTheLoading)
{
    fs::remove(m_images / "UK-Bomber.png");
    // The missing file is never opened, so the names end with slot 51.
    expectFailureAt("UK-Bomber.png", fileNames(0, 52));
}

TEST_F(UnitImagesTest, ADamagedPictureUndoesTheLoading)
{
    damage("UK-Bomber.png");
    // Here the file exists and is opened before the decoding fails, so its name counts too: slots
    // 0 to 52 make 53.
    expectFailureAt("UK-Bomber.png", fileNames(0, 53));
}

} // namespace
