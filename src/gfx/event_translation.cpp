#include "event_translation.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace kiv::gfx {

namespace {

using K = sf::Keyboard;

// Every 2.5 key with its 1.x code.
constexpr std::pair<sf::Keyboard::Key, Key::Code> kKeys[] = {
    {K::A, Key::A}, {K::B, Key::B}, {K::C, Key::C}, {K::D, Key::D}, {K::E, Key::E},
    {K::F, Key::F}, {K::G, Key::G}, {K::H, Key::H}, {K::I, Key::I}, {K::J, Key::J},
    {K::K, Key::K}, {K::L, Key::L}, {K::M, Key::M}, {K::N, Key::N}, {K::O, Key::O},
    {K::P, Key::P}, {K::Q, Key::Q}, {K::R, Key::R}, {K::S, Key::S}, {K::T, Key::T},
    {K::U, Key::U}, {K::V, Key::V}, {K::W, Key::W}, {K::X, Key::X}, {K::Y, Key::Y},
    {K::Z, Key::Z},
    {K::Num0, Key::Num0}, {K::Num1, Key::Num1}, {K::Num2, Key::Num2}, {K::Num3, Key::Num3},
    {K::Num4, Key::Num4}, {K::Num5, Key::Num5}, {K::Num6, Key::Num6}, {K::Num7, Key::Num7},
    {K::Num8, Key::Num8}, {K::Num9, Key::Num9},
    {K::Escape, Key::Escape},
    {K::LControl, Key::LControl}, {K::LShift, Key::LShift}, {K::LAlt, Key::LAlt},
    {K::LSystem, Key::LSystem},
    {K::RControl, Key::RControl}, {K::RShift, Key::RShift}, {K::RAlt, Key::RAlt},
    {K::RSystem, Key::RSystem},
    {K::Menu, Key::Menu},
    {K::LBracket, Key::LBracket}, {K::RBracket, Key::RBracket},
    {K::Semicolon, Key::SemiColon}, {K::Comma, Key::Comma}, {K::Period, Key::Period},
    {K::Quote, Key::Quote}, {K::Slash, Key::Slash}, {K::Backslash, Key::BackSlash},
    {K::Tilde, Key::Tilde}, {K::Equal, Key::Equal}, {K::Hyphen, Key::Dash},
    {K::Space, Key::Space}, {K::Enter, Key::Return}, {K::Backspace, Key::Back},
    {K::Tab, Key::Tab},
    {K::PageUp, Key::PageUp}, {K::PageDown, Key::PageDown}, {K::End, Key::End},
    {K::Home, Key::Home}, {K::Insert, Key::Insert}, {K::Delete, Key::Delete},
    {K::Add, Key::Add}, {K::Subtract, Key::Subtract}, {K::Multiply, Key::Multiply},
    {K::Divide, Key::Divide},
    {K::Left, Key::Left}, {K::Right, Key::Right}, {K::Up, Key::Up}, {K::Down, Key::Down},
    {K::Numpad0, Key::Numpad0}, {K::Numpad1, Key::Numpad1}, {K::Numpad2, Key::Numpad2},
    {K::Numpad3, Key::Numpad3}, {K::Numpad4, Key::Numpad4}, {K::Numpad5, Key::Numpad5},
    {K::Numpad6, Key::Numpad6}, {K::Numpad7, Key::Numpad7}, {K::Numpad8, Key::Numpad8},
    {K::Numpad9, Key::Numpad9},
    {K::F1, Key::F1}, {K::F2, Key::F2}, {K::F3, Key::F3}, {K::F4, Key::F4}, {K::F5, Key::F5},
    {K::F6, Key::F6}, {K::F7, Key::F7}, {K::F8, Key::F8}, {K::F9, Key::F9}, {K::F10, Key::F10},
    {K::F11, Key::F11}, {K::F12, Key::F12}, {K::F13, Key::F13}, {K::F14, Key::F14},
    {K::F15, Key::F15},
    {K::Pause, Key::Pause},
};
static_assert(std::size(kKeys) == K::KeyCount, "every 2.5 key has an entry");

constexpr std::array<Key::Code, K::KeyCount> MakeKeyTable()
{
    std::array<Key::Code, K::KeyCount> table{};
    for (const auto& [from, to] : kKeys)
        table[from] = to;
    return table;
}
constexpr std::array<Key::Code, K::KeyCount> kKeyTable = MakeKeyTable();

// 2.5 event types in their order, with the 1.x type or -1.
constexpr std::pair<sf::Event::EventType, int> kTypes[] = {
    {sf::Event::Closed, Event::Closed},
    {sf::Event::Resized, Event::Resized},
    {sf::Event::LostFocus, Event::LostFocus},
    {sf::Event::GainedFocus, Event::GainedFocus},
    {sf::Event::TextEntered, Event::TextEntered},
    {sf::Event::KeyPressed, Event::KeyPressed},
    {sf::Event::KeyReleased, Event::KeyReleased},
    {sf::Event::MouseWheelMoved, Event::MouseWheelMoved},
    // 2.5 reports every notch twice; the older event above is the one kept.
    {sf::Event::MouseWheelScrolled, -1},
    {sf::Event::MouseButtonPressed, Event::MouseButtonPressed},
    {sf::Event::MouseButtonReleased, Event::MouseButtonReleased},
    {sf::Event::MouseMoved, Event::MouseMoved},
    {sf::Event::MouseEntered, Event::MouseEntered},
    {sf::Event::MouseLeft, Event::MouseLeft},
    {sf::Event::JoystickButtonPressed, Event::JoyButtonPressed},
    {sf::Event::JoystickButtonReleased, Event::JoyButtonReleased},
    {sf::Event::JoystickMoved, Event::JoyMoved},
    {sf::Event::JoystickConnected, -1},
    {sf::Event::JoystickDisconnected, -1},
    {sf::Event::TouchBegan, -1},
    {sf::Event::TouchMoved, -1},
    {sf::Event::TouchEnded, -1},
    {sf::Event::SensorChanged, -1},
};
static_assert(std::size(kTypes) == sf::Event::Count, "every 2.5 event type has an entry");

constexpr bool TypesInOrder()
{
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
        if (kTypes[i].first != static_cast<sf::Event::EventType>(i))
            return false;
    return true;
}
static_assert(TypesInOrder(), "the type table is indexed by the 2.5 type");

// 2.5 joystick axes with the 1.x axis; the two hat axes become AxisPOV.
constexpr std::pair<sf::Joystick::Axis, Joy::Axis> kAxes[] = {
    {sf::Joystick::X, Joy::AxisX},      {sf::Joystick::Y, Joy::AxisY},
    {sf::Joystick::Z, Joy::AxisZ},      {sf::Joystick::R, Joy::AxisR},
    {sf::Joystick::U, Joy::AxisU},      {sf::Joystick::V, Joy::AxisV},
    {sf::Joystick::PovX, Joy::AxisPOV}, {sf::Joystick::PovY, Joy::AxisPOV},
};
static_assert(std::size(kAxes) == sf::Joystick::AxisCount, "every 2.5 axis has an entry");

// Mouse buttons have the same numbers in both generations.
static_assert(static_cast<int>(sf::Mouse::ButtonCount) == Mouse::ButtonCount &&
                  static_cast<int>(sf::Mouse::XButton2) == Mouse::XButton2,
              "mouse buttons match");

} // namespace

