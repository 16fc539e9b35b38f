#pragma once

#include <array>
#include <memory>

class Cursor;
class VideoScreen;

// The client's six mouse pointers on the game screen, read from the pointer pictures in
// "Data/Cursors" below the program's directory, each with its own hot spot.
class CursorSet {
public:
    enum CursorId { Select, MoveEast, MoveWest, MoveFrom, MoveTo, UnloadTo };
    static constexpr int CURSOR_COUNT = 6;

    // Makes the six in index order; without a "Data/Cursors" directory the pictures are sought in
    // the program's directory. Throws cursor_not_found naming the picture that cannot be opened,
    // std::bad_alloc for any other failure; the cursors made before are deleted again. The
    // program's directory is current again afterwards.
    explicit CursorSet(const VideoScreen& screen);
    ~CursorSet();
    CursorSet(const CursorSet&) = delete;
    CursorSet& operator=(const CursorSet&) = delete;

    // The cursor of that index, 0 to 5 (not checked), the same until the set is deleted.
    Cursor* getCursor(int index) const noexcept { return m_cursors[index].get(); }

private:
    void cleanUp() noexcept;

    std::array<std::unique_ptr<Cursor>, CURSOR_COUNT> m_cursors;
};
