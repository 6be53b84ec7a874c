#pragma once

#include "rect.hpp"

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <memory>

namespace kiv::gfx {

// A 2D camera given by a centre and a half-size. A View is a handle: copies
// made with the copy constructor or assignment copy the camera, while Share()
// gives a second handle on the same camera, so a render target sees later
// changes made through the script's view.
class View {
public:
    explicit View(const FloatRect& rect = FloatRect(0, 0, 1000, 1000));
    View(const sf::Vector2f& center, const sf::Vector2f& halfSize);
    View(const View& other);
    View& operator=(const View& other);

    // A new handle on the same camera.
    std::shared_ptr<View> Share() const;

    void SetCenter(float x, float y);
    void SetCenter(const sf::Vector2f& center);
    void SetHalfSize(float halfWidth, float halfHeight);
    void SetHalfSize(const sf::Vector2f& halfSize);
    void SetFromRect(const FloatRect& rect);
    void Move(float offsetX, float offsetY);
    void Move(const sf::Vector2f& offset);
    // factor > 1 zooms in; 0 is ignored.
    void Zoom(float factor);

    const sf::Vector2f& GetCenter() const { return state_->center; }
    const sf::Vector2f& GetHalfSize() const { return state_->half_size; }
    // Kept up to date on every change.
    const FloatRect& GetRect() const { return state_->rect; }

    // The same camera as a 2.5 view.
    sf::View ToSfView() const;

private:
    struct State {
        sf::Vector2f center;
        sf::Vector2f half_size;
        FloatRect rect;
    };
    explicit View(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void Update();

    std::shared_ptr<State> state_;
};

} // namespace kiv::gfx
