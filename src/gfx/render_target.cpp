/*
 * Sends drawing into an SFML render target through a batch of vertices. Attach and Detach switch
 * the target the batch writes to, flushing first so pending vertices land where they were drawn.
 * Clear, CopyPicture and DrawOverAll work on the target's pixels directly, so each flushes first
 * and earlier drawing lies underneath. Draw hands the current view's centre and full size to the
 * batch, then lets the object append its own vertices. With no target attached, Clear, Draw and
 * DrawOverAll do nothing and CopyPicture returns false.
 */
#include "render_target.hpp"

#include "drawable.hpp"

#include <SFML/OpenGL.hpp>

namespace kiv::gfx {

// current_view_ starts as a share of the default view, so changes made through GetDefaultView show
// in drawing until SetView picks another camera.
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
    // The default view is reset to the new size: an 800x600 target gets (0, 0, 800, 600).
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
    // Draw only queues vertices; nothing reaches the target until a flush.
    object.Render(*this);
}

void RenderTarget::SetView(const View& view)
{
    current_view_ = view.Share();
}

void RenderTarget::PreserveOpenGLStates(bool preserve)
{
    // Flushing first means pending vertices are drawn under the old setting, not the new one.
    batch_.Flush();
    batch_.SetPreserveStates(preserve);
    preserve_states_ = preserve;
}

bool RenderTarget::CopyPicture(sf::Texture& texture)
{
    if (!target_)
        return false;
    batch_.Flush();
    const sf::Vector2u size = target_->getSize();
    if (size.x == 0 || size.y == 0)
        return false;
    // The texture is recreated only when its size differs, and a failed create stops the copy.
    if (texture.getSize() != size && !texture.create(size.x, size.y))
        return false;
    // Makes this target's GL context current so the GL calls below act on its framebuffer.
    if (!target_->setActive(true))
        return false;
    GLint previous = 0;
    // The caller's texture binding is saved and restored around the copy.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, static_cast<GLsizei>(size.x),
                        static_cast<GLsizei>(size.y));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // The binding changed behind the batch, so any GL state it cached is no longer trusted.
    Batch::MarkGLStateDirty();
    return true;
}

void RenderTarget::DrawOverAll(const sf::Vertex* quad, const sf::RenderStates& states)
{
    if (!target_)
        return;
    batch_.Flush();
    const sf::Vector2u size = target_->getSize();
    if (preserve_states_)
        target_->pushGLStates();
    else
        target_->resetGLStates();
    // A view the size of the target makes the quad's coordinates target pixels.
    target_->setView(sf::View(sf::FloatRect(0, 0, static_cast<float>(size.x),
                                            static_cast<float>(size.y))));
    target_->draw(quad, 4, sf::Quads, states);
    if (preserve_states_)
        target_->popGLStates();
    // The shader's textures were bound outside 2.5's cache of the batch.
    Batch::MarkGLStateDirty();
}

void RenderTarget::Flush() { batch_.Flush(); }

} // namespace kiv::gfx
