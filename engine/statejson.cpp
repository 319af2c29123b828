#include "statejson.h"

#include "game.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace {

using Json = nlohmann::ordered_json;

Json combo(const ComboBox& box)
{
    Json items = Json::array();
    for (std::string_view item : box.shownItems())
        items.push_back(item);
    return Json{{"items", std::move(items)}, {"text", box.shownText()}, {"enabled", box.enabled}};
}

Json gauge(const GaugeValue& model)
{
    return Json{{"value", model.Value()}, {"min", model.Min()}, {"max", model.Max()}};
}

// A width in twips: whole numbers are written without a fraction, as they
// always have been.
Json width(float twips)
{
    const double w = double(twips);
    if (std::floor(w) == w && std::fabs(w) < 1e15)
        return std::int64_t(w);
    return w;
}

} // namespace

std::string stateJson(const Game& g)
{
    Json j;
    j["place"] = shown(g.lblPlace);
    j["rank"] = shown(g.lblStatus);
    j["obj"] = combo(g.cmbObj);
    j["act"] = combo(g.cmbExe);
    j["log"] = g.txtGame.text();

    Json& vars = j["vars"] = Json::object();
    for (const auto& [name, flag] : gameFlags)
        vars[name] = g.*flag;
    for (const auto& [name, number] : gameNumbers)
        vars[name] = g.*number;
    vars["saveCode"] = g.saveCode;

    j["gauges"] = Json{{"prgHealth", gauge(g.prgHealth)},
                       {"prgStrong", gauge(g.prgStrong)},
                       {"prgMHealth", gauge(g.prgMHealth)},
                       {"prgBoss", gauge(g.prgBoss)}};

    Json& visible = j["visible"] = Json::object();
    for (const auto& [name, control] : gameShown)
        visible[name] = (g.*control).visible;

    j["enabled"] = Json{{"cmdExe", g.cmdExe.enabled},   {"cmdSave", g.cmdSave.enabled},
                        {"cmdLoad", g.cmdLoad.enabled}, {"cmdMenu", g.cmdMenu.enabled},
                        {"cmbObj", g.cmbObj.enabled},   {"cmbExe", g.cmbExe.enabled}};

    j["picture"] = g.picGamePicture;
    j["nukePicture"] = g.picNukeImage < 0 ? Json() : Json(g.picNukeImage);
    j["tmrNuke"] = Json{{"enabled", g.tmrNuke.enabled}, {"interval", g.tmrNuke.interval}};
    j["lblPHealth"] = Json{{"width", width(g.lblPHealth.width)}};
    // Text the game did not write (a broken save code) is replaced rather
    // than refused: the state is still worth seeing.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