Key::Code TranslateKey(sf::Keyboard::Key key)
{
    if (key < 0 || key >= K::KeyCount)
        return static_cast<Key::Code>(0);
    return kKeyTable[key];
}

int TranslateEventType(sf::Event::EventType type)
{
    if (type < 0 || type >= sf::Event::Count)
        return -1;
    return kTypes[type].second;
}

float HatAngle(float x, float y)
{
    // Within one unit of the middle on both axes: centred.
    if (std::fabs(x) < 1 && std::fabs(y) < 1)
        return -1;
    float angle = std::atan2(x, -y) * 180.f / 3.14159265358979f;
    if (angle < 0)
        angle += 360;
    // Whole degrees, so that rounding noise makes no new event.
    angle = std::round(angle);
    return angle >= 360 ? angle - 360 : angle;
}

EventTranslator::EventTranslator() = default;

bool EventTranslator::Translate(const sf::Event& in, Event& out)
{
    const int type = TranslateEventType(in.type);
    if (type < 0)
        return false;
    out.Type = static_cast<Event::EventType>(type);
    switch (in.type) {
    case sf::Event::Resized:
        out.Size.Width = in.size.width;
        out.Size.Height = in.size.height;
        break;
    case sf::Event::TextEntered:
        out.Text.Unicode = in.text.unicode;
        break;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        out.Key.Code = TranslateKey(in.key.code);
        out.Key.Alt = in.key.alt;
        out.Key.Control = in.key.control;
        out.Key.Shift = in.key.shift;
        break;
    case sf::Event::MouseWheelMoved:
        out.MouseWheel.Delta = in.mouseWheel.delta;
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        if (in.mouseButton.button < 0 || in.mouseButton.button >= sf::Mouse::ButtonCount)
            return false;
        out.MouseButton.Button = static_cast<Mouse::Button>(in.mouseButton.button);
        out.MouseButton.X = in.mouseButton.x;
        out.MouseButton.Y = in.mouseButton.y;
        break;
    case sf::Event::MouseMoved:
        out.MouseMove.X = in.mouseMove.x;
        out.MouseMove.Y = in.mouseMove.y;
        break;
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        if (in.joystickButton.joystickId >= Joy::Count ||
            in.joystickButton.button >= Joy::ButtonCount)
            return false;
        out.JoyButton.JoystickId = in.joystickButton.joystickId;
        out.JoyButton.Button = in.joystickButton.button;
        break;
    case sf::Event::JoystickMoved: {
        const unsigned int id = in.joystickMove.joystickId;
        const int sfAxis = in.joystickMove.axis;
        if (id >= Joy::Count || sfAxis < 0 || sfAxis >= static_cast<int>(sf::Joystick::AxisCount))
            return false;
        const Joy::Axis axis = kAxes[sfAxis].second;
        out.JoyMove.JoystickId = id;
        out.JoyMove.Axis = axis;
        if (axis != Joy::AxisPOV) {
            out.JoyMove.Position = in.joystickMove.position;
            break;
        }
        Hat& hat = hats_[id];
        (in.joystickMove.axis == sf::Joystick::PovX ? hat.x : hat.y) = in.joystickMove.position;
        const float angle = HatAngle(hat.x, hat.y);
        if (angle == hat.angle)
            return false;
        hat.angle = angle;
        out.JoyMove.Position = angle;
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace kiv::gfx
