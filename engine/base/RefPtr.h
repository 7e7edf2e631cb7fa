#pragma once
// Smart pointer that holds one reference to a Ref for as long as it points at it.
// RefPtr<T> p(obj) retains; reset/destruction releases. adopt() takes over an existing reference.

#include <cstddef>
#include <utility>

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() {
        if (m_object) m_object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Wraps a reference the caller already owns (no extra retain).
    static RefPtr adopt(T* object) {
        RefPtr p;
        p.m_object = object;
        return p;
    }

    void reset(T* object = nullptr) { *this = RefPtr(object); }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& o) const { return m_object == o.m_object; }
    bool operator!=(const RefPtr& o) const { return m_object != o.m_object; }

private:
    T* m_object = nullptr;
};

}  // namespace engine
