#pragma once

#include "event.hpp"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace kiv::gfx {

// The 1.x key code of a 2.5 key; 0 for a key 1.x does not know.
Key::Code TranslateKey(sf::Keyboard::Key key);

// The 1.x event type of a 2.5 event type, or -1 when 1.x has no such event.
int TranslateEventType(sf::Event::EventType type);

// Turns 2.5 events into 1.x events. It keeps the state of the joystick hats,
// whose two 2.5 axes make one 1.x axis.
class EventTranslator {
public:
    EventTranslator();

    // Fills out (a zeroed event) and returns true, or returns false when the
    // event has no 1.x counterpart and is dropped.
    bool Translate(const sf::Event& in, Event& out);

private:
    struct Hat {
        float x = 0;
        float y = 0;
        float angle = -1;
    };
    Hat hats_[Joy::Count];
};

// The hat angle of a 2.5 hat position: degrees clockwise from up (the 2.5
// hat's y grows downward here, as the kernel reports it), -1 when centred.
float HatAngle(float x, float y);

} // namespace kiv::gfx
