#pragma once

#include "render_target.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <string>

namespace kiv::gfx {

class Image;

class VideoMode {
public:
    VideoMode() : Width(0), Height(0), BitsPerPixel(0) {}
    VideoMode(unsigned int width, unsigned int height, unsigned int bitsPerPixel = 32)
        : Width(width), Height(height), BitsPerPixel(bitsPerPixel)
    {
    }

    unsigned int Width;
    unsigned int Height;
    unsigned int BitsPerPixel;
};

struct WindowSettings {
    explicit WindowSettings(unsigned int depth = 24, unsigned int stencil = 8,
                            unsigned int antialiasing = 0)
        : DepthBits(depth), StencilBits(stencil), AntialiasingLevel(antialiasing)
    {
    }

    unsigned int DepthBits;
    unsigned int StencilBits;
    unsigned int AntialiasingLevel;
};

namespace Style {
enum : unsigned long {
    None = 0,
    Titlebar = 1 << 0,
    Resize = 1 << 1,
    Close = 1 << 2,
    Fullscreen = 1 << 3,
};
} // namespace Style

// A top-level window. It owns the 2.5 window, which exists from a successful
// creation until Close.
class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Close();
    bool IsOpened() const;
    void Display();
    unsigned int GetWidth() const;
    unsigned int GetHeight() const;
    const WindowSettings& GetSettings() const { return settings_; }

protected:
    Window() = default;
    void Create(const VideoMode& mode, const std::string& title, unsigned long style,
                const WindowSettings& settings);
    // Called before the picture is shown and before the window goes away.
    virtual void OnFlush() {}
    virtual void OnClosed() {}

    std::unique_ptr<sf::RenderWindow> window_;
    WindowSettings settings_;
};

class RenderWindow : public Window, public RenderTarget {
public:
    RenderWindow();
    RenderWindow(const VideoMode& mode, const std::string& title,
                 unsigned long style = Style::Resize | Style::Close,
                 const WindowSettings& settings = WindowSettings());
    ~RenderWindow() override;

    unsigned int GetWidth() const override { return Window::GetWidth(); }
    unsigned int GetHeight() const override { return Window::GetHeight(); }

    // The back buffer (what has been drawn since the last Display), top row
    // first; only area of it when area has a width and a height (clamped to
    // the window). Empty when the window is not open.
    Image Capture();
    Image Capture(const IntRect& area);

private:
    void OnFlush() override { Flush(); }
    void OnClosed() override;
};

} // namespace kiv::gfx
