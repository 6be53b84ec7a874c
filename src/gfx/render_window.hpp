#pragma once

#include "image.hpp"
#include "render_target.hpp"
#include "window.hpp"
#include "window_style.hpp"

#include <SFML/System/Vector2.hpp>

#include <string>

namespace kiv::gfx {

// A window with a render target. The title is UTF-8; only its first 4096
// characters reach the window system.
class RenderWindow : public Window, public RenderTarget {
public:
    RenderWindow();
    RenderWindow(const VideoMode& mode, const std::string& title,
                 unsigned long style = Style::Resize | Style::Close,
                 const WindowSettings& settings = WindowSettings());
    ~RenderWindow() override;

    // The open render window made last, or null: where the host shows an
    // error no script caught.
    static RenderWindow* LatestOpen();

    unsigned int GetWidth() const override { return Window::GetWidth(); }
    unsigned int GetHeight() const override { return Window::GetHeight(); }

    // The back buffer (what has been drawn since the last Display), top row
    // first; only area of it when area has a width and a height (clamped to
    // the window). Empty when the window is not open.
    Image Capture();
    Image Capture(const IntRect& area);

    // The point of the view (the current one when null) under the window
    // pixel (x, y).
    sf::Vector2f ConvertCoords(unsigned int x, unsigned int y, const View* view = nullptr) const;

private:
    void OnFlush() override { Flush(); }
    void OnClosed() override { Detach(); }
    // Draws into the new window through its default view, as 1.x did.
    void OnCreated() override;
};

} // namespace kiv::gfx
