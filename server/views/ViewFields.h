#pragma once

#include "foundation/xml/XmlFields.h"
#include "foundation/xml/XmlWritable.h"
#include "foundation/xml/XmlWriter.h"
#include "server/views/ViewRequest.h"
#include "server/views/ViewRequestId.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

// A list field: one element named NAME holding each item's own element. An empty list is an
// element without children when WRITTEN_EMPTY, and is left out otherwise.
template <const char* NAME, typename Item, bool WRITTEN_EMPTY>
class ViewList : public XmlWritable {
public:
    using Entry = Item;

    void add(Item item) { m_items.push_back(std::move(item)); }
    // Only while the list has an item.
    Item& last() { return m_items.back(); }
    // The first item that accepts, or null.
    template <typename Accepts>
    Item* findFirst(Accepts&& accepts)
    {
        for (Item& item : m_items)
            if (accepts(static_cast<const Item&>(item)))
                return &item;
        return nullptr;
    }
    bool empty() const { return m_items.empty(); }
    void reserve(size_t count) { m_items.reserve(count); }

    void write(XmlWriter& writer) const override
    {
        if (m_items.empty() && !WRITTEN_EMPTY)
            return;
        writer.beginElement(NAME);
        for (const Item& item : m_items)
            writer.write(item);
        writer.endElement();
    }

private:
    std::vector<Item> m_items;
};

template <const char* NAME, typename Item>
using AlwaysWrittenList = ViewList<NAME, Item, true>;
template <const char* NAME, typename Item>
using ListIfAny = ViewList<NAME, Item, false>;

// An item of a view's list: its fields inside one element named NAME.
template <const char* NAME, typename... Fields>
class ViewItem : public XmlWritable {
public:
    explicit ViewItem(Fields... fields) : m_fields(std::move(fields)...) {}

    void write(XmlWriter& writer) const override
    {
        writer.beginElement(NAME);
        writeFieldTuple(writer, m_fields);
        writer.endElement();
    }

protected:
    template <typename Field>
    Field& field() { return std::get<Field>(m_fields); }
    template <typename Field>
    const Field& field() const { return std::get<Field>(m_fields); }

private:
    std::tuple<Fields...> m_fields;
};

// A view kind: the envelope with the number ID, then the fields as the body.
template <const ViewRequestId& ID, typename... Fields>
class ViewKind : public ViewRequest {
public:
    explicit ViewKind(Fields... fields) : m_fields(std::move(fields)...) {}

    void write(XmlWriter& writer) const override
    {
        ViewRequest::write(writer);
        writer.write(ID);
        writeFieldTuple(writer, m_fields);
    }

protected:
    template <typename Field>
    Field& field() { return std::get<Field>(m_fields); }
    // By position, for a kind whose body holds several fields of one type.
    template <size_t INDEX>
    auto& fieldAt() { return std::get<INDEX>(m_fields); }

private:
    std::tuple<Fields...> m_fields;
};
