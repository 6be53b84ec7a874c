#pragma once

#include "event.hpp"

namespace kiv::gfx {

// The keyboard, mouse and joystick state of one window, as its events left
// it. It changes only when the window takes events (Update).
class Input {
public:
    Input();

    // False for a value outside the enumeration.
    bool IsKeyDown(Key::Code key) const;
    bool IsMouseButtonDown(Mouse::Button button) const;
    bool IsJoystickButtonDown(unsigned int joystick, unsigned int button) const;

    // In window pixels.
    int GetMouseX() const { return mouse_x_; }
    int GetMouseY() const { return mouse_y_; }

    // 0 for an unknown joystick or axis.
    float GetJoystickAxis(unsigned int joystick, Joy::Axis axis) const;

    void Update(const Event& event);

private:
    void Reset();

    bool keys_[Key::Count];
    bool mouse_buttons_[Mouse::ButtonCount];
    bool joystick_buttons_[Joy::Count][Joy::ButtonCount];
    float joystick_axes_[Joy::Count][Joy::AxisCount];
    int mouse_x_ = 0;
    int mouse_y_ = 0;
};

} // namespace kiv::gfx
