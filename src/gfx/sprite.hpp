#pragma once

#include "drawable.hpp"
#include "image.hpp"
#include "rect.hpp"

#include <memory>

namespace kiv::gfx {

// A drawable showing a rectangle of an image, or an untextured rectangle in
// its colour when it has no image or an empty one. The sprite shares its
// image's state: later changes to the image show, and the pixels stay alive
// while the sprite shows them.
class Sprite : public Drawable {
public:
    // No image; sub-rect (0, 0, 1, 1).
    Sprite();
    // The scale is stored as given.
    explicit Sprite(const Image& image, const sf::Vector2f& position = sf::Vector2f(0, 0),
                    const sf::Vector2f& scale = sf::Vector2f(1, 1), float rotation = 0.f,
                    const sf::Color& color = sf::Color(255, 255, 255, 255));

    // The sub-rect becomes the whole image only when the sprite had no image
    // before and this one is not empty.
    void SetImage(const Image& image);
    void SetSubRect(const IntRect& rect);
    // Scales so that the sub-rect covers width x height; nothing when the
    // sub-rect has no positive size, and per axis the scale rules apply.
    void Resize(float width, float height);
    void Resize(const sf::Vector2f& size);
    // Mirror the texture; the geometry stays (0, 0)-(width, height).
    void FlipX(bool flipped);
    void FlipY(bool flipped);

    // The sub-rect's size times the scale.
    sf::Vector2f GetSize() const;
    // The image's pixel at (x, y) of the sub-rect, as the sprite shows it
    // (flips applied), times the sprite's colour; the colour alone without
    // an image. Outside the image: opaque black times the colour, and a
    // message on standard error.
    sf::Color GetPixel(unsigned int x, unsigned int y) const;

    // The image shown, null without one; valid however long it is held.
    std::shared_ptr<const Image> GetImage() const { return image_; }
    const IntRect& GetSubRect() const { return sub_rect_; }

    void Render(RenderTarget& target) const override;

private:
    std::shared_ptr<const Image> image_;
    IntRect sub_rect_;
    bool flip_x_ = false;
    bool flip_y_ = false;
};

} // namespace kiv::gfx
