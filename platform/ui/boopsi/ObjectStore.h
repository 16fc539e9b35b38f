#pragma once

// Inside the object layer: what an object is, and how the layer dispatches without passing the
// door that the recorder watches.

#include "Classes.h"

#include "platform/Tags.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ui {

struct Object {
    IClass* cls;
    std::unique_ptr<std::byte[]> data; // every class level's slice, zeroed at the start
    bool constructed = false;          // the root level has made it an object
    Object* container = nullptr;
    bool disposeWithContainer = false;
    std::vector<Object*> members;
};

namespace detail {

// A blank object of the class, known to the layer; null when no memory is left.
Object* allocateObject(IClass* cls) noexcept;
// Forgets and frees the object.
void freeObject(Object* object) noexcept;
// Whether the address is an object of the layer that was not freed.
bool isLive(const Object* object) noexcept;
// Sends the method to cls for the object (a class without a dispatcher hands it on).
uintptr_t dispatch(IClass* cls, Object* object, Msg* message);
// A copy of the pairs that carry attributes, ended by TAG_DONE; null when no memory is left.
TagItem* copyTagItems(const TagItem* list) noexcept;
// The bytes of instance data an object of the class has, all levels together.
uint32_t instanceSize(const IClass* cls) noexcept;

// One of the layer's own classes.
struct BuiltinClass {
    const char* name;
    const char* superName;
    uint32_t instSize;
    uintptr_t (*entry)(Hook* hook, void* object, void* message);
};
const BuiltinClass& rootClassInfo() noexcept;
const BuiltinClass& imageClassInfo() noexcept;
const BuiltinClass& gadgetClassInfo() noexcept;
const BuiltinClass& windowClassInfo() noexcept;
const BuiltinClass& pointerClassInfo() noexcept;
// The gadget and image classes (ui/classes), each on a class before it.
const BuiltinClass& labelImageClassInfo() noexcept;
const BuiltinClass& bevelImageClassInfo() noexcept;
const BuiltinClass& bitmapImageClassInfo() noexcept;
const BuiltinClass& layoutGadgetClassInfo() noexcept;
const BuiltinClass& pageGadgetClassInfo() noexcept;
const BuiltinClass& buttonGadgetClassInfo() noexcept;
const BuiltinClass& stringGadgetClassInfo() noexcept;
const BuiltinClass& integerGadgetClassInfo() noexcept;
const BuiltinClass& listBrowserGadgetClassInfo() noexcept;
const BuiltinClass& chooserGadgetClassInfo() noexcept;
const BuiltinClass& clickTabGadgetClassInfo() noexcept;

} // namespace detail
} // namespace ui
