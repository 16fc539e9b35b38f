/*
 * Wraps bitmap.image objects around a picture file or a PrivateImage. Pictures with an alpha
 * channel are made from the private class in s_class, so createClass has to run before the first
 * of them; the others use the public class directly. For the private class, dispatch stores the
 * bitmap and size in the object's Instance at OM_NEW, draws from them at IM_DRAW and leaves every
 * other method to the superclass.
 */
#include "gui/toolkit/ReActionBitMap.h"

#include "gui/toolkit/ImageBitMap.h"
#include "gui/toolkit/PrivateImage.h"
#include "gui/toolkit/VideoScreen.h"
#include "platform/display/Blit.h"
#include "platform/display/RastPort.h"
#include "platform/ui/boopsi/Classes.h"
#include "platform/ui/boopsi/Image.h"
#include "platform/ui/boopsi/Messages.h"
#include "platform/ui/boopsi/Objects.h"
#include "platform/ui/boopsi/TagItems.h"
#include "platform/ui/classes/BitmapImage.h"

#include <new>

namespace {

using Instance = ReActionBitMap::Instance;

constexpr int32_t PRECISION_EXACT = -1;
constexpr int32_t PRECISION_IMAGE = 0;
constexpr int32_t PRECISION_ICON = 16;
constexpr int32_t PRECISION_GUI = 32;

ui::Object* madeOrThrow(ui::Object* object)
{
    if (!object)
        throw std::bad_alloc();
    return object;
}

uintptr_t newObject(ui::IClass* cls, ui::Object* object, ui::Msg* message)
{
    // The superclass makes the object, so it has to run first. At OM_NEW the object argument is
    // not yet the new object; the instance data must be looked up in the one returned.
    const uintptr_t made = ui::doSuperMethod(cls, object, message);
    if (!made)
        return 0;
    const TagItem* tags = static_cast<ui::opSet*>(message)->ops_AttrList;
    auto& instance = *static_cast<Instance*>(ui::instData(cls, reinterpret_cast<ui::Object*>(made)));
    // Without a bitmap tag this stays null, and draw then does nothing; a missing width or height
    // counts as 1.
    instance.bitMap = reinterpret_cast<display::BitMap*>(ui::getTagData(ui::BITMAP_BitMap, 0, tags));
    instance.width = static_cast<uint32_t>(ui::getTagData(ui::BITMAP_Width, 1, tags));
    instance.height = static_cast<uint32_t>(ui::getTagData(ui::BITMAP_Height, 1, tags));
    return made;
}

} // namespace

// Null until createClass succeeds, and again once freeClass has freed this class.
ui::IClass* ReActionBitMap::s_class = nullptr;

