/*
 * Unit tests for kiv::gfx::View, which is set by a center and a half size. They check that Zoom
 * divides the half size, and that moves and setters change the rectangle read through a reference
 * taken earlier. Copies are independent, while Share hands out a pointer to the same view.
 * ToSfView converts to SFML's full-size form.
 */
#include "gfx/view.hpp"

#include <gtest/gtest.h>

namespace {

using namespace kiv::gfx;

// Checks each edge on its own with float tolerance, so a failure names the edge that is off.
void ExpectRect(const FloatRect& r, float left, float top, float right, float bottom)
{
    EXPECT_FLOAT_EQ(r.Left, left);
    EXPECT_FLOAT_EQ(r.Top, top);
    EXPECT_FLOAT_EQ(r.Right, right);
    EXPECT_FLOAT_EQ(r.Bottom, bottom);
}

TEST(View, DefaultCoversAThousandSquare)
{
    View view;
    ExpectRect(view.GetRect(), 0, 0, 1000, 1000);
    EXPECT_EQ(view.GetCenter(), sf::Vector2f(500, 500));
    EXPECT_EQ(view.GetHalfSize(), sf::Vector2f(500, 500));
}

TEST(View, ZoomDividesTheHalfSize)
{
    View view(sf::Vector2f(100, 50), sf::Vector2f(40, 20));
    view.Zoom(2);  // zooms in
    EXPECT_EQ(view.GetHalfSize(), sf::Vector2f(20, 10));
    // Center (100, 50) with half size (20, 10) gives edges 100 ± 20 and 50 ± 10.
    ExpectRect(view.GetRect(), 80, 40, 120, 60);
    view.Zoom(0);  // ignored
    EXPECT_EQ(view.GetHalfSize(), sf::Vector2f(20, 10));
    view.Zoom(0.5f);
    EXPECT_EQ(view.GetHalfSize(), sf::Vector2f(40, 20));
    view.Zoom(-1);  // mirrors: the rectangle stays ordered
    EXPECT_EQ(view.GetHalfSize(), sf::Vector2f(-40, -20));
    // Half size (-40, -20) around (100, 50) would put Left at 140, but GetRect still reports the
    // smaller edge as Left.
    ExpectRect(view.GetRect(), 60, 30, 140, 70);
}

TEST(View, SetFromRectAndMove)
{
    View view;
    view.SetFromRect(FloatRect(10, 20, 110, 70));
    EXPECT_EQ(view.GetCenter(), sf::Vector2f(60, 45));
    EXPECT_EQ(view.GetHalfSize(), sf::Vector2f(50, 25));
    const FloatRect& held = view.GetRect();
    // Center (60, 45) moves by (5, -5) and then by (1, 1) to (66, 41); with half size (50, 25)
    // that spans 16 to 116 across and 16 to 66 down.
    view.Move(5, -5);
    view.Move(sf::Vector2f(1, 1));
    ExpectRect(held, 16, 16, 116, 66);  // the held rectangle follows
    view.SetCenter(0, 0);
    view.SetHalfSize(sf::Vector2f(3, 4));
    ExpectRect(held, -3, -4, 3, 4);
}

TEST(View, CopiesAreSeparateSharesAreNot)
{
    View view;
    View copy(view);
    const std::shared_ptr<View> shared = view.Share();
    view.Move(100, 0);
    EXPECT_EQ(copy.GetCenter(), sf::Vector2f(500, 500));
    EXPECT_EQ(shared->GetCenter(), sf::Vector2f(600, 500));
    // Assignment copies values only: copy stays at 600 after the next move, while the shared
    // pointer keeps following view.
    copy = view;
    view.Move(100, 0);
    EXPECT_EQ(copy.GetCenter(), sf::Vector2f(600, 500));
    EXPECT_EQ(shared->GetCenter(), sf::Vector2f(700, 500));
}

TEST(View, AsA25ViewHasTheFullSize)
{
    View view(FloatRect(0, 0, 800, 600));
    view.Zoom(2);
    const sf::View sfView = view.ToSfView();
    // Zoom 2 halves the half size to (200, 150), and sf::View takes the full size, which is twice
    // that.
    EXPECT_EQ(sfView.getCenter(), sf::Vector2f(400, 300));
    EXPECT_EQ(sfView.getSize(), sf::Vector2f(400, 300));
}

} // namespace
