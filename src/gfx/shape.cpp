/*
 * Builds convex polygons point by point and turns them into triangles for a render target. Points
 * live in a shared store whose blocks never move, so the views returned by the point getters alias
 * it and stay valid after edits, copies or the shape's destruction. Every edit clears compiled_;
 * Render recomputes the fan centre, its colour and the outline normals through Compile when
 * needed. It then requests one run of triangles: a fan for the fill and two triangles per edge for
 * the outline. Shapes with fewer than three points draw nothing.
 */
#include "shape.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace kiv::gfx {

namespace {

// The unit normal (p1.y - p2.y, p2.x - p1.x) of the edge p1-p2; false, with
// normal left at (0, 0), when the edge has no length.
bool EdgeNormal(const sf::Vector2f& p1, const sf::Vector2f& p2, sf::Vector2f& normal)
{
    // The edge turned a quarter turn: p1 (0, 0) to p2 (4, 0) gives (0, 4), normalised to (0, 1).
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
    shape.points_->Reserve(segments);
    for (int i = 0; i < segments; ++i) {
        // Each step is 2π / 40, 9 degrees, starting at (center.x + radius, center.y).
        const float angle = static_cast<float>(i) * 2 * 3.141592654f / segments;
        const sf::Vector2f offset(std::cos(angle), std::sin(angle));
        shape.AddPoint(center + offset * radius, color, outlineColor);
    }
    shape.SetOutlineWidth(outline);
    return shape;
}

Shape Shape::Line(const sf::Vector2f& start, const sf::Vector2f& end, float thickness,
                  const sf::Color& color, float outline, const sf::Color& outlineColor)
{
    sf::Vector2f normal;
    // The result is unused: a zero-length segment leaves the normal at (0, 0), so all four points
    // sit on start.
    EdgeNormal(start, end, normal);
    // Start (0, 0), end (10, 0), thickness 4: normal (0, 2), corners (0, -2), (10, -2), (10, 2),
    // (0, 2).
    normal *= thickness / 2;
    Shape shape;
    shape.points_->Reserve(4);
    shape.AddPoint(start - normal, color, outlineColor);
    shape.AddPoint(end - normal, color, outlineColor);
    shape.AddPoint(end + normal, color, outlineColor);
    shape.AddPoint(start + normal, color, outlineColor);
    shape.SetOutlineWidth(outline);
    return shape;
}

Shape Shape::Rectangle(const sf::Vector2f& corner1, const sf::Vector2f& corner2,
                       const sf::Color& color, float outline, const sf::Color& outlineColor)
{
    Shape shape;
    shape.points_->Reserve(4);
    // The corners go round the rectangle in order, so the points form a closed loop whichever
    // corners are given.
    shape.AddPoint(sf::Vector2f(corner1.x, corner1.y), color, outlineColor);
    shape.AddPoint(sf::Vector2f(corner2.x, corner1.y), color, outlineColor);
    shape.AddPoint(sf::Vector2f(corner2.x, corner2.y), color, outlineColor);
    shape.AddPoint(sf::Vector2f(corner1.x, corner2.y), color, outlineColor);
    shape.SetOutlineWidth(outline);
    return shape;
}

Shape::Points::Points(const Points& other)
{
    // The copy's first block holds exactly the source's size; an empty source reserves nothing.
    Reserve(other.size_);
    for (std::size_t i = 0; i < other.size_; ++i)
        PushBack(other[i]);
}

void Shape::Points::Reserve(std::size_t n)
{
    // Only the first block can be sized here; once any block exists, Reserve does nothing.
    if (first_.points || n == 0)
        return;
    first_ = Block{std::make_unique<Point[]>(n), n};
    capacity_ = n;
}

void Shape::Points::PushBack(const Point& point)
{
    if (size_ == capacity_) {
        // Each new block is as large as all the room so far, doubling it: reserving 4 grows to 8,
        // then 16; with no reserve, 8, 16, 32.
        const std::size_t more = capacity_ ? capacity_ : 8;
        Block block{std::make_unique<Point[]>(more), more};
        if (!first_.points) {
            first_ = std::move(block);
        } else {
            if (!more_)
                more_ = std::make_unique<std::vector<Block>>();
            more_->push_back(std::move(block));
        }
        capacity_ += more;
    }
    (*this)[size_] = point;
    ++size_;
}

Shape::Shape() : points_(std::make_shared<Points>()) {}

// compiled_ keeps its default of false, so the copy computes its own centre and normals.
Shape::Shape(const Shape& other)
    : Drawable(other), points_(std::make_shared<Points>(*other.points_)), outline_(other.outline_),
      fill_enabled_(other.fill_enabled_), outline_enabled_(other.outline_enabled_)
{
}

Shape& Shape::operator=(const Shape& other)
{
    if (this == &other)
        return *this;
    Drawable::operator=(other);
    // Views of this shape's points keep the points they were taken from.
    points_ = std::make_shared<Points>(*other.points_);
    outline_ = other.outline_;
    fill_enabled_ = other.fill_enabled_;
    outline_enabled_ = other.outline_enabled_;
    // The new points have not been compiled.
    compiled_ = false;
    return *this;
}

void Shape::AddPoint(float x, float y, const sf::Color& color, const sf::Color& outlineColor)
{
    AddPoint(sf::Vector2f(x, y), color, outlineColor);
}

void Shape::AddPoint(const sf::Vector2f& position, const sf::Color& color,
                     const sf::Color& outlineColor)
{
    points_->PushBack(Point{position, color, outlineColor});
    compiled_ = false;
}

unsigned int Shape::GetNbPoints() const { return static_cast<unsigned int>(points_->Size()); }

void Shape::EnableFill(bool enable)
{
    fill_enabled_ = enable;
    compiled_ = false;
}

void Shape::EnableOutline(bool enable)
{
    outline_enabled_ = enable;
    compiled_ = false;
}

void Shape::SetOutlineWidth(float width)
{
    outline_ = width;
    compiled_ = false;
}

Shape::Point& Shape::At(unsigned int index, const char* operation) const
{
    // 1.x indexed its point list unchecked.
    if (index >= points_->Size())
        throw std::out_of_range(std::string(operation) + ": there is no point " +
                                std::to_string(index) + " (the shape has " +
                                std::to_string(points_->Size()) + " points)");
    return (*points_)[index];
}

void Shape::SetPointPosition(unsigned int index, const sf::Vector2f& position)
{
    At(index, "SetPointPosition").position = position;
    compiled_ = false;
}

void Shape::SetPointPosition(unsigned int index, float x, float y)
{
    SetPointPosition(index, sf::Vector2f(x, y));
}

void Shape::SetPointColor(unsigned int index, const sf::Color& color)
{
    At(index, "SetPointColor").color = color;
    compiled_ = false;
}

void Shape::SetPointOutlineColor(unsigned int index, const sf::Color& color)
{
    At(index, "SetPointOutlineColor").outlineColor = color;
    compiled_ = false;
}

std::shared_ptr<const sf::Vector2f> Shape::GetPointPosition(unsigned int index) const
{
    // The aliasing constructor shares ownership of the whole store while pointing at one field, so
    // the store lives as long as any view.
    return std::shared_ptr<const sf::Vector2f>(points_, &At(index, "GetPointPosition").position);
}

std::shared_ptr<const sf::Color> Shape::GetPointColor(unsigned int index) const
{
    return std::shared_ptr<const sf::Color>(points_, &At(index, "GetPointColor").color);
}

std::shared_ptr<const sf::Color> Shape::GetPointOutlineColor(unsigned int index) const
{
    return std::shared_ptr<const sf::Color>(points_, &At(index, "GetPointOutlineColor").outlineColor);
}

void Shape::Compile() const
{
    // Set before the early returns, so a shape with fewer than three points is not recompiled on
    // every Render; resetting normals_ drops those of earlier points.
    compiled_ = true;
    normals_.reset();
    const Points& points = *points_;
    const std::size_t n = points.Size();
    if (n < 3)
        return;

    // The middle of the fan and its colour: means accumulated in float and
    // truncated, as 1.x computed them.
    const float count = static_cast<float>(n);
    sf::Vector2f center(0, 0);
    float r = 0, g = 0, b = 0, a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = points[i];
        // Each value is divided before it is added: red values 100, 100, 101 give 100.33,
        // truncated to 100.
        center += p.position / count;
        r += p.color.r / count;
        g += p.color.g / count;
        b += p.color.b / count;
        a += p.color.a / count;
    }
    center_ = center;
    center_color_ = sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g),
                              static_cast<sf::Uint8>(b), static_cast<sf::Uint8>(a));

    const float outline = outline_enabled_ ? outline_ : 0.f;
    // With no outline normals_ stays null; Render tests the same condition before reading it.
    if (outline == 0.f)
        return;
    // Outward mitred normals. As in 1.x, the first edge without length ends
    // the computation: that point and the ones after it get no outline (1.x
    // left them the normals of an earlier computation, if any).
    normals_ = std::make_unique<sf::Vector2f[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The neighbours wrap around: point 0's previous point is point n - 1.
        const sf::Vector2f& p0 = points[(i + n - 1) % n].position;
        const sf::Vector2f& p1 = points[i].position;
        const sf::Vector2f& p2 = points[(i + 1) % n].position;
        sf::Vector2f n1, n2;
        // normals_ was value-initialised, so the points left after a break keep (0, 0) and are
        // extruded by nothing.
        if (!EdgeNormal(p0, p1, n1) || !EdgeNormal(p1, p2, n2))
            break;
        // Dividing the sum of unit normals by one plus their dot product makes its projection onto
        // each edge's normal exactly 1, keeping the outline's width along both edges: a square
        // corner with (0, -1) and (1, 0) gives (1, -1).
        sf::Vector2f normal = (n1 + n2) / (1.f + n1.x * n2.x + n1.y * n2.y);
        // Flips the normal to point away from the centre, whatever the winding of the points.
        if ((p1.x - center.x) * normal.x + (p1.y - center.y) * normal.y < 0)
            normal = -normal;
        normals_[i] = normal;
    }
}

