#include "gfx/display.hpp"
#include "gfx/drawable.hpp"
#include "gfx/render_target.hpp"
#include "texture_target.hpp"
#include "support.hpp"

#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

namespace {

using namespace kiv::gfx;
using kiv::test::TextureTarget;

// An untextured w x h rectangle with its corner at the local origin.
class Box : public Drawable {
public:
    Box(float w, float h, sf::Color color) : w_(w), h_(h) { SetColor(color); }
    void Render(RenderTarget& target) const override
    {
        const kiv::gfx::Quad quad{{0, 0}, {w_, 0}, {0, h_}, {w_, h_}, {0, 0}, {0, 0}};
        EmitQuads(target, nullptr, &quad, 1);
    }

private:
    float w_, h_;
};

using RenderTargetTest = kiv::test::DisplayTest;

TEST_F(RenderTargetTest, RotationTurnsCounterClockwise)
{
    TextureTarget target(64, 64);
    target.Clear(sf::Color::Black);
    Box quad(20, 4, sf::Color::Red);
    quad.SetPosition(32, 32);
    quad.SetRotation(90);
    target.Draw(quad);
    const sf::Image image = target.Read();
    // (20, 0) turned counter-clockwise by 90 on a y-down screen is (0, -20).
    EXPECT_EQ(image.getPixel(34, 20), sf::Color::Red);
    EXPECT_EQ(image.getPixel(34, 44), sf::Color::Black);
}

TEST_F(RenderTargetTest, PreservedStatesAreTheCallersBeforeAndAfterADraw)
{
    // Face culling set by the caller's own GL code would drop the quad (its
    // corners turn clockwise on screen): a target that preserves the
    // caller's states draws with its own, then gives the caller's back.
    TextureTarget target(16, 16);
    target.PreserveOpenGLStates(true);
    target.Clear(sf::Color::Black);
    target.Activate();
    glEnable(GL_CULL_FACE);
    target.Draw(Box(8, 8, sf::Color::Red));
    target.Flush();
    target.Activate();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "the caller's state after the draw";
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(target.Read().getPixel(4, 4), sf::Color::Red);
}

TEST_F(RenderTargetTest, ClearCoversWhatWasDrawnBefore)
{
    // What was drawn before Clear is pending in the batch; Clear draws it
    // first, so the clear colour covers it.
    TextureTarget target(16, 16);
    target.Clear(sf::Color::Black);
    target.Draw(Box(8, 8, sf::Color::Red));
    target.Clear(sf::Color::Blue);
    target.Draw(Box(4, 4, sf::Color::Green));
    const sf::Image image = target.Read();
    EXPECT_EQ(image.getPixel(6, 6), sf::Color::Blue);
    EXPECT_EQ(image.getPixel(2, 2), sf::Color::Green);
}

TEST_F(RenderTargetTest, ConsecutiveDrawsShareOneCall)
{
    TextureTarget target(64, 64);
    target.Clear(sf::Color::Black);
    std::vector<Box> quads(1000, Box(2, 2, sf::Color::Green));
    for (std::size_t i = 0; i < quads.size(); ++i) {
        quads[i].SetPosition(static_cast<float>(i % 32) * 2, static_cast<float>(i / 32) * 2);
        target.Draw(quads[i]);
    }
    const std::size_t before = target.DrawCalls();
    target.Flush();
    EXPECT_EQ(target.DrawCalls() - before, 1u);
}

TEST_F(RenderTargetTest, EachRunKeepsTheViewOfItsDraw)
{
    TextureTarget target(64, 64);
    target.Clear(sf::Color::Black);
    View view(FloatRect(0, 0, 64, 64));
    target.SetView(view);
    Box quad(8, 8, sf::Color::Blue);
    target.Draw(quad);
    view.Move(-32, 0);  // later draws land 32 pixels further right
    target.Draw(quad);
    const sf::Image image = target.Read();
    EXPECT_EQ(image.getPixel(4, 4), sf::Color::Blue);
    EXPECT_EQ(image.getPixel(36, 4), sf::Color::Blue);
    EXPECT_EQ(image.getPixel(20, 4), sf::Color::Black);
}

// Draws nothing.
class Nothing : public Drawable {
public:
    void Render(RenderTarget&) const override {}
};

TEST_F(RenderTargetTest, ReturningToTheLastViewKeepsTheRun)
{
    TextureTarget target(64, 64);
    target.Clear(sf::Color::Black);
    const View first(FloatRect(0, 0, 64, 64));
    const View other(FloatRect(10, 10, 20, 20));
    Box quad(2, 2, sf::Color::Green);
    target.SetView(first);
    target.Draw(quad);
    target.SetView(other);
    target.Draw(Nothing());
    target.SetView(first);
    target.Draw(quad);
    const std::size_t before = target.DrawCalls();
    target.Flush();
    EXPECT_EQ(target.DrawCalls() - before, 1u);
}

// A target that is drawn to but never cleared, displayed or captured draws
// its batch once it holds a frame's worth, in order, so the batch stays
// bounded and the picture is the same.
TEST_F(RenderTargetTest, ABatchNeverFlushedIsDrawnOnceItHoldsAFramesWorth)
{
    TextureTarget target(64, 64);
    target.Clear(sf::Color::Black);
    Box red(64, 64, sf::Color::Red);
    Box green(64, 64, sf::Color::Green);
    const std::size_t draws = Batch::MaxPendingVertices / 6 + 1;
    const std::size_t before = target.DrawCalls();
    for (std::size_t i = 0; i < draws; ++i)
        target.Draw(i + 1 < draws ? red : green);
    EXPECT_EQ(target.DrawCalls() - before, 1u);
    // Many runs that change texture each draw are bounded as well.
    const std::size_t runs = target.DrawCalls();
    for (std::size_t i = 0; i < Batch::MaxPendingRuns + 1; ++i) {
        View view(FloatRect(0, 0, 64.f + static_cast<float>(i % 2), 64));
        target.SetView(view);
        target.Draw(red);
    }
    EXPECT_GE(target.DrawCalls() - runs, Batch::MaxPendingRuns);
    target.SetView(View(FloatRect(0, 0, 64, 64)));
    target.Draw(green);
    EXPECT_EQ(target.Read().getPixel(32, 32), sf::Color::Green);
}

// The draw that finds the batch full flushes it first: a view set just
// before that draw is the one it is drawn with, not the one of the runs the
// flush drew.
TEST_F(RenderTargetTest, TheDrawThatFillsTheBatchAfterAViewChangeUsesTheNewView)
{
    TextureTarget target(64, 64);
    target.Clear(sf::Color::Black);
    target.SetView(View(FloatRect(0, 0, 64, 64)));
    Box red(2, 2, sf::Color::Red);
    const std::size_t before = target.DrawCalls();
    for (std::size_t i = 0; i < Batch::MaxPendingVertices / 6; ++i)
        target.Draw(red);
    EXPECT_EQ(target.DrawCalls(), before) << "the batch is full, not yet flushed";
    target.SetView(View(FloatRect(-32, 0, 32, 64)));  // the origin 32 pixels right
    target.Draw(Box(8, 8, sf::Color::Green));
    EXPECT_EQ(target.DrawCalls() - before, 1u) << "the full batch flushed by the last draw";
    const sf::Image image = target.Read();
    EXPECT_EQ(image.getPixel(1, 1), sf::Color::Red);
    EXPECT_EQ(image.getPixel(36, 4), sf::Color::Green);
    EXPECT_EQ(image.getPixel(4, 4), sf::Color::Black);
}

} // namespace
