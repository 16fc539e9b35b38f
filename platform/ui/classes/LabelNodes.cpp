/*
 * Creates, finds and frees label nodes and offers index helpers for lists. Every node created here
 * is entered in a shared set of live addresses, and lookup and freeing go by that set, so nodes
 * must be made and freed through these functions.
 */
#include "LabelNodes.h"

#include <new>
#include <unordered_set>

namespace ui {
namespace {

std::unordered_set<const Node*>& liveNodes()
{
    static std::unordered_set<const Node*> s_nodes;
    return s_nodes;
}

} // namespace

LabelNode* newLabelNode(LabelKind kind) noexcept
{
    try {
        auto* node = new LabelNode{};
        node->kind = kind;
        liveNodes().insert(node);
        return node;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

LabelNode* labelNode(Node* node, LabelKind kind) noexcept
{
    // The address is looked up before the node is read, so a pointer not in the set is rejected
    // without being dereferenced.
    if (!node || liveNodes().count(node) == 0)
        return nullptr;
    auto* label = static_cast<LabelNode*>(node);
    return label->kind == kind ? label : nullptr;
}

const LabelNode* labelNode(const Node* node, LabelKind kind) noexcept
{
    return labelNode(const_cast<Node*>(node), kind);
}

bool freeLabelNode(Node* node, LabelKind kind) noexcept
{
    LabelNode* label = labelNode(node, kind);
    if (!label)
        return false;
    // Unlinked before deletion, so its neighbours do not keep pointing at freed memory.
    removeNode(label);
    liveNodes().erase(label);
    delete label;
    return true;
}

void freeLabelList(List* list, LabelKind kind) noexcept
{
    if (!list)
        return;
    // Taking the head each time avoids reading a successor from a deleted node.
    while (Node* node = remHead(list))
        freeLabelNode(node, kind);
}

uint32_t countNodes(List* list) noexcept
{
    uint32_t count = 0;
    for (Node* node = list ? getHead(list) : nullptr; node; node = getSucc(node))
        ++count;
    return count;
}

// An index past the end gives null, as index 3 does in a list of three.
Node* nodeAt(List* list, uint32_t index) noexcept
{
    Node* node = list ? getHead(list) : nullptr;
    for (; node && index > 0; --index)
        node = getSucc(node);
    return node;
}

int32_t indexOfNode(List* list, const Node* node) noexcept
{
    int32_t index = 0;
    for (Node* at = list ? getHead(list) : nullptr; at; at = getSucc(at), ++index)
        if (at == node)
            return index;
    return -1;
}

} // namespace ui
