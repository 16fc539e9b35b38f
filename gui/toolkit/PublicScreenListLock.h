#pragma once

namespace ui {
struct List;
}

// Holds the list of public screens locked for as long as it lives.
class PublicScreenListLock {
public:
    // Throws std::bad_alloc when the list cannot be locked.
    PublicScreenListLock();
    ~PublicScreenListLock();
    PublicScreenListLock(const PublicScreenListLock&) = delete;
    PublicScreenListLock& operator=(const PublicScreenListLock&) = delete;

    // The list's nodes are PubScreenNodes.
    ui::List* getList() const noexcept { return m_list; }

private:
    ui::List* m_list;
};
