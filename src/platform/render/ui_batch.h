#pragma once
// Screen-space quads for the UI, text and ads, queued in drawing order and drawn with as few draw calls
// as their textures allow. Pixels count from the top left corner, y down.
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"
#include "platform/ui/rect.h"

namespace engine {

class Texture;

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the quad's top edge
};

class UiBatch {
public:
    // `white` is the texture of plain coloured quads.
    explicit UiBatch(const Texture& white);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void begin(int screenWidth, int screenHeight);
    void quad(const Rect& rect, Color color, const Texture* texture = nullptr, UvRect uv = {});
    // Draws everything queued since begin(), blended over what is there, without depth or face culling.
    void flush(RenderStats& stats);
    // Whether what is queued since begin() is what the last flush() drew, quad for quad.
    bool queuedAsDrawn() const;

private:
    void drawQueued(RenderStats& stats);

    struct Run {
        const Texture* texture;
        int first, count;  // vertices
        bool operator==(const Run&) const = default;
    };

    const Texture& white_;
    ShaderProgram flat_, textured_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    int width_ = 1, height_ = 1;
    std::vector<float> vertices_;  // x, y, u, v, r, g, b, a
    std::vector<Run> runs_;
    // What the last flush() drew, on a screen of that size.
    std::vector<float> drawnVertices_;
    std::vector<Run> drawnRuns_;
    int drawnWidth_ = 0, drawnHeight_ = 0;
};

}  // namespace engine
