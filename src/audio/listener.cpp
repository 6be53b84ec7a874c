/*
 * Wraps the process-wide listener of 2.5, passing on only values OpenAL accepts and reading back
 * what 2.5 stored.
 */
#include "listener.hpp"

#include <SFML/Audio/Listener.hpp>

#include <cmath>

namespace kiv::audio {

namespace {

// True only when all three components are finite; NaN and infinities fail.
bool Finite(const sf::Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// 2.5 keeps the listener's settings itself, device or not, and gives them to
// the device when it opens.
void Listener::SetGlobalVolume(float volume)
{
    // A negative, NaN or infinite volume leaves the previous one in place; no upper bound is
    // checked here.
    if (volume >= 0.f && std::isfinite(volume))
        sf::Listener::setGlobalVolume(volume);
}

float Listener::GetGlobalVolume()
{
    return sf::Listener::getGlobalVolume();
}

void Listener::SetPosition(float x, float y, float z)
{
    SetPosition(sf::Vector3f(x, y, z));
}

void Listener::SetPosition(const sf::Vector3f& position)
{
    if (Finite(position))
        sf::Listener::setPosition(position);
}

sf::Vector3f Listener::GetPosition()
{
    return sf::Listener::getPosition();
}

void Listener::SetTarget(float x, float y, float z)
{
    SetTarget(sf::Vector3f(x, y, z));
}

void Listener::SetTarget(const sf::Vector3f& direction)
{
    if (Finite(direction))
        sf::Listener::setDirection(direction);
}

sf::Vector3f Listener::GetTarget()
{
    return sf::Listener::getDirection();
}

} // namespace kiv::audio
