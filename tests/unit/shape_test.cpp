/*
 * Tests Shape in two ways: geometry tests read back the points that the factories and point
 * editors store, and pixel tests draw into a fresh off-screen TextureTarget, read the picture back
 * and compare chosen pixels with ExpectPixels. Most pixel tests are tables of a label, a builder
 * lambda and probes, run by RunPixelCases. Further tests cover point colour times drawable colour
 * under each blend mode, views taken at draw time, out-of-range indexes, and batching of many
 * shapes into one draw call.
 */
#include "gfx/display.hpp"
#include "gfx/shape.hpp"
#include "gfx/view.hpp"
#include "texture_target.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kiv::gfx;
using kiv::test::TextureTarget;

// sf::Color's alpha defaults to 255, so these constants are opaque and compare exactly with pixels
// read back over an opaque clear.
const sf::Color kRed(255, 0, 0);
const sf::Color kGreen(0, 255, 0);
const sf::Color kBlack(0, 0, 0);

// Compares points in order, with a tolerance of 1e-4 per axis. The ASSERT leaves this helper on a
// count mismatch, so GetPointPosition is never called with an index past the shape's points.
void ExpectPoints(const Shape& shape, const std::vector<sf::Vector2f>& expected)
{
    ASSERT_EQ(shape.GetNbPoints(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shape.GetPointPosition(static_cast<unsigned int>(i))->x, expected[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(shape.GetPointPosition(static_cast<unsigned int>(i))->y, expected[i].y, 1e-4f) << "point " << i;
    }
}

// Order for corners (30,20) and (10,40): the first corner, then the second's x with the first's y,
// then the second corner, then the first's x with the second's y.
TEST(ShapeGeometry, RectanglePointOrder)
{
    const Shape s = Shape::Rectangle({30, 20}, {10, 40}, kRed, 2, kGreen);
    ExpectPoints(s, {{30, 20}, {10, 20}, {10, 40}, {30, 40}});
    EXPECT_EQ(*s.GetPointColor(2), kRed);
    EXPECT_EQ(*s.GetPointOutlineColor(2), kGreen);
    // The outline width is stored as given, and every point gets the same fill and outline colour.
    EXPECT_EQ(s.GetOutlineWidth(), 2.f);
    // The points carry the placement: the transform stays at its defaults.
    EXPECT_EQ(s.GetPosition(), sf::Vector2f(0, 0));
    EXPECT_EQ(s.GetCenter(), sf::Vector2f(0, 0));
}

TEST(ShapeGeometry, LineOffsetsByHalfTheThicknessAlongTheNormal)
{
    // Normal of (0,0)-(10,0) is (0, 10) normalised: +y.
    ExpectPoints(Shape::Line({0, 0}, {10, 0}, 4, kRed, 0, kBlack),
                 {{0, -2}, {10, -2}, {10, 2}, {0, 2}});
    // Normal of (0,0)-(0,10) is (-10, 0) normalised: -x.
    ExpectPoints(Shape::Line({0, 0}, {0, 10}, 4, kRed, 0, kBlack),
                 {{2, 0}, {2, 10}, {-2, 10}, {-2, 0}});
    // Half of 6 along the unit normal (-1, 1)/√2 is about 2.12 on each axis. The first two points
    // are the segment moved against the normal and the last two are moved along it, so the points
    // go round the band.
    const float h = 3 / std::sqrt(2.f);
    ExpectPoints(Shape::Line({0, 0}, {4, 4}, 6, kRed, 0, kBlack),
                 {{h, -h}, {4 + h, 4 - h}, {4 - h, 4 + h}, {-h, h}});
}

// Point i lies at angle i·9°, so point 0 is (120, 50) and point 10 is (100, 70), since y grows
// downward.
TEST(ShapeGeometry, CircleHas40PointsFromAngleZero)
{
    const Shape s = Shape::Circle({100, 50}, 20, kRed, 0, kBlack);
    ASSERT_EQ(s.GetNbPoints(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        const double angle = 2 * 3.14159265358979 * static_cast<double>(i) / 40;
        EXPECT_NEAR(s.GetPointPosition(static_cast<unsigned int>(i))->x, 100 + 20 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(s.GetPointPosition(static_cast<unsigned int>(i))->y, 50 + 20 * std::sin(angle), 1e-3) << i;
    }
    // The centre is baked into the points, so the position stays at its default.
    EXPECT_EQ(s.GetPosition(), sf::Vector2f(0, 0));
}

// Pixel tests: draw into an off-screen target and read pixels back. The
// points are chosen so that a wrong rotation direction, centre, scale rule,
// zoom or a missing outline changes at least one of them.
using ShapePixels = kiv::test::DisplayTest;

using kiv::test::ExpectPixels;
using kiv::test::Probe;

// One pixel case: the label names a failing case, make builds the shape once per run, and probes
// are the expected pixels.
struct PixelCase {
    const char* what;
    std::function<Shape()> make;
    std::vector<Probe> probes;
};

// Each case gets its own 64x64 target cleared to black, so one case's drawing cannot reach another
// case's probes.
void RunPixelCases(const std::vector<PixelCase>& cases)
{
    for (const PixelCase& c : cases) {
        TextureTarget target(64, 64);
        target.Clear(kBlack);
        target.Draw(c.make());
        ExpectPixels(target.Read(), c.probes, c.what);
    }
}

TEST_F(ShapePixels, Geometry)
{
    // Each probe sits one pixel inside or outside an edge. The rectangle (10,10)-(30,20) fills x
    // 10..29 and y 10..19, so (29,19) is red and (30,15) black. A width-4 outline rings
    // (20,20)-(40,40) out to 16..43, corners included. A 6-thick line from (10,32) to (54,32)
    // fills y 29..34 and x 10..53, and its outline also extends past its ends. On the circle,
    // pixel (46,46) has its centre at (46.5,46.5), 20.5 from (32,32).
    RunPixelCases({
        {"filled rectangle",
         [] { return Shape::Rectangle({10, 10}, {30, 20}, kRed, 0, kBlack); },
         {{10, 10, kRed}, {29, 19, kRed}, {20, 15, kRed}, {9, 15, kBlack}, {30, 15, kBlack},
          {20, 9, kBlack}, {20, 20, kBlack}}},
        {"rotated 90 about its origin ends up above its position",
         [] {
             Shape s = Shape::Rectangle({0, 0}, {20, 4}, kRed, 0, kBlack);
             s.SetPosition(32, 32);
             // Turning counter-clockwise on a y-down screen takes local (20, 0) to (0, -20), so
             // the 20x4 bar covers x 32..35 and y 12..31. (34,44) would be red for a clockwise
             // turn, and (44,34) would be red without any turn.
             s.SetRotation(90);
             return s;
         },
         {{34, 14, kRed}, {34, 30, kRed}, {34, 44, kBlack}, {44, 34, kBlack}}},
        {"the centre is the origin of rotation",
         [] {
             // Local (x - 10, y - 5) turned: covers x 27..37, y 22..42.
             Shape s = Shape::Rectangle({0, 0}, {20, 10}, kRed, 0, kBlack);
             // (10, 5) is the middle of the 20x10 rectangle, so the turned shape stays centred on
             // the position (32, 32).
             s.SetCenter(10, 5);
             s.SetPosition(32, 32);
             s.SetRotation(90);
             return s;
         },
         {{28, 23, kRed}, {36, 41, kRed}, {32, 20, kBlack}, {40, 15, kBlack}, {24, 32, kBlack}}},
        {"the centre is the origin of scale",
         [] {
             // Covers x 12..52, y 22..42.
             Shape s = Shape::Rectangle({0, 0}, {20, 10}, kRed, 0, kBlack);
             s.SetCenter(10, 5);
             s.SetPosition(32, 32);
             // Each local x maps to (x - 10)·2 + 32: x = 0 gives 12 and x = 20 gives 52; y maps to
             // (y - 5)·2 + 32, giving 22..42.
             s.SetScale(2, 2);
             return s;
         },
         {{13, 23, kRed}, {51, 41, kRed}, {53, 32, kBlack}, {32, 43, kBlack}}},
        {"SetScale(-1, 2) leaves x alone",
         [] {
             Shape s = Shape::Rectangle({0, 0}, {10, 10}, kRed, 0, kBlack);
             s.SetPosition(20, 20);
             // The negative factor is not applied while y doubles, so the square covers x 20..29
             // and y 20..39. (15, 25), where a mirrored square would be, stays black.
             s.SetScale(-1, 2);
             return s;
         },
         {{25, 38, kRed}, {15, 25, kBlack}, {31, 25, kBlack}, {25, 41, kBlack}}},
        {"circle covers its centre, not a point just outside its radius",
         [] { return Shape::Circle({32, 32}, 20, kRed, 0, kBlack); },
         {{32, 32, kRed}, {51, 32, kRed}, {32, 12, kRed}, {45, 45, kRed}, {53, 32, kBlack},
          {32, 10, kBlack}, {46, 46, kBlack}}},
        {"rectangle outline lies outside the fill",
         [] { return Shape::Rectangle({20, 20}, {40, 40}, kRed, 4, kGreen); },
         {{21, 30, kRed}, {38, 38, kRed}, {18, 30, kGreen}, {42, 30, kGreen}, {30, 17, kGreen},
          {30, 43, kGreen}, {17, 18, kGreen}, {42, 43, kGreen}, {15, 30, kBlack},
          {30, 45, kBlack}}},
        {"circle outline lies outside the fill",
         [] { return Shape::Circle({32, 32}, 10, kRed, 3, kGreen); },
         {{40, 32, kRed}, {43, 32, kGreen}, {32, 20, kGreen}, {46, 32, kBlack}}},
        {"line thickness",
         [] { return Shape::Line({10, 32}, {54, 32}, 6, kRed, 0, kBlack); },
         {{30, 29, kRed}, {30, 34, kRed}, {11, 32, kRed}, {53, 32, kRed}, {30, 28, kBlack},
          {30, 35, kBlack}, {9, 32, kBlack}, {54, 32, kBlack}}},
        {"line outline",
         [] { return Shape::Line({10, 32}, {54, 32}, 4, kRed, 2, kGreen); },
         {{30, 32, kRed}, {30, 30, kRed}, {30, 29, kGreen}, {30, 35, kGreen}, {9, 32, kGreen},
          {55, 32, kGreen}, {30, 27, kBlack}, {30, 36, kBlack}}},
        {"diagonal line thickness",
         [] { return Shape::Line({0, 64}, {64, 0}, 8, kRed, 0, kBlack); },
         {{32, 32, kRed}, {34, 32, kRed}, {27, 27, kBlack}, {36, 36, kBlack}}},
        {"a zero-length line draws nothing",
         [] { return Shape::Line({32, 32}, {32, 32}, 8, kRed, 4, kGreen); },
         {{32, 32, kBlack}, {30, 30, kBlack}, {34, 34, kBlack}}},
    });
}

// Shapes edited point by point, and outline-only ones, as 1.x drew them.
TEST_F(ShapePixels, EditedPointByPoint)
{
    const sf::Color kBlue(0, 0, 255);
    // Points (10,10), (50,10) and (10,50) fill the triangle above the diagonal from (50,10) to
    // (10,50), so (40,40) below it is black. With fill disabled, the width-3 band 17..42 stays
    // green while (21,30) inside it goes black.
    RunPixelCases({
        {"an empty shape with three points added is a triangle",
         [] {
             Shape s;
             s.AddPoint(10, 10, kRed, kBlack);
             s.AddPoint(50, 10, kRed, kBlack);
             s.AddPoint(sf::Vector2f(10, 50), kRed, kBlack);
             return s;
         },
         {{12, 12, kRed}, {40, 15, kRed}, {15, 40, kRed}, {40, 40, kBlack}, {8, 12, kBlack}}},
        {"two points draw nothing",
         [] {
             Shape s;
             s.AddPoint(10, 10, kRed, kGreen);
             s.AddPoint(50, 50, kRed, kGreen);
             // Two points enclose no area: even a 4-wide outline draws nothing.
             s.SetOutlineWidth(4);
             return s;
         },
         {{10, 10, kBlack}, {30, 30, kBlack}, {50, 50, kBlack}}},
        {"EnableFill(false): the outline alone",
         [] {
             Shape s = Shape::Rectangle({20, 20}, {40, 40}, kRed, 3, kGreen);
             s.EnableFill(false);
             return s;
         },
         {{30, 30, kBlack}, {21, 30, kBlack}, {18, 30, kGreen}, {42, 30, kGreen},
          {30, 18, kGreen}, {15, 30, kBlack}}},
        {"EnableOutline(false): the fill alone",
         [] {
             Shape s = Shape::Rectangle({20, 20}, {40, 40}, kRed, 3, kGreen);
             s.EnableOutline(false);
             return s;
         },
         {{30, 30, kRed}, {21, 30, kRed}, {18, 30, kBlack}, {42, 30, kBlack}}},
        {"both disabled draws nothing, enabled again draws both",
         [] {
             Shape s = Shape::Rectangle({20, 20}, {40, 40}, kRed, 3, kGreen);
             s.EnableFill(false);
             s.EnableOutline(false);
             s.EnableFill(true);
             s.EnableOutline(true);
             return s;
         },
         {{30, 30, kRed}, {18, 30, kGreen}}},
        {"SetOutlineWidth on a shape built without outline",
         [] {
             Shape s = Shape::Rectangle({20, 20}, {40, 40}, kRed, 0, kGreen);
             // An outline width added after construction uses the outline colour passed in: the
             // band spans 15..44, so (16,30) and (44,30) are green and (14,30) is black.
             s.SetOutlineWidth(5);
             return s;
         },
         {{30, 30, kRed}, {16, 30, kGreen}, {44, 30, kGreen}, {14, 30, kBlack}}},
        {"SetPointPosition moves a corner",
         [] {
             Shape s = Shape::Rectangle({10, 10}, {30, 30}, kRed, 0, kBlack);
             // Index 2 is the corner (30,30) in the rectangle's point order. At y = 40 the edge
             // from (30,10) to (54,54) lies near x = 46, so (52,40) is outside.
             s.SetPointPosition(2, 54, 54);
             return s;
         },
         {{45, 45, kRed}, {20, 20, kRed}, {52, 40, kBlack}}},
        {"SetPointPosition with a vector",
         [] {
             Shape s = Shape::Rectangle({10, 10}, {30, 30}, kRed, 0, kBlack);
             // Index 1 is (30,10). The edge from (54,10) to (30,30) passes x = 45 at about y =
             // 17.5, so (45,25) falls outside.
             s.SetPointPosition(1, sf::Vector2f(54, 10));
             return s;
         },
         {{45, 12, kRed}, {45, 25, kBlack}}},
        {"SetPointColor colours the fill, SetPointOutlineColor the outline",
         [kBlue] {
             Shape s = Shape::Rectangle({20, 20}, {40, 40}, kRed, 3, kGreen);
             // Setting every point replaces both colours everywhere: the fill becomes blue and the
             // outline band becomes red.
             for (unsigned int i = 0; i < 4; ++i) {
                 s.SetPointColor(i, kBlue);
                 s.SetPointOutlineColor(i, kRed);
             }
             return s;
         },
         {{30, 30, kBlue}, {18, 30, kRed}}},
    });
}

TEST(ShapeGeometry, EditingFollowsTheIndex)
{
    Shape s;
    // A default shape has no points and no outline.
    EXPECT_EQ(s.GetNbPoints(), 0u);
    EXPECT_EQ(s.GetOutlineWidth(), 0.f);
    s.AddPoint(1, 2, kRed, kGreen);
    s.AddPoint(sf::Vector2f(3, 4), kGreen, kBlack);
    EXPECT_EQ(s.GetNbPoints(), 2u);
    // These are views into the shape that read through to its storage, not copies of the values.
    const auto position = s.GetPointPosition(1);
    const auto color = s.GetPointColor(0);
    EXPECT_EQ(*position, sf::Vector2f(3, 4));
    EXPECT_EQ(*s.GetPointOutlineColor(0), kGreen);
    // The views read later changes, and stay on their point as points are added.
    s.SetPointPosition(1, 7, 8);
    s.SetPointColor(0, kBlack);
    for (int i = 0; i < 1000; ++i)
        s.AddPoint(0, 0, kRed, kRed);
    EXPECT_EQ(*position, sf::Vector2f(7, 8));
    EXPECT_EQ(*color, kBlack);
    // A copy is edited on its own.
    Shape copy = s;
    copy.SetPointPosition(1, 0, 0);
    EXPECT_EQ(*s.GetPointPosition(1), sf::Vector2f(7, 8));
    // 1.x read and wrote past its points: an index out of range throws.
    EXPECT_THROW(s.GetPointPosition(1002), std::out_of_range);
    // 4000000000 still fits in unsigned int, so it reaches the range check rather than failing to
    // convert.
    EXPECT_THROW(s.GetPointColor(4000000000u), std::out_of_range);
    EXPECT_THROW(s.GetPointOutlineColor(1002), std::out_of_range);
    EXPECT_THROW(s.SetPointPosition(1002, 0, 0), std::out_of_range);
    EXPECT_THROW(s.SetPointColor(1002, kRed), std::out_of_range);
    EXPECT_THROW(s.SetPointOutlineColor(1002, kRed), std::out_of_range);
    // A shape with no points has no index 0 either.
    EXPECT_THROW(Shape().GetPointPosition(0), std::out_of_range);
}

// Colours and blending, drawn over a uniform clear colour.
struct BlendCase {
    const char* what;
    sf::Color clear;
    sf::Color pointColor;
    sf::Color drawableColor;
    Blend::Mode mode;
    sf::Color expected;
};

TEST_F(ShapePixels, ColoursAndBlendModes)
{
    const sf::Color white(255, 255, 255, 255);
    const sf::Color blue(0, 0, 255, 255);
    // Example of the alpha rule: with source alpha 128 over opaque blue, red is 255·128/255 = 128,
    // blue is 255·127/255 = 127, and alpha is 128·128/255 + 255·127/255 ≈ 191. For the product
    // case, 200·128/255 ≈ 100. For Add, 100 + 100·128/255 ≈ 150, and alpha saturates at 255. For
    // Multiply, 200·128/255 ≈ 100. None writes the source, alpha 128 included.
    const std::vector<BlendCase> cases = {
        // 1.x alpha: the alpha channel blends like the colour channels.
        {"half-transparent point colour", blue, {255, 0, 0, 128}, white, Blend::Alpha,
         {128, 0, 127, 191}},
        {"half-transparent drawable colour", blue, white, {255, 0, 0, 128}, Blend::Alpha,
         {128, 0, 127, 191}},
        {"point colour times drawable colour", blue, {200, 100, 50, 255}, {128, 128, 128, 255},
         Blend::Alpha, {100, 50, 25, 255}},
        {"add", {100, 50, 0, 255}, {100, 100, 100, 128}, white, Blend::Add, {150, 100, 50, 255}},
        {"multiply", {200, 100, 50, 255}, {128, 255, 0, 255}, white, Blend::Multiply,
         {100, 100, 0, 255}},
        {"none", blue, {255, 0, 0, 128}, white, Blend::None, {255, 0, 0, 128}},
        {"unknown mode draws as alpha", blue, {255, 0, 0, 128}, white,
         static_cast<Blend::Mode>(7), {128, 0, 127, 191}},
        {"negative mode draws as alpha", blue, {255, 0, 0, 128}, white,
         static_cast<Blend::Mode>(-1), {128, 0, 127, 191}},
    };
    // Each case uses a fresh 16x16 target that the rectangle covers fully, so the probe at (8,8)
    // sees only the blend of the two colours over the clear colour.
    for (const BlendCase& c : cases) {
        TextureTarget target(16, 16);
        target.Clear(c.clear);
        Shape s = Shape::Rectangle({0, 0}, {16, 16}, c.pointColor, 0, kBlack);
        s.SetColor(c.drawableColor);
        s.SetBlendMode(c.mode);
        target.Draw(s);
        ExpectPixels(target.Read(), {{8, 8, c.expected}}, c.what, 1);
    }
}

TEST_F(ShapePixels, ViewsPlaceShapesAsIn1x)
{
    struct ViewCase {
        const char* what;
        std::function<void(View&)> change;
        std::vector<Probe> probes;
    };
    // A red square (16,16)-(24,24) in a 64x64 target.
    const std::vector<ViewCase> cases = {
        // Zoom(2) halves the half-size: (16,16)-(48,48) fills the target.
        {"zoomed", [](View& v) { v.Zoom(2); },
         {{1, 1, kRed}, {14, 14, kRed}, {17, 17, kBlack}, {40, 40, kBlack}}},
        // Zoom(0.5) doubles it: (-32,-32)-(96,96) fills the target.
        {"zoomed out", [](View& v) { v.Zoom(0.5f); },
         {{25, 25, kRed}, {27, 27, kRed}, {23, 23, kBlack}, {29, 29, kBlack}}},
        // The world point (10, 20) is now the top-left corner.
        {"moved", [](View& v) { v.Move(10, 20); },
         {{7, 0, kRed}, {13, 3, kRed}, {5, 5, kBlack}, {17, 17, kBlack}}},
    };
    for (const ViewCase& c : cases) {
        TextureTarget target(64, 64);
        target.Clear(kBlack);
        // Before the change, this view maps world coordinates to target pixels one to one.
        View view(FloatRect(0, 0, 64, 64));
        c.change(view);
        target.SetView(view);
        target.Draw(Shape::Rectangle({16, 16}, {24, 24}, kRed, 0, kBlack));
        ExpectPixels(target.Read(), c.probes, c.what);
    }
}

TEST_F(ShapePixels, ManyShapesShareOneDrawCall)
{
    TextureTarget target(64, 64);
    target.Clear(kBlack);
    std::vector<Shape> shapes;
    // Rectangles with outlines, circles and lines alternate, yet the test expects a single call
    // for all 300 draws.
    for (int i = 0; i < 300; ++i) {
        const float x = static_cast<float>(i % 16) * 4;
        const float y = static_cast<float>(i / 16) * 4;
        switch (i % 3) {
        case 0: shapes.push_back(Shape::Rectangle({x, y}, {x + 3, y + 3}, kRed, 1, kGreen)); break;
        case 1: shapes.push_back(Shape::Circle({x + 2, y + 2}, 1.5f, kRed, 0, kBlack)); break;
        default: shapes.push_back(Shape::Line({x, y}, {x + 3, y + 3}, 1, kRed, 0, kBlack)); break;
        }
    }
    // Flushing first keeps calls for anything already pending out of the count.
    target.Flush();
    const std::size_t before = target.DrawCalls();
    for (const Shape& s : shapes)
        target.Draw(s);
    target.Flush();
    EXPECT_EQ(target.DrawCalls() - before, 1u);
}

TEST_F(ShapePixels, EachDrawUsesTheViewCurrentAtItsDraw)
{
    TextureTarget target(64, 64);
    target.Clear(kBlack);
    View view(FloatRect(0, 0, 64, 64));
    target.SetView(view);
    const Shape s = Shape::Rectangle({0, 0}, {8, 8}, kRed, 0, kBlack);
    target.Draw(s);
    view.Move(0, -32); // later draws land 32 pixels lower
    target.Draw(s);
    // The view moved by (0, -32) shows the second draw 32 pixels lower, with the row 20 between
    // the two squares still black.
    ExpectPixels(target.Read(), {{4, 4, kRed}, {4, 36, kRed}, {4, 20, kBlack}}, "views");
}

} // namespace
