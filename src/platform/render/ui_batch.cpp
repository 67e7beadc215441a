/*
 * Turns each quad into two triangles in one float array and notes a run for each stretch of quads
 * sharing a texture; flush() uploads the array once and draws run by run. A frame calls begin(),
 * then quad() in painting order, then flush(). Since flush() empties the queue, queuedAsDrawn()
 * tells something about the frame only before it.
 */
#include "platform/render/ui_batch.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shader_sources.h"
#include "platform/render/texture.h"

namespace engine {

namespace {
// Position 2, texture coordinates 2, colour 4: the constructor's attribute offsets and the order
// in which quad() writes must both agree with this.
constexpr int kFloatsPerVertex = 8;
}  // namespace

UiBatch::UiBatch(const Texture& white)
    : white_(white),
      flat_("ui", shaders::kUiVertex, shaders::kUiFragment),
      textured_("textured ui", shaders::kUiVertex, shaders::kUiFragment, "#define TEXTURED\n") {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // A uniform is set on the program in use and stays with it, so once is enough; unit 0 is where
    // drawQueued() binds each run's texture.
    textured_.use();
    textured_.set("uTexture", 0);
}

UiBatch::~UiBatch() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

void UiBatch::begin(int screenWidth, int screenHeight) {
    width_ = screenWidth;
    height_ = screenHeight;
    vertices_.clear();
    runs_.clear();
}

void UiBatch::quad(const Rect& rect, Color color, const Texture* texture, UvRect uv) {
    if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
    if (!texture) texture = &white_;
    int first = static_cast<int>(vertices_.size()) / kFloatsPerVertex;
    // Only the last run can grow, because joining an earlier one would change what covers what.
    // Two white quads, a glyph and another white quad make three runs, starting at vertices 0, 12
    // and 18.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, first, 0});
    runs_.back().count += 6;
    auto corner = [&](float x, float y, float u, float v) {
        vertices_.insert(vertices_.end(), {x, y, u, v, color.r, color.g, color.b, color.a});
    };
    corner(rect.x, rect.y, uv.u0, uv.v0);
    corner(rect.xMax(), rect.y, uv.u1, uv.v0);
    corner(rect.xMax(), rect.yMax(), uv.u1, uv.v1);
    corner(rect.x, rect.y, uv.u0, uv.v0);
    corner(rect.xMax(), rect.yMax(), uv.u1, uv.v1);
    corner(rect.x, rect.yMax(), uv.u0, uv.v1);
}

void UiBatch::flush(RenderStats& stats) {
    // An empty queue draws nothing but is still recorded below as the last picture.
    if (!runs_.empty()) drawQueued(stats);
    // Swapping keeps the drawn quads for comparison without copying them; the older record that
    // comes back is cleared, and its memory serves the next frame.
    drawnVertices_.swap(vertices_);
    drawnRuns_.swap(runs_);
    drawnWidth_ = width_;
    drawnHeight_ = height_;
    runs_.clear();
    vertices_.clear();
}

void UiBatch::drawQueued(RenderStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Quads laid out with y down wind the other way round on screen.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Bottom is the height and top is 0, which puts pixel (0, 0) at the top left corner.
    glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(width_), static_cast<float>(height_), 0.0f);
    // Each program has its own copy of the uniform, and the runs may switch between the two.
    for (const ShaderProgram* program : {&flat_, &textured_}) {
        program->use();
        program->set("uProjection", projection);
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        if (run.texture == &white_) {
            flat_.use();
        } else {
            textured_.use();
            run.texture->bind(0);
        }
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats.drawCalls;
        stats.triangles += run.count / 3;
    }
    // Depth writes come back on because the mask also governs clearing: with it off, a later depth
    // clear would do nothing. Depth testing and culling stay off for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool UiBatch::queuedAsDrawn() const {
    // The cheap comparisons go first, so the long vertex list is compared only when size and runs
    // already match.
    return width_ == drawnWidth_ && height_ == drawnHeight_ && runs_ == drawnRuns_ && vertices_ == drawnVertices_;
}

}  // namespace engine
