/*
 * Checks how 2.5 events and key codes are turned into 1.x Event and Key numbers, and how Input
 * tracks state from those events. TranslateKey and TranslateEventType are checked over every
 * enumerator against a fixed rule or table. EventTranslator is checked kind by kind: which kinds
 * are dropped, that joystick ids above 3 are dropped, and how the PovX and PovY hat axes fold into
 * one angle. That folding needs the translator to remember the hat between calls. Event's records
 * overlap in one zeroed storage, and Input.Update keeps key, button, mouse and axis state until
 * LostFocus clears it.
 */
#include "gfx/event_translation.hpp"
#include "gfx/input.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

using namespace kiv::gfx;

// The 1.x code of every 2.5 key, by the 1.x rule: letters and digits are
// their character codes, the keys from Escape on count up from 256 in the
// same order as in 2.5.
TEST(KeyTranslation, EveryKeyFollowsTheRule)
{
    // The loop covers every 2.5 key from 0 to KeyCount - 1. The else branch counts from Escape, so
    // Semicolon, twelve keys after Escape, must give 268.
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        int expected;
        if (k <= sf::Keyboard::Z)
            expected = 'a' + k;
        else if (k <= sf::Keyboard::Num9)
            expected = '0' + (k - sf::Keyboard::Num0);
        else
            expected = 256 + (k - sf::Keyboard::Escape);
        EXPECT_EQ(TranslateKey(static_cast<sf::Keyboard::Key>(k)), expected) << "2.5 key " << k;
    }
    // Unknown lies outside the loop's 0 to KeyCount range, so it is checked on its own and must
    // give 0.
    EXPECT_EQ(TranslateKey(sf::Keyboard::Unknown), 0);
}

