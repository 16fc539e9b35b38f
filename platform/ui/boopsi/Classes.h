#pragma once

// Classes of objects. Every class is a dispatcher: its hook gets each method sent to one of its
// objects, handles it or hands it to its superclass (doSuperMethod). Each class level keeps its
// own slice of every object's instance data. The layer's own classes are public by name
// ("rootclass", "imageclass", "gadgetclass"); a program makes private ones on top of them.

#include "Hook.h"

#include <cstdint>

namespace ui {

struct Object;
struct Msg;

struct IClass {
    Hook cl_Dispatcher;        // first, so the hook a dispatcher gets is its class
    IClass* cl_Super;
    uint32_t cl_InstOffset;    // where this level's slice starts in an object's instance data
    uint32_t cl_InstSize;
    uint32_t cl_ObjectCount;   // objects made of exactly this class and not yet disposed
    uint32_t cl_SubclassCount;
    const char* cl_ID;         // the public name, null for a private class
};

// A new class below the superclass given by pointer, or else by public name, with instSize bytes
// of zeroed instance data per object. With a name the class is public from now on. Its
// dispatcher is empty (every method goes to the superclass) until the caller sets
// cl_Dispatcher.h_Entry. Null when the superclass is unknown, the name is taken or no memory
// is left.
IClass* makeClass(const char* name, const char* superName, IClass* super, uint32_t instSize);
// Frees a class made with makeClass; false (and nothing freed) while objects or subclasses of
// it exist, for the layer's own classes and for null.
bool freeClass(IClass* cls);
// The public class of that name, or null.
IClass* findPublicClass(const char* name) noexcept;

// The class a dispatcher belongs to, from the hook it was called with.
IClass* dispatcherClass(Hook* hook) noexcept;
// This class level's slice of the object's instance data.
void* instData(IClass* cls, Object* object) noexcept;

} // namespace ui
