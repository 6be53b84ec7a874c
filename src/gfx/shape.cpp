#include "shape.hpp"

#include <cmath>

namespace kiv::gfx {

namespace {

// The unit normal (p1.y - p2.y, p2.x - p1.x) of the edge p1-p2; false, with
// normal left at (0, 0), when the edge has no length.
bool EdgeNormal(const sf::Vector2f& p1, const sf::Vector2f& p2, sf::Vector2f& normal)
{
    normal = sf::Vector2f(p1.y - p2.y, p2.x - p1.x);
    const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (length == 0.f)
        return false;
    normal /= length;
    return true;
}

} // namespace

Shape Shape::Circle(const sf::Vector2f& center, float radius, const sf::Color& color,
                    float outline, const sf::Color& outlineColor)
{
    constexpr int segments = 40;
    Shape shape;
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * 2 * 3.141592654f / segments;
        const sf::Vector2f offset(std::cos(angle), std::sin(angle));
        shape.AddPoint(center + offset * radius, color, outlineColor);
    }
    shape.Compile(outline);
    return shape;
}

Shape Shape::Line(const sf::Vector2f& start, const sf::Vector2f& end, float thickness,
                  const sf::Color& color, float outline, const sf::Color& outlineColor)
{
    sf::Vector2f normal;
    EdgeNormal(start, end, normal);
    normal *= thickness / 2;
    Shape shape;
    shape.AddPoint(start - normal, color, outlineColor);
    shape.AddPoint(end - normal, color, outlineColor);
    shape.AddPoint(end + normal, color, outlineColor);
    shape.AddPoint(start + normal, color, outlineColor);
    shape.Compile(outline);
    return shape;
}

Shape Shape::Rectangle(const sf::Vector2f& corner1, const sf::Vector2f& corner2,
                       const sf::Color& color, float outline, const sf::Color& outlineColor)
{
    Shape shape;
    shape.AddPoint(sf::Vector2f(corner1.x, corner1.y), color, outlineColor);
    shape.AddPoint(sf::Vector2f(corner2.x, corner1.y), color, outlineColor);
    shape.AddPoint(sf::Vector2f(corner2.x, corner2.y), color, outlineColor);
    shape.AddPoint(sf::Vector2f(corner1.x, corner2.y), color, outlineColor);
    shape.Compile(outline);
    return shape;
}

void Shape::AddPoint(const sf::Vector2f& position, const sf::Color& color,
                     const sf::Color& outlineColor)
{
    points_.push_back(Point{position, color, outlineColor});
}

void Shape::Compile(float outline)
{
    outline_ = outline;
    triangles_.clear();
    const std::size_t n = points_.size();
    if (n < 3)
        return;

    // The middle of the fan and its colour: means accumulated in float and
    // truncated, as 1.x computed them.
    const float count = static_cast<float>(n);
    sf::Vector2f center(0, 0);
    float r = 0, g = 0, b = 0, a = 0;
    for (const Point& p : points_) {
        center += p.position / count;
        r += p.color.r / count;
        g += p.color.g / count;
        b += p.color.b / count;
        a += p.color.a / count;
    }
    const sf::Color centerColor(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g),
                                static_cast<sf::Uint8>(b), static_cast<sf::Uint8>(a));

    // Outward mitred normals. As in 1.x, the first edge without length ends
    // the computation: that point and the ones after it get no outline.
    std::vector<sf::Vector2f> normals(n, sf::Vector2f(0, 0));
    for (std::size_t i = 0; i < n; ++i) {
        const sf::Vector2f& p0 = points_[(i + n - 1) % n].position;
        const sf::Vector2f& p1 = points_[i].position;
        const sf::Vector2f& p2 = points_[(i + 1) % n].position;
        sf::Vector2f n1, n2;
        if (!EdgeNormal(p0, p1, n1) || !EdgeNormal(p1, p2, n2))
            break;
        sf::Vector2f normal = (n1 + n2) / (1.f + n1.x * n2.x + n1.y * n2.y);
        if ((p1.x - center.x) * normal.x + (p1.y - center.y) * normal.y < 0)
            normal = -normal;
        normals[i] = normal;
    }

    // The fill: a fan from the middle.
    triangles_.reserve(outline != 0.f ? 9 * n : 3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        const Point& q = points_[(i + 1) % n];
        triangles_.emplace_back(center, centerColor);
        triangles_.emplace_back(p.position, p.color);
        triangles_.emplace_back(q.position, q.color);
    }

    // The outline: a strip from each point to its extruded copy.
    if (outline == 0.f)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const sf::Vertex inner1(points_[i].position, points_[i].outlineColor);
        const sf::Vertex outer1(points_[i].position + normals[i] * outline, points_[i].outlineColor);
        const sf::Vertex inner2(points_[j].position, points_[j].outlineColor);
        const sf::Vertex outer2(points_[j].position + normals[j] * outline, points_[j].outlineColor);
        triangles_.push_back(inner1);
        triangles_.push_back(outer1);
        triangles_.push_back(inner2);
        triangles_.push_back(outer1);
        triangles_.push_back(inner2);
        triangles_.push_back(outer2);
    }
}

void Shape::Render(RenderTarget& target) const
{
    Emit(target, nullptr, triangles_.data(), triangles_.size());
}

} // namespace kiv::gfx
