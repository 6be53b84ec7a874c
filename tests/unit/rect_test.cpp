/*
 * Tests kiv::gfx::Rect, used here as IntRect and FloatRect: a rectangle kept as its Left, Top,
 * Right and Bottom edges. The tests cover its sizes, Offset, Contains and Intersects. Sizes are
 * signed differences, Contains counts points on every edge, and Intersects reports only overlaps
 * of positive area, writing the overlap through an optional pointer.
 */
#include "gfx/rect.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <ostream>

namespace kiv::gfx {

// This is declared in kiv::gfx so that argument-dependent lookup finds it from EXPECT_EQ in the
// anonymous namespace below; operator<< likewise lets gtest print rectangles in failure messages.
template <typename T>
bool operator==(const Rect<T>& a, const Rect<T>& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const Rect<T>& r)
{
    return out << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

} // namespace kiv::gfx

namespace {

using kiv::gfx::FloatRect;
using kiv::gfx::IntRect;

TEST(Rect, FieldsAndSize)
{
    const IntRect empty;
    // A default rectangle has all four edges at zero.
    EXPECT_EQ(empty, IntRect(0, 0, 0, 0));

    const IntRect r(1, 2, 11, 7);
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Top, 2);
    EXPECT_EQ(r.Right, 11);
    EXPECT_EQ(r.Bottom, 7);
    // Width is Right - Left, 11 - 1 = 10; height is Bottom - Top, 7 - 2 = 5.
    EXPECT_EQ(r.GetWidth(), 10);
    EXPECT_EQ(r.GetHeight(), 5);

    // Width and height are never made positive.
    const IntRect inverted(10, 10, 0, 4);
    EXPECT_EQ(inverted.GetWidth(), -10);
    EXPECT_EQ(inverted.GetHeight(), -6);
    EXPECT_FLOAT_EQ(FloatRect(0.5f, 0, 0, 2.25f).GetWidth(), -0.5f);

    IntRect moved = r;
    moved.Offset(-3, 4);
    EXPECT_EQ(moved, IntRect(-2, 6, 8, 11));
}

TEST(Rect, ContainsIncludesEveryEdge)
{
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},   {10, 10, true}, {0, 10, true},   {10, 0, true},  {5, 0, true},
        {0, 5, true},   {10, 5, true},  {5, 10, true},   {5, 5, true},   {11, 5, false},
        {-1, 5, false}, {5, 11, false}, {5, -1, false},  {10.5f, 5, false},
        {9.5f, 9.5f, true},
    };
    const FloatRect f(0, 0, 10, 10);
    const IntRect i(0, 0, 10, 10);
    for (const Case& c : cases) {
        EXPECT_EQ(f.Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
        // The integer rectangle is checked only at points with whole coordinates, so 10.5 and 9.5
        // are tested on the float one alone.
        if (c.x == static_cast<int>(c.x) && c.y == static_cast<int>(c.y)) {
            EXPECT_EQ(i.Contains(static_cast<int>(c.x), static_cast<int>(c.y)), c.inside)
                << c.x << ", " << c.y;
        }
    }
    // An inverted rectangle contains nothing.
    EXPECT_FALSE(IntRect(10, 10, 0, 0).Contains(5, 5));
}

TEST(Rect, Intersects)
{
    struct Case {
        IntRect a, b;
        bool hit;
        IntRect overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {-5, 2, 15, 8}, true, {0, 2, 10, 8}},
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 10, 10}},
        // Touching along an edge or at a corner is no overlap.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {10, 10, 20, 20}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {3, 3, 3, 8}, false, {0, 0, 0, 0}},
        {{10, 10, 0, 0}, {10, 10, 0, 0}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each pair is tried in both orders, since the result must not depend on which rectangle
        // asks.
        for (const auto& [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
            // It is filled with other edges first to show that Intersects also writes on a miss,
            // leaving an empty rectangle.
            IntRect overlap(1, 2, 3, 4);
            EXPECT_EQ(a.Intersects(b, &overlap), c.hit) << a << " and " << b;
            EXPECT_EQ(overlap, c.overlap) << a << " and " << b;
            // The form without a pointer must agree.
            EXPECT_EQ(a.Intersects(b), c.hit) << a << " and " << b;
        }
    }

    FloatRect overlap(1, 2, 3, 4);
    EXPECT_TRUE(FloatRect(0, 0, 1, 1).Intersects(FloatRect(0.75f, 0.5f, 2, 2), &overlap));
    EXPECT_EQ(overlap, FloatRect(0.75f, 0.5f, 1, 1));
    EXPECT_FALSE(FloatRect(0, 0, 1, 1).Intersects(FloatRect(1, 0, 2, 1), &overlap));
    EXPECT_EQ(overlap, FloatRect());

    // The overlap may be one of the two rectangles.
    IntRect a(0, 0, 10, 10);
    // The overlap is written into a while a is itself one of the two rectangles, and the result is
    // still right.
    EXPECT_TRUE(a.Intersects(IntRect(5, 5, 20, 20), &a));
    EXPECT_EQ(a, IntRect(5, 5, 10, 10));
}

} // namespace

namespace kiv::gfx {
namespace {

// Extreme integer edges wrap as 32-bit integers do, without overflow.
TEST(Rect, ExtremeIntegerEdgesWrap)
{
    const int min = std::numeric_limits<int>::min();
    const int max = std::numeric_limits<int>::max();
    // Width is max - min, 2^32 - 1, which wraps to -1 in 32 bits; Offset(1, -1) then moves Right
    // from max to min and Top from min to max.
    Rect<int> r(min, min, max, max);
    EXPECT_EQ(r.GetWidth(), -1);
    EXPECT_EQ(r.GetHeight(), -1);
    r.Offset(1, -1);
    EXPECT_EQ(r.Left, min + 1);
    EXPECT_EQ(r.Right, min);
    EXPECT_EQ(r.Top, max);
    EXPECT_EQ(r.Bottom, max - 1);
}

} // namespace
} // namespace kiv::gfx
