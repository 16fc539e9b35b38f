#pragma once

// The nodes of the label lists that the list browser, the chooser and the click tab are handed
// by address: the program allocates them with the class's function, links them into its own Exec
// list and frees them again. The layer knows every node it made, so a node of another kind, one
// freed already or one the program made itself is refused rather than read.

#include "platform/ui/boopsi/ExecList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace display {
class TextFont;
}

namespace ui {

enum class LabelKind : uint8_t { ListBrowser, Chooser, ClickTab };

struct LabelNode : Node {
    LabelKind kind = LabelKind::ListBrowser;
    std::string text;     // always a copy of the text given
    int32_t number = 0;   // a tab's page number
    bool wordWrap = false;
    // The list browser's rows of this node (start, length), for the width and font they were
    // wrapped at.
    std::vector<std::pair<uint32_t, uint32_t>> rows;
    int32_t rowsWidth = -1;
    const display::TextFont* rowsFont = nullptr;
};

// A new node of the kind, in no list; null when no memory is left.
LabelNode* newLabelNode(LabelKind kind) noexcept;
// The node as a label node of the kind; null for any other address.
LabelNode* labelNode(Node* node, LabelKind kind) noexcept;
const LabelNode* labelNode(const Node* node, LabelKind kind) noexcept;
// Takes the node out of its list and frees it; false (nothing done) for an address that is no
// node of that kind.
bool freeLabelNode(Node* node, LabelKind kind) noexcept;
// Frees every node of the kind in the list and empties it; other nodes are taken out only.
void freeLabelList(List* list, LabelKind kind) noexcept;

// The number of nodes in the list; 0 for null.
uint32_t countNodes(List* list) noexcept;
// The node at index (0 first), null past the end or for null.
Node* nodeAt(List* list, uint32_t index) noexcept;
// The node's index in the list, -1 when it is not in it.
int32_t indexOfNode(List* list, const Node* node) noexcept;

} // namespace ui
