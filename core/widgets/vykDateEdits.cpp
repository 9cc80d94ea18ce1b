/*
 * Builds date editors whose display format comes from FormatSettings() and not from a locale. The
 * factory functions return a private subclass that applies the format when constructed and again
 * after each locale change. Both times go through UseStationDateFormat, which also serves editors
 * created elsewhere and takes its format string from StationDateEditFormat.
 */
#include "core/widgets/vykDateEdits.h"

#include <QEvent>

#include <utility>

QString StationDateEditFormat(TDateEditTime Time)
{
    const TFormatSettings &fs = FormatSettings();
    switch (Time) {
    case TDateEditTime::None: return fs.ShortDateFormat;
    case TDateEditTime::Minutes: return fs.ShortDateFormat + QLatin1Char(' ') + fs.ShortTimeFormat;
    case TDateEditTime::Seconds: return fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat;
    }
    return fs.ShortDateFormat;
}

void UseStationDateFormat(QDateTimeEdit *Edit, TDateEditTime Time)
{
    // An editor showing only "HH:mm" has no date section, so it returns here with its format
    // unchanged.
    if (!Edit || !(Edit->displayedSections() & QDateTimeEdit::DateSections_Mask))
        return;
    // QDateEdit derives from QDateTimeEdit, so it can arrive with Minutes or Seconds; it still
    // gets the date alone.
    Edit->setDisplayFormat(StationDateEditFormat(qobject_cast<QDateEdit *>(Edit) ? TDateEditTime::None : Time));
}

namespace {

// A date editor that keeps the station's format when its locale changes (a window
// giving its fields another locale makes Qt's editor fall back to that locale's format).
template <class TEdit>
class TStationFormatEdit : public TEdit
{
public:
    template <class... TArgs>
    explicit TStationFormatEdit(TDateEditTime Time, TArgs &&...Args) : TEdit(std::forward<TArgs>(Args)...), m_time(Time)
    {
        UseStationDateFormat(this, m_time);
    }

protected:
    bool event(QEvent *Event) override
    {
        // Qt's own handling runs first because it may reset the format; the station's format set
        // before it would be lost.
        const bool done = TEdit::event(Event);
        if (Event->type() == QEvent::LocaleChange)
            UseStationDateFormat(this, m_time);
        return done;
    }

private:
    TDateEditTime m_time;
};

} // namespace

QDateEdit *NewDateEdit(QWidget *Parent)
{
    return new TStationFormatEdit<QDateEdit>(TDateEditTime::None, Parent);
}

QDateEdit *NewDateEdit(const QDate &Date, QWidget *Parent)
{
    return new TStationFormatEdit<QDateEdit>(TDateEditTime::None, Date, Parent);
}

QDateTimeEdit *NewDateTimeEdit(QWidget *Parent, TDateEditTime Time)
{
    return new TStationFormatEdit<QDateTimeEdit>(Time, Parent);
}

QDateTimeEdit *NewDateTimeEdit(const QDateTime &Value, QWidget *Parent, TDateEditTime Time)
{
    return new TStationFormatEdit<QDateTimeEdit>(Time, Value, Parent);
}