TEST(KeyTranslation, NamedKeysHaveTheir1xCodes)
{
    // 2.5 names that differ from the 1.x ones, and the ends of each range,
    // with the numbers 1.x scripts compare against.
    const std::pair<sf::Keyboard::Key, int> cases[] = {
        {sf::Keyboard::A, 'a'},         {sf::Keyboard::Z, 'z'},
        {sf::Keyboard::Num0, '0'},      {sf::Keyboard::Num9, '9'},
        {sf::Keyboard::Escape, 256},    {sf::Keyboard::Semicolon, 268},
        {sf::Keyboard::Backslash, 273}, {sf::Keyboard::Hyphen, 276},
        {sf::Keyboard::Space, 277},     {sf::Keyboard::Enter, 278},
        {sf::Keyboard::Backspace, 279}, {sf::Keyboard::Numpad0, 295},
        {sf::Keyboard::F15, 319},       {sf::Keyboard::Pause, 320},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(TranslateKey(from), to) << "2.5 key " << from;
    // The 1.x names whose 2.5 counterparts are spelt differently must carry the same numbers.
    // Count is one past Pause, which is 320.
    const std::pair<Key::Code, int> names[] = {
        {Key::SemiColon, 268}, {Key::BackSlash, 273}, {Key::Dash, 276},
        {Key::Return, 278},    {Key::Back, 279},      {Key::Pause, 320},
    };
    for (const auto& [name, code] : names)
        EXPECT_EQ(name, code);
    EXPECT_EQ(Key::Count, 321);
}

TEST(EventTypeTranslation, EveryType)
{
    // 2.5 type -> 1.x type, or -1 when dropped.
    const int expected[sf::Event::Count] = {
        0, 1, 2, 3, 4, 5, 6, 7,  // Closed .. MouseWheelMoved
        -1,                      // MouseWheelScrolled
        8, 9, 10, 11, 12,        // MouseButtonPressed .. MouseLeft
        13, 14, 15,              // joystick buttons and moves
        -1, -1,                  // joystick connection
        -1, -1, -1,              // touch
        -1,                      // sensor
    };
    // The table is indexed by the 2.5 type number. Dropping MouseWheelScrolled shifts every later
    // kept type down by one, so MouseButtonPressed (9) becomes 8.
    for (int t = 0; t < sf::Event::Count; ++t)
        EXPECT_EQ(TranslateEventType(static_cast<sf::Event::EventType>(t)), expected[t])
            << "2.5 type " << t;
}

// Turns Translate's bool and out-parameter into an optional, so a dropped event reads as nullopt.
std::optional<Event> Translated(EventTranslator& translator, const sf::Event& in)
{
    Event out;
    if (!translator.Translate(in, out))
        return std::nullopt;
    return out;
}

sf::Event Make(sf::Event::EventType type)
{
    sf::Event e;
    // Zeroing the whole event means fields a test does not set read as 0, and events with no data
    // carry no leftovers.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

TEST(EventTranslator, CopiesTheDataOfEachKind)
{
    EventTranslator tr;

    sf::Event e = Make(sf::Event::KeyPressed);
    e.key.code = sf::Keyboard::Escape;
    e.key.shift = true;
    // Escape arrives with only shift set, so only ShiftDown may report true.
    auto out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::KeyPressed);
    EXPECT_EQ(out->Key.Code, Key::Escape);
    EXPECT_FALSE(out->Key.AltDown());
    EXPECT_FALSE(out->Key.ControlDown());
    EXPECT_TRUE(out->Key.ShiftDown());

    e = Make(sf::Event::KeyReleased);
    // The Unknown key must translate to code 0.
    e.key.code = sf::Keyboard::Unknown;
    e.key.alt = e.key.control = true;
    out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::KeyReleased);
    EXPECT_EQ(out->Key.Code, 0);
    EXPECT_TRUE(out->Key.AltDown());
    EXPECT_TRUE(out->Key.ControlDown());

    e = Make(sf::Event::TextEntered);
    // The code point is copied as it is, with no narrowing to a byte.
    e.text.unicode = 0x20AC;
    out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::TextEntered);
    EXPECT_EQ(out->Text.Unicode, 0x20ACu);

    e = Make(sf::Event::Resized);
    e.size.width = 640;
    e.size.height = 480;
    out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Size.Width, 640u);
    EXPECT_EQ(out->Size.Height, 480u);

    e = Make(sf::Event::MouseWheelMoved);
    e.mouseWheel.delta = -1;
    out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::MouseWheelMoved);
    EXPECT_EQ(out->MouseWheel.Delta, -1);
    // MouseWheelMoved keeps its delta, but MouseWheelScrolled has no 1.x form and yields no event.
    EXPECT_FALSE(Translated(tr, Make(sf::Event::MouseWheelScrolled)));

    e = Make(sf::Event::MouseButtonReleased);
    e.mouseButton.button = sf::Mouse::XButton2;
    e.mouseButton.x = -3;
    // 70000 does not fit in 16 bits, so this shows the coordinates are copied at full int width.
    e.mouseButton.y = 70000;
    out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::MouseButtonReleased);
    EXPECT_EQ(out->MouseButton.Button, Mouse::XButton2);
    EXPECT_EQ(out->MouseButton.X, -3);
    EXPECT_EQ(out->MouseButton.Y, 70000);

    e = Make(sf::Event::MouseMoved);
    e.mouseMove.x = 12;
    e.mouseMove.y = 34;
    out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::MouseMoved);
    EXPECT_EQ(out->MouseMove.X, 12);
    EXPECT_EQ(out->MouseMove.Y, 34);

    // These kinds carry no data, so only the type has to map.
    const std::pair<sf::Event::EventType, Event::EventType> bare[] = {
        {sf::Event::Closed, Event::Closed},       {sf::Event::LostFocus, Event::LostFocus},
        {sf::Event::GainedFocus, Event::GainedFocus}, {sf::Event::MouseEntered, Event::MouseEntered},
        {sf::Event::MouseLeft, Event::MouseLeft},
    };
    for (const auto& [from, to] : bare) {
        out = Translated(tr, Make(from));
        ASSERT_TRUE(out);
        EXPECT_EQ(out->Type, to);
    }
    // Joystick connection, touch and sensor events have no 1.x type and are dropped.
    for (auto type : {sf::Event::JoystickConnected, sf::Event::JoystickDisconnected,
                      sf::Event::TouchBegan, sf::Event::SensorChanged})
        EXPECT_FALSE(Translated(tr, Make(type)));
}

