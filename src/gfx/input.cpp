/*
 * Keeps a window's keyboard, mouse and joystick state from its events. Update writes each press,
 * release or move into fixed arrays, and the query methods read those arrays back with the same
 * range checks, so an out-of-range code is ignored on write and reads as released or 0. Reset
 * clears the arrays at construction and on focus loss.
 */
#include "input.hpp"

#include <algorithm>
#include <iterator>

namespace kiv::gfx {

// The member arrays have no initialisers, so Reset must fill them here; the mouse position starts
// at 0 from its defaults.
Input::Input() { Reset(); }

void Input::Reset()
{
    std::fill(std::begin(keys_), std::end(keys_), false);
    std::fill(std::begin(mouse_buttons_), std::end(mouse_buttons_), false);
    for (unsigned int j = 0; j < Joy::Count; ++j) {
        std::fill(std::begin(joystick_buttons_[j]), std::end(joystick_buttons_[j]), false);
        std::fill(std::begin(joystick_axes_[j]), std::end(joystick_axes_[j]), 0.f);
        // A POV axis reads -1, not 0, until a JoyMove event sets it.
        joystick_axes_[j][Joy::AxisPOV] = -1.f;
    }
}

bool Input::IsKeyDown(Key::Code key) const
{
    return key >= 0 && key < Key::Count && keys_[key];
}

bool Input::IsMouseButtonDown(Mouse::Button button) const
{
    return button >= 0 && button < Mouse::ButtonCount && mouse_buttons_[button];
}

bool Input::IsJoystickButtonDown(unsigned int joystick, unsigned int button) const
{
    // Unsigned arguments need only the upper bound: a negative value converted to unsigned becomes
    // large and fails it.
    return joystick < Joy::Count && button < Joy::ButtonCount && joystick_buttons_[joystick][button];
}

float Input::GetJoystickAxis(unsigned int joystick, Joy::Axis axis) const
{
    if (joystick >= Joy::Count || axis < 0 || axis >= Joy::AxisCount)
        return 0.f;
    return joystick_axes_[joystick][axis];
}

void Input::Update(const Event& event)
{
    switch (event.Type) {
    case Event::KeyPressed:
    case Event::KeyReleased:
        // Press and release share one branch, and the stored value is whether the event was a
        // press.
        if (event.Key.Code >= 0 && event.Key.Code < Key::Count)
            keys_[event.Key.Code] = event.Type == Event::KeyPressed;
        break;
    case Event::MouseButtonPressed:
    case Event::MouseButtonReleased:
        if (event.MouseButton.Button >= 0 && event.MouseButton.Button < Mouse::ButtonCount)
            mouse_buttons_[event.MouseButton.Button] = event.Type == Event::MouseButtonPressed;
        break;
    case Event::MouseMoved:
        mouse_x_ = event.MouseMove.X;
        mouse_y_ = event.MouseMove.Y;
        break;
    case Event::JoyButtonPressed:
    case Event::JoyButtonReleased:
        if (event.JoyButton.JoystickId < Joy::Count && event.JoyButton.Button < Joy::ButtonCount)
            joystick_buttons_[event.JoyButton.JoystickId][event.JoyButton.Button] =
                event.Type == Event::JoyButtonPressed;
        break;
    case Event::JoyMoved:
        if (event.JoyMove.JoystickId < Joy::Count && event.JoyMove.Axis >= 0 &&
            event.JoyMove.Axis < Joy::AxisCount)
            joystick_axes_[event.JoyMove.JoystickId][event.JoyMove.Axis] = event.JoyMove.Position;
        break;
    case Event::LostFocus: {
        // Keys and buttons are forgotten; the mouse stays where it was.
        const int x = mouse_x_, y = mouse_y_;
        Reset();
        mouse_x_ = x;
        mouse_y_ = y;
        break;
    }
    default:
        break;
    }
}

} // namespace kiv::gfx