ReActionBitMap::ReActionBitMap(const char* fileName, const VideoScreen& screen, int32_t precision)
{
    const TagItem tags[] = {
        {ui::BITMAP_SourceFile, reinterpret_cast<uintptr_t>(fileName)},
        {ui::BITMAP_Screen, reinterpret_cast<uintptr_t>(screen.getScreen())},
        {ui::BITMAP_Precision, static_cast<uintptr_t>(static_cast<intptr_t>(precisionOf(precision)))},
        {ui::BITMAP_Masking, 1},
        {TAG_DONE, 0},
    };
    setObject(madeOrThrow(ui::newObject(nullptr, ui::BITMAP_CLASS_NAME, tags)));
    // The object loaded the file, so only it knows the bitmap and size. They are read back through
    // variables of the tag data's width and converted afterwards. m_image stays empty, as no
    // PrivateImage is involved.
    uintptr_t bitMap = 0;
    uintptr_t width = 0;
    uintptr_t height = 0;
    ui::getAttr(ui::BITMAP_BitMap, getObject(), &bitMap);
    ui::getAttr(ui::BITMAP_Width, getObject(), &width);
    ui::getAttr(ui::BITMAP_Height, getObject(), &height);
    m_bitMap = reinterpret_cast<display::BitMap*>(bitMap);
    m_size = Size(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

// The image must not be null, as the initialisers already read through it. m_bitMap points into
// the picture, and m_image is what keeps that memory alive.
ReActionBitMap::ReActionBitMap(const std::shared_ptr<PrivateImage>& image)
    : m_bitMap(image->getBitMap()->getBitMap())
    , m_size(image->getBitMap()->getSize())
    , m_image(image)
{
    const auto bitMap = reinterpret_cast<uintptr_t>(m_bitMap);
    if (image->hasMask()) {
        const TagItem tags[] = {
            {ui::BITMAP_BitMap, bitMap},
            {ui::BITMAP_Width, m_size.getWidth()},
            {ui::BITMAP_Height, m_size.getHeight()},
            {TAG_DONE, 0},
        };
        // Made by class pointer instead of by name, since the private class is created without a
        // public name.
        setObject(madeOrThrow(ui::newObject(s_class, nullptr, tags)));
        return;
    }
    // The mask plane belongs to the picture, and drawOnto and brighten release it. The picture's
    // pixels must therefore stay unchanged while the object may still read this mask.
    const TagItem tags[] = {
        {ui::BITMAP_BitMap, bitMap},
        {ui::BITMAP_Width, m_size.getWidth()},
        {ui::BITMAP_Height, m_size.getHeight()},
        {ui::BITMAP_Masking, 1},
        {ui::BITMAP_MaskPlane, reinterpret_cast<uintptr_t>(image->getMask())},
        {TAG_DONE, 0},
    };
    setObject(madeOrThrow(ui::newObject(nullptr, ui::BITMAP_CLASS_NAME, tags)));
}

std::shared_ptr<ReActionBitMap> ReActionBitMap::create(const char* fileName, const VideoScreen& screen, int32_t precision)
{
    return std::make_shared<ReActionBitMap>(fileName, screen, precision);
}

std::shared_ptr<ReActionBitMap> ReActionBitMap::create(const std::shared_ptr<PrivateImage>& image)
{
    return std::make_shared<ReActionBitMap>(image);
}

int32_t ReActionBitMap::precisionOf(int32_t precision) noexcept
{
    switch (precision) {
    case 1:
        return PRECISION_EXACT;
    case 2:
        return PRECISION_IMAGE;
    case 4:
        return PRECISION_GUI;
    default:
        return PRECISION_ICON;
    }
}

ui::IClass* ReActionBitMap::createClass()
{
    ui::IClass* super = ui::findPublicClass(ui::BITMAP_CLASS_NAME);
    // The extra size reserves room for the Instance that newObject and draw reach through
    // instData. A missing superclass also leaves cls null, so both failures meet in one throw.
    ui::IClass* cls = super ? ui::makeClass(nullptr, nullptr, super, sizeof(Instance)) : nullptr;
    if (!cls)
        throw std::bad_alloc();
    // The dispatcher is in place before s_class is set, so no picture can be made from a class
    // without one.
    cls->cl_Dispatcher = {&ReActionBitMap::dispatch, nullptr, nullptr};
    s_class = cls;
    return cls;
}

void ReActionBitMap::freeClass(ui::IClass* cls)
{
    // Freeing a class can fail while objects of it remain; s_class is then kept. Freeing some
    // other class leaves it alone too.
    if (cls && ui::freeClass(cls) && cls == s_class)
        s_class = nullptr;
}

uintptr_t ReActionBitMap::dispatch(ui::Hook* classHook, void* address, void* raw)
{
    ui::IClass* cls = ui::dispatcherClass(classHook);
    auto* object = static_cast<ui::Object*>(address);
    auto* message = static_cast<ui::Msg*>(raw);
    // The message is read as a plain Msg for its method number, and only then cast to the
    // structure that belongs to that method.
    switch (message->MethodID) {
    case ui::OM_NEW:
        return newObject(cls, object, message);
    case ui::IM_DRAW:
        return draw(cls, object, *static_cast<ui::impDraw*>(message));
    default:
        return ui::doSuperMethod(cls, object, message);
    }
}

// Fills the picture's box with the background pen and blends the picture over it, so what was
// drawn before never shows through its transparent parts.
uintptr_t ReActionBitMap::draw(ui::IClass* cls, ui::Object* object, const ui::impDraw& message)
{
    const Instance& instance = *static_cast<const Instance*>(ui::instData(cls, object));
    const ui::Image* image = ui::imageOf(object);
    if (!image || !message.imp_RPort || !instance.bitMap)
        return 0;
    const auto width = static_cast<int32_t>(instance.width);
    const auto height = static_cast<int32_t>(instance.height);
    int32_t x = image->LeftEdge + message.imp_Offset.X;
    int32_t y = image->TopEdge + message.imp_Offset.Y;
    // A larger box centres the picture: 100 wide for a picture of 60 moves x by 20. In a smaller
    // box the picture keeps the left and top edges and reaches beyond the others.
    if (image->Width > width)
        x += (image->Width - width) / 2;
    if (image->Height > height)
        y += (image->Height - height) / 2;

    uintptr_t pen = 0;
    ui::getAttr(ui::IA_BGPen, object, &pen);
    message.imp_RPort->setAPen(static_cast<uint32_t>(pen & 0xFF));
    // rectFill takes inclusive corners, hence the - 1: x = 20 and a width of 60 fill columns 20 to
    // 79. The fill has to come before the blit, which mixes the picture with what is already
    // there.
    message.imp_RPort->rectFill(static_cast<int16_t>(x), static_cast<int16_t>(y),
        static_cast<int16_t>(x + width - 1), static_cast<int16_t>(y + height - 1));

    display::BlitArgs blit;
    blit.source = instance.bitMap;
    blit.destRastPort = message.imp_RPort;
    blit.destX = x;
    blit.destY = y;
    blit.width = width;
    blit.height = height;
    blit.useSrcAlpha = true;
    display::bltBitMap(blit);
    return 0;
}
