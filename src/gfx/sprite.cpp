#include "sprite.hpp"

#include <cstdint>

namespace kiv::gfx {

namespace {

// Edge distances in 64 bits: a script's sub-rect may span more than an int.
std::int64_t Width(const IntRect& r) { return std::int64_t(r.Right) - r.Left; }
std::int64_t Height(const IntRect& r) { return std::int64_t(r.Bottom) - r.Top; }

} // namespace

Sprite::Sprite() : sub_rect_(0, 0, 1, 1) {}

Sprite::Sprite(const Image& image, const sf::Vector2f& position, const sf::Vector2f& scale,
               float rotation, const sf::Color& color)
    : Drawable(position, scale, rotation, color), sub_rect_(0, 0, 1, 1)
{
    SetImage(image);
}

void Sprite::SetImage(const Image& image)
{
    const bool hadImage = image_ != nullptr;
    // A handle sharing the image's state: 1.x blanked the sprite when its image
    // died; this one keeps showing it, with the changes made to it later.
    image_ = image.Share();
    if (!hadImage && image.GetWidth() > 0 && image.GetHeight() > 0)
        SetSubRect(IntRect(0, 0, static_cast<int>(image.GetWidth()),
                           static_cast<int>(image.GetHeight())));
}

void Sprite::SetSubRect(const IntRect& rect) { sub_rect_ = rect; }

void Sprite::Resize(float width, float height)
{
    const std::int64_t w = Width(sub_rect_);
    const std::int64_t h = Height(sub_rect_);
    if (w > 0 && h > 0)
        SetScale(width / static_cast<float>(w), height / static_cast<float>(h));
}

void Sprite::Resize(const sf::Vector2f& size) { Resize(size.x, size.y); }

sf::Vector2f Sprite::GetSize() const
{
    return sf::Vector2f(static_cast<float>(Width(sub_rect_)) * GetScale().x,
                        static_cast<float>(Height(sub_rect_)) * GetScale().y);
}

sf::Color Sprite::GetPixel(unsigned int x, unsigned int y) const
{
    if (!image_)
        return GetColor();
    // Unsigned arithmetic wraps like 1.x's; the image checks the range. 1.x
    // mirrored a flipped read as width - (Left + x) - 1, which is wrong for a
    // sub-rect away from the image's origin: Left + width - x - 1 here.
    const unsigned int left = static_cast<unsigned int>(sub_rect_.Left);
    const unsigned int top = static_cast<unsigned int>(sub_rect_.Top);
    const unsigned int imageX =
        flip_x_ ? left + static_cast<unsigned int>(Width(sub_rect_)) - x - 1 : left + x;
    const unsigned int imageY =
        flip_y_ ? top + static_cast<unsigned int>(Height(sub_rect_)) - y - 1 : top + y;
    return *image_->GetPixel(imageX, imageY) * GetColor();
}

void Sprite::FlipX(bool flipped) { flip_x_ = flipped; }
void Sprite::FlipY(bool flipped) { flip_y_ = flipped; }

void Sprite::Render(RenderTarget& target) const
{
    const float w = static_cast<float>(Width(sub_rect_));
    const float h = static_cast<float>(Height(sub_rect_));
    // Null for an empty image.
    std::shared_ptr<const sf::Texture> texture;
    if (image_)
        texture = image_->GetTexture();

    // Texture coordinates are in pixels: the sub-rect itself, mirrored. 1.x
    // shifted them by 0.375 pixel, which blurred smoothed sprites at whole
    // pixels; they are used as they are.
    float left = 0, top = 0, right = 0, bottom = 0;
    if (texture) {
        left = static_cast<float>(flip_x_ ? sub_rect_.Right : sub_rect_.Left);
        right = static_cast<float>(flip_x_ ? sub_rect_.Left : sub_rect_.Right);
        top = static_cast<float>(flip_y_ ? sub_rect_.Bottom : sub_rect_.Top);
        bottom = static_cast<float>(flip_y_ ? sub_rect_.Top : sub_rect_.Bottom);
    }
    EmitQuad(target, texture, w, h, FloatRect(left, top, right, bottom));
}

} // namespace kiv::gfx
