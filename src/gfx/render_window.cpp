/*
 * Keeps a process-wide list of live render windows, most recently opened last, so LatestOpen can
 * find the newest one still open. Each window's render target follows its window: creation
 * attaches the target and points drawing at the default view, closing detaches it, and destruction
 * closes and unlists the window. Capture flushes pending drawing before reading the framebuffer,
 * and ConvertCoords maps window pixels into a view's coordinates.
 */
#include "render_window.hpp"

#include "view.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace kiv::gfx {

namespace {

// Every render window alive, oldest first. Never destroyed, so a window
// destroyed during static destruction still finds it.
std::vector<RenderWindow*>& LiveWindows()
{
    static auto* live = new std::vector<RenderWindow*>();
    return *live;
}

} // namespace

RenderWindow::RenderWindow() { LiveWindows().push_back(this); }

RenderWindow::RenderWindow(const VideoMode& mode, const std::string& title, unsigned long style,
                           const WindowSettings& settings)
{
    // The window joins the live list in OnCreated, not here.
    Create(mode, title, style, settings);
}

void RenderWindow::OnCreated()
{
    // Attaching also resets the default view to the window's current size.
    Attach(window_.get(), Window::GetWidth(), Window::GetHeight());
    SetView(*GetDefaultView());
    // The window opened last is the last of the list.
    auto& live = LiveWindows();
    // Removing before appending keeps each window listed once; reopening a window moves it to the
    // end.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    live.push_back(this);
}

RenderWindow::~RenderWindow()
{
    Close();
    auto& live = LiveWindows();
    const auto it = std::find(live.begin(), live.end(), this);
    if (it != live.end())
        live.erase(it);
}

RenderWindow* RenderWindow::LatestOpen()
{
    const auto& live = LiveWindows();
    // Searches newest first and skips closed windows: with A opened, then B, then B closed, the
    // result is A.
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->IsOpened())
            return *it;
    return nullptr;
}

Image RenderWindow::Capture() { return Capture(IntRect()); }

Image RenderWindow::Capture(const IntRect& area)
{
    if (!IsOpened())
        return Image();
    // Pending batched drawing must reach the back buffer before it is read.
    Flush();
    return Image::FromFramebuffer(*window_, area);
}

sf::Vector2f RenderWindow::ConvertCoords(unsigned int x, unsigned int y, const View* view) const
{
    // Holding the shared pointer keeps the current view alive while it is read.
    const std::shared_ptr<const View> current = GetView();
    const View& v = view ? *view : *current;
    const sf::Vector2f& c = v.GetCenter();
    const sf::Vector2f& h = v.GetHalfSize();
    const float left = c.x - h.x, top = c.y - h.y, right = c.x + h.x, bottom = c.y + h.y;
    // Linear map from window pixels to the view's rectangle: a view centred at (200, 150) with
    // half size (200, 150) in an 800x600 window gives left 0 and right 400, so pixel x 200 maps to
    // 200 * 400 / 800 = 100.
    return sf::Vector2f(left + x * (right - left) / GetWidth(),
                        top + y * (bottom - top) / GetHeight());
}

} // namespace kiv::gfx
