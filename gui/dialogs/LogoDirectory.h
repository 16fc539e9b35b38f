#pragma once

class SystemProcess;

// While it lives, the layer's current directory is the logos' folder beside the program, so
// that the logos load by their bare names; however its holder ends, the program's directory is
// current again afterwards.
class LogoDirectory {
public:
    explicit LogoDirectory(SystemProcess& process);
    ~LogoDirectory();
    LogoDirectory(const LogoDirectory&) = delete;
    LogoDirectory& operator=(const LogoDirectory&) = delete;

    static constexpr const char* PATH = "Data/Logos";

private:
    SystemProcess& m_process;
};
