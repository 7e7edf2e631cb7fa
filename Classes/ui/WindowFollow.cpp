#include "ui/WindowFollow.h"

#include "scene/LayerColor.h"

namespace WindowFollow {

void centred(engine::Node* layer, const engine::Size& window) {
    if (!layer) return;
    const engine::Size before = layer->getContentSize();
    const engine::Size change(window.width - before.width, window.height - before.height);
    layer->setContentSize(window);
    for (engine::Node* child : layer->getChildren()) {
        if (dynamic_cast<engine::LayerColor*>(child)) {
            const engine::Size size = child->getContentSize();
            child->setContentSize(engine::Size(size.width + change.width, size.height + change.height));
        } else if (!(child->getContentSize() == before)) {
            // A child the size of the window (a dialog opened over this one) lays itself out.
            child->setPosition(child->getPosition() + engine::Vec2(change.width / 2, change.height / 2));
        }
    }
}

}  // namespace WindowFollow
