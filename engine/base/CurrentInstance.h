#pragma once
// The "one live instance, found from anywhere" pattern in one place (the running screen, the
// application). A class derives from CurrentInstance<Itself>, calls makeCurrent() once it is
// ready, and current() gives it back until it is destroyed or another instance takes over; then
// null. Nothing is created on demand and nothing is owned: the instance's owner keeps it alive.

namespace engine {

template <class T>
class CurrentInstance {
public:
    // The registered instance, or null when none is alive.
    static T* current() { return s_current; }

protected:
    CurrentInstance() = default;
    // Clears the registration if it is still this object's, so current() never dangles.
    ~CurrentInstance() {
        if (s_owner == this) {
            s_owner = nullptr;
            s_current = nullptr;
        }
    }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    // Registers `self` (this object, as its full type); the newest registration wins.
    void makeCurrent(T* self) {
        s_current = self;
        s_owner = this;
    }

private:
    // The base pointer is kept apart so the destructor compares without a downcast of an object
    // whose derived part is already gone.
    static inline T* s_current = nullptr;
    static inline const CurrentInstance* s_owner = nullptr;
};

}  // namespace engine
