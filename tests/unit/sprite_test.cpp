/*
 * Tests Sprite: the tests without drawing check the rules for sub-rect, Resize, GetSize and
 * GetPixel, and the pixel tests draw into a TextureTarget or RenderWindow and read the result
 * back. FourColours builds a 2x2 image with one colour per texel, and Blocks samples the middles
 * of the four 10-pixel blocks of that image scaled by 10. Later tests change an Image after a
 * sprite was given it and check that the change reaches the next draw but not draws already made.
 * They also check batching into one draw call, and window capture and CopyScreen with clamping and
 * failure.
 */
#include "gfx/display.hpp"
#include "gfx/image.hpp"
#include "gfx/render_target.hpp"
#include "gfx/sprite.hpp"
#include "gfx/render_window.hpp"
#include "texture_target.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace kiv::gfx;
using kiv::test::TextureTarget;

// The alpha is spelled out so that comparisons with captured pixels, which carry alpha, are exact.
const sf::Color kRed(255, 0, 0, 255);
const sf::Color kGreen(0, 255, 0, 255);
const sf::Color kBlue(0, 0, 255, 255);
const sf::Color kYellow(255, 255, 0, 255);
const sf::Color kBlack(0, 0, 0, 255);
const sf::Color kGrey(128, 128, 128, 255);

// Red, green / blue, yellow; no smoothing.
Image FourColours()
{
    // Smoothing is off, so a scaled sprite samples nearest and each block shows its texel's pure
    // colour.
    Image image(2, 2);
    image.SetPixel(0, 0, kRed);
    image.SetPixel(1, 0, kGreen);
    image.SetPixel(0, 1, kBlue);
    image.SetPixel(1, 1, kYellow);
    image.SetSmooth(false);
    return image;
}

// Colours at the middles of the 10-pixel blocks of a 2x2 sprite scaled by
// 10 at (0, 0): top left, top right, bottom left, bottom right.
std::vector<sf::Color> Blocks(const sf::Image& shot, float ox = 0, float oy = 0)
{
    // Rows 5 and 15 and columns 5 and 15 are the middles of blocks 0..9 and 10..19, read row by
    // row: top left, top right, bottom left, bottom right.
    std::vector<sf::Color> out;
    for (unsigned int y : {5u, 15u})
        for (unsigned int x : {5u, 15u})
            out.push_back(shot.getPixel(x + static_cast<unsigned int>(ox), y + static_cast<unsigned int>(oy)));
    return out;
}

TEST(Sprite, SubRectRules)
{
    Sprite none;
    EXPECT_EQ(none.GetImage(), nullptr);
    // Without an image the sub-rect is (0,0)-(1,1).
    EXPECT_EQ(none.GetSubRect().Right, 1);
    EXPECT_EQ(none.GetSubRect().Bottom, 1);

    // No image before and a non-empty one: the whole image, over any
    // earlier sub-rect.
    Sprite sprite;
    sprite.SetSubRect(IntRect(1, 2, 3, 4));
    // The earlier sub-rect (1,2,3,4) is discarded and replaced by the whole 5x6 image.
    sprite.SetImage(Image(5, 6));
    EXPECT_EQ(sprite.GetSubRect().Left, 0);
    EXPECT_EQ(sprite.GetSubRect().Right, 5);
    EXPECT_EQ(sprite.GetSubRect().Bottom, 6);
    // An image before: kept.
    sprite.SetSubRect(IntRect(1, 1, 2, 2));
    sprite.SetImage(Image(9, 9));
    EXPECT_EQ(sprite.GetSubRect().Right, 2);

    // An empty image counts as an image, without adjusting.
    Sprite empty;
    // After an empty image, the sprite counts as having an image, so the 5x6 image leaves the
    // default 1x1 sub-rect in place.
    empty.SetImage(Image());
    empty.SetImage(Image(5, 6));
    EXPECT_EQ(empty.GetSubRect().Right, 1);
    EXPECT_EQ(empty.GetSubRect().Bottom, 1);

    // The arguments are the image, position, scale, rotation and colour. A non-empty image sets
    // the sub-rect to its full 7x3.
    const Sprite built(Image(7, 3), sf::Vector2f(1, 2), sf::Vector2f(-1, 3), 30, kRed);
    EXPECT_EQ(built.GetSubRect().Right, 7);
    EXPECT_EQ(built.GetSubRect().Bottom, 3);
    EXPECT_EQ(built.GetScale(), sf::Vector2f(-1, 3));  // stored unchecked
    EXPECT_EQ(built.GetRotation(), 30.f);
    EXPECT_EQ(built.GetColor(), kRed);
}

