#pragma once

#include "drawable.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <deque>
#include <memory>
#include <vector>

namespace kiv::gfx {

// A convex polygon, filled and outlined, edited point by point or made by
// one of the builders. The points are stored where they were given: position
// and centre stay (0, 0), so rotating or scaling a shape turns it about the
// origin of the target's coordinates.
class Shape : public Drawable {
public:
    // No points: draws nothing until it has three.
    Shape();
    // Copies the points: the copy is edited on its own.
    Shape(const Shape& other);
    Shape& operator=(const Shape& other);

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

    void AddPoint(float x, float y, const sf::Color& color, const sf::Color& outlineColor);
    void AddPoint(const sf::Vector2f& position, const sf::Color& color,
                  const sf::Color& outlineColor);
    unsigned int GetNbPoints() const;
    void EnableFill(bool enable);
    void EnableOutline(bool enable);
    void SetOutlineWidth(float width);
    float GetOutlineWidth() const { return outline_; }

    // An index that is not below GetNbPoints() throws std::out_of_range (1.x
    // read and wrote past its points).
    void SetPointPosition(unsigned int index, const sf::Vector2f& position);
    void SetPointPosition(unsigned int index, float x, float y);
    void SetPointColor(unsigned int index, const sf::Color& color);
    void SetPointOutlineColor(unsigned int index, const sf::Color& color);
    // Views of one point: they read later changes to it and stay valid however
    // long they are held (past more points added, and past the shape).
    std::shared_ptr<const sf::Vector2f> GetPointPosition(unsigned int index) const;
    std::shared_ptr<const sf::Color> GetPointColor(unsigned int index) const;
    std::shared_ptr<const sf::Color> GetPointOutlineColor(unsigned int index) const;

    void Render(RenderTarget& target) const override;

private:
    struct Point {
        sf::Vector2f position;
        sf::Color color;
        sf::Color outlineColor;
    };
    // A deque: adding a point moves none of the others, so views stay on
    // their point.
    using Points = std::deque<Point>;

    Point& At(unsigned int index, const char* operation) const;
    // Builds the triangles of the fill and the outline.
    void Compile() const;

    std::shared_ptr<Points> points_;
    float outline_ = 0.f;
    bool fill_enabled_ = true;
    bool outline_enabled_ = true;
    mutable bool compiled_ = false;
    mutable std::vector<sf::Vertex> triangles_;
};

} // namespace kiv::gfx
