#pragma once

#include "blend.hpp"

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace kiv::gfx {

// Primitives waiting to be drawn into one 2.5 render target, in draw order.
// Consecutive primitives that share texture, blend mode, primitive type and
// view form a run, drawn with one 2.5 draw call. Each run keeps its texture
// alive and records the view that was current when its vertices were added.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Where Flush draws; null discards what is added.
    void Attach(sf::RenderTarget* target);
    void SetPreserveStates(bool preserve) { preserve_ = preserve; }

    // The view (centre and full size) for vertices added from now on.
    void SetView(const sf::Vector2f& center, const sf::Vector2f& size)
    {
        // Back to the last recorded view: keep adding to its runs.
        if (!views_.empty() && views_.back().center == center && views_.back().size == size) {
            view_recorded_ = true;
            return;
        }
        view_ = Camera{center, size};
        view_recorded_ = false;
    }

    // Room for count vertices (whole primitives of the given type, triangles
    // or quads) drawn with the given texture (null: untextured) and blend
    // mode; null when there is no target. The vertices are not initialised:
    // the caller writes every member of each. What
    // is pending is drawn first when it already holds a frame's worth
    // (MaxPendingVertices or MaxPendingRuns), so a target that is drawn to
    // but never cleared, displayed or captured keeps bounded memory.
    sf::Vertex* Append(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                       sf::PrimitiveType type, std::size_t count)
    {
        // Most draws extend the last run: that case is handled here.
        if (target_ && view_recorded_ && count <= capacity_ - size_ &&
            size_ + count <= MaxPendingVertices && ExtendsLastRun(texture, mode, type)) {
            sf::Vertex* out = vertices_.get() + size_;
            size_ += count;
            runs_.back().count += count;
            return out;
        }
        return AppendRun(texture, mode, type, count);
    }

    // Draws and forgets everything pending.
    void Flush();
    bool Empty() const { return runs_.empty(); }

    // Flushes every batch that has pending primitives using this texture; call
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
    // bounds many small draws that alternate textures, blend modes or views:
    // each run is a draw call whose state the GL driver keeps until it has
    // drawn it (Mesa's software renderer held about 200 MB for 16,384 runs
    // of sprites and texts, 60 MB for 4,096).
    static constexpr std::size_t MaxPendingVertices = std::size_t(1) << 18;
    static constexpr std::size_t MaxPendingRuns = std::size_t(1) << 12;

private:
    // A 2.5 view without rotation or viewport, which 1.x views lack: cheaper
    // to keep and compare than sf::View.
    struct Camera {
        sf::Vector2f center;
        sf::Vector2f size;
    };
    struct Run {
        std::shared_ptr<const sf::Texture> texture;
        Blend::Mode mode;
        sf::PrimitiveType type;
        std::size_t view;
        std::size_t first;
        std::size_t count;
    };
    struct FreeStorage {
        void operator()(sf::Vertex* p) const { ::operator delete(p); }
    };

    // Room for count more vertices, left uninitialised (a std::vector would
    // construct every vertex only for the drawable to overwrite it).
    sf::Vertex* Grow(std::size_t count);
    // Whether what is drawn next with these belongs to the last run (with
    // the current view recorded).
    bool ExtendsLastRun(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                        sf::PrimitiveType type) const
    {
        if (runs_.empty())
            return false;
        const Run& last = runs_.back();
        return last.texture == texture && last.mode == mode && last.type == type &&
               last.view == views_.size() - 1;
    }
    // Append for every case: a new run, more room, a new view, no target.
    sf::Vertex* AppendRun(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                          sf::PrimitiveType type, std::size_t count);

    sf::RenderTarget* target_ = nullptr;
    bool preserve_ = false;
    std::unique_ptr<sf::Vertex, FreeStorage> vertices_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Run> runs_;
    std::vector<Camera> views_;
    Camera view_;
    bool view_recorded_ = false;
    bool gl_state_dirty_ = false;
    std::size_t draw_calls_ = 0;
};

} // namespace kiv::gfx