TEST(Sprite, ResizeScalesTheSubRect)
{
    Sprite sprite(Image(4, 8));
    // Scale is the target size over the sub-rect size: 8/4 = 2 and 2/8 = 0.25.
    sprite.Resize(8, 2);
    EXPECT_EQ(sprite.GetScale(), sf::Vector2f(2, 0.25f));
    // -3 leaves x at 2, and 16/8 gives y = 2.
    sprite.Resize(-3, 16);  // a non-positive target leaves that axis alone
    EXPECT_EQ(sprite.GetScale(), sf::Vector2f(2, 2));
    // Left and Right are both 3, so the width is 0 and even the height of 5 is not used.
    sprite.SetSubRect(IntRect(3, 0, 3, 5));  // no width: nothing
    sprite.Resize(100, 100);
    EXPECT_EQ(sprite.GetScale(), sf::Vector2f(2, 2));
    // The width 2e9 - (-2e9) = 4e9 exceeds int range. The expected x scale of 4e9/4e9 = 1 needs
    // that width to be taken without int overflow, and y is 4/2 = 2.
    sprite.SetSubRect(IntRect(-2000000000, 0, 2000000000, 2));
    sprite.Resize(4e9f, 4);
    EXPECT_EQ(sprite.GetScale(), sf::Vector2f(1, 2));
}

TEST(Sprite, GetSizeIsTheSubRectTimesTheScale)
{
    struct Case {
        const char* what;
        IntRect subRect;
        sf::Vector2f scale;
        sf::Vector2f size;
    };
    // Size is (Right - Left, Bottom - Top) times the scale: (3 - 1)·2 = 4 and (2 - 1)·2 = 2. A
    // reversed rect gives (1 - 3, 1 - 2) = (-2, -1), with no clamping.
    for (const Case& c : std::vector<Case>{
             {"whole image", IntRect(0, 0, 4, 3), {1, 1}, {4, 3}},
             {"scaled", IntRect(0, 0, 4, 3), {2.5f, 3}, {10, 9}},
             {"sub-rect away from the origin", IntRect(1, 1, 3, 2), {2, 2}, {4, 2}},
             {"reversed sub-rect", IntRect(3, 2, 1, 1), {1, 1}, {-2, -1}},
         }) {
        Sprite sprite(Image(4, 3));
        sprite.SetSubRect(c.subRect);
        sprite.SetScale(c.scale);
        EXPECT_EQ(sprite.GetSize(), c.size) << c.what;
    }
    // Without an image: the 1x1 sub-rect.
    EXPECT_EQ(Sprite().GetSize(), sf::Vector2f(1, 1));
}

TEST(Sprite, GetPixelReadsTheSubRectAsShown)
{
    // A 4x3 image whose pixel (x, y) has red 10x + y.
    Image image(4, 3);
    for (unsigned int y = 0; y < 3; ++y)
        for (unsigned int x = 0; x < 4; ++x)
            image.SetPixel(x, y, sf::Color(static_cast<sf::Uint8>(10 * x + y), 0, 0, 255));
    struct Case {
        const char* what;
        IntRect subRect;
        bool flipX, flipY;
        unsigned int x, y;
        int red;
    };
    // A flip mirrors inside the sub-rect. Flipped x reads Right - 1 - x, so sub-rect (1,1,3,3) at
    // x = 0 reads image x 2 and row 1 + 0, giving 21. Flipping both on the whole image turns (0,0)
    // into (3,2), giving 32.
    for (const Case& c : std::vector<Case>{
             {"whole image", IntRect(0, 0, 4, 3), false, false, 2, 1, 21},
             {"sub-rect", IntRect(1, 1, 3, 3), false, false, 0, 0, 11},
             {"sub-rect far corner", IntRect(1, 1, 3, 3), false, false, 1, 1, 22},
             // 1.x read width - (Left + x) - 1 = 2 - 1 - 1 = 0 here, outside
             // the sub-rect.
             {"flipped x in a sub-rect", IntRect(1, 1, 3, 3), true, false, 0, 0, 21},
             {"flipped y in a sub-rect", IntRect(1, 1, 3, 3), false, true, 1, 0, 22},
             {"flipped both, whole image", IntRect(0, 0, 4, 3), true, true, 0, 0, 32},
         }) {
        Sprite sprite(image);
        sprite.SetSubRect(c.subRect);
        sprite.FlipX(c.flipX);
        sprite.FlipY(c.flipY);
        EXPECT_EQ(sprite.GetPixel(c.x, c.y), sf::Color(static_cast<sf::Uint8>(c.red), 0, 0, 255))
            << c.what;
    }
    // Times the sprite's colour, with 1.x's integer rule.
    Sprite tinted(Image(1, 1, sf::Color(200, 100, 50, 255)));
    tinted.SetColor(sf::Color(128, 255, 0, 128));
    // Each channel is multiplied and divided by 255, rounding down: 200·128/255 ≈ 100, 100·255/255
    // = 100, 50·0 = 0, and alpha 255·128/255 ≈ 128.
    EXPECT_EQ(tinted.GetPixel(0, 0), sf::Color(100, 100, 0, 128));
    // Without an image: the colour; past the image: black times the colour.
    Sprite plain;
    plain.SetColor(kYellow);
    // Without an image the coordinates are ignored and the colour is returned as is.
    EXPECT_EQ(plain.GetPixel(5, 5), kYellow);
    tinted.SetColor(kGrey);
    // (1, 0) lies past the 1x1 image and reads black, and black times grey is black. The negative
    // Left below likewise reads outside the image.
    EXPECT_EQ(tinted.GetPixel(1, 0), kBlack);
    tinted.SetSubRect(IntRect(-5, 0, 1, 1));
    EXPECT_EQ(tinted.GetPixel(0, 0), kBlack);
}

