/*
 * Fills backgrounds with a repeated tile through a hook. The constructor loads the tile and makes
 * a hook that carries this object's address; when the hook is called, fill recovers the object
 * from it, lets forEachTileBlit plan the copies for the message's bounds and offsets, and performs
 * each one on the RastPort's bitmap.
 */
#include "gui/toolkit/TiledBackFill.h"

#include "gui/toolkit/ReActionBitMap.h"
#include "gui/toolkit/TileBlits.h"
#include "platform/display/Blit.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/SysObjects.h"
#include "platform/ui/classes/LayoutGadget.h"

#include <new>

namespace {

// The precision the tile is loaded at.
constexpr int32_t TILE_PRECISION = 3;

} // namespace

TiledBackFill::TiledBackFill(const char* fileName, const VideoScreen& screen)
    : m_tile(ReActionBitMap::create(fileName, screen, TILE_PRECISION))
{
    const TagItem tags[] = {
        {ui::ASOHOOK_Entry, reinterpret_cast<uintptr_t>(&TiledBackFill::fill)},
        {ui::ASOHOOK_Data, reinterpret_cast<uintptr_t>(this)},
        {TAG_DONE, 0},
    };
    m_hook = static_cast<ui::Hook*>(ui::allocSysObject(ui::ASOT_HOOK, tags));
    if (!m_hook)
        throw std::bad_alloc();
}

TiledBackFill::~TiledBackFill()
{
    ui::freeSysObject(ui::ASOT_HOOK, m_hook);
}

uintptr_t TiledBackFill::fill(ui::Hook* hook, void* rastPort, void* raw)
{
    const auto& self = *static_cast<const TiledBackFill*>(hook->h_Data);
    auto* destination = static_cast<display::RastPort*>(rastPort)->bitMap;
    const auto& message = *static_cast<const ui::BackFillMessage*>(raw);
    const Size size = self.m_tile->getSize();
    const display::BitMap* tile = self.m_tile->getBitMap();
    // A zero tile size must stop here, since forEachTileBlit takes offsets modulo the size.
    if (!destination || !tile || size.getWidth() == 0 || size.getHeight() == 0)
        return 0;
    const ui::BackFillRectangle& bounds = message.Bounds;
    forEachTileBlit(size.getWidth(), size.getHeight(), bounds.MinX, bounds.MinY, bounds.MaxX, bounds.MaxY,
        message.OffsetX, message.OffsetY, [&](const TileBlit& piece) {
            display::BlitArgs blit;
            // Later copies read pixels that earlier ones wrote, so the order matters. A 100 wide
            // fill with a 16 wide tile gets 16 columns from the tile, then copies of 16, 32 and 36
            // from the destination.
            blit.source = piece.fromTile ? tile : destination;
            blit.srcX = piece.srcX;
            blit.srcY = piece.srcY;
            blit.dest = destination;
            blit.destX = piece.destX;
            blit.destY = piece.destY;
            blit.width = piece.width;
            blit.height = piece.height;
            display::bltBitMap(blit);
        });
    return 0;
}
