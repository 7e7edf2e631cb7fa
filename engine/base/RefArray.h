#pragma once
// Ordered list of T that holds one reference to each member (a member listed twice is retained
// twice). Removing a member releases it, so erase() may delete the object. Iterating while the
// list may change: loop over snapshot(), which keeps every member alive until the copy goes away.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "base/RefPtr.h"

namespace engine {

template <typename T>
class RefArray {
public:
    RefArray() = default;
    RefArray(const RefArray& other) : m_items(other.m_items) { retainAll(); }
    RefArray& operator=(const RefArray& other) {
        if (this != &other) {
            RefArray copy(other);
            std::swap(m_items, copy.m_items);
        }
        return *this;
    }
    ~RefArray() { clear(); }

    void pushBack(T* item) {
        if (!item) return;
        item->retain();
        m_items.push_back(item);
    }
    void insert(std::size_t index, T* item) {
        if (!item) return;
        item->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
    }
    // Removes the first occurrence; returns false if the item is not in the list.
    bool erase(T* item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        item->release();
        return true;
    }
    void eraseAt(std::size_t index) {
        if (index >= m_items.size()) return;
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        std::vector<T*> items;
        items.swap(m_items);
        for (T* item : items) item->release();
    }

    bool contains(const T* item) const {
        return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
    }
    // The same asked with a pointer to a base of T (a typed list asked about any node): the
    // pointer is compared, never read, so it may point at anything.
    template <typename Base, typename = std::enable_if_t<!std::is_same_v<Base, T>>>
    bool contains(const Base* item) const {
        return std::any_of(m_items.begin(), m_items.end(),
                           [item](const T* member) { return member == item; });
    }
    // Index of the first occurrence, or -1.
    int indexOf(const T* item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Null when the index is out of range.
    T* at(std::size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    T* front() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* back() const { return m_items.empty() ? nullptr : m_items.back(); }

    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

    std::vector<RefPtr<T>> snapshot() const { return std::vector<RefPtr<T>>(m_items.begin(), m_items.end()); }

private:
    void retainAll() {
        for (T* item : m_items) item->retain();
    }

    std::vector<T*> m_items;
};

}  // namespace engine