TEST(EventTranslator, ModifierFlagsComeFromTheirOwnKeys)
{
    EventTranslator tr;
    // Bit 1 is alt, bit 2 control and bit 4 shift. All eight combinations on both press and
    // release would expose any swapped flag.
    for (int mask = 0; mask < 8; ++mask) {
        const bool alt = mask & 1, control = mask & 2, shift = mask & 4;
        for (auto type : {sf::Event::KeyPressed, sf::Event::KeyReleased}) {
            sf::Event e = Make(type);
            e.key.code = sf::Keyboard::A;
            e.key.alt = alt;
            e.key.control = control;
            e.key.shift = shift;
            auto out = Translated(tr, e);
            ASSERT_TRUE(out);
            EXPECT_EQ(out->Key.AltDown(), alt) << mask;
            EXPECT_EQ(out->Key.ControlDown(), control) << mask;
            EXPECT_EQ(out->Key.ShiftDown(), shift) << mask;
        }
    }
}

TEST(EventTranslator, JoysticksBeyondTheFourthAreDropped)
{
    EventTranslator tr;
    sf::Event e = Make(sf::Event::JoystickButtonPressed);
    e.joystickButton.joystickId = 3;
    e.joystickButton.button = 31;
    // Joystick ids 0 to 3 pass through; 4 is dropped for both button and move events.
    auto out = Translated(tr, e);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Type, Event::JoyButtonPressed);
    EXPECT_EQ(out->JoyButton.JoystickId, 3u);
    EXPECT_EQ(out->JoyButton.Button, 31u);
    e.joystickButton.joystickId = 4;
    EXPECT_FALSE(Translated(tr, e));

    e = Make(sf::Event::JoystickMoved);
    e.joystickMove.joystickId = 4;
    e.joystickMove.axis = sf::Joystick::X;
    EXPECT_FALSE(Translated(tr, e));
}

TEST(EventTranslator, AxesKeepTheirNumbers)
{
    EventTranslator tr;
    const std::pair<sf::Joystick::Axis, Joy::Axis> axes[] = {
        {sf::Joystick::X, Joy::AxisX}, {sf::Joystick::Y, Joy::AxisY}, {sf::Joystick::Z, Joy::AxisZ},
        {sf::Joystick::R, Joy::AxisR}, {sf::Joystick::U, Joy::AxisU}, {sf::Joystick::V, Joy::AxisV},
    };
    // The six linear axes map one to one, and the position is copied unchanged.
    for (const auto& [from, to] : axes) {
        sf::Event e = Make(sf::Event::JoystickMoved);
        e.joystickMove.joystickId = 2;
        e.joystickMove.axis = from;
        e.joystickMove.position = -42.5f;
        auto out = Translated(tr, e);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->Type, Event::JoyMoved);
        EXPECT_EQ(out->JoyMove.JoystickId, 2u);
        EXPECT_EQ(out->JoyMove.Axis, to);
        EXPECT_EQ(out->JoyMove.Position, -42.5f);
    }
}

