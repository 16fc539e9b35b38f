#pragma once

#include <string>

class ReActionWindow;

// The requester of the Open, Save and Save As commands. It remembers the drawer and file chosen
// last and opens there; the first one opens in the saves folder.
class GameFileRequester {
public:
    static constexpr const char* PATTERN = "#?.zel";

    // Throws std::bad_alloc when the requester cannot be had.
    explicit GameFileRequester(ReActionWindow& owner);
    ~GameFileRequester();
    GameFileRequester(const GameFileRequester&) = delete;
    GameFileRequester& operator=(const GameFileRequester&) = delete;

    // True when the user chose a file; false on cancel or when the owner window is not open. A
    // false result keeps the earlier choice. Throws std::bad_alloc when the requester ran out of
    // memory.
    bool requestOpen();
    bool requestSave();

    const std::string& getPath() const noexcept { return m_path; }
    const std::string& getFileName() const noexcept { return m_fileName; }

    // $XDG_DATA_HOME/zel/saves, else $HOME/.local/share/zel/saves, made (mode 0700) when
    // missing; "" (the current directory) when it cannot be made.
    static std::string savesFolder();
    // The drawer joined with the file by one separator; the file name is its last component.
    static std::string joinChoice(const std::string& drawer, const std::string& file);

private:
    bool request(bool saveMode);

    ReActionWindow& m_owner;
    void* m_requester = nullptr;
    std::string m_path;
    std::string m_fileName;
};
