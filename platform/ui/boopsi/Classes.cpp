/*
 * Keeps the registry of classes and works out where each class level's data lies inside an object.
 * The first use of records() registers the layer's own classes, superclasses before the classes
 * built on them; makeClass and freeClass then change the same list. Each record has its own
 * allocation, so class pointers and cl_ID stay good while the list grows. The subclass count is
 * kept here, the object count is only read, and both hold back freeClass.
 */
#include "Classes.h"

#include "ApiCalls.h"
#include "ObjectStore.h"

#include <cstddef>
#include <type_traits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace ui {

static_assert(std::is_standard_layout_v<IClass>, "a dispatcher finds its class from its hook");

namespace {

// Slice offsets are multiples of this, so a level may keep any type of ordinary alignment in its
// slice.
constexpr uint32_t SLICE_ALIGNMENT = alignof(std::max_align_t);

struct ClassRecord {
    IClass cls{};
    std::string name;
    bool builtin = false;
};

// Rounds up to the next multiple: with an alignment of 16, 24 becomes 39 / 16 * 16 = 32, while 0
// and 32 stay as they are.
uint32_t aligned(uint32_t size)
{
    return (size + SLICE_ALIGNMENT - 1) / SLICE_ALIGNMENT * SLICE_ALIGNMENT;
}

using Records = std::vector<std::unique_ptr<ClassRecord>>;

// Compares addresses only, so a pointer that is null or no longer a class can be looked up without
// being read.
ClassRecord* findRecord(Records& list, const IClass* cls)
{
    for (auto& record : list) {
        if (&record->cls == cls)
            return record.get();
    }
    return nullptr;
}

IClass* publicClass(Records& list, const char* name)
{
    if (!name)
        return nullptr;
    for (auto& record : list) {
        // cl_ID is tested first because a private class has an empty name, which must not match a
        // search.
        if (record->cls.cl_ID && record->name == name)
            return &record->cls;
    }
    return nullptr;
}

// Adds a class below super; throws std::bad_alloc.
IClass* addClass(Records& list, const char* name, IClass* super, uint32_t instSize, bool builtin)
{
    auto record = std::make_unique<ClassRecord>();
    record->builtin = builtin;
    if (name) {
        record->name = name;
        // Points into the record's own string, so the name must not change while the class exists.
        record->cls.cl_ID = record->name.c_str();
    }
    record->cls.cl_Super = super;
    // With an alignment of 16, a superclass at offset 0 with 24 bytes puts this slice at 32.
    record->cls.cl_InstOffset = super ? aligned(detail::instanceSize(super)) : 0;
    record->cls.cl_InstSize = instSize;
    list.push_back(std::move(record));
    // Counted after push_back, which may throw: a class that was not added must not block freeing
    // its superclass.
    if (super)
        ++super->cl_SubclassCount;
    return &list.back()->cls;
}

void addBuiltin(Records& list, const detail::BuiltinClass& info)
{
    // Searches the list passed in, because records() is still being initialised when this runs. A
    // superclass not yet in the list would come back null and leave the class a root at offset 0.
    IClass* super = publicClass(list, info.superName);
    IClass* cls = addClass(list, info.name, super, info.instSize, true);
    cls->cl_Dispatcher.h_Entry = info.entry;
}

// Every class, the layer's own first.
Records& records()
{
    static Records s_records = [] {
        Records list;
        addBuiltin(list, detail::rootClassInfo());
        addBuiltin(list, detail::imageClassInfo());
        addBuiltin(list, detail::gadgetClassInfo());
        addBuiltin(list, detail::windowClassInfo());
        addBuiltin(list, detail::pointerClassInfo());
        using Info = const detail::BuiltinClass& (*)() noexcept;
        for (Info info : {Info{detail::labelImageClassInfo}, Info{detail::bevelImageClassInfo},
                          Info{detail::bitmapImageClassInfo}, Info{detail::layoutGadgetClassInfo},
                          Info{detail::pageGadgetClassInfo}, Info{detail::buttonGadgetClassInfo},
                          Info{detail::stringGadgetClassInfo}, Info{detail::integerGadgetClassInfo},
                          Info{detail::listBrowserGadgetClassInfo}, Info{detail::chooserGadgetClassInfo},
                          Info{detail::clickTabGadgetClassInfo}})
            addBuiltin(list, info());
        return list;
    }();
    return s_records;
}

} // namespace

IClass* makeClass(const char* name, const char* superName, IClass* super, uint32_t instSize)
{
    IClass* superclass = super ? super : publicClass(records(), superName);
    if (!detail::enterCall({.name = "makeClass", .cls = superclass, .publicName = superName,
                            .canFail = true}))
        return nullptr;
    // A superclass given by pointer must be in the registry; one found by name already is. A null
    // name finds nothing, so private classes never clash.
    if (!superclass || (super && !findRecord(records(), super)) || publicClass(records(), name))
        return nullptr;
    try {
        return addClass(records(), name, superclass, instSize, false);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool freeClass(IClass* cls)
{
    if (!detail::enterCall({.name = "freeClass", .cls = cls, .canFail = true}))
        return false;
    ClassRecord* record = findRecord(records(), cls);
    // The record is checked first, so cls is read only once it is known to be a class.
    if (!record || record->builtin || cls->cl_ObjectCount > 0 || cls->cl_SubclassCount > 0)
        return false;
    // Must come before the erase, which destroys cls. The superclass is there, since makeClass
    // refuses to make a class without one.
    --cls->cl_Super->cl_SubclassCount;
    auto& list = records();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == record) {
            list.erase(it);
            break;
        }
    }
    return true;
}

IClass* findPublicClass(const char* name) noexcept
{
    return publicClass(records(), name);
}

// The cast holds because the hook is the first member of a standard-layout struct; moving
// cl_Dispatcher would break it.
IClass* dispatcherClass(Hook* hook) noexcept
{
    return reinterpret_cast<IClass*>(hook);
}

// cls must be the object's class or one above it, as the offset is not checked against the
// object's data.
void* instData(IClass* cls, Object* object) noexcept
{
    if (!cls || !object)
        return nullptr;
    return object->data.get() + cls->cl_InstOffset;
}

// The offset already covers the levels above: offset 32 with 10 bytes gives 42.
uint32_t detail::instanceSize(const IClass* cls) noexcept
{
    return cls->cl_InstOffset + cls->cl_InstSize;
}

} // namespace ui
