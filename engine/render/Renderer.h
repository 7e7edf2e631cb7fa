#pragma once
// What a node draws into. Nodes hand over quads whose corners are already in world (design)
// coordinates; the renderer owns the design-to-pixel scale, batching by texture and clipping.
// Quads are drawn in the order they are submitted (painter's order).

#include <cstdint>

#include "base/Color.h"
#include "base/Geometry.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;  // world design points, y-up
    Color4B color;  // per-vertex tint and opacity
    Vec2 texCoord;  // 0..1, v = 0 at the top row of the image
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    // A null texture draws a solid-coloured quad.
    virtual void drawQuad(Texture* texture, const Vertex (&corners)[4]) = 0;
    // Makes the texture's GPU copy now (between frames), so the first frame that draws it does
    // not pay for the upload. Renderers without one ignore it.
    virtual void prepare(Texture* texture) { (void)texture; }
    // prepare() spread over calls: uploads what fits in about `budgetMicros` (at least a band
    // of rows) and says whether the copy is complete. A texture drawn before then is completed
    // by the draw. Renderers that cannot split an upload do it whole.
    virtual bool prepareWithin(Texture* texture, int64_t budgetMicros) {
        (void)budgetMicros;
        prepare(texture);
        return true;
    }
    // Called by a texture that is going away, on the renderer holding its GPU copy.
    virtual void forgetTexture(Texture* texture) { (void)texture; }

    // Clip rectangles nest: each push intersects with the current clip. World design points.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine
