#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ByteBuffer;
class Notifier;
class ScreenMode;
class VideoScreen;

// The client's one setting kept between runs, the screen mode of its game screen, as an XML
// document in "ENVARC:Zel.prefs" (the user's configuration folder, see platform/Dos.h).
class PrefsFile {
public:
    static constexpr const char* NAME = "ENVARC:Zel.prefs";
    static constexpr uint32_t VERSION = 2;

    // The file of that name, mapped as the platform maps volume names.
    explicit PrefsFile(const std::string& name = NAME);

    // The path on this machine.
    const std::string& getPath() const noexcept { return m_path; }
    bool exists() const;

    // Reads the mode in document order; each value read goes into mode, and the first fault
    // (no file, not XML, an element missing, misnamed, out of order or not a number, another
    // version) ends the reading silently, the values not yet read keeping what mode had.
    void read(ScreenMode& mode) const;

    // The document of the screen's mode: the declaration and the compact tree.
    static std::unique_ptr<ByteBuffer> format(const VideoScreen& screen);
    // Puts the screen's mode in the file's place in one step, making the folder (mode 0700) when
    // it is missing. Throws io_error, the old file left whole.
    void write(const VideoScreen& screen) const;
    // As write, but a failure shows the notice "Can't open file %s" with the path instead; false
    // then.
    bool save(const VideoScreen& screen, Notifier& notifier) const;

private:
    std::string m_path;
};
