#pragma once
// The date editors of the station's windows. Every one is made here, so that each
// shows the station's one short date format (FormatSettings().ShortDateFormat) and
// none falls back to Qt's own format of the machine's locale; a date with time is
// that format followed by the time. The window-checks test looks at every date
// editor of every window for it.
#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeEdit>

#include "core/vykPlatform.h"

// What a date-and-time editor shows of the time.
enum class TDateEditTime { None, Minutes, Seconds };

// The display format of a date editor of the station (with the time as asked).
QString StationDateEditFormat(TDateEditTime Time = TDateEditTime::None);

// Gives an editor made elsewhere the station's format: a date editor its short date,
// a date-and-time editor its short date and the time as asked. A time editor (no
// date shown) is left as it is.
void UseStationDateFormat(QDateTimeEdit *Edit, TDateEditTime Time = TDateEditTime::None);

QDateEdit *NewDateEdit(QWidget *Parent = nullptr);
QDateEdit *NewDateEdit(const QDate &Date, QWidget *Parent = nullptr);
QDateTimeEdit *NewDateTimeEdit(QWidget *Parent = nullptr, TDateEditTime Time = TDateEditTime::Seconds);
QDateTimeEdit *NewDateTimeEdit(const QDateTime &Value, QWidget *Parent = nullptr,
                               TDateEditTime Time = TDateEditTime::Seconds);
