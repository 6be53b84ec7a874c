// The sprite scene of sprites.lua written directly against SFML 2.5: N
// sprites of one 32x32 image, each moved and drawn every frame. Prints the
// frames per second over the measured time.
//
//   bench_sprites_native N SECONDS [sprites|vertices]
//
// "sprites" draws every sf::Sprite on its own, as a 2.5 program naturally
// would; "vertices" puts all of them into one vertex array per frame.
#include <SFML/Graphics.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s N SECONDS [sprites|vertices]\n", argv[0]);
        return 2;
    }
    const std::size_t n = std::strtoul(argv[1], nullptr, 10);
    const float seconds = static_cast<float>(std::atof(argv[2]));
    const bool vertices = argc > 3 && std::strcmp(argv[3], "vertices") == 0;
    const float width = 800, height = 600, size = 32;

    sf::RenderWindow window(sf::VideoMode(800, 600), "sprites (native)", sf::Style::Resize | sf::Style::Close,
                            sf::ContextSettings(24, 8, 0));
    window.setVerticalSyncEnabled(false);

    sf::Image image;
    image.create(32, 32, sf::Color(200, 80, 40));
    for (unsigned int i = 0; i < 32; ++i) {
        image.setPixel(i, i, sf::Color::White);
        image.setPixel(31 - i, i, sf::Color::White);
    }
    sf::Texture texture;
    texture.loadFromImage(image);
    texture.setSmooth(true);

    // The same start positions and speeds as the script.
    std::vector<float> x(n), y(n), vx(n), vy(n);
    std::vector<sf::Sprite> sprites(n, sf::Sprite(texture));
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<float>((i * 37) % 768);
        y[i] = static_cast<float>((i * 53) % 568);
        vx[i] = static_cast<float>(i % 7) - 3 + 0.5f;
        vy[i] = static_cast<float>(i % 5) - 2 + 0.5f;
    }
    sf::VertexArray quads(sf::Triangles, vertices ? n * 6 : 0);

    sf::Clock clock;
    float measured = 0;
    int frames = 0, warmup = 5;
    while (measured < seconds || frames < 5) {
        window.clear(sf::Color::Black);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += vx[i];
            y[i] += vy[i];
            if (x[i] < 0 || x[i] > width - size)
                vx[i] = -vx[i];
            if (y[i] < 0 || y[i] > height - size)
                vy[i] = -vy[i];
            if (vertices) {
                sf::Vertex* q = &quads[i * 6];
                const sf::Vector2f a(x[i], y[i]), b(x[i] + size, y[i]), c(x[i] + size, y[i] + size),
                    d(x[i], y[i] + size);
                q[0] = sf::Vertex(a, sf::Vector2f(0, 0));
                q[1] = sf::Vertex(d, sf::Vector2f(0, size));
                q[2] = sf::Vertex(c, sf::Vector2f(size, size));
                q[3] = sf::Vertex(a, sf::Vector2f(0, 0));
                q[4] = sf::Vertex(c, sf::Vector2f(size, size));
                q[5] = sf::Vertex(b, sf::Vector2f(size, 0));
            } else {
                sprites[i].setPosition(x[i], y[i]);
                window.draw(sprites[i]);
            }
        }
        if (vertices)
            window.draw(quads, &texture);
        window.display();
        const float elapsed = clock.restart().asSeconds();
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
