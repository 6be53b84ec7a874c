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
    // 1.x drew an unknown mode with whatever blend function the previous draw
    // left; it is drawn as Alpha here, so the result does not depend on history.
    default:
        // A number that is none of the four: 1.x left blending on with
        // whatever function the previous draw had set, so the result depended
        // on earlier draws; it is drawn as Alpha here.
        return sf::BlendMode(sf::BlendMode::SrcAlpha, sf::BlendMode::OneMinusSrcAlpha);
    }
}

} // namespace kiv::gfx
