#pragma once

#include "bkcprogfont.h"
#include "gaugeshape.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// State of one circular gauge: its properties, their validation and
// persistence; the geometry and colour rules it applies are the shared ones
// of gaugeshape.h. Qt Core only, so the game can own gauges without a
// window; a view (bkCProg) installs a repaint handler to draw it.
//
// Colours are 0x00BBGGRR (red in the low byte); a value with the top bit set
// is a system colour code (0x8000000F is the button face).
//
// Every set, also to the value already held, stores (clamped or normalised
// where noted), calls Repaint() and then emits propertyChanged() with the
// property's name. Getters have no side effects. Value is the gauge's
// default member: the game reads and writes only Value and writes Max.
class bkCProgModel : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 ButtonFace = kGaugeButtonFace;

    explicit bkCProgModel(QObject* parent = nullptr);

    // Redraws through the installed handler, if any, then emits repainted().
    void Repaint();

    // One view at a time draws the gauge. With an owner, the handler is
    // called only while the owner lives, and clearRepaintHandler(owner)
    // removes it only if that owner installed it.
    void setRepaintHandler(std::function<void()> handler, QObject* owner = nullptr);
    void clearRepaintHandler(const QObject* owner);

    quint32 BackColor() const { return m_look.BackColor; }
    qint16 BorderWidth() const { return m_look.BorderWidth; }
    quint32 BorderColor() const { return m_look.BorderColor; }
    bool Tricolor() const { return m_look.Tricolor; }
    bool Fade() const { return m_look.Fade; }
    qint32 Value() const { return m_look.Value; }
    bool Border() const { return m_look.Border; }
    quint32 MidColor() const { return m_look.MidColor; }
    quint32 EndColor() const { return m_look.EndColor; }
    quint32 TextColor() const { return m_look.TextColor; }
    quint32 CircleColor() const { return m_look.CircleColor; }
    quint32 StartColor() const { return m_look.StartColor; }
    qint32 OffsetAngle() const { return m_look.OffsetAngle; }
    bool Clockwise() const { return m_look.Clockwise; }
    qint32 Min() const { return m_look.Min; }
    qint32 Max() const { return m_look.Max; }
    bool ShowZeroLine() const { return m_look.ShowZeroLine; }
    bool Gradient() const { return m_look.Gradient; }
    const bkCProgFont& Font() const { return m_font; }
    bool ShowValue() const { return m_look.ShowValue; }

    // Every property above as plain data, Font included, for the drawing rules.
    const GaugeLook& look() const { return m_look; }

    void setBackColor(quint32 color);
    // Below 1 becomes 1; at or above the current radius becomes radius - 1
    // (the radius from before this change). Then the geometry is recomputed
    // and the gauge repainted twice before the notification.
    void setBorderWidth(qint16 width);
    void setBorderColor(quint32 color);
    void setTricolor(bool on);
    void setFade(bool on);
    // Below Min stores Min, else above Max stores Max (Min wins if Max < Min).
    void setValue(qint32 value);
    void setBorder(bool on);
    void setMidColor(quint32 color);
    void setEndColor(quint32 color);
    void setTextColor(quint32 color);
    void setCircleColor(quint32 color);
    void setStartColor(quint32 color);
    // Brought into 0..360 by whole turns; 360 stays 360.
    void setOffsetAngle(qint32 degrees);
    void setClockwise(bool on);
    // A negative minimum becomes 0; Value is not re-clamped.
    void setMin(qint32 value);
    // Stored as given; Value is not re-clamped, so it may exceed a lower Max.
    void setMax(qint32 value);
    void setShowZeroLine(bool on);
    void setGradient(bool on);
    void setFont(const bkCProgFont& font);
    void setShowValue(bool on);

    // Geometry in pixels of the drawing surface; all 0 until the first resize.
    qint32 centreX() const { return m_circle.centreX; }
    qint32 centreY() const { return m_circle.centreY; }
    qint16 radius() const { return m_circle.radius; }
    const GaugeCircle& circle() const { return m_circle; }

    // A size change of the control: outer is the control's size, inner the
    // surface's (equal when the surface has no border). Runs CalcCircle, then
    // Repaint.
    void resize(int outerWidth, int outerHeight, int innerWidth, int innerHeight);
    void resize(int width, int height) { resize(width, height, width, height); }
    // Centre from the inner size; radius from the shorter outer side, less
    // half the border width so the ring fits inside.
    void CalcCircle();

    // Colour for the fraction t (0 = StartColor, 1 = EndColor, through
    // MidColor at 0.5 when Tricolor is on); the end colours hold outside 0..1.
    quint32 FadeColor(float t) const;
    // lo at t <= 0, hi at t >= 1 (both returned unchanged), a per-channel mix
    // rounded half to even between. Only the low three bytes are mixed.
    static quint32 BlendColor(float t, quint32 hi, quint32 lo);

    // The persisted property set: only values that differ from a new
    // gauge's, in the order they are written.
    QList<QPair<QString, QVariant>> saveOrdered() const;
    QVariantMap save() const;
    // What save() gives for a gauge with this look.
    static QVariantMap stored(const GaugeLook& look);
    // Reads every key in its read order, a missing key giving the new
    // gauge's value. Stores as given, without the sets' validation; only Font
    // goes through its set (and so repaints and notifies once).
    void load(const QVariantMap& properties);

signals:
    void propertyChanged(const QString& name);
    void repainted();

private:
    struct Persisted;
    static const QList<Persisted>& persisted();
    void changed(const char* property);

    // The properties, a new gauge's until set or loaded. m_font is the
    // Font property as set; m_look.Font always holds the same font.
    GaugeLook m_look;
    bkCProgFont m_font;
    GaugeCircle m_circle;

    int m_outerWidth = 0;
    int m_outerHeight = 0;
    int m_innerWidth = 0;
    int m_innerHeight = 0;

    std::function<void()> m_repaintHandler;
    QPointer<QObject> m_handlerOwner;
    bool m_handlerOwned = false;
};
