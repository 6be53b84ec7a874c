#include "window.hpp"

#include "display.hpp"
#include "image.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cstddef>

namespace kiv::gfx {

sf::Vector2u ClampWindowSize(unsigned int width, unsigned int height)
{
    // The X server refuses a side of 0 (and ends the process for it). A side
    // longer than the screen shows nothing more, yet its GL buffers grow with
    // it; one longer than the largest texture could not be captured.
    const unsigned int texture = Image::MaximumSize();
    const sf::Vector2u screen = ScreenSize();
    const unsigned int maxWidth = screen.x ? std::min(screen.x, texture) : texture;
    const unsigned int maxHeight = screen.y ? std::min(screen.y, texture) : texture;
    return sf::Vector2u(std::clamp(width, 1u, std::max(maxWidth, 1u)),
                        std::clamp(height, 1u, std::max(maxHeight, 1u)));
}

namespace {

// A title longer than what fits in one request to the X server ends the
// process; no title bar shows more than a fraction of this many characters.
constexpr std::size_t kMaxTitleLength = 4096;

sf::String WindowTitle(const std::string& utf8)
{
    // Each character takes at most 4 bytes: decode only what can be kept.
    const std::size_t bytes = std::min(utf8.size(), 4 * kMaxTitleLength + 4);
    sf::String title = sf::String::fromUtf8(utf8.begin(), utf8.begin() + bytes);
    if (title.getSize() > kMaxTitleLength)
        title = title.substring(0, kMaxTitleLength);
    return title;
}

} // namespace

Window::~Window() = default;

void Window::Create(const VideoMode& mode, const std::string& title, unsigned long style,
                    const WindowSettings& settings)
{
    RequireDisplay();
    Close();
    const sf::Vector2u size = ClampWindowSize(mode.Width, mode.Height);
    const sf::VideoMode sfMode(size.x, size.y, mode.BitsPerPixel);
    sf::Uint32 sfStyle = static_cast<sf::Uint32>(style);
    // 2.5 replaces an invalid full-screen mode by the first valid one, and
    // fails when there is none: then the window is an ordinary one.
    if ((sfStyle & sf::Style::Fullscreen) && !sfMode.isValid() &&
        sf::VideoMode::getFullscreenModes().empty())
        sfStyle &= ~static_cast<sf::Uint32>(sf::Style::Fullscreen);
    sf::ContextSettings context(settings.DepthBits, settings.StencilBits,
                                settings.AntialiasingLevel);
    window_ = std::make_unique<sf::RenderWindow>(sfMode, WindowTitle(title), sfStyle, context);
    // 1.x centred a new window on the screen; 2.5 misplaces it vertically
    // (800x600 on a 1024x768 screen lands at y 212, not 84).
    const sf::Vector2u screen = ScreenSize();
    if (!(sfStyle & sf::Style::Fullscreen) && screen.x > 0 && screen.y > 0)
        window_->setPosition(sf::Vector2i((static_cast<int>(screen.x) - static_cast<int>(size.x)) / 2,
                                          (static_cast<int>(screen.y) - static_cast<int>(size.y)) / 2));
    const sf::ContextSettings obtained = window_->getSettings();
    settings_ = WindowSettings(obtained.depthBits, obtained.stencilBits, obtained.antialiasingLevel);
    window_->setVerticalSyncEnabled(false);
    window_->setMouseCursorVisible(true);
    window_->setKeyRepeatEnabled(true);
    clock_.restart();
    frame_time_ = 0;
    OnCreated();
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
    // What was drawn is rendered before the wait, so the wait covers it.
    if (window_)
        OnFlush();
    if (framerate_limit_ > 0) {
        const float remaining = 1.f / framerate_limit_ - clock_.getElapsedTime().asSeconds();
        if (remaining > 0)
            sf::sleep(sf::seconds(remaining));
    }
    frame_time_ = clock_.restart().asSeconds();
    if (window_)
        window_->display();
}

void Window::EnableKeyRepeat(bool enabled)
{
    if (window_)
        window_->setKeyRepeatEnabled(enabled);
}

bool Window::GetEvent(Event& event)
{
    // Asking the window system costs thousands of instructions even when it
    // has nothing (2.5 also polls every joystick), so after a poll that
    // found nothing the next one waits 1 ms: a script that calls GetEvent in
    // a tight loop sees its events at most that much later.
    if (window_ && events_.empty() &&
        (!last_poll_empty_ || poll_clock_.getElapsedTime().asMicroseconds() >= 1000)) {
        const std::size_t before = events_.size();
        sf::Event in;
        while (window_->pollEvent(in)) {
            Event out;
            if (!translator_.Translate(in, out))
                continue;
            input_.Update(out);
            if (cursor_set_ && out.Type == Event::MouseMoved && out.MouseMove.X == cursor_x_ &&
                out.MouseMove.Y == cursor_y_) {
                cursor_set_ = false;
                continue;
            }
            events_.push_back(out);
        }
        last_poll_empty_ = events_.size() == before;
        poll_clock_.restart();
    }
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

unsigned int Window::GetWidth() const { return window_ ? window_->getSize().x : 0; }
unsigned int Window::GetHeight() const { return window_ ? window_->getSize().y : 0; }

bool Window::SetActive(bool active) const
{
    if (!window_)
        return false;
    window_->setActive(active);
    return true;
}

void Window::SetCursorPosition(unsigned int left, unsigned int top)
{
    if (!window_)
        return;
    cursor_set_ = true;
    cursor_x_ = static_cast<int>(left);
    cursor_y_ = static_cast<int>(top);
    sf::Mouse::setPosition(sf::Vector2i(cursor_x_, cursor_y_), *window_);
}

void Window::SetIcon(unsigned int width, unsigned int height, const unsigned char* pixels)
{
    // 1.x crashed on missing pixels; then nothing changes.
    if (window_ && pixels && width > 0 && height > 0)
        window_->setIcon(width, height, pixels);
}

void Window::SetJoystickThreshold(float threshold)
{
    if (window_)
        window_->setJoystickThreshold(threshold);
}

void Window::SetPosition(int left, int top)
{
    if (window_)
        window_->setPosition(sf::Vector2i(left, top));
}

void Window::SetSize(unsigned int width, unsigned int height)
{
    if (window_)
        window_->setSize(ClampWindowSize(width, height));
}

void Window::Show(bool visible)
{
    if (window_)
        window_->setVisible(visible);
}

void Window::ShowMouseCursor(bool visible)
{
    if (window_)
        window_->setMouseCursorVisible(visible);
}

void Window::UseVerticalSync(bool enabled)
{
    if (window_)
        window_->setVerticalSyncEnabled(enabled);
}

} // namespace kiv::gfx
