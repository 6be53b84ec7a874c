/*
 * Maps 2.5 key codes, event types and joystick axes to their 1.x values through tables built at
 * compile time, and static_asserts check that every 2.5 value has an entry. Translate looks up the
 * event type first and drops any type without a 1.x counterpart. It then copies the union member
 * that type uses, rejecting joystick or button indices beyond the 1.x limits. For the two hat
 * axes, EventTranslator keeps each joystick's last X, Y and angle, so a hat move yields an event
 * only when the combined angle changes.
 */
#include "event_translation.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace kiv::gfx {

namespace {

using K = sf::Keyboard;

// Every 2.5 key with its 1.x code.
constexpr std::pair<sf::Keyboard::Key, Key::Code> kKeys[] = {
#define KIV_KEY_PAIR(name, sfName, ...) {K::sfName, Key::name},
    KIV_KEYS(KIV_KEY_PAIR)
#undef KIV_KEY_PAIR
};
static_assert(std::size(kKeys) == K::KeyCount, "every 2.5 key has an entry");

// The table starts value-initialised, so every slot holds code 0, and each pair then overwrites
// its slot; if two pairs named the same 2.5 key, the later one would win.
constexpr std::array<Key::Code, K::KeyCount> MakeKeyTable()
{
    std::array<Key::Code, K::KeyCount> table{};
    for (const auto& [from, to] : kKeys)
        table[from] = to;
    return table;
}
constexpr std::array<Key::Code, K::KeyCount> kKeyTable = MakeKeyTable();

// Every 2.5 event type that has a 1.x counterpart, with that type.
constexpr std::pair<sf::Event::EventType, Event::EventType> kTypes[] = {
#define KIV_EVENT_TYPE_PAIR(name, sfName) {sf::Event::sfName, Event::name},
    KIV_EVENT_TYPES(KIV_EVENT_TYPE_PAIR)
#undef KIV_EVENT_TYPE_PAIR
};

// The 2.5 event types that are dropped.
constexpr sf::Event::EventType kDroppedTypes[] = {
    // 2.5 reports every wheel notch twice; the older MouseWheelMoved is kept.
    sf::Event::MouseWheelScrolled,
    sf::Event::JoystickConnected,
    sf::Event::JoystickDisconnected,
    sf::Event::TouchBegan,
    sf::Event::TouchMoved,
    sf::Event::TouchEnded,
    sf::Event::SensorChanged,
};
static_assert(std::size(kTypes) + std::size(kDroppedTypes) == sf::Event::Count,
              "every 2.5 event type is either translated or dropped");

// Filling with -1 first leaves every type in kDroppedTypes at -1, because only kTypes entries are
// written.
constexpr std::array<int, sf::Event::Count> MakeTypeTable()
{
    std::array<int, sf::Event::Count> table{};
    for (int& t : table)
        t = -1;
    for (const auto& [from, to] : kTypes)
        table[from] = to;
    return table;
}
constexpr std::array<int, sf::Event::Count> kTypeTable = MakeTypeTable();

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
    // A key outside the table, such as sf::Keyboard::Unknown (-1), gets code 0, the same answer as
    // a key 1.x lacks.
    if (key < 0 || key >= K::KeyCount)
        return static_cast<Key::Code>(0);
    return kKeyTable[key];
}

int TranslateEventType(sf::Event::EventType type)
{
    if (type < 0 || type >= sf::Event::Count)
        return -1;
    return kTypeTable[type];
}

float HatAngle(float x, float y)
{
    // Within one unit of the middle on both axes: centred.
    if (std::fabs(x) < 1 && std::fabs(y) < 1)
        return -1;
    // atan2(x, -y) measures clockwise from up: (0, -100) gives 0, and (100, 0) gives 90.
    float angle = std::atan2(x, -y) * 180.f / 3.14159265358979f;
    if (angle < 0)
        angle += 360;
    // Whole degrees, so that rounding noise makes no new event.
    angle = std::round(angle);
    // Rounding can reach 360, for example 359.6, which is folded back to 0 so the range stays [0,
    // 360).
    return angle >= 360 ? angle - 360 : angle;
}

EventTranslator::EventTranslator() = default;

bool EventTranslator::Translate(const sf::Event& in, Event& out)
{
    const int type = TranslateEventType(in.type);
    if (type < 0)
        return false;
    // Type is written before the cases below can still return false, so a caller must ignore out
    // whenever the result is false.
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
        // Equal button counts do not make an out-of-range 2.5 value safe to cast, so the range is
        // checked here first.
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
        // kAxes is indexed by the 2.5 axis value, so its entries must stay in the enum's order, X
        // through PovY.
        const Joy::Axis axis = kAxes[sfAxis].second;
        out.JoyMove.JoystickId = id;
        out.JoyMove.Axis = axis;
        if (axis != Joy::AxisPOV) {
            out.JoyMove.Position = in.joystickMove.position;
            break;
        }
        // id was checked against Joy::Count above, so it is a valid index into hats_.
        Hat& hat = hats_[id];
        (in.joystickMove.axis == sf::Joystick::PovX ? hat.x : hat.y) = in.joystickMove.position;
        const float angle = HatAngle(hat.x, hat.y);
        // Suppresses duplicate events: while the hat stays centred both readings give -1, and a
        // move within the same whole degree gives an equal angle.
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
