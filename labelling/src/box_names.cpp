#include "box_names.h"

#include "arrow_table.h"

#include <array>
#include <utility>

namespace labelling {

namespace {

// The eight arrow colours, named as a pupil would name them.
constexpr std::array<std::pair<ColorRef, std::string_view>, 8> kColourWords{{
    {0x000000C0, "красная"}, // RGB (192, 0, 0)
    {0x000040C0, "оранжевая"}, // RGB (192, 64, 0)
    {0x00FFC0C0, "сиреневая"}, // RGB (192, 192, 255)
    {0x0000FFFF, "желтая"}, // RGB (255, 255, 0)
    {0x00404080, "коричневая"}, // RGB (128, 64, 64)
    {0x00008080, "оливковая"}, // RGB (128, 128, 0)
    {0x0000C0C0, "темно-желтая"}, // RGB (192, 192, 0)
    {0x00C000C0, "фиолетовая"}, // RGB (192, 0, 192)
}};

} // namespace

std::string_view arrowColourWord(ColorRef colour)
{
    for (const auto &[known, word] : kColourWords)
        if (known == colour)
            return word;
    return {};
}

std::string boxAccessibleName(int row)
{
    const Arrow &arrow = arrows().at(std::size_t(row - 1));
    return "коробка " + std::to_string(row) + ", " + std::string(arrowColourWord(arrow.colour)) + " стрелка";
}

} // namespace labelling
