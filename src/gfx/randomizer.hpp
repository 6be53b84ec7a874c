#pragma once

namespace kiv::gfx {

// 1.x's random numbers: the C library's rand(), seeded with srand(). The
// seed starts as the time at start-up, as in 1.x, so the sequence is shared
// with every other user of rand() in the process (Lua 5.1's math.random).
class Randomizer {
public:
    // srand(seed).
    static void SetSeed(unsigned int seed);
    static unsigned int GetSeed();
    // 1.x's two forms in one: when begin and end are both whole numbers, the
    // integer form rand() % (end - begin + 1) + begin; otherwise the float
    // form rand() / RAND_MAX * (end - begin) + begin, in single precision.
    // An integer range that is empty, or whose ends or width do not fit in an
    // int, throws std::out_of_range (1.x divided by zero or overflowed).
    static double Random(double begin, double end);
    static int Random(int begin, int end);
    static float Random(float begin, float end);
};

} // namespace kiv::gfx
