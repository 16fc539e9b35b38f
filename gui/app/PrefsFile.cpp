/*
 * Keeps a screen mode in an XML document. The format method builds the tree and write stores it,
 * while read walks the same elements back in the same order, so a change in format needs its match
 * in readInto. Around these, load falls back on requesting a mode and save turns a failure into a
 * notice.
 */
#include "PrefsFile.h"

#include "gui/map/Notifier.h"
#include "foundation/containers/ByteBuffer.h"
#include "foundation/system/SystemFile.h"
#include "foundation/system/io_error.h"
#include "foundation/texts/Catalog.h"
#include "foundation/xml/XmlElement.h"
#include "foundation/xml/XmlFormatter.h"
#include "foundation/xml/XmlParser.h"
#include "foundation/xml/XmlReader.h"
#include "foundation/xml/XmlWriter.h"
#include "foundation/xml/xml_parse_error.h"
#include "foundation/xml/xml_read_error.h"
#include "gui/toolkit/ScreenMode.h"
#include "gui/toolkit/VideoScreen.h"
#include "platform/Dos.h"

#include <boost/lexical_cast.hpp>

#include <cerrno>
#include <cstdint>
#include <new>
#include <sys/stat.h>

namespace {

constexpr mode_t FOLDER_MODE = 0700;
constexpr uint32_t CANT_OPEN_FILE = 30;
constexpr uint32_t SCREEN_MODE_INVALID = 98;

// Throws at the first fault, with what was set before it kept: a document that lacks Width still
// changes the display id, but not the size.
void readInto(const XmlElement& root, ScreenMode& mode)
{
    XmlReader reader(root);
    reader.enter("Zel");
    reader.enter("Prefs");
    uint32_t version = 0;
    reader.read("Version", version);
    // Checked before mode is touched, so a document of another version changes nothing.
    if (version != PrefsFile::VERSION)
        throw io_error();
    reader.enter("Screen");
    uint32_t displayId = 0;
    reader.read("DisplayId", displayId);
    mode.setDisplayId(displayId);
    // All three are read before setSize, so a missing Depth leaves the old width and height too.
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    reader.read("Width", width);
    reader.read("Height", height);
    reader.read("Depth", depth);
    mode.setSize(width, height, depth);
    bool autoScroll = false;
    reader.read("AutoScroll", autoScroll);
    mode.setAutoScroll(autoScroll);
}

// Makes the last folder only: for "/a/b/Zel.prefs" it makes "/a/b" and fails if "/a" is missing. A
// bare name, or a file directly under the root, needs no folder.
void makeFolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    const std::string folder = path.substr(0, slash);
    // A folder that is already there is the usual case and no failure.
    if (::mkdir(folder.c_str(), FOLDER_MODE) != 0 && errno != EEXIST)
        throw io_error();
}

} // namespace

PrefsFile::PrefsFile(const std::string& name)
    : m_path(platform::hostPath(name))
{
}

bool PrefsFile::exists() const
{
    return SystemFile(m_path).exists();
}

// Just these four kinds of exception are swallowed; others, such as std::bad_alloc, reach the
// caller.
void PrefsFile::read(ScreenMode& mode) const
{
    try {
        readInto(*XmlParser::parse(SystemFile(m_path)), mode);
    } catch (const io_error&) {
    } catch (const xml_parse_error&) {
    } catch (const xml_read_error&) {
    } catch (const boost::bad_lexical_cast&) {
    }
}

bool PrefsFile::load(ScreenMode& mode, Notifier& notifier) const
{
    // Without a file there is no stored mode to call invalid, so a failed request gives false with
    // no notice.
    if (!exists())
        return mode.request();
    read(mode);
    // A usable stored mode skips the request.
    if (mode.isUsable() || mode.request())
        return true;
    Catalog catalog;
    notifier.showNotice(catalog.getString(SCREEN_MODE_INVALID));
    return false;
}

std::unique_ptr<ByteBuffer> PrefsFile::format(const VideoScreen& screen)
{
    XmlWriter writer("Zel");
    writer.beginElement("Prefs");
    writer.write("Version", VERSION);
    writer.beginElement("Screen");
    writer.write("DisplayId", screen.getDisplayId());
    writer.write("Width", static_cast<uint32_t>(screen.getWidth()));
    writer.write("Height", static_cast<uint32_t>(screen.getHeight()));
    writer.write("Depth", screen.getDepth());
    writer.write("AutoScroll", screen.isAutoScroll());
    writer.endElement();
    writer.endElement();
    return XmlFormatter::format(*writer.getRoot());
}

void PrefsFile::write(const VideoScreen& screen) const
{
    // Formatted first, so that a failure here leaves folder and file untouched.
    const auto document = format(screen);
    makeFolderOf(m_path);
    SystemFile(m_path).replaceWith(*document);
}

// Turns io_error and std::bad_alloc into the notice; other exceptions pass through.
bool PrefsFile::save(const VideoScreen& screen, Notifier& notifier) const
{
    try {
        write(screen);
        return true;
    } catch (const io_error&) {
    } catch (const std::bad_alloc&) {
    }
    Catalog catalog;
    notifier.showNotice(catalog.format(catalog.getString(CANT_OPEN_FILE), {m_path}));
    return false;
}