TEST(EventTranslator, HatAxesBecomeOneAngle)
{
    EventTranslator tr;
    // Each step goes through the same translator, whose remembered hat state turns one axis change
    // into a full angle.
    auto hat = [&](sf::Joystick::Axis axis, float position) {
        sf::Event e = Make(sf::Event::JoystickMoved);
        e.joystickMove.joystickId = 1;
        e.joystickMove.axis = axis;
        e.joystickMove.position = position;
        return Translated(tr, e);
    };
    // The hat's y grows downward: -100 is up.
    struct Step {
        sf::Joystick::Axis axis;
        float position;
        std::optional<float> angle;  // nothing: no event
    };
    // The steps walk the hat clockwise from up in 45° steps. -99.99 still reads as up, so the
    // angle stays 315 and no event is sent. Once both axes are 0 the hat is centred, which reports
    // -1.
    const Step steps[] = {
        {sf::Joystick::PovY, -100, 0.f},    // up
        {sf::Joystick::PovX, 100, 45.f},    // up-right
        {sf::Joystick::PovY, 0, 90.f},      // right
        {sf::Joystick::PovY, 100, 135.f},   // down-right
        {sf::Joystick::PovX, 0, 180.f},     // down
        {sf::Joystick::PovX, -100, 225.f},  // down-left
        {sf::Joystick::PovY, 0, 270.f},     // left
        {sf::Joystick::PovY, -100, 315.f},  // up-left
        {sf::Joystick::PovY, -99.99f, {}},  // same angle: nothing
        {sf::Joystick::PovX, 0, 0.f},       // up
        {sf::Joystick::PovY, 0, -1.f},      // centred
    };
    for (const Step& step : steps) {
        auto out = hat(step.axis, step.position);
        ASSERT_EQ(out.has_value(), step.angle.has_value()) << step.position;
        if (!out)
            continue;
        EXPECT_EQ(out->Type, Event::JoyMoved);
        EXPECT_EQ(out->JoyMove.JoystickId, 1u);
        EXPECT_EQ(out->JoyMove.Axis, Joy::AxisPOV);
        EXPECT_FLOAT_EQ(out->JoyMove.Position, *step.angle);
    }
}

TEST(Event, RecordsShareZeroedStorage)
{
    // A default Event is all zeros, so its type is the first, Closed.
    Event e;
    EXPECT_EQ(e.Type, Event::Closed);
    EXPECT_EQ(e.JoyMove.JoystickId, 0u);
    EXPECT_EQ(e.JoyMove.Axis, 0);
    EXPECT_EQ(e.JoyMove.Position, 0.f);
    EXPECT_EQ(e.MouseButton.Y, 0);
    EXPECT_FALSE(e.Key.ShiftDown());

    // A mouse move read as a key: the same bytes, flags are any non-zero byte.
    e.MouseMove.X = 97;
    // Key shares its first int with MouseMove.X, so code 97 reads as Key::A. On a little-endian
    // machine 0x200 is stored as bytes 00 02 00 00, so the second of the flag bytes is non-zero
    // and only ControlDown is true. MouseButton overlays the same ints as Button and X.
    e.MouseMove.Y = 0x00000200;
    EXPECT_EQ(e.Key.Code, Key::A);
    EXPECT_FALSE(e.Key.AltDown());
    EXPECT_TRUE(e.Key.ControlDown());
    EXPECT_FALSE(e.Key.ShiftDown());
    EXPECT_EQ(e.MouseButton.Button, 97);
    EXPECT_EQ(e.MouseButton.X, 0x200);
}

Event KeyEvent(Event::EventType type, Key::Code code)
{
    // Starts from a zeroed Event, so only the type and code are set.
    Event e;
    e.Type = type;
    e.Key.Code = code;
    return e;
}

