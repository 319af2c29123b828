#include "screenlooks.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00C000;

// What the four have in common: black surroundings, a white ring, the wedge
// starting at 45 degrees and the screen's font, which a new gauge takes from
// its host.
GaugeLook common()
{
    GaugeLook look;
    look.BackColor = kBlack;
    look.BorderColor = kWhite;
    look.CircleColor = kBlack;
    look.OffsetAngle = 45;
    return look;
}

} // namespace

std::optional<GaugeLook> screenLook(std::string_view name)
{
    GaugeLook look = common();
    if (name == "prgHealth") {
        look.StartColor = kRed;
    } else if (name == "prgStrong") {
        look.StartColor = kGreen;
        look.EndColor = kRed;
        look.ShowZeroLine = true;
    } else if (name == "prgMHealth" || name == "prgBoss") {
        // The enemies' gauges: a plain white wedge and no number.
        look.StartColor = kWhite;
        look.MidColor = kWhite;
        look.EndColor = kWhite;
        look.ShowValue = false;
    } else {
        return std::nullopt;
    }
    return look;
}
