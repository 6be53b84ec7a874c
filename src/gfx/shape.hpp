#pragma once

#include "drawable.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <vector>

namespace kiv::gfx {

// A filled convex polygon with an optional outline, made by one of the
// builders and fixed from then on. The points are stored where they were
// given: position and centre stay (0, 0), so rotating or scaling a shape
// turns it about the origin of the target's coordinates.
class Shape : public Drawable {
public:
    // A circle of 40 points.
    static Shape Circle(const sf::Vector2f& center, float radius, const sf::Color& color,
                        float outline = 0.f, const sf::Color& outlineColor = sf::Color(0, 0, 0));
    // A rectangle of the given thickness along the segment start-end.
    static Shape Line(const sf::Vector2f& start, const sf::Vector2f& end, float thickness,
                      const sf::Color& color, float outline = 0.f,
                      const sf::Color& outlineColor = sf::Color(0, 0, 0));
    // The axis-aligned rectangle between two opposite corners.
    static Shape Rectangle(const sf::Vector2f& corner1, const sf::Vector2f& corner2,
                           const sf::Color& color, float outline = 0.f,
                           const sf::Color& outlineColor = sf::Color(0, 0, 0));

    std::size_t GetNbPoints() const { return points_.size(); }
    // Index i must be below GetNbPoints().
    const sf::Vector2f& GetPointPosition(std::size_t i) const { return points_[i].position; }
    const sf::Color& GetPointColor(std::size_t i) const { return points_[i].color; }
    const sf::Color& GetPointOutlineColor(std::size_t i) const { return points_[i].outlineColor; }
    float GetOutlineWidth() const { return outline_; }

    void Render(RenderTarget& target) const override;

private:
    struct Point {
        sf::Vector2f position;
        sf::Color color;
        sf::Color outlineColor;
    };

    Shape() = default;
    void AddPoint(const sf::Vector2f& position, const sf::Color& color,
                  const sf::Color& outlineColor);
    // Builds the triangles of the fill and the outline.
    void Compile(float outline);

    std::vector<Point> points_;
    float outline_ = 0.f;
    std::vector<sf::Vertex> triangles_;
};

} // namespace kiv::gfx
