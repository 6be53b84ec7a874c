#pragma once

#include <SFML/Config.hpp>

#include <cstring>

namespace kiv::gfx {

namespace Key {
// 1.x key codes: letters and digits are their character codes, the other keys
// count up from 256.
enum Code : int {
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0 = '0', Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape = 256,
    LControl, LShift, LAlt, LSystem,
    RControl, RShift, RAlt, RSystem,
    Menu,
    LBracket, RBracket, SemiColon, Comma, Period, Quote, Slash, BackSlash, Tilde, Equal, Dash,
    Space, Return, Back, Tab,
    PageUp, PageDown, End, Home, Insert, Delete,
    Add, Subtract, Multiply, Divide,
    Left, Right, Up, Down,
    Numpad0, Numpad1, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
    Pause,

    Count  // not a key: one past the highest code
};
} // namespace Key

namespace Mouse {
enum Button : int {
    Left,
    Right,
    Middle,
    XButton1,
    XButton2,

    ButtonCount  // not a button
};
} // namespace Mouse

namespace Joy {
enum Axis : int {
    AxisX,
    AxisY,
    AxisZ,
    AxisR,
    AxisU,
    AxisV,
    AxisPOV,  // the hat: degrees clockwise from up, -1 when centred

    AxisCount  // not an axis
};

enum {
    Count = 4,        // joysticks 0 to 3
    ButtonCount = 32  // buttons 0 to 31 of each
};
} // namespace Joy

// A 1.x window event: its type and one storage shared by the eight records.
// Only the record of the current type carries that event's data; the others
// read the same bytes under their own layout.
class Event {
public:
    struct KeyEvent {
        ::kiv::gfx::Key::Code Code;
        bool Alt;
        bool Control;
        bool Shift;

        // The flags read as bytes: another record may have put any value there.
        bool AltDown() const { return Flag(Alt); }
        bool ControlDown() const { return Flag(Control); }
        bool ShiftDown() const { return Flag(Shift); }
    };

    struct TextEvent {
        sf::Uint32 Unicode;
    };

    struct MouseMoveEvent {
        int X;
        int Y;
    };

    struct MouseButtonEvent {
        ::kiv::gfx::Mouse::Button Button;
        int X;
        int Y;
    };

    struct MouseWheelEvent {
        int Delta;
    };

    struct JoyMoveEvent {
        unsigned int JoystickId;
        ::kiv::gfx::Joy::Axis Axis;
        float Position;
    };

    struct JoyButtonEvent {
        unsigned int JoystickId;
        unsigned int Button;
    };

    struct SizeEvent {
        unsigned int Width;
        unsigned int Height;
    };

    enum EventType : int {
        Closed,
        Resized,
        LostFocus,
        GainedFocus,
        TextEntered,
        KeyPressed,
        KeyReleased,
        MouseWheelMoved,
        MouseButtonPressed,
        MouseButtonReleased,
        MouseMoved,
        MouseEntered,
        MouseLeft,
        JoyButtonPressed,
        JoyButtonReleased,
        JoyMoved,

        Count  // not a type
    };

    // Every byte zero.
    Event() : Type(Closed), JoyMove{0, ::kiv::gfx::Joy::AxisX, 0.f} {}

    EventType Type;

    union {
        KeyEvent Key;
        TextEvent Text;
        MouseMoveEvent MouseMove;
        MouseButtonEvent MouseButton;
        MouseWheelEvent MouseWheel;
        JoyMoveEvent JoyMove;
        JoyButtonEvent JoyButton;
        SizeEvent Size;
    };

private:
    static bool Flag(const bool& field)
    {
        unsigned char byte;
        std::memcpy(&byte, &field, 1);
        return byte != 0;
    }
};

// JoyMove covers the whole storage, so initialising it zeroes every byte.
static_assert(sizeof(Event) == sizeof(Event::EventType) + sizeof(Event::JoyMoveEvent),
              "the records share one storage the size of JoyMoveEvent");
static_assert(sizeof(Event::MouseButtonEvent) <= sizeof(Event::JoyMoveEvent) &&
                  sizeof(Event::KeyEvent) <= sizeof(Event::JoyMoveEvent),
              "no record is larger than JoyMoveEvent");

} // namespace kiv::gfx