TEST(Sprite, ImageViewSurvivesSetImage)
{
    Sprite sprite(Image(3, 3));
    const std::shared_ptr<const Image> first = sprite.GetImage();
    // The pointer taken before SetImage still sees the 3x3 image, so SetImage does not change the
    // earlier Image object in place.
    sprite.SetImage(Image(5, 5));
    EXPECT_EQ(first->GetWidth(), 3u);
    EXPECT_EQ(sprite.GetImage()->GetWidth(), 5u);
}

using SpritePixels = kiv::test::DisplayTest;

TEST_F(SpritePixels, FourBlocksFlipsAndSubRect)
{
    const Image image = FourColours();
    const struct {
        bool flipX, flipY;
        std::vector<sf::Color> expected;
    } cases[] = {
        {false, false, {kRed, kGreen, kBlue, kYellow}},
        {true, false, {kGreen, kRed, kYellow, kBlue}},
        {false, true, {kBlue, kYellow, kRed, kGreen}},
        {true, true, {kYellow, kBlue, kGreen, kRed}},
    };
    // flipX swaps the columns, flipY swaps the rows, and both together swap diagonally.
    for (const auto& c : cases) {
        TextureTarget target(40, 40);
        target.Clear(kBlack);
        Sprite sprite(image);
        sprite.SetScale(10, 10);
        sprite.FlipX(c.flipX);
        sprite.FlipY(c.flipY);
        target.Draw(sprite);
        EXPECT_EQ(Blocks(target.Read()), c.expected) << c.flipX << c.flipY;
    }

    // The right column only, flipped vertically: 10 wide, 20 high.
    TextureTarget target(40, 40);
    target.Clear(kBlack);
    Sprite sprite(image);
    // (1,0,2,2) is the right column, green over yellow. Flipped and scaled by 10 at x 5, it covers
    // x 5..14 and y 0..19 with yellow on top, so (2,5) and (17,5) are just outside.
    sprite.SetSubRect(IntRect(1, 0, 2, 2));
    sprite.FlipY(true);
    sprite.SetScale(10, 10);
    sprite.SetPosition(5, 0);
    target.Draw(sprite);
    const sf::Image shot = target.Read();
    EXPECT_EQ(shot.getPixel(10, 5), kYellow);
    EXPECT_EQ(shot.getPixel(10, 15), kGreen);
    EXPECT_EQ(shot.getPixel(2, 5), kBlack);
    EXPECT_EQ(shot.getPixel(17, 5), kBlack);
}

TEST_F(SpritePixels, WholePixelsStaySharpWithSmoothing)
{
    // Without the 1.x shift a smoothed sprite at whole pixels and scale 1
    // shows its pixels exactly.
    Image image = FourColours();
    image.SetSmooth(true);
    TextureTarget target(4, 4);
    target.Clear(kBlack);
    Sprite sprite(image);
    // At a whole-pixel position and scale 1, each pixel centre lands on a texel centre, so
    // filtering adds no mix of neighbours.
    sprite.SetPosition(1, 1);
    target.Draw(sprite);
    const sf::Image shot = target.Read();
    EXPECT_EQ(shot.getPixel(1, 1), kRed);
    EXPECT_EQ(shot.getPixel(2, 1), kGreen);
    EXPECT_EQ(shot.getPixel(1, 2), kBlue);
    EXPECT_EQ(shot.getPixel(2, 2), kYellow);
}

