#include "core/widgets/vykDateEdits.h"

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
    if (!Edit || !(Edit->displayedSections() & QDateTimeEdit::DateSections_Mask))
        return;
    Edit->setDisplayFormat(StationDateEditFormat(qobject_cast<QDateEdit *>(Edit) ? TDateEditTime::None : Time));
}

QDateEdit *NewDateEdit(QWidget *Parent)
{
    auto *e = new QDateEdit(Parent);
    UseStationDateFormat(e);
    return e;
}

QDateEdit *NewDateEdit(const QDate &Date, QWidget *Parent)
{
    auto *e = new QDateEdit(Date, Parent);
    UseStationDateFormat(e);
    return e;
}

QDateTimeEdit *NewDateTimeEdit(QWidget *Parent, TDateEditTime Time)
{
    auto *e = new QDateTimeEdit(Parent);
    UseStationDateFormat(e, Time);
    return e;
}

QDateTimeEdit *NewDateTimeEdit(const QDateTime &Value, QWidget *Parent, TDateEditTime Time)
{
    auto *e = new QDateTimeEdit(Value, Parent);
    UseStationDateFormat(e, Time);
    return e;
}
