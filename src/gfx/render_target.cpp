#include "render_target.hpp"

#include "drawable.hpp"

namespace kiv::gfx {

RenderTarget::RenderTarget()
    : default_view_(std::make_shared<View>(FloatRect(0, 0, 0, 0))),
      current_view_(default_view_->Share())
{
}

RenderTarget::~RenderTarget() = default;

void RenderTarget::Attach(sf::RenderTarget* target, unsigned int width, unsigned int height)
{
    batch_.Flush();
    target_ = target;
    batch_.Attach(target);
    default_view_->SetFromRect(FloatRect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

void RenderTarget::Detach()
{
    batch_.Flush();
    target_ = nullptr;
    batch_.Attach(nullptr);
}

void RenderTarget::Clear(const sf::Color& color)
{
    if (!target_)
        return;
    batch_.Flush();
    target_->clear(color);
}

void RenderTarget::Draw(const Drawable& object)
{
    if (!target_)
        return;
    // The camera as 2.5 sees it: centre and full size.
    batch_.SetView(current_view_->GetCenter(), current_view_->GetHalfSize() * 2.f);
    object.Render(*this);
}

void RenderTarget::SetView(const View& view)
{
    current_view_ = view.Share();
}

void RenderTarget::PreserveOpenGLStates(bool preserve)
{
    batch_.Flush();
    batch_.SetPreserveStates(preserve);
}

void RenderTarget::Flush() { batch_.Flush(); }

} // namespace kiv::gfx
