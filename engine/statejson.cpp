#include "statejson.h"

#include "game.h"

namespace {

// A tiny writer that keeps keys in the order they are written.
class JsonLine
{
public:
    JsonLine& begin()
    {
        comma();
        m_out += '{';
        m_first = true;
        return *this;
    }
    JsonLine& end()
    {
        m_out += '}';
        m_first = false;
        return *this;
    }
    JsonLine& key(const char* name)
    {
        comma();
        string(QString::fromUtf8(name));
        m_out += ':';
        m_first = true; // the value follows without a comma
        return *this;
    }
    JsonLine& value(const QString& s)
    {
        comma();
        string(s);
        return *this;
    }
    JsonLine& value(bool b)
    {
        comma();
        m_out += b ? "true" : "false";
        return *this;
    }
    JsonLine& value(qint64 n)
    {
        comma();
        m_out += QByteArray::number(n);
        return *this;
    }
    JsonLine& value(double d)
    {
        comma();
        m_out += QByteArray::number(d, 'g', 9);
        return *this;
    }
    JsonLine& null()
    {
        comma();
        m_out += "null";
        return *this;
    }
    JsonLine& list(const QStringList& items)
    {
        comma();
        m_out += '[';
        m_first = true;
        for (const QString& item : items)
            value(item);
        m_out += ']';
        m_first = false;
        return *this;
    }
    QByteArray result() const { return m_out; }

private:
    void comma()
    {
        if (!m_first)
            m_out += ',';
        m_first = false;
    }
    void string(const QString& s)
    {
        // Escape by UTF-16 unit, then encode the whole text at once so that
        // characters beyond U+FFFF keep their surrogate pairs together.
        QString escaped;
        escaped.reserve(s.size() + 2);
        for (QChar c : s) {
            const char16_t u = c.unicode();
            switch (u) {
            case '"': escaped += QLatin1String("\\\""); break;
            case '\\': escaped += QLatin1String("\\\\"); break;
            case '\n': escaped += QLatin1String("\\n"); break;
            case '\r': escaped += QLatin1String("\\r"); break;
            case '\t': escaped += QLatin1String("\\t"); break;
            default:
                if (u < 0x20)
                    escaped += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
                else
                    escaped += c;
            }
        }
        m_out += '"';
        m_out += escaped.toUtf8();
        m_out += '"';
    }

    QByteArray m_out;
    bool m_first = true;
};

void combo(JsonLine& j, const char* name, const ComboBox& box)
{
    j.key(name).begin();
    j.key("items").list(box.shownItems());
    j.key("text").value(box.shownText());
    j.key("enabled").value(box.enabled);
    j.end();
}

void gauge(JsonLine& j, const char* name, const GaugeValue& model)
{
    j.key(name).begin();
    j.key("value").value(qint64(model.Value()));
    j.key("min").value(qint64(model.Min()));
    j.key("max").value(qint64(model.Max()));
    j.end();
}

} // namespace

QByteArray stateJson(const Game& g)
{
    JsonLine j;
    j.begin();
    j.key("place").value(shown(g.lblPlace));
    j.key("rank").value(shown(g.lblStatus));
    combo(j, "obj", g.cmbObj);
    combo(j, "act", g.cmbExe);
    j.key("log").value(g.txtGame.text());

    j.key("vars").begin();
    for (const auto& [name, flag] : gameFlags)
        j.key(name).value(g.*flag);
    for (const auto& [name, number] : gameNumbers)
        j.key(name).value(qint64(g.*number));
    j.key("saveCode").value(g.saveCode);
    j.end();

    j.key("gauges").begin();
    gauge(j, "prgHealth", g.prgHealth);
    gauge(j, "prgStrong", g.prgStrong);
    gauge(j, "prgMHealth", g.prgMHealth);
    gauge(j, "prgBoss", g.prgBoss);
    j.end();

    j.key("visible").begin();
    for (const auto& [name, control] : gameShown)
        j.key(name).value((g.*control).visible);
    j.end();

    j.key("enabled").begin();
    j.key("cmdExe").value(g.cmdExe.enabled);
    j.key("cmdSave").value(g.cmdSave.enabled);
    j.key("cmdLoad").value(g.cmdLoad.enabled);
    j.key("cmdMenu").value(g.cmdMenu.enabled);
    j.key("cmbObj").value(g.cmbObj.enabled);
    j.key("cmbExe").value(g.cmbExe.enabled);
    j.end();

    j.key("picture").value(g.picGamePicture);
    j.key("nukePicture");
    if (g.picNukeImage < 0)
        j.null();
    else
        j.value(qint64(g.picNukeImage));
    j.key("tmrNuke").begin();
    j.key("enabled").value(g.tmrNuke.enabled);
    j.key("interval").value(qint64(g.tmrNuke.interval));
    j.end();
    j.key("lblPHealth").begin();
    j.key("width").value(double(g.lblPHealth.width));
    j.end();
    j.end();
    return j.result();
}
