#include "sqlconsole/cTolvaLibrary.h"

#include <QApplication>
#include <QFileInfo>

#include "core/vykConfig.h"
#include "core/vykPlatform.h"
#include "sqlconsole/frmMainTolva.h"

namespace {

QList<QPointer<TFormMainTolva>> &windows()
{
    static QList<QPointer<TFormMainTolva>> list;
    return list;
}

} // namespace

void TTolvaLibrary::Initialize() { windows().clear(); }

int TTolvaLibrary::StationCallTimeoutMs()
{
    const QString file = StationConfigFile();
    int seconds = 10;
    if (QFileInfo(file).isFile()) {
        // Read only: the station's file belongs to the station.
        TConfig config;
        config.SetFileName(file);
        config.SetConfigType(ctIni);
        config.Path = file;
        config.AutoCreate = false;
        if (config.Load())
            seconds = config.ReadInteger(QStringLiteral("DataBase"), QStringLiteral("CallTimeout"), 10);
    }
    return qMax(1, seconds) * 1000;
}

TFormMainTolva *TTolvaLibrary::Show(std::intptr_t CliHandle, std::intptr_t DbHandle, int Language)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto *w = new TFormMainTolva(CliHandle, DbHandle, Language, StationCallTimeoutMs());
    windows().append(w);
    // Opened from a modal window (the settings), a plain window would stand behind it,
    // blocked: the console is then modal itself and comes up above it.
    if (QApplication::activeModalWidget())
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void TTolvaLibrary::UnInitialize()
{
    QList<QPointer<TFormMainTolva>> &list = windows();
    while (!list.isEmpty()) {
        // A closed window waits for its deferred delete, which would run after
        // the unload: it goes now too.
        delete list.takeLast().data();
    }
}

QList<TFormMainTolva *> TTolvaLibrary::Windows()
{
    QList<TFormMainTolva *> out;
    for (const QPointer<TFormMainTolva> &w : windows())
        if (w)
            out.append(w.data());
    return out;
}
