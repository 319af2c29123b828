/*
 * Turns one named gauge and its live value into JSON data that a page canvas can draw from.
 * drawing() copies the gauge's stored look from screenLook, puts the live min, max and value into
 * it, and sizes it with boxOf(). It then has gaugeShape compute the circle and the drawing, and
 * writes the disc, the wedge's line runs, the ring and the value text in that order. Each optional
 * part is null when the drawing does not show it, and an unknown name gives a single null. Colours
 * go out as CSS hex strings and the font as a CSS font shorthand.
 */
#include "gauges.h"

#include <gauge/gaugeshape.h>
#include <gauge/screenlooks.h>

#include <cstdio>
#include <string>

namespace gauges {
namespace {

// The screen's sizes of its gauges, as the desktop lays them out.
struct Box
{
    int width;
    int height;
};

// Only the two names tested get the 33×33 box; any other name, known or not, gets 65×57.
Box boxOf(std::string_view name)
{
    if (name == "prgMHealth" || name == "prgBoss")
        return {33, 33};
    return {65, 57};
}

// 0x00BBGGRR as #rrggbb; the one system colour a gauge starts with, the
// button face, as a light grey, and any other as a mid grey.
std::string css(std::uint32_t code)
{
    if (code & 0x80000000u)
        return code == kGaugeButtonFace ? "#f0f0f0" : "#808080";
    char out[8];
    // The low byte is red, so 0x00336699 prints as "#996633"; seven characters plus the terminator
    // fill out[8] exactly.
    std::snprintf(out, sizeof out, "#%02x%02x%02x", code & 0xFF, (code >> 8) & 0xFF, (code >> 16) & 0xFF);
    return out;
}

std::string cssFont(const GaugeFont& font)
{
    std::string out = font.italic ? "italic " : "";
    // Bold wins over weight, and a weight of zero or less falls back to 400: not bold with weight
    // 600 gives "600", bold with any weight gives "700".
    out += std::to_string(font.bold ? 700 : font.weight > 0 ? font.weight : 400);
    char size[16];
    // %g trims trailing zeros, so 9.0 prints as "9pt" and a size of zero or less gives the default
    // "8.25pt".
    std::snprintf(size, sizeof size, " %gpt ", font.size > 0 ? font.size : 8.25);
    out += size;
    // The face the desktop falls back to, MS Sans Serif being seldom there.
    out += '"' + font.name + "\", \"Liberation Sans\", \"DejaVu Sans\", sans-serif";
    return out;
}

} // namespace

void drawing(json::Writer& w, const char* name, const GaugeValue& value)
{
    std::optional<GaugeLook> found = screenLook(name);
    if (!found) {
        w.null();
        return;
    }
    // The look is a local copy, so the values set on it go only into this one drawing.
    GaugeLook look = *found;
    look.Min = value.Min();
    look.Max = value.Max();
    look.Value = value.Value();
    const Box box = boxOf(name);
    const GaugeCircle circle = gaugeShape::calcCircle(look, box.width, box.height, box.width, box.height);
    const GaugeDrawing d = gaugeShape::drawing(look, circle);

    w.beginObject();
    w.key("width").value(box.width);
    w.key("height").value(box.height);
    w.key("background").value(css(d.background));
    w.key("disc").beginObject();
    w.key("x").value(int(circle.centreX));
    w.key("y").value(int(circle.centreY));
    // The radius is half of discSize.
    w.key("r").value(d.discSize / 2);
    w.key("stroke").value(css(d.discOutline));
    w.key("lineWidth").value(d.discOutlineWidth);
    w.key("fill").value(css(d.discFill));
    w.endObject();

    w.key("wedge");
    if (d.wedgeDrawn) {
        w.beginObject();
        w.key("lineWidth").value(d.wedgePenWidth);
        w.key("runs").beginArray();
        // lineEnds is one flat list shared by every run, and at walks it across runs: counts 2 and
        // 3 take ends 0–1 and then 2–4.
        std::size_t at = 0;
        for (const GaugeLineRun& run : d.lineRuns) {
            w.beginObject();
            w.key("color").value(css(run.color));
            w.key("ends").beginArray();
            // Each end adds x and then y, so "ends" is flat, as [x0, y0, x1, y1, ...]; the size
            // bound ends a run early if its count reaches past the list.
            for (std::int32_t i = 0; i < run.count && at < d.lineEnds.size(); ++i, ++at) {
                w.value(int(d.lineEnds[at].x));
                w.value(int(d.lineEnds[at].y));
            }
            w.endArray();
            w.endObject();
        }
        w.endArray();
        w.endObject();
    } else {
        w.null();
    }

    w.key("ring");
    if (d.ringDrawn) {
        w.beginObject();
        w.key("stroke").value(css(d.ringColor));
        w.key("lineWidth").value(d.ringWidth);
        w.endObject();
    } else {
        w.null();
    }

    w.key("text");
    if (d.valueShown) {
        w.beginObject();
        w.key("value").value(d.valueText);
        w.key("color").value(css(d.textColor));
        w.key("halo").value(css(d.haloColor));
        w.key("font").value(cssFont(d.font));
        w.endObject();
    } else {
        w.null();
    }
    w.endObject();
}

} // namespace gauges
