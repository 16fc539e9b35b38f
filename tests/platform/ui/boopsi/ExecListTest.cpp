/*
 * Checks the doubly ended node list: empty state, adding at the tail, taking from the head and
 * removing from the middle. The fixture owns list and nodes, and the list only links them.
 */
#include "platform/ui/boopsi/ExecList.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The names of the nodes from head to tail.
std::string walk(ui::List& list)
{
    std::string names;
    for (ui::Node* node = ui::getHead(&list); node; node = ui::getSucc(node))
        names += node->ln_Name;
    return names;
}

class ExecListTest : public ::testing::Test {
protected:
    ExecListTest()
    {
        for (int i = 0; i < 3; ++i) {
            // The arrays are zeroed and two characters long, so the second one ends the string.
            m_names[i][0] = static_cast<char>('a' + i);
            m_nodes[i].ln_Name = m_names[i];
        }
    }

    // No test calls newList before first use: a List must be empty as soon as it is constructed.
    ui::List m_list;
    ui::Node m_nodes[3]{};
    char m_names[3][2]{};
};

TEST_F(ExecListTest, AnEmptyListHasNoNodes)
{
    EXPECT_TRUE(ui::isListEmpty(&m_list));
    EXPECT_EQ(ui::getHead(&m_list), nullptr);
    EXPECT_EQ(ui::getTail(&m_list), nullptr);
    EXPECT_EQ(ui::remHead(&m_list), nullptr);
}

TEST_F(ExecListTest, NodesAddedAtTheTailComeOffTheHeadInOrder)
{
    for (ui::Node& node : m_nodes)
        ui::addTail(&m_list, &node);
    EXPECT_EQ(walk(m_list), "abc");
    EXPECT_EQ(ui::getHead(&m_list), &m_nodes[0]);
    EXPECT_EQ(ui::getTail(&m_list), &m_nodes[2]);
    EXPECT_EQ(ui::remHead(&m_list), &m_nodes[0]);
    EXPECT_EQ(ui::remHead(&m_list), &m_nodes[1]);
    EXPECT_EQ(ui::remHead(&m_list), &m_nodes[2]);
    EXPECT_TRUE(ui::isListEmpty(&m_list));
}

TEST_F(ExecListTest, ANodeTakenOutOfTheMiddleLeavesTheRestJoined)
{
    for (ui::Node& node : m_nodes)
        ui::addTail(&m_list, &node);
    // A removed node must remember that it is in no list, since the second removal of it has to
    // change nothing.
    ui::removeNode(&m_nodes[1]);
    EXPECT_EQ(walk(m_list), "ac");
    ui::removeNode(&m_nodes[1]); // already out: nothing happens
    EXPECT_EQ(walk(m_list), "ac");
    ui::newList(&m_list);
    EXPECT_EQ(walk(m_list), "");
}

} // namespace