TEST_F(SpritePixels, ResizeEqualsSetScale)
{
    const Image image = FourColours();
    TextureTarget a(40, 40), b(40, 40);
    a.Clear(kBlack);
    b.Clear(kBlack);
    Sprite resized(image), scaled(image);
    // Resizing the 2x2 image to 30x10 gives scale (15, 5), so every pixel must match. (29,9) is
    // the last pixel of the sprite and (30,9) is the first pixel past it.
    resized.Resize(30, 10);
    scaled.SetScale(15, 5);
    a.Draw(resized);
    b.Draw(scaled);
    const sf::Image shotA = a.Read(), shotB = b.Read();
    for (unsigned int y = 0; y < 40; ++y)
        for (unsigned int x = 0; x < 40; ++x)
            ASSERT_EQ(shotA.getPixel(x, y), shotB.getPixel(x, y)) << x << "," << y;
    EXPECT_EQ(shotA.getPixel(29, 9), kYellow);
    EXPECT_EQ(shotA.getPixel(30, 9), kBlack);
}

TEST_F(SpritePixels, WithoutImageARectangleInItsColour)
{
    TextureTarget target(20, 20);
    target.Clear(kBlack);
    // The default 1x1 sub-rect draws one pixel in the sprite's colour.
    Sprite pixel;  // 1x1 by default
    pixel.SetColor(kGreen);
    pixel.SetPosition(2, 2);
    target.Draw(pixel);
    Sprite empty(Image{});  // an empty image: the same
    // With the empty image, the 6x3 sub-rect at (10,10) fills x 10..15 and y 10..12, as the probes
    // at 15/16 and 12/13 show.
    empty.SetSubRect(IntRect(0, 0, 6, 3));
    empty.SetColor(kBlue);
    empty.SetPosition(10, 10);
    target.Draw(empty);
    const sf::Image shot = target.Read();
    EXPECT_EQ(shot.getPixel(2, 2), kGreen);
    EXPECT_EQ(shot.getPixel(3, 2), kBlack);
    EXPECT_EQ(shot.getPixel(2, 3), kBlack);
    EXPECT_EQ(shot.getPixel(10, 10), kBlue);
    EXPECT_EQ(shot.getPixel(15, 12), kBlue);
    EXPECT_EQ(shot.getPixel(16, 12), kBlack);
    EXPECT_EQ(shot.getPixel(15, 13), kBlack);
}

TEST_F(SpritePixels, ColourModulatesTheImage)
{
    TextureTarget target(4, 4);
    target.Clear(kBlack);
    Sprite sprite(Image(2, 2, sf::Color(255, 255, 255, 255)));
    sprite.SetColor(kGrey);
    target.Draw(sprite);
    const sf::Color got = target.Read().getPixel(0, 0);
    // White times grey is 128; the tolerance of 1 allows for rounding on the GPU, while alpha must
    // stay exactly 255.
    EXPECT_NEAR(got.r, 128, 1);
    EXPECT_NEAR(got.g, 128, 1);
    EXPECT_EQ(got.a, 255);
}

TEST_F(SpritePixels, ShowsItsImageAfterTheImageIsDroppedAndLaterChanges)
{
    TextureTarget target(8, 8);
    Sprite sprite;
    {
        Image image(2, 2, kRed);
        // The Image is destroyed after this block, yet the sprite still draws it in red below.
        sprite.SetImage(image);
    }
    target.Clear(kBlack);
    target.Draw(sprite);
    EXPECT_EQ(target.Read().getPixel(1, 1), kRed);

    Image image(2, 2, kRed);
    sprite.SetImage(image);
    // This change to a live Image is made after SetImage and must show in the next draw.
    image.SetPixel(0, 0, kBlue);
    target.Clear(kBlack);
    target.Draw(sprite);
    EXPECT_EQ(target.Read().getPixel(0, 0), kBlue);
}

