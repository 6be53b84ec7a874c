#pragma once

#include <SFML/Graphics/BlendMode.hpp>

namespace kiv::gfx {

namespace Blend {
// 1.x blend modes. Any other number is kept by a drawable and drawn as Alpha.
enum Mode : int {
    Alpha,
    Add,
    Multiply,
    None,
};
} // namespace Blend

// The 1.x blend function of a mode: one function for colour and alpha alike.
sf::BlendMode ToSfBlendMode(Blend::Mode mode);

} // namespace kiv::gfx
