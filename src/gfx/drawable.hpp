#pragma once

#include "blend.hpp"
#include "rect.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <memory>

namespace kiv::gfx {

class RenderTarget;

// A textured quad in local coordinates (a parallelogram when sheared), with
// its texture coordinates at the top-left and bottom-right corners.
struct Quad {
    sf::Vector2f topLeft, topRight, bottomLeft, bottomRight;
    sf::Vector2f uv1, uv2;
};

// Base of everything that can be drawn: position, scale, centre (the origin of
// rotation and scale), rotation in degrees (positive turns counter-clockwise
// on screen), colour and blend mode, with the 1.x rules.
class Drawable {
public:
    explicit Drawable(const sf::Vector2f& position = sf::Vector2f(0, 0),
                      const sf::Vector2f& scale = sf::Vector2f(1, 1), float rotation = 0.f,
                      const sf::Color& color = sf::Color(255, 255, 255, 255));
    virtual ~Drawable();

    void SetPosition(float x, float y);
    void SetPosition(const sf::Vector2f& position);
    void SetX(float x);
    void SetY(float y);
    // Non-positive factors are ignored, per axis.
    void SetScale(float factorX, float factorY);
    void SetScale(const sf::Vector2f& scale);
    void SetScaleX(float factor);
    void SetScaleY(float factor);
    void SetCenter(float x, float y);
    void SetCenter(const sf::Vector2f& center);
    // Stored in [0, 360).
    void SetRotation(float angle);
    void SetColor(const sf::Color& color);
    void SetBlendMode(Blend::Mode mode);

    const sf::Vector2f& GetPosition() const { return position_; }
    const sf::Vector2f& GetScale() const { return scale_; }
    const sf::Vector2f& GetCenter() const { return center_; }
    float GetRotation() const { return rotation_; }
    const sf::Color& GetColor() const { return color_; }
    Blend::Mode GetBlendMode() const { return blend_; }

    void Move(float offsetX, float offsetY);
    void Move(const sf::Vector2f& offset);
    void Scale(float factorX, float factorY);
    void Scale(const sf::Vector2f& factor);
    void Rotate(float angle);

    sf::Vector2f TransformToLocal(const sf::Vector2f& point) const;
    sf::Vector2f TransformToGlobal(const sf::Vector2f& point) const;

    // Appends this object's triangles to the target's batch.
    virtual void Render(RenderTarget& target) const = 0;

protected:
    // Appends each quad as two triangles (top-left, top-right, bottom-left;
    // bottom-left, top-right, bottom-right), through the drawable's
    // transform, in the drawable's colour.
    void EmitQuads(RenderTarget& target, const std::shared_ptr<const sf::Texture>& texture,
                   const Quad* quads, std::size_t count) const;
    // Room for count untextured triangle vertices in the target's batch, in
    // this drawable's blend mode (null when nothing can be drawn), and the
    // transform and colour to write them with.
    struct Placement {
        float a, b, tx, d, e, ty;
        sf::Color color;
        bool white;
        void Set(sf::Vertex& out, const sf::Vector2f& position, const sf::Color& c) const
        {
            out.position.x = a * position.x + b * position.y + tx;
            out.position.y = d * position.x + e * position.y + ty;
            out.color = white ? c : c * color;
            out.texCoords = sf::Vector2f(0, 0);
        }
    };
    sf::Vertex* AppendTriangles(RenderTarget& target, std::size_t count, Placement& placement) const;
    // Appends one quad, (0, 0) to (width, height) in local coordinates, in
    // the drawable's colour, with the given texture coordinates at its edges
    // (Right and Bottom at the far edges).
    void EmitQuad(RenderTarget& target, const std::shared_ptr<const sf::Texture>& texture,
                  float width, float height, const FloatRect& texCoords) const;

private:
    struct Matrix {
        float a, b, tx, d, e, ty;
    };
    Matrix GetMatrix() const;

    sf::Vector2f position_;
    sf::Vector2f scale_;
    sf::Vector2f center_;
    float rotation_;
    sf::Color color_;
    Blend::Mode blend_;
};

} // namespace kiv::gfx
