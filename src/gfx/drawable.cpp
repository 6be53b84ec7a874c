/*
 * Keeps each drawable's position, scale, centre, rotation, colour and blend mode under the 1.x
 * rules, and turns that state into vertices in a render target's batch. The setters hold two
 * invariants: each scale factor stays positive, and rotation stays in [0, 360). GetMatrix rebuilds
 * one affine matrix from the state on every call. The transform helpers apply that matrix or its
 * inverse, and the emit helpers request room through the target's Append and then write vertices
 * through the matrix. Nothing is cached, so a setter's change shows at the next Render.
 */
#include "drawable.hpp"

#include "render_target.hpp"

#include <cmath>

namespace kiv::gfx {

Drawable::Drawable(const sf::Vector2f& position, const sf::Vector2f& scale, float rotation,
                   const sf::Color& color)
    : position_(position), scale_(scale), center_(0, 0), rotation_(rotation), color_(color),
      blend_(Blend::Alpha)
{
}

Drawable::~Drawable() = default;

void Drawable::SetPosition(float x, float y) { position_ = sf::Vector2f(x, y); }
void Drawable::SetPosition(const sf::Vector2f& position) { position_ = position; }
void Drawable::SetX(float x) { position_.x = x; }
void Drawable::SetY(float y) { position_.y = y; }

void Drawable::SetScale(float factorX, float factorY)
{
    SetScaleX(factorX);
    SetScaleY(factorY);
}

void Drawable::SetScale(const sf::Vector2f& scale) { SetScale(scale.x, scale.y); }

// A NaN factor also fails the comparison, so it is ignored like zero or a negative factor.
void Drawable::SetScaleX(float factor)
{
    if (factor > 0)
        scale_.x = factor;
}

void Drawable::SetScaleY(float factor)
{
    if (factor > 0)
        scale_.y = factor;
}

void Drawable::SetCenter(float x, float y) { center_ = sf::Vector2f(x, y); }
void Drawable::SetCenter(const sf::Vector2f& center) { center_ = center; }

void Drawable::SetRotation(float angle)
{
    // fmod keeps the sign of the angle. For example, -90 gives -90, and adding 360 makes it 270,
    // while 725 gives 5.
    rotation_ = std::fmod(angle, 360.f);
    if (rotation_ < 0)
        rotation_ += 360.f;
    // fmod of a tiny negative angle plus 360 rounds to 360 in single precision;
    // 1.x kept that 360, outside [0, 360).
    if (rotation_ >= 360.f)
        rotation_ = 0.f;
}

void Drawable::SetColor(const sf::Color& color) { color_ = color; }
void Drawable::SetBlendMode(Blend::Mode mode) { blend_ = mode; }

void Drawable::Move(float offsetX, float offsetY)
{
    position_.x += offsetX;
    position_.y += offsetY;
}

void Drawable::Move(const sf::Vector2f& offset) { Move(offset.x, offset.y); }

// The product passes through the setters, so a factor of zero or below leaves that axis unchanged.
// For example, scale 2 times -1 gives -2, which is rejected, and the scale stays 2.
void Drawable::Scale(float factorX, float factorY)
{
    SetScaleX(scale_.x * factorX);
    SetScaleY(scale_.y * factorY);
}

void Drawable::Scale(const sf::Vector2f& factor) { Scale(factor.x, factor.y); }

void Drawable::Rotate(float angle) { SetRotation(rotation_ + angle); }

// Maps a local point p to position + R·S·(p − centre). With no rotation, scale (1, 1), centre (10,
// 5) and position (100, 100), tx = 90 and ty = 95, so the centre (10, 5) lands exactly on the
// position.
inline Drawable::Matrix Drawable::GetMatrix() const
{
    // Unrotated (the common case): cos and sin of 0 are exactly 1 and 0.
    const float radians = rotation_ * 3.141592654f / 180.f;
    const float c = rotation_ == 0.f ? 1.f : std::cos(radians);
    const float s = rotation_ == 0.f ? 0.f : std::sin(radians);
    Matrix m;
    m.a = scale_.x * c;
    m.b = scale_.y * s;
    m.d = -scale_.x * s;
    m.e = scale_.y * c;
    m.tx = position_.x - m.a * center_.x - m.b * center_.y;
    m.ty = position_.y - m.d * center_.x - m.e * center_.y;
    return m;
}

sf::Vector2f Drawable::TransformToGlobal(const sf::Vector2f& point) const
{
    const Matrix m = GetMatrix();
    return sf::Vector2f(m.a * point.x + m.b * point.y + m.tx, m.d * point.x + m.e * point.y + m.ty);
}

sf::Vector2f Drawable::TransformToLocal(const sf::Vector2f& point) const
{
    const Matrix m = GetMatrix();
    // The determinant equals scale x times scale y, since c² + s² = 1. It nears zero only for tiny
    // scales, and then the point is returned unchanged.
    const float det = m.a * m.e - m.b * m.d;
    if (std::fabs(det) < 1e-7f)
        return point;
    const float x = point.x - m.tx;
    const float y = point.y - m.ty;
    // Inverts the 2×2 part by the adjugate over the determinant, after undoing the translation.
    return sf::Vector2f((m.e * x - m.b * y) / det, (-m.d * x + m.a * y) / det);
}

void Drawable::EmitQuads(RenderTarget& target, const std::shared_ptr<const sf::Texture>& texture,
                         const Quad* quads, std::size_t count) const
{
    // Returning before Append keeps an empty draw from opening a run or recording a view.
    if (count == 0)
        return;
    // Each quad needs six vertices because it becomes two triangles that share the bottom-left and
    // top-right corners.
    sf::Vertex* out = target.Append(texture, blend_, sf::Triangles, 6 * count);
    if (!out)
        return;
    const Matrix m = GetMatrix();
    const auto place = [&m](const sf::Vector2f& p) {
        return sf::Vector2f(m.a * p.x + m.b * p.y + m.tx, m.d * p.x + m.e * p.y + m.ty);
    };
    const sf::Color color = color_;
    const auto set = [color](sf::Vertex& v, const sf::Vector2f& position,
                             const sf::Vector2f& texCoords) {
        v.position = position;
        v.color = color;
        v.texCoords = texCoords;
    };
    for (std::size_t i = 0; i < count; ++i, out += 6) {
        const Quad& q = quads[i];
        const sf::Vector2f topLeft = place(q.topLeft), topRight = place(q.topRight);
        const sf::Vector2f bottomLeft = place(q.bottomLeft), bottomRight = place(q.bottomRight);
        // The other two texture corners are assembled from uv1 and uv2, so the texture region is
        // always an axis-aligned rectangle even when the quad is sheared.
        const sf::Vector2f uvTopRight(q.uv2.x, q.uv1.y), uvBottomLeft(q.uv1.x, q.uv2.y);
        set(out[0], topLeft, q.uv1);
        set(out[1], topRight, uvTopRight);
        set(out[2], bottomLeft, uvBottomLeft);
        set(out[3], bottomLeft, uvBottomLeft);
        set(out[4], topRight, uvTopRight);
        set(out[5], bottomRight, q.uv2);
    }
}

sf::Vertex* Drawable::AppendTriangles(RenderTarget& target, std::size_t count,
                                      Placement& placement) const
{
    if (count == 0)
        return nullptr;
    // The vertices are left for the caller to write, one by one, through placement.Set.
    sf::Vertex* out = target.Append(nullptr, blend_, sf::Triangles, count);
    if (!out)
        return nullptr;
    const Matrix m = GetMatrix();
    // The white flag lets Set skip the colour multiply, since white times any colour is that
    // colour.
    placement = Placement{m.a, m.b, m.tx, m.d, m.e, m.ty, color_, color_ == sf::Color::White};
    return out;
}

void Drawable::EmitQuad(RenderTarget& target, const std::shared_ptr<const sf::Texture>& texture,
                        float width, float height, const FloatRect& texCoords) const
{
    // Unlike EmitQuads, this uses one four-vertex quad primitive, which runs only with other quad
    // draws.
    sf::Vertex* out = target.Append(texture, blend_, sf::Quads, 4);
    if (!out)
        return;
    const Matrix m = GetMatrix();
    // Corners (0, 0), (0, h), (w, h), (w, 0) through the transform, summed
    // in the order of TransformToGlobal (a x + b y + tx); each vertex has the
    // drawable's colour (a white vertex times the colour).
    const float aw = m.a * width, bh = m.b * height;
    const float dw = m.d * width, eh = m.e * height;
    const auto set = [this](sf::Vertex& v, float x, float y, float u, float t) {
        v.position.x = x;
        v.position.y = y;
        v.color = color_;
        v.texCoords.x = u;
        v.texCoords.y = t;
    };
    set(out[0], m.tx, m.ty, texCoords.Left, texCoords.Top);
    set(out[1], bh + m.tx, eh + m.ty, texCoords.Left, texCoords.Bottom);
    set(out[2], aw + bh + m.tx, dw + eh + m.ty, texCoords.Right, texCoords.Bottom);
    set(out[3], aw + m.tx, dw + m.ty, texCoords.Right, texCoords.Top);
}

} // namespace kiv::gfx
