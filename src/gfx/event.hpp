#pragma once

#include <SFML/Config.hpp>

#include <cstring>

namespace kiv::gfx {

// Every 1.x key in code order with its 2.5 key: KEY(name, 2.5 name[, = value]).
// The key enum, the script constants and the 2.5 translation are all made from
// this one list.
#define KIV_KEYS(KEY) \
    KEY(A, A, = 'a') KEY(B, B) KEY(C, C) KEY(D, D) KEY(E, E) KEY(F, F) KEY(G, G) KEY(H, H) \
    KEY(I, I) KEY(J, J) KEY(K, K) KEY(L, L) KEY(M, M) KEY(N, N) KEY(O, O) KEY(P, P) KEY(Q, Q) \
    KEY(R, R) KEY(S, S) KEY(T, T) KEY(U, U) KEY(V, V) KEY(W, W) KEY(X, X) KEY(Y, Y) KEY(Z, Z) \
    KEY(Num0, Num0, = '0') KEY(Num1, Num1) KEY(Num2, Num2) KEY(Num3, Num3) KEY(Num4, Num4) \
    KEY(Num5, Num5) KEY(Num6, Num6) KEY(Num7, Num7) KEY(Num8, Num8) KEY(Num9, Num9) \
    KEY(Escape, Escape, = 256) \
    KEY(LControl, LControl) KEY(LShift, LShift) KEY(LAlt, LAlt) KEY(LSystem, LSystem) \
    KEY(RControl, RControl) KEY(RShift, RShift) KEY(RAlt, RAlt) KEY(RSystem, RSystem) \
    KEY(Menu, Menu) \
    KEY(LBracket, LBracket) KEY(RBracket, RBracket) KEY(SemiColon, Semicolon) \
    KEY(Comma, Comma) KEY(Period, Period) KEY(Quote, Quote) KEY(Slash, Slash) \
    KEY(BackSlash, Backslash) KEY(Tilde, Tilde) KEY(Equal, Equal) KEY(Dash, Hyphen) \
    KEY(Space, Space) KEY(Return, Enter) KEY(Back, Backspace) KEY(Tab, Tab) \
    KEY(PageUp, PageUp) KEY(PageDown, PageDown) KEY(End, End) KEY(Home, Home) \
    KEY(Insert, Insert) KEY(Delete, Delete) \
    KEY(Add, Add) KEY(Subtract, Subtract) KEY(Multiply, Multiply) KEY(Divide, Divide) \
    KEY(Left, Left) KEY(Right, Right) KEY(Up, Up) KEY(Down, Down) \
    KEY(Numpad0, Numpad0) KEY(Numpad1, Numpad1) KEY(Numpad2, Numpad2) KEY(Numpad3, Numpad3) \
    KEY(Numpad4, Numpad4) KEY(Numpad5, Numpad5) KEY(Numpad6, Numpad6) KEY(Numpad7, Numpad7) \
    KEY(Numpad8, Numpad8) KEY(Numpad9, Numpad9) \
    KEY(F1, F1) KEY(F2, F2) KEY(F3, F3) KEY(F4, F4) KEY(F5, F5) KEY(F6, F6) KEY(F7, F7) \
    KEY(F8, F8) KEY(F9, F9) KEY(F10, F10) KEY(F11, F11) KEY(F12, F12) KEY(F13, F13) \
    KEY(F14, F14) KEY(F15, F15) \
    KEY(Pause, Pause)

namespace Key {
// 1.x key codes: letters and digits are their character codes, the other keys
// count up from 256.
enum Code : int {
#define KIV_KEY_ENUMERATOR(name, sfName, ...) name __VA_ARGS__,
    KIV_KEYS(KIV_KEY_ENUMERATOR)
#undef KIV_KEY_ENUMERATOR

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

// Every 1.x event type, in value order, with the 2.5 type it comes from:
// TYPE(name, 2.5 name). The type enum, the script constants and the 2.5
// translation are all made from this one list.
#define KIV_EVENT_TYPES(TYPE) \
    TYPE(Closed, Closed) TYPE(Resized, Resized) TYPE(LostFocus, LostFocus) \
    TYPE(GainedFocus, GainedFocus) TYPE(TextEntered, TextEntered) TYPE(KeyPressed, KeyPressed) \
    TYPE(KeyReleased, KeyReleased) TYPE(MouseWheelMoved, MouseWheelMoved) \
    TYPE(MouseButtonPressed, MouseButtonPressed) TYPE(MouseButtonReleased, MouseButtonReleased) \
    TYPE(MouseMoved, MouseMoved) TYPE(MouseEntered, MouseEntered) TYPE(MouseLeft, MouseLeft) \
    TYPE(JoyButtonPressed, JoystickButtonPressed) TYPE(JoyButtonReleased, JoystickButtonReleased) \
    TYPE(JoyMoved, JoystickMoved)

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
#define KIV_EVENT_TYPE_ENUMERATOR(name, sfName) name,
        KIV_EVENT_TYPES(KIV_EVENT_TYPE_ENUMERATOR)
#undef KIV_EVENT_TYPE_ENUMERATOR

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
