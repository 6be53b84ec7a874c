#include "batch.hpp"

#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kiv::gfx {

namespace {

std::vector<Batch*>& LiveBatches()
{
    static std::vector<Batch*> batches;
    return batches;
}

// Vertices are moved with memcpy and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<sf::Vertex> && std::is_trivially_destructible_v<sf::Vertex>);

// Blend modes outside the four are drawn as Alpha, so they batch with it.
Blend::Mode Normalized(Blend::Mode mode)
{
    return mode >= Blend::Alpha && mode <= Blend::None ? mode : Blend::Alpha;
}

} // namespace

Batch::Batch() { LiveBatches().push_back(this); }

Batch::~Batch()
{
    auto& batches = LiveBatches();
    batches.erase(std::remove(batches.begin(), batches.end(), this), batches.end());
}

void Batch::Attach(sf::RenderTarget* target)
{
    target_ = target;
    if (!target_) {
        size_ = 0;
        runs_.clear();
        views_.clear();
        view_recorded_ = false;
    }
}

sf::Vertex* Batch::Grow(std::size_t count)
{
    const std::size_t first = size_;
    if (count > capacity_ - size_) {
        const std::size_t capacity =
            std::max(size_ + count, std::max<std::size_t>(2 * capacity_, 1024));
        std::unique_ptr<sf::Vertex, FreeStorage> grown(
            static_cast<sf::Vertex*>(::operator new(capacity * sizeof(sf::Vertex))));
        if (size_ > 0)
            std::memcpy(static_cast<void*>(grown.get()), vertices_.get(), size_ * sizeof(sf::Vertex));
        vertices_ = std::move(grown);
        capacity_ = capacity;
    }
    size_ += count;
    return vertices_.get() + first;
}

sf::Vertex* Batch::AppendRun(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                             sf::PrimitiveType type, std::size_t count)
{
    if (!target_)
        return nullptr;
    if (!runs_.empty() && (size_ + count > MaxPendingVertices ||
                           runs_.size() >= MaxPendingRuns || views_.size() >= MaxPendingRuns)) {
        // The driver is bounded too: a software renderer queues what it has
        // not drawn yet, and a target drawn to without a frame end grew
        // by the draws the driver lagged behind. What earlier full batches
        // handed over is finished before the next is.
        if (target_->setActive(true))
            glFinish();
        Flush();
    }
    mode = Normalized(mode);
    if (!view_recorded_) {
        views_.push_back(view_);
        view_recorded_ = true;
    }
    if (!ExtendsLastRun(texture, mode, type))
        runs_.push_back(Run{texture, mode, type, views_.size() - 1, size_, 0});
    runs_.back().count += count;
    return Grow(count);
}

void Batch::Flush()
{
    if (runs_.empty() || !target_)
        return;
    if (preserve_)
        target_->pushGLStates();
    else if (gl_state_dirty_)
        target_->resetGLStates();
    gl_state_dirty_ = false;
    for (const Run& run : runs_) {
        const Camera& camera = views_[run.view];
        target_->setView(sf::View(camera.center, camera.size));
        sf::RenderStates states(ToSfBlendMode(run.mode));
        states.texture = run.texture.get();
        target_->draw(vertices_.get() + run.first, run.count, run.type, states);
        ++draw_calls_;
    }
    if (preserve_)
        target_->popGLStates();
    size_ = 0;
    runs_.clear();
    // The current view stays recorded for what comes next.
    if (view_recorded_) {
        view_ = views_.back();
        view_recorded_ = false;
    }
    views_.clear();
}

void Batch::FlushUsers(const sf::Texture* texture)
{
    // Flushing never adds or removes batches, so the list is stable here.
    for (Batch* batch : LiveBatches()) {
        const auto& runs = batch->runs_;
        if (std::any_of(runs.begin(), runs.end(),
                        [texture](const Run& run) { return run.texture.get() == texture; }))
            batch->Flush();
    }
}

void Batch::FlushAll()
{
    for (Batch* batch : LiveBatches())
        batch->Flush();
}

void Batch::MarkGLStateDirty()
{
    // The raw GL went to whichever context was current: every target's
    // state cache may be stale.
    for (Batch* batch : LiveBatches())
        batch->gl_state_dirty_ = true;
}

} // namespace kiv::gfx
