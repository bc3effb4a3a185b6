#include "kit/text/rounding.h"

#include <cmath>

namespace kit::text {

double roundHalfToEven(double value)
{
    const double rounded = std::round(value); // halves go away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5)
        return rounded;
    // Exactly halfway: halving is exact, so this picks the even neighbour.
    return 2.0 * std::round(value / 2.0);
}

std::optional<std::uint8_t> toUint8(double value)
{
    const double rounded = roundHalfToEven(value);
    if (!(rounded >= 0.0 && rounded <= 255.0))
        return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

} // namespace kit::text