void Shape::Render(RenderTarget& target) const
{
    if (!compiled_)
        Compile();
    const Points& points = *points_;
    const std::size_t n = points.Size();
    if (n < 3)
        return;
    const float outline = outline_enabled_ ? outline_ : 0.f;
    Placement place;
    // Three vertices per point for the fill and six for the outline: an outlined circle asks for
    // 120 + 240 = 360.
    sf::Vertex* out = AppendTriangles(
        target, (fill_enabled_ ? 3 * n : 0) + (outline != 0.f ? 6 * n : 0), place);
    if (!out)
        return;

    // The fill: a fan from the middle, triangle i from point i to point i + 1.
    if (fill_enabled_) {
        sf::Vertex middle;
        place.Set(middle, center_, center_color_);
        sf::Vertex* fan = out;
        // Triangle i is (middle, point i, point i + 1): writing point i also fills the previous
        // triangle's last vertex.
        points.ForEach([&](const Point& p) {
            fan[0] = middle;
            place.Set(fan[1], p.position, p.color);
            if (fan != out)
                fan[-1] = fan[1];
            fan += 3;
        });
        // The last triangle closes on point 0's vertex.
        out[3 * n - 1] = out[1];
        out += 3 * n;
    }

    // The outline: a strip from each point to its extruded copy.
    if (outline == 0.f)
        return;
    // Edge i to i + 1 becomes two triangles: (p, p extruded, q) and (p extruded, q, q extruded).
    for (std::size_t i = 0; i < n; ++i, out += 6) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % n];
        place.Set(out[0], p.position, p.outlineColor);
        place.Set(out[1], p.position + normals_[i] * outline, p.outlineColor);
        place.Set(out[2], q.position, q.outlineColor);
        out[3] = out[1];
        out[4] = out[2];
        place.Set(out[5], q.position + normals_[(i + 1) % n] * outline, q.outlineColor);
    }
}

} // namespace kiv::gfx
