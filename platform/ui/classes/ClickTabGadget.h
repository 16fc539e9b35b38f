#pragma once

// "clicktab.gadget": a row of tabs, one per click-tab node, over the page group bound to it
// (a page.gadget, which the click tab then owns and disposes with itself). A click on a tab makes
// it current and shows the group's page of the tab's number; it reports nothing. Current is the
// index of the current tab, 0 first; a value past the last tab is the last tab. Without tabs the
// group shows its current page and clicks do nothing.

#include "platform/Tags.h"

#include <cstdint>

namespace ui {

struct IClass;
struct Node;

constexpr const char* CLICKTAB_CLASS_NAME = "clicktab.gadget";

constexpr uint32_t CLICKTAB_Current = 0x8500B001;   // the current tab's index
constexpr uint32_t CLICKTAB_Labels = 0x8500B004;    // the List of click-tab nodes; null: none
constexpr uint32_t CLICKTAB_PageGroup = 0x8500B00A; // the page group shown under the tabs, owned

constexpr uint32_t TNA_Text = 0x8500B101;   // the tab's text (copied)
constexpr uint32_t TNA_Number = 0x8500B102; // the page the tab shows, 0 first

// A new node, in no list; null when no memory is left.
Node* allocClickTabNode(const TagItem* tags);
// Takes the node out of its list and frees it; other addresses are ignored.
void freeClickTabNode(Node* node);

IClass* clickTabGetClass() noexcept;

} // namespace ui
