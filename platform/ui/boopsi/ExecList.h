#pragma once

// Doubly linked lists of nodes that live in the caller's own records, as the label lists handed
// to gadgets by address. A list knows its first and last node through two end marks of its own,
// so walking from getHead with getSucc ends with null.

#include <cstdint>

namespace ui {

struct Node {
    Node* ln_Succ;
    Node* ln_Pred;
    uint8_t ln_Type;
    int8_t ln_Pri;
    char* ln_Name;
};

struct List {
    List() noexcept;
    List(const List&) = delete; // the nodes point at the list's own end marks
    List& operator=(const List&) = delete;

    Node lh_HeadMark;
    Node lh_TailMark;
    uint8_t lh_Type;
};

// Empties the list (forgetting its nodes).
void newList(List* list) noexcept;
void addTail(List* list, Node* node) noexcept;
// Puts the node into the list after pred; with a null pred at the head.
void insertNode(List* list, Node* node, Node* pred) noexcept;
// Takes the node out of whatever list holds it.
void removeNode(Node* node) noexcept;
// Takes the first node out and returns it; null for an empty list.
Node* remHead(List* list) noexcept;
// The first and last node, null for an empty list.
Node* getHead(List* list) noexcept;
Node* getTail(List* list) noexcept;
// The node after this one in its list, null at the end.
Node* getSucc(Node* node) noexcept;
bool isListEmpty(const List* list) noexcept;

} // namespace ui
