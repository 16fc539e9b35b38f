/*
 * Checks that a hook allocated from tags reaches its entry function with its data, and that
 * unknown types, empty hooks and null arguments give null or 0 instead of a call.
 */
#include "platform/ui/boopsi/Hook.h"
#include "platform/ui/boopsi/SysObjects.h"

#include <gtest/gtest.h>

namespace {

struct Call {
    ui::Hook* hook;
    void* object;
    void* message;
};

// Writes its arguments through h_Data, so the hook must carry a pointer to a Call. The 42 shows
// that callHookPkt returns the entry's own result.
uintptr_t remember(ui::Hook* hook, void* object, void* message)
{
    *static_cast<Call*>(hook->h_Data) = Call{hook, object, message};
    return 42;
}

TEST(SysObjectsTest, AHookMadeFromTagsCallsItsEntryWithItsData)
{
    Call seen{};
    const TagItem tags[] = {{ui::ASOHOOK_Entry, reinterpret_cast<uintptr_t>(&remember)},
                            {ui::ASOHOOK_Data, reinterpret_cast<uintptr_t>(&seen)},
                            {TAG_DONE, 0}};
    auto* hook = static_cast<ui::Hook*>(ui::allocSysObject(ui::ASOT_HOOK, tags));
    ASSERT_NE(hook, nullptr);
    int object = 0;
    int message = 0;
    EXPECT_EQ(ui::callHookPkt(hook, &object, &message), 42u);
    EXPECT_EQ(seen.hook, hook);
    EXPECT_EQ(seen.object, &object);
    EXPECT_EQ(seen.message, &message);
    ui::freeSysObject(ui::ASOT_HOOK, hook);
}

TEST(SysObjectsTest, WhatCannotBeMadeOrCalledGivesNothing)
{
    EXPECT_EQ(ui::allocSysObject(99, nullptr), nullptr) << "an unknown type";
    ui::Hook empty{};
    EXPECT_EQ(ui::callHookPkt(&empty, nullptr, nullptr), 0u) << "a hook without a function";
    EXPECT_EQ(ui::callHookPkt(nullptr, nullptr, nullptr), 0u);
    // Freeing null must be accepted, so callers need no check after a failed allocation.
    ui::freeSysObject(ui::ASOT_HOOK, nullptr);
}

} // namespace
