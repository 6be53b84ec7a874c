#include "render_window.hpp"

#include "view.hpp"

#include <memory>

namespace kiv::gfx {

RenderWindow::RenderWindow() = default;

RenderWindow::RenderWindow(const VideoMode& mode, const std::string& title, unsigned long style,
                           const WindowSettings& settings)
{
    Create(mode, title, style, settings);
    Attach(window_.get(), Window::GetWidth(), Window::GetHeight());
}

RenderWindow::~RenderWindow() { Close(); }

Image RenderWindow::Capture() { return Capture(IntRect()); }

Image RenderWindow::Capture(const IntRect& area)
{
    if (!IsOpened())
        return Image();
    Flush();
    return Image::FromFramebuffer(*window_, area);
}

sf::Vector2f RenderWindow::ConvertCoords(unsigned int x, unsigned int y, const View* view) const
{
    const std::shared_ptr<const View> current = GetView();
    const View& v = view ? *view : *current;
    const sf::Vector2f& c = v.GetCenter();
    const sf::Vector2f& h = v.GetHalfSize();
    const float left = c.x - h.x, top = c.y - h.y, right = c.x + h.x, bottom = c.y + h.y;
    return sf::Vector2f(left + x * (right - left) / GetWidth(),
                        top + y * (bottom - top) / GetHeight());
}

} // namespace kiv::gfx
