#pragma once

#include "foundation/XmlWritable.h"
#include "foundation/XmlWriter.h"
#include "server/views/ViewRequest.h"
#include "server/views/ViewRequestId.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// Each view kind and each item of its lists says its fields once, in wire order, and one walk
// writes them: an identifier or a list writes its own element, a plain count, flag or text its
// unnamed one ("uint32", "int32", "boolean", "string").
namespace view_fields {

inline void writeField(XmlWriter& writer, const XmlWritable& value) { writer.write(value); }
inline void writeField(XmlWriter& writer, uint32_t value) { writer.write(value); }
inline void writeField(XmlWriter& writer, int32_t value) { writer.write(value); }
inline void writeField(XmlWriter& writer, bool value) { writer.write(value); }
inline void writeField(XmlWriter& writer, const std::string& value) { writer.write(std::string_view(value)); }

template <typename... Fields>
void writeFields(XmlWriter& writer, const std::tuple<Fields...>& fields)
{
    std::apply([&writer](const auto&... field) { (writeField(writer, field), ...); }, fields);
}

} // namespace view_fields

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
        view_fields::writeFields(writer, m_fields);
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
        view_fields::writeFields(writer, m_fields);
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
