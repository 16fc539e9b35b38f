/*
 * Lets the user pick a game file through one ASL requester that lives as long as this object. The
 * constructor allocates it with the tags that stay the same, and requestOpen and requestSave both
 * go through request, which adds the tags of the single call, waits for the user and, on a choice,
 * stores the path and file name for the getters.
 */
#include "gui/app/GameFileRequester.h"

#include "foundation/containers/TagList.h"
#include "foundation/system/SavesFolder.h"
#include "foundation/system/io_error.h"
#include "gui/toolkit/ReActionWindow.h"
#include "platform/DosError.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/intuition/WindowClass.h"
#include "platform/ui/requesters/AslRequest.h"
#include "platform/ui/requesters/PathParts.h"

#include <limits>
#include <new>

namespace {

constexpr int32_t NO_FREE_STORE = 103;

} // namespace

std::string GameFileRequester::savesFolder()
{
    try {
        return SavesFolder::make();
    } catch (const io_error&) {
        return "";
    }
}

// The path starts empty, so drawer "saves" and file "a.zel" give "saves/a.zel".
std::string GameFileRequester::joinChoice(const std::string& drawer, const std::string& file)
{
    std::string path;
    constexpr size_t NO_LIMIT = std::numeric_limits<size_t>::max();
    ui::addPart(path, drawer, NO_LIMIT);
    ui::addPart(path, file, NO_LIMIT);
    return path;
}

GameFileRequester::GameFileRequester(ReActionWindow& owner)
    : m_owner(owner)
{
    const std::string drawer = savesFolder();
    TagList tags;
    tags.add(ui::ASLFR_PrivateIDCMP, 1);
    tags.add(ui::ASLFR_DoPatterns, 1);
    tags.add(ui::ASLFR_RejectIcons, 1);
    tags.add(ui::ASLFR_InitialDrawer, drawer.c_str());
    tags.add(ui::ASLFR_InitialPattern, PATTERN);
    m_requester = ui::allocAslRequest(ui::ASL_FileRequest, tags.getTags());
    if (!m_requester)
        throw std::bad_alloc();
}

GameFileRequester::~GameFileRequester()
{
    ui::freeAslRequest(m_requester);
}

bool GameFileRequester::requestOpen()
{
    return request(false);
}

bool GameFileRequester::requestSave()
{
    return request(true);
}

bool GameFileRequester::request(bool saveMode)
{
    uintptr_t window = 0;
    if (m_owner.getObject())
        ui::getAttr(ui::WINDOW_Window, m_owner.getObject(), &window);
    if (!window)
        return false;
    m_owner.setBusy(true);
    // Cleared first, so that a code left by an earlier call is not taken for a failure of this
    // requester.
    platform::setIoErr(0);
    TagList tags;
    tags.add(ui::ASLFR_Window, window);
    tags.add(ui::ASLFR_SleepWindow, 1);
    tags.add(ui::ASLFR_DoSaveMode, saveMode ? 1 : 0);
    const bool chosen = ui::aslRequest(m_requester, tags.getTags());
    // Fetched before setBusy(false), whose own calls might replace the code.
    const int32_t error = platform::ioErr();
    m_owner.setBusy(false);
    if (!chosen) {
        // A false result stands for a cancel as well as a failure; only this code tells them
        // apart.
        if (error == NO_FREE_STORE)
            throw std::bad_alloc();
        return false;
    }
    const auto* choice = static_cast<const ui::FileRequester*>(m_requester);
    std::string path = joinChoice(choice->fr_Drawer, choice->fr_File);
    // The name is copied out while path still holds its text; the next line moves that away.
    m_fileName = std::string(ui::filePart(path));
    m_path = std::move(path);
    return true;
}
