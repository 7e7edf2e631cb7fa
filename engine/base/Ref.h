#pragma once
// Intrusive reference count shared by every engine object. A new object starts with one
// reference owned by its creator; release() deletes at zero. autorelease() hands that reference
// to the AutoreleasePool, which gives it up when the pool is drained (once per frame).

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_referenceCount; }
    // Deletes the object when the last reference goes.
    void release() {
        if (--m_referenceCount == 0) delete this;
    }
    // Defers one release to the next drain of the pool; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
};

}  // namespace engine
