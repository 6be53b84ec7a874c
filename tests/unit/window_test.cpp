/*
 * Tests kiv::gfx::RenderWindow and ClampWindowSize, with the fixture tests opening real windows.
 * They cover sizes clamped to the screen, and pixel-to-view conversion through the current view,
 * the default view or a given view. They also check what survives Close and how frame time is
 * measured under a framerate limit. The last test uses plain TEST and only touches a window that
 * was never opened.
 */
#include "gfx/display.hpp"
#include "gfx/render_window.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

namespace {

using namespace kiv::gfx;

using WindowTest = kiv::test::DisplayTest;

TEST_F(WindowTest, SizesAreClampedToWhatTheScreenHolds)
{
    const sf::Vector2u screen = ScreenSize();
    ASSERT_GT(screen.x, 0u);
    ASSERT_GT(screen.y, 0u);
    // Each axis is clamped on its own: zero becomes 1, and anything past the screen becomes the
    // screen's size.
    EXPECT_EQ(ClampWindowSize(0, 0), sf::Vector2u(1, 1));
    EXPECT_EQ(ClampWindowSize(200, 100), sf::Vector2u(200, 100));
    EXPECT_EQ(ClampWindowSize(100000, 4000000000u), screen);

    const unsigned int width = kiv::test::WindowWidth(1);
    // A zero video mode still opens, and its height is clamped to 1.
    RenderWindow window(VideoMode(0, 0), "zero");
    EXPECT_TRUE(window.IsOpened());
    EXPECT_EQ(window.GetWidth(), width);
    EXPECT_EQ(window.GetHeight(), 1u);
    window.SetSize(100000, 0);
    EXPECT_EQ(window.GetWidth(), screen.x);
    EXPECT_EQ(window.GetHeight(), 1u);
}

TEST_F(WindowTest, ConvertCoordsThroughTheViews)
{
    RenderWindow window(VideoMode(200, 100), "coords");
    const sf::Vector2f p = window.ConvertCoords(50, 20);
    EXPECT_EQ(p, sf::Vector2f(50, 20));

    View zoomed(FloatRect(0, 0, 200, 100));
    zoomed.Zoom(2);  // covers (50, 25) - (150, 75)
    window.SetView(zoomed);
    // The zoomed view spans 100 by 50 over 200 by 100 pixels, so pixel (50, 20) maps to (50 + 50 /
    // 2, 25 + 20 / 2) = (75, 35).
    EXPECT_EQ(window.ConvertCoords(50, 20), sf::Vector2f(75, 35));
    EXPECT_EQ(window.ConvertCoords(50, 20, window.GetDefaultView().get()), sf::Vector2f(50, 20));

    // A mirrored view converts with its own edges, not the ordered rectangle.
    View mirrored(sf::Vector2f(100, 50), sf::Vector2f(-100, 50));
    // Half width -100 puts the left edge at 100 - (-100) = 200, so pixel x 0 maps to 200.
    EXPECT_EQ(window.ConvertCoords(0, 0, &mirrored), sf::Vector2f(200, 0));
}

TEST_F(WindowTest, CloseKeepsTheViewsAndForgetsTheSize)
{
    RenderWindow window(VideoMode(120, 80), "close");
    ASSERT_TRUE(window.IsOpened());
    const FloatRect& rect = window.GetDefaultView()->GetRect();
    EXPECT_EQ(rect.Right, 120);
    EXPECT_EQ(rect.Bottom, 80);
    window.GetDefaultView()->Move(10, 0);
    window.Close();
    EXPECT_FALSE(window.IsOpened());
    EXPECT_EQ(window.GetWidth(), 0u);
    // The move made before Close is still in the default view after it.
    EXPECT_EQ(window.GetDefaultView()->GetRect().Left, 10);
    EXPECT_FALSE(window.SetActive(true));
    Event event;
    // Nothing more arrives once closed; calls on a closed window do nothing.
    while (window.GetEvent(event)) {
    }
    EXPECT_FALSE(window.GetEvent(event));
    window.Display();
    window.SetSize(10, 10);
    window.Clear(sf::Color::Red);
}

TEST_F(WindowTest, FrameTimeIsMeasuredBetweenDisplays)
{
    RenderWindow window(VideoMode(50, 50), "frames");
    EXPECT_EQ(window.GetFrameTime(), 0.f);
    window.SetFramerateLimit(20);
    window.Display();
    window.Display();
    // The 20 fps limit spaces the two Display calls about 50 ms apart, and the test accepts 45 ms
    // or more.
    EXPECT_GE(window.GetFrameTime(), 0.045f);
}

TEST(WindowWithoutDisplay, UnopenedWindowNeedsNoDisplay)
{
    // A default-constructed window is never opened, so this test runs without the display fixture.
    RenderWindow window;
    EXPECT_FALSE(window.IsOpened());
    EXPECT_EQ(window.GetWidth(), 0u);
    EXPECT_EQ(window.GetSettings().DepthBits, 24u);
    EXPECT_EQ(window.GetSettings().StencilBits, 8u);
    Event event;
    EXPECT_FALSE(window.GetEvent(event));
    EXPECT_FALSE(window.SetActive(true));
}

} // namespace
