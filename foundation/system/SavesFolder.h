#pragma once

#include <string>

// Where saved games live, for the server and the client alike.
class SavesFolder {
public:
    // $XDG_DATA_HOME/zel/saves, else $HOME/.local/share/zel/saves; each missing folder on the
    // way is made (mode 0700). Throws io_error when neither variable is set or a folder cannot
    // be made.
    static std::string make();
};
