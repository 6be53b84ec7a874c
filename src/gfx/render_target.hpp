#pragma once

#include "batch.hpp"
#include "view.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <memory>

namespace kiv::gfx {

class Drawable;

// Something to draw into. Draw adds the object's transformed triangles to a
// batch; the batch reaches the 2.5 target before Clear, before anything that
// reads or shows the picture, and whenever a texture it uses changes.
class RenderTarget {
public:
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Clear(const sf::Color& color);
    void Draw(const Drawable& object);

    virtual unsigned int GetWidth() const = 0;
    virtual unsigned int GetHeight() const = 0;

    // The target keeps using the given camera: later changes to it show.
    void SetView(const View& view);
    // The current view; stays valid whatever the target does later.
    std::shared_ptr<const View> GetView() const { return current_view_; }
    // The default view (0, 0, width, height) at creation, changeable.
    std::shared_ptr<View> GetDefaultView() { return default_view_; }

    // Saves and restores the GL state around each batch that is drawn.
    void PreserveOpenGLStates(bool preserve);

    // Draws whatever is pending.
    void Flush();

    // Room for count vertices in the batch (see Batch::Append). For drawables.
    sf::Vertex* Append(const std::shared_ptr<const sf::Texture>& texture, Blend::Mode mode,
                       sf::PrimitiveType type, std::size_t count)
    {
        return batch_.Append(texture, mode, type, count);
    }

    // Number of 2.5 draw calls made so far.
    std::size_t DrawCalls() const { return batch_.DrawCalls(); }

    // For drawables that work on the picture itself (post-effects): draws
    // what is pending, then copies the picture so far into texture, made at
    // the target's size, rows bottom first as GL keeps them. False when
    // there is nothing to copy.
    bool CopyPicture(sf::Texture& texture);
    // Draws what is pending, then the quad (in target pixels) with states,
    // outside the views: (0, 0) is the top left of the target.
    void DrawOverAll(const sf::Vertex* quad, const sf::RenderStates& states);

protected:
    RenderTarget();

    // Makes the target draw into target (null: nothing to draw into) and
    // resets the default view to (0, 0, width, height).
    void Attach(sf::RenderTarget* target, unsigned int width, unsigned int height);
    // Stops drawing into the 2.5 target (it is going away); views stay as
    // they are.
    void Detach();

    // The 2.5 target, or null.
    sf::RenderTarget* Target() const { return target_; }

private:
    sf::RenderTarget* target_ = nullptr;
    bool preserve_states_ = false;
    Batch batch_;
    std::shared_ptr<View> default_view_;
    std::shared_ptr<View> current_view_;
};

} // namespace kiv::gfx
