#pragma once

// "listbrowser.gadget": a list of text nodes in one column inside a recessed field, with a
// scroller at its right. The program hands it an Exec list of list-browser nodes (Labels) and
// adds or removes nodes through LBM_ADDNODE and LBM_REMNODE, or changes the list itself while it
// is detached (Labels null). With WrapText, a node made with LBNCA_WordWrap is broken into rows at
// the column's width (at spaces, inside a word only when the word alone is wider). The wheel
// scrolls three rows a step, also while no gadget is active; the scroller's knob drags and a click
// beside it turns a page. Unless read-only, a click selects the node under it and reports a
// gadget-up (GA_RelVerify) with the node's index as its code.

#include "platform/ui/boopsi/Messages.h"

#include <cstdint>

namespace ui {

struct IClass;
struct List;
struct Node;

constexpr const char* LISTBROWSER_CLASS_NAME = "listbrowser.gadget";

constexpr uint32_t LISTBROWSER_Top = 0x85003002;        // the first row shown (get and set)
constexpr uint32_t LISTBROWSER_Labels = 0x85003005;     // the List of nodes; null detaches it
constexpr uint32_t LISTBROWSER_Selected = 0x85003008;   // the selected node's index, -1 none
constexpr uint32_t LISTBROWSER_MakeVisible = 0x85003009; // scrolls the node of that index into view;
                                                        // past the end: the last node
constexpr uint32_t LISTBROWSER_ColumnInfo = 0x85003010; // ColumnInfo records, ended by ci_Width -1
constexpr uint32_t LISTBROWSER_TotalNodes = 0x85003028; // get: the nodes in the list
constexpr uint32_t LISTBROWSER_TotalRows = 0x85003029;  // get: the rows they take, wrapped
constexpr uint32_t LISTBROWSER_VisibleRows = 0x8500302A; // get: the rows the field shows
constexpr uint32_t LISTBROWSER_MinVisible = 0x8500302F; // rows the field is at least high (3)
constexpr uint32_t LISTBROWSER_WrapText = 0x85003037;   // nodes with LBNCA_WordWrap are wrapped

// Tags of list-browser nodes.
constexpr uint32_t LBNA_Column = 0x85003101;     // the column the LBNCA_ tags after it are for
constexpr uint32_t LBNCA_CopyText = 0x85003104;  // accepted: the text is always copied
constexpr uint32_t LBNCA_Text = 0x85003105;      // the text, ISO-8859-1
constexpr uint32_t LBNCA_WordWrap = 0x85003107;  // wrapped when the gadget wraps text

// Methods: LBM_ADDNODE returns the new node (0 when it cannot be made), LBM_REMNODE non-zero when
// the node was in the gadget's list (it is then freed); a node not in it is refused.
constexpr uint32_t LBM_ADDNODE = 0x580001;
constexpr uint32_t LBM_REMNODE = 0x580002;

// After lba_Node in the list; null: at its head.
struct lbAddNode : Msg {
    GadgetInfo* lba_GInfo;
    Node* lba_Node;
    const TagItem* lba_NodeAttrs;
};

struct lbRemNode : Msg {
    GadgetInfo* lbr_GInfo;
    Node* lbr_Node;
};

// One column: its width in percent of the field's (the column is as wide as the field when it
// is 100, the default), its title (not shown) and flags (kept).
struct ColumnInfo {
    int16_t ci_Width;
    const char* ci_Title;
    uint32_t ci_Flags;
};

// A new node, in no list, with the LBNCA_ tags of the first column (others are ignored); null
// when no memory is left.
Node* allocListBrowserNode(uint16_t columns, const TagItem* tags);
// Takes the node out of its list and frees it; nodes that are no list-browser nodes are ignored.
void freeListBrowserNode(Node* node);
// Frees every node of the list and leaves it empty.
void freeListBrowserList(List* list);
// The node's text; null for an address that is no list-browser node.
const char* listBrowserNodeText(const Node* node);

IClass* listBrowserGetClass() noexcept;

} // namespace ui
