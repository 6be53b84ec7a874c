/*
 * Checks the position, scale, centre, rotation, colour and blend state of Drawable through Plain,
 * a subclass that draws nothing. Scale setters reject non-positive factors axis by axis, rotation
 * is kept in [0, 360), and blend modes store any number. The same kTransforms table drives both
 * TransformToGlobal and TransformToLocal, so each hand-worked point checks the mapping in both
 * directions. Every case builds a fresh Plain, so no state carries from one case to the next.
 */
#include "gfx/drawable.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace kiv::gfx;

// Transform state only; draws nothing.
class Plain : public Drawable {
public:
    using Drawable::Drawable;
    // A no-op override of Render is all Plain adds, which lets the tests construct and use a
    // Drawable directly.
    void Render(RenderTarget&) const override {}
};

// The tolerance absorbs rounding from the sine and cosine of the rotation, since cos(90°) in float
// is not exactly zero.
void ExpectNear(const sf::Vector2f& actual, const sf::Vector2f& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(Drawable, Defaults)
{
    const Plain d;
    EXPECT_EQ(d.GetPosition(), sf::Vector2f(0, 0));
    EXPECT_EQ(d.GetScale(), sf::Vector2f(1, 1));
    EXPECT_EQ(d.GetCenter(), sf::Vector2f(0, 0));
    EXPECT_EQ(d.GetRotation(), 0.f);
    EXPECT_EQ(d.GetColor(), sf::Color(255, 255, 255, 255));
    EXPECT_EQ(d.GetBlendMode(), Blend::Alpha);
}

TEST(Drawable, ScaleIgnoresNonPositiveFactorsPerAxis)
{
    struct Case {
        const char* what;
        std::function<void(Drawable&)> act;
        sf::Vector2f expected;
    };
    // A rejected axis keeps its previous value, which is 1 on a fresh Plain: SetScale(3, 0) gives
    // (3, 1). Scale multiplies the current factors, so Scale(2, 3) twice gives (4, 9). After
    // SetScale(2, 2), Scale(-1, 0.5) drops the x factor and gives 2 * 0.5 = 1 on y.
    const std::vector<Case> cases = {
        {"SetScale(-1, 2)", [](Drawable& d) { d.SetScale(-1, 2); }, {1, 2}},
        {"SetScale(3, 0)", [](Drawable& d) { d.SetScale(3, 0); }, {3, 1}},
        {"SetScale(0, -5)", [](Drawable& d) { d.SetScale(0, -5); }, {1, 1}},
        {"SetScale(vector)", [](Drawable& d) { d.SetScale(sf::Vector2f(-2, 4)); }, {1, 4}},
        {"SetScaleX(2.5)", [](Drawable& d) { d.SetScaleX(2.5f); }, {2.5f, 1}},
        {"SetScaleX(-2.5)", [](Drawable& d) { d.SetScaleX(-2.5f); }, {1, 1}},
        {"SetScaleY(0.5)", [](Drawable& d) { d.SetScaleY(0.5f); }, {1, 0.5f}},
        {"SetScaleY(0)", [](Drawable& d) { d.SetScaleY(0); }, {1, 1}},
        {"Scale(2, 3) twice",
         [](Drawable& d) {
             d.Scale(2, 3);
             d.Scale(2, 3);
         },
         {4, 9}},
        {"Scale(-1, 0.5) after SetScale(2, 2)",
         [](Drawable& d) {
             d.SetScale(2, 2);
             d.Scale(-1, 0.5f);
         },
         {2, 1}},
        {"Scale(vector 0, 3)", [](Drawable& d) { d.Scale(sf::Vector2f(0, 3)); }, {1, 3}},
    };
    for (const Case& c : cases) {
        Plain d;
        c.act(d);
        EXPECT_EQ(d.GetScale(), c.expected) << c.what;
    }
}

TEST(Drawable, RotationStaysInZeroTo360)
{
    struct Case {
        float start;
        float set;    // SetRotation(set), or
        float rotate; // then Rotate(rotate)
        float expected;
    };
    // The angle is wrapped into [0, 360): -725 becomes -5 and then 355, and 720.5 becomes 0.5.
    // Rotate adds to the stored angle before wrapping, so 350 then 20 gives 370, which wraps to
    // 10.
    const std::vector<Case> cases = {
        {0, 90, 0, 90},     {0, 360, 0, 0},     {0, 370, 0, 10},     {0, -90, 0, 270},
        {0, -360, 0, 0},    {0, -725, 0, 355},  {0, 720.5f, 0, 0.5f}, {0, 350, 20, 10},
        {0, 10, -20, 350},  {0, 0, -720, 0},    {0, 45, 3600, 45},
    };
    for (const Case& c : cases) {
        Plain d;
        d.SetRotation(c.set);
        d.Rotate(c.rotate);
        EXPECT_NEAR(d.GetRotation(), c.expected, 1e-3f) << c.set << " then " << c.rotate;
        EXPECT_GE(d.GetRotation(), 0.f);
        EXPECT_LT(d.GetRotation(), 360.f);
    }
    // A tiny negative angle plus 360 rounds to 360 in float: still below 360.
    Plain d;
    // -1e-6 + 360 rounds to exactly 360.0f, so the setter must still land below 360.
    d.SetRotation(-1e-6f);
    EXPECT_GE(d.GetRotation(), 0.f);
    EXPECT_LT(d.GetRotation(), 360.f);
}

TEST(Drawable, MoveAndPositionSetters)
{
    Plain d;
    d.SetPosition(1, 2);
    d.Move(3, 4);
    EXPECT_EQ(d.GetPosition(), sf::Vector2f(4, 6));
    d.Move(sf::Vector2f(-1, -1));
    EXPECT_EQ(d.GetPosition(), sf::Vector2f(3, 5));
    d.SetX(-7);
    EXPECT_EQ(d.GetPosition(), sf::Vector2f(-7, 5));
    d.SetY(8);
    EXPECT_EQ(d.GetPosition(), sf::Vector2f(-7, 8));
    d.SetPosition(sf::Vector2f(0.5f, 0.25f));
    EXPECT_EQ(d.GetPosition(), sf::Vector2f(0.5f, 0.25f));
    d.SetCenter(2, 3);
    EXPECT_EQ(d.GetCenter(), sf::Vector2f(2, 3));
    d.SetCenter(sf::Vector2f(-1, 4));
    EXPECT_EQ(d.GetCenter(), sf::Vector2f(-1, 4));
}

TEST(Drawable, BlendModeKeepsUnknownNumbers)
{
    Plain d;
    d.SetBlendMode(Blend::Multiply);
    EXPECT_EQ(d.GetBlendMode(), Blend::Multiply);
    // 7 is not a named Blend mode, yet it comes back unchanged.
    d.SetBlendMode(static_cast<Blend::Mode>(7));
    EXPECT_EQ(static_cast<int>(d.GetBlendMode()), 7);
}

// One hand-worked case: the transform settings, a local point and the global point it must map to.
struct TransformCase {
    const char* what;
    sf::Vector2f position, scale, center;
    float rotation;
    sf::Vector2f local, global;
};

// Global points worked out by hand from the 1.x formula; a positive angle
// turns counter-clockwise on a y-down screen.
const std::vector<TransformCase> kTransforms = {
    {"identity", {0, 0}, {1, 1}, {0, 0}, 0, {3, 4}, {3, 4}},
    {"position", {10, 20}, {1, 1}, {0, 0}, 0, {3, 4}, {13, 24}},
    {"rotate 90, x axis goes up", {0, 0}, {1, 1}, {0, 0}, 90, {20, 0}, {0, -20}},
    {"rotate 90, y axis goes right", {0, 0}, {1, 1}, {0, 0}, 90, {0, 10}, {10, 0}},
    {"rotate 270", {0, 0}, {1, 1}, {0, 0}, 270, {20, 0}, {0, 20}},
    {"scale about the centre", {0, 0}, {2, 3}, {1, 1}, 0, {2, 2}, {2, 3}},
    {"centre lands on the position", {100, 50}, {2, 3}, {5, 7}, 30, {5, 7}, {100, 50}},
    {"all together", {50, 50}, {2, 1}, {10, 0}, 180, {0, 0}, {70, 50}},
    {"rotate 90 with scale and centre", {32, 32}, {2, 4}, {1, 2}, 90, {3, 2}, {32, 28}},
};

// Worked "all together" case: local (0, 0) minus centre (10, 0) is (-10, 0), scaled by (2, 1)
// gives (-20, 0), turned 180° gives (20, 0), and adding position (50, 50) gives (70, 50).
TEST(Drawable, TransformToGlobal)
{
    for (const TransformCase& c : kTransforms) {
        Plain d(c.position, c.scale, c.rotation);
        d.SetCenter(c.center);
        ExpectNear(d.TransformToGlobal(c.local), c.global, c.what);
    }
}

// This is the same table read backwards: each global point must come back to its local point.
TEST(Drawable, TransformToLocalInvertsTransformToGlobal)
{
    for (const TransformCase& c : kTransforms) {
        Plain d(c.position, c.scale, c.rotation);
        d.SetCenter(c.center);
        ExpectNear(d.TransformToLocal(c.global), c.local, c.what);
    }
}

TEST(Drawable, TransformToLocalOfASingularTransformIsTheIdentity)
{
    // Only the constructor stores a scale unchecked.
    const std::vector<sf::Vector2f> scales = {{0, 1}, {0, 0}, {1e-4f, 1e-4f}};
    for (const sf::Vector2f& scale : scales) {
        // With no inverse, TransformToLocal returns the point unchanged, so (7, -2) stays (7, -2).
        // A scale of 1e-4 on both axes is expected to count as singular too.
        Plain d(sf::Vector2f(10, 20), scale, 45);
        d.SetCenter(3, 3);
        ExpectNear(d.TransformToLocal(sf::Vector2f(7, -2)), sf::Vector2f(7, -2),
                   "scale " + std::to_string(scale.x) + ", " + std::to_string(scale.y));
    }
}

} // namespace
