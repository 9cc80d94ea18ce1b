#include "invoices/model/cFileLineItem.h"

#include <QFileInfo>

QString TFileLineItem::GetFileName() const
{
    // Either slash ends a folder: stored paths may come from a Windows station.
    const qsizetype cut = qMax(FilePath.lastIndexOf(QLatin1Char('/')), FilePath.lastIndexOf(QLatin1Char('\\')));
    return FilePath.mid(cut + 1);
}

QString TFileLineItem::GetStatusText() const
{
    return QFileInfo(FilePath).isFile() ? QString() : QStringLiteral("Not found");
}