TEST_F(SpritePixels, ChangesAfterTheTextureIsMadeReachTheScreen)
{
    // Each change is made after the image has been drawn once (its texture
    // exists); the next draw shows the changed pixel at (0, 0).
    const Image green(2, 2, kGreen);
    // Copy with alpha blends this over red: red 255·127/255 = 127, green 255·128/255 = 128.
    // CreateMaskFromColor makes every red texel transparent, so the black clear shows through.
    Image halfGreen(2, 2, sf::Color(0, 255, 0, 128));
    const struct {
        const char* what;
        std::function<void(Image&)> change;
        sf::Color expected;
    } cases[] = {
        {"SetPixel", [](Image& i) { i.SetPixel(0, 0, kBlue); }, kBlue},
        {"CreateMaskFromColor", [](Image& i) { i.CreateMaskFromColor(kRed, 0); }, kBlack},
        {"Copy", [&](Image& i) { i.Copy(green, 0, 0, IntRect(), false); }, kGreen},
        {"Copy with alpha", [&](Image& i) { i.Copy(halfGreen, 0, 0, IntRect(), true); },
         sf::Color(127, 128, 0, 255)},
        {"Create", [](Image& i) { i.Create(2, 2, kYellow); }, kYellow},
        {"LoadFromPixels",
         [](Image& i) {
             const sf::Uint8 blue[16] = {0, 0, 255, 255, 0, 0, 255, 255,
                                         0, 0, 255, 255, 0, 0, 255, 255};
             i.LoadFromPixels(2, 2, blue);
         },
         kBlue},
    };
    for (const auto& c : cases) {
        Image image(2, 2, kRed);
        // Each case gets a fresh image. At scale 4, pixel (1,1) of the 8x8 target lies inside
        // texel (0,0)'s 4x4 block.
        image.SetSmooth(false);
        Sprite sprite(image);
        sprite.SetScale(4, 4);
        TextureTarget target(8, 8);
        target.Clear(kBlack);
        target.Draw(sprite);
        // This first draw makes the texture, so the change below is made to an image whose texture
        // already exists.
        ASSERT_EQ(target.Read().getPixel(1, 1), kRed) << c.what;
        c.change(image);
        // Smoothing is set off again after the change, so the probe reads texel (0,0) unfiltered
        // in every case.
        image.SetSmooth(false);
        target.Clear(kBlack);
        target.Draw(sprite);
        const sf::Color got = target.Read().getPixel(1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 1) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 1) << c.what;
    }
}

TEST_F(SpritePixels, SmoothingReachesATextureAlreadyMade)
{
    // Red | blue, scaled by 10: pixel 9 of the first row lies between the two
    // texels, pure red when sampled nearest, a mix when filtered.
    Image image(2, 1, kRed);
    image.SetPixel(1, 0, kBlue);
    image.SetSmooth(false);
    Sprite sprite(image);
    sprite.SetScale(10, 10);
    // Each call draws into a fresh target. Pixel 9's centre at 9.5 is half a texel from the
    // boundary at 10: nearest sampling gives pure red and filtering mixes in blue.
    auto at9 = [&] {
        TextureTarget target(20, 10);
        target.Clear(kBlack);
        target.Draw(sprite);
        return target.Read().getPixel(9, 5);
    };
    EXPECT_EQ(at9(), kRed);
    image.SetSmooth(true);
    const sf::Color mixed = at9();
    EXPECT_GT(mixed.b, 20) << "filtered after SetSmooth(true)";
    EXPECT_LT(mixed.r, 235) << "filtered after SetSmooth(true)";
    image.SetSmooth(false);
    EXPECT_EQ(at9(), kRed) << "nearest again after SetSmooth(false)";
}

TEST_F(SpritePixels, BatchKeepsThePixelsOfEachDraw)
{
    Image image(2, 2, kRed);
    image.SetSmooth(false);
    Sprite sprite(image);
    sprite.SetScale(4, 4);
    TextureTarget target(32, 32);
    target.Clear(kBlack);
    target.Draw(sprite);
    // The first draw is still pending in the batch when this pixel changes. (1,1) must stay red,
    // so a pending draw keeps the pixels it was drawn with.
    image.SetPixel(0, 0, kBlue);
    sprite.SetPosition(16, 0);
    target.Draw(sprite);
    image.SetSmooth(true);  // a change of filtering flushes too
    image.SetPixel(1, 1, kGreen);
    sprite.SetPosition(0, 16);
    target.Draw(sprite);
    image.Create(2, 2, kYellow);  // so does re-creating
    // No draw follows the re-creation, so no yellow may appear in the shot.
    const sf::Image shot = target.Read();
    EXPECT_EQ(shot.getPixel(1, 1), kRed);
    EXPECT_EQ(shot.getPixel(17, 1), kBlue);
    // Smoothed, the image's outer half texel fades toward its transparent
    // border: only the colour's strength changes there.
    const auto faded = [](sf::Color c) { return sf::Color(c.r > 100 ? 255 : c.r, c.g > 100 ? 255 : c.g,
                                                          c.b > 100 ? 255 : c.b); };
    // The third sprite at (0,16) shows texel (0,0) blue at (1,17) and texel (1,1) green at (6,22).
    // The first sprite's (6,6) stays red despite the later green.
    EXPECT_EQ(faded(shot.getPixel(1, 17)), kBlue);
    EXPECT_EQ(faded(shot.getPixel(6, 22)), kGreen);
    EXPECT_EQ(shot.getPixel(6, 6), kRed);
}

