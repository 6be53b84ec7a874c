#pragma once

#include "blend.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/View.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace kiv::gfx {

// Triangles waiting to be drawn into one 2.5 render target, in draw order.
// Consecutive triangles that share texture, blend mode and view form a run,
// drawn with one 2.5 draw call. Each run keeps its texture alive and records
// the view that was current when its vertices were added.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Where Flush draws; null discards what is added.
    void Attach(sf::RenderTarget* target);
    void SetPreserveStates(bool preserve) { preserve_ = preserve; }

    // The view for vertices added from now on.
    void SetView(const sf::View& view);

    // Room for count vertices (whole triangles) drawn with the given texture
    // (null: untextured) and blend mode; null when there is no target. What
    // is pending is drawn first when it already holds a frame's worth
    // (MaxPendingVertices or MaxPendingRuns), so a target that is drawn to
    // but never cleared, displayed or captured keeps bounded memory.
    sf::Vertex* Append(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                       std::size_t count);

    // Draws and forgets everything pending.
    void Flush();
    bool Empty() const { return runs_.empty(); }

    // Flushes every batch that has pending triangles using this texture; call
    // before changing or destroying the texture.
    static void FlushUsers(const sf::Texture* texture);
    // Flushes every batch (before raw GL drawing).
    static void FlushAll();

    // Raw GL use (an image's Bind) leaves 2.5's state cache stale; the next
    // flush resets it.
    static void MarkGLStateDirty();

    // Number of 2.5 draw calls made so far.
    std::size_t DrawCalls() const { return draw_calls_; }

    // A frame's worth: 2^18 vertices are about 43,000 sprites or 5 MiB of
    // vertices, more than a frame of a 2D program draws (and 1.x drew each
    // object at once, so drawing early is never visible). The run limit
    // bounds many small draws that alternate textures, blend modes or views.
    static constexpr std::size_t MaxPendingVertices = std::size_t(1) << 18;
    static constexpr std::size_t MaxPendingRuns = std::size_t(1) << 14;

private:
    struct Run {
        std::shared_ptr<const sf::Texture> texture;
        Blend::Mode mode;
        std::size_t view;
        std::size_t first;
        std::size_t count;
    };

    sf::RenderTarget* target_ = nullptr;
    bool preserve_ = false;
    std::vector<sf::Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<sf::View> views_;
    sf::View view_;
    bool view_recorded_ = false;
    bool gl_state_dirty_ = false;
    std::size_t draw_calls_ = 0;
};

} // namespace kiv::gfx
