#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The circular gauge's drawing rules in standard C++ alone, so that every
// front end (the desktop's QPainter, a browser's canvas) draws the same
// picture from the same arithmetic: geometry, wedge lines, colours and what
// goes where. A front end only resolves system colour codes and lays out the
// digits in its font.
//
// Colours are 0x00BBGGRR (red in the low byte); a value with the top bit set
// is a system colour code (0x8000000F is the button face), passed through as
// it is for the front end to resolve.

constexpr std::uint32_t kGaugeButtonFace = 0x8000000F;

// The surface font. What a new gauge gets is the host's font, which for every
// window of the game is MS Sans Serif 8.25 pt, Cyrillic, normal weight.
struct GaugeFont
{
    std::string name = "MS Sans Serif"; // UTF-8
    double size = 8.25;  // points
    int weight = 400;    // 100..900, 400 normal, 700 bold
    int charset = 204;   // character set code, kept for persistence only
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const GaugeFont& other) const;
    bool operator!=(const GaugeFont& other) const { return !(*this == other); }
};

// Every property that drives the drawing, named as the gauge's properties
// are. The member values are a new gauge's, which are also the values a
// stored gauge omits.
struct GaugeLook
{
    std::uint32_t BackColor = kGaugeButtonFace;
    bool Tricolor = true;
    bool Fade = false;
    std::int16_t BorderWidth = 1;
    std::uint32_t BorderColor = 0x000000;
    bool Border = true;
    std::uint32_t StartColor = 0x0000C0; // dark red
    std::uint32_t MidColor = 0x00FFFF;   // yellow
    std::uint32_t EndColor = 0x00C000;   // green
    std::uint32_t CircleColor = kGaugeButtonFace;
    std::uint32_t TextColor = 0xFFFFFF;
    std::int32_t OffsetAngle = 0;
    bool Clockwise = true;
    std::int32_t Max = 100;
    std::int32_t Min = 0;
    std::int32_t Value = 0;
    bool ShowZeroLine = false;
    bool Gradient = true;
    GaugeFont Font;
    bool ShowValue = true;

    bool operator==(const GaugeLook& other) const;
    bool operator!=(const GaugeLook& other) const { return !(*this == other); }
};

// Where the disc sits on the drawing surface, in its pixels.
struct GaugeCircle
{
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    std::int16_t radius = 0;
};

struct GaugePoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const GaugePoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const GaugePoint& other) const { return !(*this == other); }
};

// The fan of wedge lines one repaint draws.
struct GaugeWedge
{
    bool drawn = false;      // false: no wedge and no second ring
    float fraction = 0;      // (Value - Min) / (Max - Min)
    std::int32_t lineCount = -1; // index of the last line; -1 draws none
    std::int32_t lineRadius = 0; // length of each line in pixels
    std::int32_t penWidth = 0;   // as computed; see GaugeDrawing for the drawn width
};

// A run of consecutive wedge lines in one colour.
struct GaugeLineRun
{
    std::uint32_t color = 0;
    std::int32_t count = 0;
};

// The whole picture, in the order it is painted. Every line and outline is
// aliased with flat ends; the widths here are the drawn ones (a zero or
// negative width draws as one pixel).
struct GaugeDrawing
{
    // 1. The whole surface.
    std::uint32_t background = 0;

    // 2. The disc: an ellipse in the box (discX, discY, discSize, discSize),
    // whose outline covers pixels discX..discX + discSize (a disc
    // discSize + 1 across centred on the centre pixel), filled with discFill.
    std::int32_t discX = 0;
    std::int32_t discY = 0;
    std::int32_t discSize = 0;
    std::uint32_t discOutline = 0;
    std::int32_t discOutlineWidth = 1;
    std::uint32_t discFill = 0;

    // 3. The wedge: a line from the centre to each of lineEnds, in order, in
    // a pen wedgePenWidth wide; lineRuns colour them, run by run, and their
    // counts add up to lineEnds.size(). wedgeColor is the pen's colour before
    // the first line (a drawn wedge may have no lines).
    bool wedgeDrawn = false;
    GaugePoint centre;
    std::int32_t wedgePenWidth = 1;
    std::uint32_t wedgeColor = 0;
    std::vector<GaugePoint> lineEnds;
    std::vector<GaugeLineRun> lineRuns;

    // 4. The ring drawn again over the line ends: the disc's box outlined,
    // not filled.
    bool ringDrawn = false;
    std::uint32_t ringColor = 0;
    std::int32_t ringWidth = 1;

    // 5. The value: text with its top-left corner at valueTopLeft(), drawn
    // first in haloColor at every offset of up to one pixel around that
    // corner (in device pixels on a dense surface), then in textColor on
    // top, glyph edges unsmoothed and without a background.
    bool valueShown = false;
    std::string valueText;
    std::uint32_t textColor = 0;
    std::uint32_t haloColor = 0;
    GaugeFont font;
};

namespace gaugeShape {

// Centre from the inner size (the surface's); radius from the outer size's
// shorter side (the control's), less half the border width so the ring fits
// inside. Only BorderWidth is read from the look.
GaugeCircle calcCircle(const GaugeLook& look, int outerWidth, int outerHeight, int innerWidth,
                       int innerHeight);

// Colour for the fraction t (0 = StartColor, 1 = EndColor, through MidColor
// at 0.5 when Tricolor is on); the end colours hold outside 0..1.
std::uint32_t fadeColor(const GaugeLook& look, float t);
// lo at t <= 0, hi at t >= 1 (both returned unchanged), a per-channel mix
// rounded half to even between. Only the low three bytes are mixed.
std::uint32_t blendColor(float t, std::uint32_t hi, std::uint32_t lo);

GaugeWedge wedge(const GaugeLook& look, const GaugeCircle& circle);
// End point of wedge line i; every line starts at the centre.
GaugePoint lineEnd(const GaugeLook& look, const GaugeCircle& circle, std::int32_t lineRadius,
                   std::int32_t i);

// Everything a repaint draws for this look on this circle.
GaugeDrawing drawing(const GaugeLook& look, const GaugeCircle& circle);

// Where the value's text box goes, given its size as laid out in the font:
// the text's advance width and the font's line height, in surface pixels.
GaugePoint valueTopLeft(const GaugeDrawing& drawing, double advance, double lineHeight);

} // namespace gaugeShape
