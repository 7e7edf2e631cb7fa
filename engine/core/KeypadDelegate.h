#pragma once
// Receiver of the back key (Escape on the desktop, the Android back key).

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() = 0;
};

}  // namespace engine
