#include "blend.hpp"

namespace kiv::gfx {

sf::BlendMode ToSfBlendMode(Blend::Mode mode)
{
    switch (mode) {
    case Blend::Add:
        return sf::BlendMode(sf::BlendMode::SrcAlpha, sf::BlendMode::One);
    case Blend::Multiply:
        return sf::BlendMode(sf::BlendMode::DstColor, sf::BlendMode::Zero);
    case Blend::None:
        return sf::BlendMode(sf::BlendMode::One, sf::BlendMode::Zero);
    case Blend::Alpha:
    default:
        return sf::BlendMode(sf::BlendMode::SrcAlpha, sf::BlendMode::OneMinusSrcAlpha);
    }
}

} // namespace kiv::gfx