TEST(Input, FollowsTheEvents)
{
    Input input;
    EXPECT_FALSE(input.IsKeyDown(Key::A));
    EXPECT_EQ(input.GetJoystickAxis(0, Joy::AxisPOV), -1.f);

    input.Update(KeyEvent(Event::KeyPressed, Key::A));
    input.Update(KeyEvent(Event::KeyPressed, Key::Pause));
    EXPECT_TRUE(input.IsKeyDown(Key::A));
    EXPECT_TRUE(input.IsKeyDown(Key::Pause));
    input.Update(KeyEvent(Event::KeyReleased, Key::A));
    EXPECT_FALSE(input.IsKeyDown(Key::A));

    Event e;
    e.Type = Event::MouseButtonPressed;
    e.MouseButton.Button = Mouse::Middle;
    // Input reads the mouse position only from MouseMoved, so X stays 0 here.
    e.MouseButton.X = 5;  // a button event does not move the mouse
    input.Update(e);
    EXPECT_TRUE(input.IsMouseButtonDown(Mouse::Middle));
    EXPECT_EQ(input.GetMouseX(), 0);

    e = Event();
    e.Type = Event::MouseMoved;
    e.MouseMove.X = 40;
    e.MouseMove.Y = -2;
    input.Update(e);
    EXPECT_EQ(input.GetMouseX(), 40);
    EXPECT_EQ(input.GetMouseY(), -2);

    e = Event();
    e.Type = Event::JoyButtonPressed;
    e.JoyButton.JoystickId = 3;
    e.JoyButton.Button = 31;
    input.Update(e);
    EXPECT_TRUE(input.IsJoystickButtonDown(3, 31));

    e = Event();
    e.Type = Event::JoyMoved;
    e.JoyMove.JoystickId = 1;
    e.JoyMove.Axis = Joy::AxisPOV;
    e.JoyMove.Position = 90;
    // POV and Z are stored separately for the same joystick, so the second update must not
    // overwrite the first.
    input.Update(e);
    e.JoyMove.Axis = Joy::AxisZ;
    e.JoyMove.Position = 50;
    input.Update(e);
    EXPECT_EQ(input.GetJoystickAxis(1, Joy::AxisPOV), 90.f);
    EXPECT_EQ(input.GetJoystickAxis(1, Joy::AxisZ), 50.f);

    // Losing the focus forgets keys, buttons and axes, not the mouse position.
    e = Event();
    e.Type = Event::LostFocus;
    // LostFocus resets the POV to centred (-1) and the other axes to 0.
    input.Update(e);
    EXPECT_FALSE(input.IsKeyDown(Key::Pause));
    EXPECT_FALSE(input.IsMouseButtonDown(Mouse::Middle));
    EXPECT_FALSE(input.IsJoystickButtonDown(3, 31));
    EXPECT_EQ(input.GetJoystickAxis(1, Joy::AxisPOV), -1.f);
    EXPECT_EQ(input.GetJoystickAxis(1, Joy::AxisZ), 0.f);
    EXPECT_EQ(input.GetMouseX(), 40);
    EXPECT_EQ(input.GetMouseY(), -2);
}

TEST(Input, ValuesOutsideTheEnumerationsAreNotDown)
{
    Input input;
    // Unknown keys arrive as code 0 and are tracked like any other.
    input.Update(KeyEvent(Event::KeyPressed, static_cast<Key::Code>(0)));
    // Code 0 is a valid table index, so it is held down like any other key.
    EXPECT_TRUE(input.IsKeyDown(static_cast<Key::Code>(0)));
    // Codes outside the table change nothing and are never down.
    input.Update(KeyEvent(Event::KeyPressed, static_cast<Key::Code>(Key::Count)));
    input.Update(KeyEvent(Event::KeyPressed, static_cast<Key::Code>(-1)));
    // Codes below 0 or from Key::Count (321) upward are outside the table and never reported down.
    for (int code : {-1, 321, 1000000, -2147483647})
        EXPECT_FALSE(input.IsKeyDown(static_cast<Key::Code>(code))) << code;
    // Buttons 5 and above are outside the tracked range.
    for (int button : {-1, 5, 99})
        EXPECT_FALSE(input.IsMouseButtonDown(static_cast<Mouse::Button>(button))) << button;
    // Joystick ids run from 0 to 3 and buttons from 0 to 31, so 4 and 32 fall outside.
    EXPECT_FALSE(input.IsJoystickButtonDown(4, 0));
    EXPECT_FALSE(input.IsJoystickButtonDown(0, 32));
    // An out-of-range joystick or an unknown axis number such as 7 reads as 0.
    EXPECT_EQ(input.GetJoystickAxis(4, Joy::AxisX), 0.f);
    EXPECT_EQ(input.GetJoystickAxis(0, static_cast<Joy::Axis>(7)), 0.f);
}

} // namespace
