#pragma once

// A private class for tests: made on a superclass of the layer, its dispatcher a function of
// the test (by default every method goes to the superclass); freed again at the end of scope.

#include "platform/ui/boopsi/Objects.h"

#include <functional>
#include <stdexcept>

namespace test {

class TestClass {
public:
    using Dispatch = std::function<uintptr_t(ui::IClass*, ui::Object*, ui::Msg*)>;

    TestClass(const char* superName, uint32_t instSize, Dispatch dispatch = {})
        : TestClass(ui::findPublicClass(superName), instSize, std::move(dispatch))
    {
    }
    TestClass(ui::IClass* super, uint32_t instSize, Dispatch dispatch = {})
        : m_dispatch(std::move(dispatch))
        , m_class(ui::makeClass(nullptr, nullptr, super, instSize))
    {
        if (!m_class)
            throw std::runtime_error("no class");
        m_class->cl_Dispatcher.h_Entry = &TestClass::entry;
        m_class->cl_Dispatcher.h_Data = this;
    }
    ~TestClass() { ui::freeClass(m_class); }
    TestClass(const TestClass&) = delete;
    TestClass& operator=(const TestClass&) = delete;

    ui::IClass* get() const { return m_class; }

private:
    static uintptr_t entry(ui::Hook* hook, void* object, void* message)
    {
        auto* self = static_cast<TestClass*>(hook->h_Data);
        ui::IClass* cls = ui::dispatcherClass(hook);
        auto* o = static_cast<ui::Object*>(object);
        auto* m = static_cast<ui::Msg*>(message);
        return self->m_dispatch ? self->m_dispatch(cls, o, m) : ui::doSuperMethod(cls, o, m);
    }

    Dispatch m_dispatch;
    ui::IClass* m_class;
};

} // namespace test
