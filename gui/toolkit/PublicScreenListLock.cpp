/*
 * Pairs locking with unlocking: when locking fails, the constructor throws and the destructor's
 * unlock never runs.
 */
#include "gui/toolkit/PublicScreenListLock.h"

#include "platform/ui/intuition/PubScreens.h"

#include <new>

PublicScreenListLock::PublicScreenListLock()
    : m_list(ui::lockPubScreenList())
{
    if (!m_list)
        throw std::bad_alloc();
}

PublicScreenListLock::~PublicScreenListLock()
{
    ui::unlockPubScreenList();
}
