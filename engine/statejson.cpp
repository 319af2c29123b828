/*
 * Builds one JSON object describing a Game by driving a streaming json::Writer in which every
 * beginObject or beginArray is closed by its end call before the next sibling key. The order of
 * the calls is the key order in the output. The vars and visible sections come from tables that
 * pair a key with a pointer to a Game member, while the gauges and enabled sections name their
 * members directly.
 */
#include "statejson.h"

#include "game.h"
#include "json.h"

namespace {

// A combo box becomes an object with three keys: the shown items as an array of strings, the shown
// text, and whether it is enabled.
void combo(json::Writer& w, const char* name, const ComboBox& box)
{
    w.key(name).beginObject();
    w.key("items").beginArray();
    for (std::string_view item : box.shownItems())
        w.value(item);
    w.endArray();
    w.key("text").value(box.shownText());
    w.key("enabled").value(box.enabled);
    w.endObject();
}

void gauge(json::Writer& w, const char* name, const GaugeValue& model)
{
    w.key(name).beginObject();
    // Value, Min and Max are cast to int before writing, so the writer gets an int whatever type
    // the model's getters return.
    w.key("value").value(int(model.Value()));
    w.key("min").value(int(model.Min()));
    w.key("max").value(int(model.Max()));
    w.endObject();
}

} // namespace

std::string stateJson(const Game& g)
{
    json::Writer w;
    w.beginObject();
    w.key("place").value(shown(g.lblPlace));
    w.key("rank").value(shown(g.lblStatus));
    combo(w, "obj", g.cmbObj);
    combo(w, "act", g.cmbExe);
    w.key("log").value(g.txtGame.text());

    w.key("vars").beginObject();
    // Each entry's member pointer is read from g with .*, and the tables' order becomes the key
    // order inside vars.
    for (const auto& [name, flag] : gameFlags)
        w.key(name).value(g.*flag);
    for (const auto& [name, number] : gameNumbers)
        w.key(name).value(int(g.*number));
    // Text the game did not write (a broken save code) is written with
    // U+FFFD for what is no UTF-8: the state is still worth seeing.
    w.key("saveCode").value(g.saveCode);
    w.endObject();

    w.key("gauges").beginObject();
    gauge(w, "prgHealth", g.prgHealth);
    gauge(w, "prgStrong", g.prgStrong);
    gauge(w, "prgMHealth", g.prgMHealth);
    gauge(w, "prgBoss", g.prgBoss);
    w.endObject();

    w.key("visible").beginObject();
    for (const auto& [name, control] : gameShown)
        w.key(name).value((g.*control).visible);
    w.endObject();

    w.key("enabled").beginObject();
    w.key("cmdExe").value(g.cmdExe.enabled);
    w.key("cmdSave").value(g.cmdSave.enabled);
    w.key("cmdLoad").value(g.cmdLoad.enabled);
    w.key("cmdMenu").value(g.cmdMenu.enabled);
    w.key("cmbObj").value(g.cmbObj.enabled);
    w.key("cmbExe").value(g.cmbExe.enabled);
    w.endObject();

    w.key("picture").value(g.picGamePicture);
    // A negative picture number is written as JSON null, not as a number.
    if (g.picNukeImage < 0)
        w.key("nukePicture").null();
    else
        w.key("nukePicture").value(g.picNukeImage);
    w.key("tmrNuke").beginObject();
    w.key("enabled").value(g.tmrNuke.enabled);
    w.key("interval").value(g.tmrNuke.interval);
    w.endObject();
    // A width in twips: whole numbers without a fraction, as always.
    w.key("lblPHealth").beginObject();
    w.key("width").value(double(g.lblPHealth.width));
    w.endObject();
    w.endObject();
    // Every object opened above has been closed by here, so the text handed back is one complete
    // object.
    return w.take();
}
