#pragma once

// Toolkit objects for tests: wrappers of the layer's objects that show what the toolkit keeps.

#include "gui/toolkit/ReActionGadget.h"
#include "gui/toolkit/ReActionObject.h"
#include "gui/toolkit/ReActionWindow.h"

#include "platform/ui/boopsi/Gadget.h"
#include "platform/ui/boopsi/Objects.h"

#include <cstdint>

namespace test {

// Wraps the object given, or none.
template <typename Base>
class Wrapper : public Base {
public:
    explicit Wrapper(ui::Object* object) { this->setObject(object); }
    explicit Wrapper(const char* className)
        : Wrapper(className ? ui::newObject(nullptr, className, nullptr) : nullptr)
    {
    }

    using Base::getOwner;
    using Base::getReActionWindow;
    using Base::getWindow;
    using Base::getWindowObject;
};

class TestGadget : public Wrapper<ReActionGadget> {
public:
    explicit TestGadget(const char* className = "gadgetclass")
        : Wrapper(className)
    {
    }
    explicit TestGadget(ui::IClass* cls)
        : Wrapper(ui::newObject(cls, nullptr, nullptr))
    {
    }

    uint16_t id() const { return ui::gadgetOf(getObject())->GadgetID; }
};

using TestImage = Wrapper<ReActionObject>;

// A window whose object is a plain object of the layer, which never opens, or a window.class
// object.
class TestWindow : public ReActionWindow {
public:
    explicit TestWindow(const char* className = "rootclass", const TagItem* tags = nullptr)
    {
        setObject(ui::newObject(nullptr, className, tags));
    }

    using ReActionWindow::findGadget;
    using ReActionWindow::isAttached;
};

} // namespace test