TEST_F(SpritePixels, ManySpritesOfOneImageShareOneDrawCall)
{
    const Image image(4, 4, kGreen);
    std::vector<Sprite> sprites(10000, Sprite(image));
    TextureTarget target(100, 100);
    target.Clear(kBlack);
    const std::size_t before = target.DrawCalls();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // Positions step one pixel in a 100x100 grid, so the last sprite covers the bottom-right
        // pixel (99,99).
        sprites[i].SetPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
        target.Draw(sprites[i]);
    }
    const sf::Image shot = target.Read();
    EXPECT_EQ(target.DrawCalls() - before, 1u);
    EXPECT_EQ(shot.getPixel(99, 99), kGreen);
}

TEST_F(SpritePixels, CaptureAndCopyScreenTopRowFirst)
{
    // Expected widths use this helper's result rather than 40.
    const unsigned int width = kiv::test::WindowWidth(40);
    RenderWindow window(VideoMode(40, 30), "capture");
    window.Clear(kBlack);
    Sprite sprite(FourColours());
    sprite.SetScale(10, 10);
    sprite.SetPosition(5, 5);
    window.Draw(sprite);

    const Image shot = window.Capture();
    ASSERT_EQ(shot.GetWidth(), width);
    ASSERT_EQ(shot.GetHeight(), 30u);
    // Pixel (10,10) near the top is red, so the capture's first row is the window's top row.
    EXPECT_EQ(*shot.GetPixel(10, 10), kRed);
    EXPECT_EQ(*shot.GetPixel(20, 10), kGreen);
    EXPECT_EQ(*shot.GetPixel(10, 20), kBlue);
    EXPECT_EQ(*shot.GetPixel(20, 20), kYellow);
    EXPECT_EQ(*shot.GetPixel(2, 2), kBlack);

    // The rectangle as seen: top left corner at (15, 5), clamped to the
    // window on the right and at the bottom.
    Image part;
    part.SetSmooth(false);
    const int right = static_cast<int>(width) + 60;
    // The asked-for rect reaches past the window on the right and at the bottom, and is clamped to
    // width - 15 by 30 - 5 = 25. Its (0,0) is window (15,5) in the green block, (0,10) is (15,15)
    // in the yellow block, and (12,0) is (27,5) past the sprite.
    ASSERT_TRUE(part.CopyScreen(window, IntRect(15, 5, right, 100)));
    EXPECT_EQ(part.GetWidth(), width - 15);
    EXPECT_EQ(part.GetHeight(), 25u);
    EXPECT_FALSE(part.IsSmooth());
    EXPECT_EQ(*part.GetPixel(0, 0), kGreen);
    EXPECT_EQ(*part.GetPixel(0, 10), kYellow);
    EXPECT_EQ(*part.GetPixel(12, 0), kBlack);

    Image whole;
    // An empty IntRect copies the whole window.
    ASSERT_TRUE(whole.CopyScreen(window, IntRect()));
    EXPECT_EQ(whole.GetWidth(), width);
    EXPECT_EQ(*whole.GetPixel(20, 20), kYellow);
    // A rect wholly outside the 40x30 window fails and leaves the image empty.
    EXPECT_FALSE(whole.CopyScreen(window, IntRect(50, 50, 60, 60)));
    EXPECT_EQ(whole.GetWidth(), 0u);

    window.Close();
    // After Close, Capture gives an empty image and CopyScreen fails, emptying even an image that
    // held 2x2 pixels.
    EXPECT_EQ(window.Capture().GetWidth(), 0u);
    Image after(2, 2);
    EXPECT_FALSE(after.CopyScreen(window, IntRect()));
    EXPECT_EQ(after.GetWidth(), 0u);
}

} // namespace
