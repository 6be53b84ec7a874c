// The sprite scene of sprites.lua written directly against SFML 2.5: N
// sprites of one 4x4 image, each moved and drawn every frame.
//
//   bench_sprites_native N sprites|vertices host|sfml FRAMES|-SECONDS
//
// "sprites" draws every sf::Sprite on its own, as a 2.5 program naturally
// would; "vertices" puts all of them into one vertex array of quads per
// frame. "host" opens the window with the host's default settings (depth 24,
// stencil 8) and a smooth texture; "sfml" with SFML's own defaults (no depth
// or stencil buffer, no smoothing). A positive last argument runs exactly
// that many frames drawing none of the sprites and as many drawing all of
// them, with the boundaries marked as in sprites.lua (a call of difftime);
// a negative one runs that many seconds after a warm-up and prints
// "fps <frames per second>".
#include <SFML/Graphics.hpp>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s N sprites|vertices host|sfml FRAMES|-SECONDS\n", argv[0]);
        return 2;
    }
    const std::size_t n = std::strtoul(argv[1], nullptr, 10);
    const bool vertices = std::strcmp(argv[2], "vertices") == 0;
    const bool hostSettings = std::strcmp(argv[3], "host") == 0;
    const double run = std::atof(argv[4]);
    const float width = 800, height = 600, size = 4;
    // Where bench/measure.py cuts callgrind's counts.
    auto mark = [] {
        volatile double d = std::difftime(std::time_t(0), std::time_t(0));
        static_cast<void>(d);
    };

    sf::RenderWindow window(sf::VideoMode(800, 600), "sprites (native)",
                            sf::Style::Resize | sf::Style::Close,
                            hostSettings ? sf::ContextSettings(24, 8, 0) : sf::ContextSettings());
    window.setVerticalSyncEnabled(false);

    sf::Image image;
    image.create(4, 4, sf::Color(200, 80, 40));
    for (unsigned int i = 0; i < 4; ++i)
        image.setPixel(i, i, sf::Color::White);
    sf::Texture texture;
    texture.loadFromImage(image);
    texture.setSmooth(hostSettings);

    window.clear(sf::Color::Black);
    window.display();
    if (run >= 0)
        mark();

    // The same start positions and speeds as the script.
    std::vector<float> x(n), y(n), vx(n), vy(n);
    std::vector<sf::Sprite> sprites(n, sf::Sprite(texture));
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<float>((i * 37) % 796);
        y[i] = static_cast<float>((i * 53) % 596);
        vx[i] = static_cast<float>(i % 7) - 3 + 0.5f;
        vy[i] = static_cast<float>(i % 5) - 2 + 0.5f;
    }
    std::vector<sf::Vertex> quads(vertices ? n * 4 : 0);

    auto frame = [&](std::size_t count) {
        window.clear(sf::Color::Black);
        for (std::size_t i = 0; i < count; ++i) {
            x[i] += vx[i];
            y[i] += vy[i];
            if (x[i] < 0 || x[i] > width - size)
                vx[i] = -vx[i];
            if (y[i] < 0 || y[i] > height - size)
                vy[i] = -vy[i];
            if (vertices) {
                sf::Vertex* q = &quads[i * 4];
                q[0] = sf::Vertex(sf::Vector2f(x[i], y[i]), sf::Vector2f(0, 0));
                q[1] = sf::Vertex(sf::Vector2f(x[i], y[i] + size), sf::Vector2f(0, size));
                q[2] = sf::Vertex(sf::Vector2f(x[i] + size, y[i] + size), sf::Vector2f(size, size));
                q[3] = sf::Vertex(sf::Vector2f(x[i] + size, y[i]), sf::Vector2f(size, 0));
            } else {
                sprites[i].setPosition(x[i], y[i]);
                window.draw(sprites[i]);
            }
        }
        if (vertices && count > 0)
            window.draw(quads.data(), count * 4, sf::Quads, sf::RenderStates(&texture));
        window.display();
    };

    if (run >= 0) {
        frame(n);
        mark();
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
    std::printf("fps %.2f\n", frames / measured);
    return 0;
}
