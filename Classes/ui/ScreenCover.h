#pragma once
// Places a full-screen picture over the window without distorting it. A picture drawn for the
// window's shape (its pixels within 1% of the window's aspect, as the 16:9 and wide variants
// are) fills the window exactly; any other (a 3:2 picture on a 4:3, portrait or very tall
// window) covers it uniformly: scaled by the larger of the two factors and centred, what runs
// over the edges cut off by the window. The sprite's anchor becomes (0, 0).

namespace engine {
class Sprite;
struct Size;
}  // namespace engine

namespace ScreenCover {

// The picture's shape differs from the window's by less than this, relatively: filled exactly.
constexpr float kSameShape = 0.01f;

// True when the picture covers the window (runs over an edge) rather than filling it exactly.
bool fit(engine::Sprite* picture, const engine::Size& window);

}  // namespace ScreenCover
