#pragma once

#include "drawable.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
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
    // Points in blocks that never move: adding a point moves none of the
    // others, so views stay on their point. The first block holds what the
    // builders reserve exactly (a circle's 40 points take 640 bytes); each
    // further one doubles the room. A shape that never grew past its first
    // block allocates nothing else.
    class Points {
    public:
        Points() = default;
        Points(const Points& other);
        Points& operator=(const Points&) = delete;
        // Room for n points in the first block, when there is none yet.
        void Reserve(std::size_t n);
        void PushBack(const Point& point);
        std::size_t Size() const { return size_; }
        Point& operator[](std::size_t index) const
        {
            if (index < first_.capacity)
                return first_.points[index];
            index -= first_.capacity;
            for (const Block& block : *more_) {
                if (index < block.capacity)
                    return block.points[index];
                index -= block.capacity;
            }
            return more_->back().points[index];  // not reached: index < Size()
        }
        // Calls f with each point, in order.
        template <class F>
        void ForEach(F&& f) const
        {
            std::size_t left = size_;
            const auto each = [&](const Block& block) {
                const std::size_t count = left < block.capacity ? left : block.capacity;
                for (std::size_t i = 0; i < count; ++i)
                    f(block.points[i]);
                left -= count;
            };
            each(first_);
            if (more_)
                for (const Block& block : *more_)
                    each(block);
        }

    private:
        struct Block {
            std::unique_ptr<Point[]> points;
            std::size_t capacity = 0;
        };
        Block first_;
        std::unique_ptr<std::vector<Block>> more_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    Point& At(unsigned int index, const char* operation) const;
    // Computes what drawing derives from the points: the middle of the fan
    // and its colour, and the outline's normals when there is an outline.
    void Compile() const;

    std::shared_ptr<Points> points_;
    float outline_ = 0.f;
    bool fill_enabled_ = true;
    bool outline_enabled_ = true;
    mutable bool compiled_ = false;
    mutable sf::Vector2f center_;
    mutable sf::Color center_color_;
    mutable std::unique_ptr<sf::Vector2f[]> normals_;  // one per point; null without an outline
};

} // namespace kiv::gfx
