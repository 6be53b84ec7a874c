#include "window.hpp"

#include "display.hpp"
#include "image.hpp"

namespace kiv::gfx {

Window::~Window() = default;

void Window::Create(const VideoMode& mode, const std::string& title, unsigned long style,
                    const WindowSettings& settings)
{
    RequireDisplay();
    sf::ContextSettings context(settings.DepthBits, settings.StencilBits,
                                settings.AntialiasingLevel);
    window_ = std::make_unique<sf::RenderWindow>(
        sf::VideoMode(mode.Width, mode.Height, mode.BitsPerPixel), sf::String::fromUtf8(title.begin(), title.end()),
        static_cast<sf::Uint32>(style), context);
    const sf::ContextSettings obtained = window_->getSettings();
    settings_ = WindowSettings(obtained.depthBits, obtained.stencilBits, obtained.antialiasingLevel);
    window_->setVerticalSyncEnabled(false);
    window_->setMouseCursorVisible(true);
    window_->setKeyRepeatEnabled(true);
}

void Window::Close()
{
    if (!window_)
        return;
    OnFlush();
    OnClosed();
    window_.reset();
}

bool Window::IsOpened() const { return window_ && window_->isOpen(); }

void Window::Display()
{
    if (!window_)
        return;
    OnFlush();
    window_->display();
}

unsigned int Window::GetWidth() const { return window_ ? window_->getSize().x : 0; }
unsigned int Window::GetHeight() const { return window_ ? window_->getSize().y : 0; }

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

void RenderWindow::OnClosed() { Attach(nullptr, Window::GetWidth(), Window::GetHeight()); }

} // namespace kiv::gfx
