/*
 * Links nodes between two end marks that are nodes themselves, so inserting and removing need no
 * special case for an empty list or its ends. Nodes are neither allocated nor freed here. A node
 * carries one pair of links and so can be in one list at a time.
 */
#include "ExecList.h"

namespace ui {
namespace {

void insertAfter(Node* before, Node* node)
{
    Node* after = before->ln_Succ;
    node->ln_Pred = before;
    node->ln_Succ = after;
    before->ln_Succ = node;
    after->ln_Pred = node;
}

} // namespace

List::List() noexcept
    : lh_HeadMark{}
    , lh_TailMark{}
    , lh_Type(0)
{
    newList(this);
}

void newList(List* list) noexcept
{
    list->lh_HeadMark.ln_Succ = &list->lh_TailMark;
    list->lh_HeadMark.ln_Pred = nullptr;
    list->lh_TailMark.ln_Succ = nullptr;
    list->lh_TailMark.ln_Pred = &list->lh_HeadMark;
}

void addTail(List* list, Node* node) noexcept
{
    insertAfter(list->lh_TailMark.ln_Pred, node);
}

void insertNode(List* list, Node* node, Node* pred) noexcept
{
    insertAfter(pred ? pred : &list->lh_HeadMark, node);
}

void removeNode(Node* node) noexcept
{
    // An end mark lacks one link and a removed node both, so neither is touched. A node that was
    // never in a list needs null links for this test to work.
    if (!node->ln_Succ || !node->ln_Pred)
        return;
    node->ln_Pred->ln_Succ = node->ln_Succ;
    node->ln_Succ->ln_Pred = node->ln_Pred;
    node->ln_Succ = nullptr;
    node->ln_Pred = nullptr;
}

Node* remHead(List* list) noexcept
{
    Node* node = getHead(list);
    if (node)
        removeNode(node);
    return node;
}

Node* getHead(List* list) noexcept
{
    return isListEmpty(list) ? nullptr : list->lh_HeadMark.ln_Succ;
}

Node* getTail(List* list) noexcept
{
    return isListEmpty(list) ? nullptr : list->lh_TailMark.ln_Pred;
}

// The tail mark has no successor, which is how the end is told from a real node. When removing
// nodes on a walk, fetch the successor first, as removeNode clears the links.
Node* getSucc(Node* node) noexcept
{
    Node* next = node->ln_Succ;
    return next && next->ln_Succ ? next : nullptr;
}

bool isListEmpty(const List* list) noexcept
{
    return list->lh_HeadMark.ln_Succ == &list->lh_TailMark;
}

} // namespace ui
