#pragma once

#include <memory>

// How a value range hands out the element at its cursor.
struct YieldReference {
    template <typename T>
    const T& operator()(const T& element) const { return element; }
};
struct YieldAddress {
    template <typename T>
    T* operator()(T& element) const { return &element; }
};
struct YieldPointer {
    template <typename T>
    T* operator()(const std::unique_ptr<T>& element) const { return element.get(); }
    template <typename T>
    T* operator()(const std::shared_ptr<T>& element) const { return element.get(); }
    template <typename T>
    T* operator()(T* element) const { return element; }
};

// A cursor and an end into a model container, returned by value and walked where it is asked
// for. The container must not gain or lose elements while the range is walked.
template <typename Iterator, typename Yield>
class ValueRange {
public:
    ValueRange(Iterator first, Iterator end) : m_cursor(first), m_end(end) {}

    bool hasNext() const { return m_cursor != m_end; }
    // The element at the cursor; advances. Only defined while hasNext is true.
    decltype(auto) next() { return Yield{}(*m_cursor++); }

private:
    Iterator m_cursor;
    Iterator m_end;
};
