#pragma once

// Objects: made from a class with a tag list of attributes, changed and read by attribute,
// sent methods, disposed. Every function takes null objects and does nothing with them.

#include "Classes.h"
#include "Messages.h"

#include <cstdint>

namespace ui {

// A new object of the class given by pointer, or else by public name, with the attributes of
// tags. Null when the class is unknown or refuses, or no memory is left.
Object* newObject(IClass* cls, const char* publicName, const TagItem* tags);
// Disposes the object. An object that belongs to a container leaves it first; the members the
// object holds leave it, and those it owns are disposed with it. Unknown addresses are ignored.
void disposeObject(Object* object);
// OM_SET: applies the attributes; non-zero when something visible changed.
uintptr_t setAttrs(Object* object, const TagItem* tags);
// OM_SET for a gadget shown in window (which may be null), so it can show the change at once.
uintptr_t setGadgetAttrs(Object* object, Window* window, Requester* requester, const TagItem* tags);
// OM_GET: stores the attribute's value; false when the object's classes do not know it.
bool getAttr(uint32_t attribute, Object* object, uintptr_t* storage);
// Sends the method to the object's class.
uintptr_t doMethod(Object* object, Msg* message);
// Sends the method to the superclass of cls, for a dispatcher of cls.
uintptr_t doSuperMethod(IClass* cls, Object* object, Msg* message);
// Sends a gadget method with the GadgetInfo of window and requester filled in (GM_RENDER without
// a RastPort gets the window's); the message is as before afterwards.
uintptr_t doGadgetMethod(Object* object, Window* window, Requester* requester, Msg* message);

// The class the object was made of.
IClass* objectClass(const Object* object) noexcept;
// Whether the object's class is cls or below it.
bool isInstanceOf(const Object* object, const IClass* cls) noexcept;

// Membership, for the classes that hold other objects (layouts, windows, page groups):
// member joins container (leaving any earlier one); when the container is disposed the member
// leaves it, and is disposed too when disposeWithContainer. A member disposed on its own first
// leaves its container, which is told with OM_REMMEMBER.
void adoptMember(Object* container, Object* member, bool disposeWithContainer);
// The member leaves its container without telling it (the container asked).
void releaseMember(Object* member) noexcept;
// The container the object belongs to, or null.
Object* containerOf(const Object* object) noexcept;

} // namespace ui
