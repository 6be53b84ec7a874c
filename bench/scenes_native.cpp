// The text, shape and particle scenes of text.lua, shapes.lua and
// particles.lua written directly against SFML 2.5, each element drawn on its
// own as a 2.5 program naturally would, in a window with the host's default
// settings (depth 24, stencil 8).
//
//   bench_scenes_native text|shapes|particles N FRAMES|-SECONDS
//
// FRAMES and -SECONDS as in sprites_native.cpp. The text scene uses the
// font the host embeds (KIV_DEFAULT_FONT).
#include <SFML/Graphics.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bounce limits for the shapes and particles scenes, matching the 800 by 600 window opened below.
const float width = 800, height = 600;

// Where bench/measure.py cuts callgrind's counts.
void mark()
{
    // The volatile store keeps the difftime call from being dropped by the optimizer; its value,
    // always 0, is never used.
    volatile double d = std::difftime(std::time_t(0), std::time_t(0));
    static_cast<void>(d);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s text|shapes|particles N FRAMES|-SECONDS\n", argv[0]);
        return 2;
    }
    const std::string scene = argv[1];
    // strtoul gives 0 for text that is not a number, which runs the scene with no elements.
    const std::size_t n = std::strtoul(argv[2], nullptr, 10);
    // The sign chooses the mode: zero or positive counts frames, negative counts seconds.
    const double run = std::atof(argv[3]);

    sf::RenderWindow window(sf::VideoMode(800, 600), scene + " (native)",
                            sf::Style::Resize | sf::Style::Close, sf::ContextSettings(24, 8, 0));
    window.setVerticalSyncEnabled(false);
    window.clear(sf::Color::Black);
    window.display();
    // The first mark comes after the window is up, so window creation falls before the measured
    // ranges.
    if (run >= 0)
        mark();

    // Each scene branch sets step before frame can call it; an unknown scene returns first.
    std::function<void(std::size_t)> step;  // moves and draws the first count elements

    // text
    sf::Font font;
    // All scenes' containers live in main because the step lambdas capture them by reference and
    // run after the branches end.
    std::vector<sf::Text> texts;
    // Frame counter of the text scene, raised once per step even when count_ is 0.
    int count = 0;
    // shapes
    std::vector<std::unique_ptr<sf::Shape>> shapes;
    std::vector<float> x(n), y(n), vx(n), vy(n);
    // particles
    sf::Texture texture;
    std::vector<sf::Sprite> sprites;
    std::vector<sf::Vector2f> vel(n);

    if (scene == "text") {
        if (!font.loadFromFile(KIV_DEFAULT_FONT))
            return 1;
        for (std::size_t i = 0; i < n; ++i) {
            texts.emplace_back("", font, 14);
            // A grid of 8 columns 100 px apart and 40 rows 15 px apart; i = 325 gives column 5 (x
            // 500) and row 40 % 40 = 0 (y 0), so elements from 320 on overlap earlier ones.
            texts.back().setPosition(static_cast<float>(i % 8 * 100),
                                     static_cast<float>(i / 8 % 40 * 15));
        }
        step = [&](std::size_t count_) {
            ++count;
            for (std::size_t i = 0; i < count_; ++i) {
                // The string is rebuilt every frame; element 0 on frame 3 reads "item 1: 3".
                texts[i].setString("item " + std::to_string(i + 1) + ": " + std::to_string(count));
                window.draw(texts[i]);
            }
        };
    } else if (scene == "shapes") {
        const float size = 12;
        for (std::size_t i = 0; i < n; ++i) {
            if (i % 2 == 0) {
                auto circle = std::make_unique<sf::CircleShape>(6.f, 40);
                circle->setFillColor(sf::Color(200, 80, 40));
                shapes.push_back(std::move(circle));
            } else {
                auto rectangle = std::make_unique<sf::RectangleShape>(sf::Vector2f(10, 8));
                rectangle->setFillColor(sf::Color(40, 80, 200));
                shapes.push_back(std::move(rectangle));
            }
            // 788 is 800 minus size, so starts stay inside the bounce area; i = 30 gives 1110 %
            // 788 = 322.
            x[i] = static_cast<float>((i * 37) % 788);
            y[i] = static_cast<float>((i * 53) % 588);
            // vx is i % 7 minus 2.5, one of -2.5 to 3.5, and vy is i % 5 minus 1.5, one of -1.5 to
            // 2.5; neither is ever zero.
            vx[i] = static_cast<float>(i % 7) - 3 + 0.5f;
            vy[i] = static_cast<float>(i % 5) - 2 + 0.5f;
        }
        step = [&, size](std::size_t count_) {
            for (std::size_t i = 0; i < count_; ++i) {
                x[i] += vx[i];
                y[i] += vy[i];
                // Only the velocity flips; the position is not clamped, so an element may sit
                // outside for a step before coming back.
                if (x[i] < 0 || x[i] > width - size)
                    vx[i] = -vx[i];
                if (y[i] < 0 || y[i] > height - size)
                    vy[i] = -vy[i];
                shapes[i]->setPosition(x[i], y[i]);
                window.draw(*shapes[i]);
            }
        };
    } else if (scene == "particles") {
        const float size = 2;
        sf::Image image;
        image.create(2, 2, sf::Color(255, 220, 120));
        texture.loadFromImage(image);
        texture.setSmooth(true);
        for (std::size_t i = 0; i < n; ++i) {
            sprites.emplace_back(texture);
            sprites.back().setPosition(static_cast<float>((i * 37) % 798),
                                       static_cast<float>((i * 53) % 598));
            // The same speeds in pixels per second; with dt 1/60, element 0 moves -2.5 * 60 / 60 =
            // -2.5 px per step, as in the shapes scene.
            vel[i] = sf::Vector2f((static_cast<float>(i % 7) - 3 + 0.5f) * 60,
                                  (static_cast<float>(i % 5) - 2 + 0.5f) * 60);
        }
        step = [&, size](std::size_t count_) {
            const float dt = 1.f / 60;
            for (std::size_t i = 0; i < count_; ++i) {
                sf::Vector2f& v = vel[i];
                // The bounce test uses the new position and its flip takes effect on the next
                // step; p is set even when outside.
                const sf::Vector2f p = v * dt + sprites[i].getPosition();
                if (p.x < 0 || p.x > width - size)
                    v.x = -v.x;
                if (p.y < 0 || p.y > height - size)
                    v.y = -v.y;
                sprites[i].setPosition(p);
                window.draw(sprites[i]);
            }
        };
    } else {
        std::fprintf(stderr, "unknown scene %s\n", scene.c_str());
        return 2;
    }

    // frame(0) costs only the clear and display, which the element-free range measures.
    auto frame = [&](std::size_t count_) {
        window.clear(sf::Color::Black);
        step(count_);
        window.display();
    };

    if (run >= 0) {
        // One full frame before the marks, so work done only on first draw stays out of the
        // measured ranges.
        frame(n);
        mark();
        // Equal-length ranges of empty then full frames; their difference is the elements' cost.
        // The cast truncates, so 2.7 runs 2 frames.
        for (int f = 0; f < static_cast<int>(run); ++f)
            frame(0);
        mark();
        for (int f = 0; f < static_cast<int>(run); ++f)
            frame(n);
        mark();
        return 0;
    }
    const double seconds = -run;
    sf::Clock clock;
    double measured = 0;
    int frames = 0, warmup = 5;
    // Runs at least five warm-up frames and five measured ones, then until the measured time
    // reaches the requested seconds.
    while (measured < seconds || frames < 5) {
        frame(n);
        const double elapsed = clock.restart().asSeconds();
        if (warmup > 0) {
            --warmup;
            continue;
        }
        measured += elapsed;
        ++frames;
    }
    // Averages over the measured frames only, leaving out the warm-up.
    std::printf("fps %.2f\n", frames / measured);
    return 0;
}
