#include "batch.hpp"

#include <algorithm>

namespace kiv::gfx {

namespace {

std::vector<Batch*>& LiveBatches()
{
    static std::vector<Batch*> batches;
    return batches;
}

bool SameView(const sf::View& a, const sf::View& b)
{
    return a.getCenter() == b.getCenter() && a.getSize() == b.getSize() &&
           a.getRotation() == b.getRotation() && a.getViewport() == b.getViewport();
}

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
        vertices_.clear();
        runs_.clear();
        views_.clear();
        view_recorded_ = false;
    }
}

void Batch::SetView(const sf::View& view)
{
    // Back to the last recorded view: keep adding to its runs.
    if (!views_.empty() && SameView(view, views_.back())) {
        view_recorded_ = true;
        return;
    }
    view_ = view;
    view_recorded_ = false;
}

sf::Vertex* Batch::Append(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                          std::size_t count)
{
    if (!target_)
        return nullptr;
    if (!runs_.empty() && (vertices_.size() + count > MaxPendingVertices ||
                           runs_.size() >= MaxPendingRuns || views_.size() >= MaxPendingRuns))
        Flush();
    mode = Normalized(mode);
    if (!view_recorded_) {
        views_.push_back(view_);
        view_recorded_ = true;
    }
    const std::size_t view = views_.size() - 1;
    const std::size_t first = vertices_.size();
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().mode != mode ||
        runs_.back().view != view)
        runs_.push_back(Run{texture, mode, view, first, 0});
    runs_.back().count += count;
    vertices_.resize(first + count);
    return vertices_.data() + first;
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
        target_->setView(views_[run.view]);
        sf::RenderStates states(ToSfBlendMode(run.mode));
        states.texture = run.texture.get();
        target_->draw(vertices_.data() + run.first, run.count, sf::Triangles, states);
        ++draw_calls_;
    }
    if (preserve_)
        target_->popGLStates();
    vertices_.clear();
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
