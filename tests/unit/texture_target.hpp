#pragma once

#include "gfx/render_target.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace kiv::test {

// A render target on an off-screen texture. Needs a display.
class TextureTarget : public gfx::RenderTarget {
public:
    TextureTarget(unsigned int w, unsigned int h)
    {
        // The 2.5 library closes its X connection whenever its last GL
        // resource dies and opens a new one for the next; a display that
        // resets when its last client leaves refuses connections meanwhile.
        // One resource kept for the whole run keeps the connection.
        static const sf::Texture* const keep_connection = new sf::Texture;
        (void)keep_connection;
        texture_.create(w, h);
        Attach(&texture_, w, h);
    }
    // Makes the target's GL context current, for raw GL calls of a test.
    void Activate() { texture_.setActive(true); }
    unsigned int GetWidth() const override { return texture_.getSize().x; }
    unsigned int GetHeight() const override { return texture_.getSize().y; }
    // Draws what is pending and reads the picture back, top row first.
    sf::Image Read()
    {
        Flush();
        texture_.display();
        return texture_.getTexture().copyToImage();
    }

private:
    sf::RenderTexture texture_;
};

} // namespace kiv::test
