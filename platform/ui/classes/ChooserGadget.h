#pragma once

// "chooser.gadget": a button showing the selected text of a list of chooser nodes, with a mark
// at its right. A press opens the list in the screen's overlay under the gadget (above it when
// there is no room below); releasing over an entry picks it, and a release over the gadget
// itself keeps the list open until the next click. A pick selects the entry, closes the list and
// reports one gadget-up (GA_RelVerify) with the entry's index as its code. Selected starts at 0;
// a value past the end selects the last entry. Without entries nothing opens.

#include "platform/Tags.h"

#include <cstdint>

namespace ui {

struct IClass;
struct Node;

constexpr const char* CHOOSER_CLASS_NAME = "chooser.gadget";

constexpr uint32_t CHOOSER_PopUp = 0x85001001;        // accepted: the list always pops up
constexpr uint32_t CHOOSER_Labels = 0x85001004;       // the List of chooser nodes; null: none
constexpr uint32_t CHOOSER_Selected = 0x85001005;     // the selected entry, 0 first
constexpr uint32_t CHOOSER_Justification = 0x8500100D; // CHJ_, left by default

constexpr uintptr_t CHJ_LEFT = 0;
constexpr uintptr_t CHJ_CENTER = 1;
constexpr uintptr_t CHJ_RIGHT = 2;

constexpr uint32_t CNA_Text = 0x85001101; // the entry's text (copied)

// A new node, in no list; null when no memory is left.
Node* allocChooserNode(const TagItem* tags);
// Takes the node out of its list and frees it; other addresses are ignored.
void freeChooserNode(Node* node);

IClass* chooserGetClass() noexcept;

} // namespace ui
