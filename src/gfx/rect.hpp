#pragma once

#include <algorithm>
#include <type_traits>

namespace kiv::gfx {

// A 1.x rectangle: the four edges, not position and size.
template <typename T>
class Rect {
public:
    Rect() : Left(0), Top(0), Right(0), Bottom(0) {}
    Rect(T left, T top, T right, T bottom) : Left(left), Top(top), Right(right), Bottom(bottom) {}

    T GetWidth() const { return Difference(Right, Left); }
    T GetHeight() const { return Difference(Bottom, Top); }

    void Offset(T dx, T dy)
    {
        Left = Sum(Left, dx);
        Right = Sum(Right, dx);
        Top = Sum(Top, dy);
        Bottom = Sum(Bottom, dy);
    }

    // All four edges belong to the rectangle.
    bool Contains(T x, T y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }

    // True on a strictly positive overlap; overlap (when given) receives it,
    // or (0, 0, 0, 0) when there is none.
    bool Intersects(const Rect& other, Rect* overlap = nullptr) const
    {
        const Rect o(std::max(Left, other.Left), std::max(Top, other.Top),
                     std::min(Right, other.Right), std::min(Bottom, other.Bottom));
        const bool hit = o.Left < o.Right && o.Top < o.Bottom;
        if (overlap)
            *overlap = hit ? o : Rect();
        return hit;
    }

    T Left;
    T Top;
    T Right;
    T Bottom;

private:
    // Integer edges wrap around instead of overflowing (signed overflow in
    // 1.x, undefined behaviour).
    static T Difference(T a, T b)
    {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) -
                                  static_cast<std::make_unsigned_t<T>>(b));
        else
            return a - b;
    }
    static T Sum(T a, T b)
    {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) +
                                  static_cast<std::make_unsigned_t<T>>(b));
        else
            return a + b;
    }
};

using IntRect = Rect<int>;
using FloatRect = Rect<float>;

} // namespace kiv::gfx
