/*
 * Keeps a 2D camera as a centre and a half-size in a State object, and Update recomputes the
 * stored bounding rectangle after every change to either. Copies get their own State, while Share
 * returns a View holding the same State, so changes through one show in the other. ToSfView
 * converts to SFML's centre and full size.
 */
#include "view.hpp"

#include <algorithm>

namespace kiv::gfx {

View::View(const FloatRect& rect) : state_(std::make_shared<State>()) { SetFromRect(rect); }

View::View(const sf::Vector2f& center, const sf::Vector2f& halfSize)
    : state_(std::make_shared<State>())
{
    state_->center = center;
    state_->half_size = halfSize;
    Update();
}

// Copy construction makes a separate State, but assignment writes into the existing one, so views
// made from this one by Share also see the assigned values.
View::View(const View& other) : state_(std::make_shared<State>(*other.state_)) {}

View& View::operator=(const View& other)
{
    *state_ = *other.state_;
    return *this;
}

// The new view holds this view's State, so moves and zooms through either one show in both.
std::shared_ptr<View> View::Share() const { return std::shared_ptr<View>(new View(state_)); }

void View::SetCenter(float x, float y) { SetCenter(sf::Vector2f(x, y)); }

void View::SetCenter(const sf::Vector2f& center)
{
    state_->center = center;
    Update();
}

void View::SetHalfSize(float halfWidth, float halfHeight)
{
    SetHalfSize(sf::Vector2f(halfWidth, halfHeight));
}

void View::SetHalfSize(const sf::Vector2f& halfSize)
{
    state_->half_size = halfSize;
    Update();
}

void View::SetFromRect(const FloatRect& rect)
{
    state_->center = sf::Vector2f((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    state_->half_size = sf::Vector2f(rect.GetWidth() / 2, rect.GetHeight() / 2);
    Update();
}

void View::Move(float offsetX, float offsetY) { SetCenter(state_->center + sf::Vector2f(offsetX, offsetY)); }

void View::Move(const sf::Vector2f& offset) { SetCenter(state_->center + offset); }

void View::Zoom(float factor)
{
    // A zero factor is ignored rather than dividing by zero. Factor 2 halves the half-size, e.g.
    // (400, 300) becomes (200, 150).
    if (factor != 0)
        SetHalfSize(state_->half_size / factor);
}

void View::Update()
{
    const sf::Vector2f& c = state_->center;
    const sf::Vector2f& h = state_->half_size;
    // min and max keep the rectangle ordered even for a negative half-size, e.g. after a negative
    // Zoom or a rect with Right < Left: centre 0 and half-width -10 still give -10 to 10.
    state_->rect = FloatRect(std::min(c.x - h.x, c.x + h.x), std::min(c.y - h.y, c.y + h.y),
                             std::max(c.x - h.x, c.x + h.x), std::max(c.y - h.y, c.y + h.y));
}

sf::View View::ToSfView() const
{
    // SFML takes the full size, so the half-size is doubled; its sign is passed through unchanged.
    return sf::View(state_->center, state_->half_size * 2.f);
}

} // namespace kiv::gfx
