// VykScreens <folder> [window ...]: builds a sample station in a temporary folder (its
// settings file and a local database with the station schema and an
// administrator), then renders every listed window (or only the windows named after
// the folder) to <folder>/<name>.png.
// Run it offscreen (QT_QPA_PLATFORM=offscreen); scripts/screens does.
//
// A new window gets its line in kMainScreens (ScreenStation.cpp), or in its area's
// screens_<area>.cpp (Screens.h).
#include <QApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

#include "core/QtTranslations.h"
#include "tools/screens/Screens.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vyk"));
    FollowLanguageInQtTexts();
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens");
    // Further arguments name the only windows to render.
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    QDir().mkpath(out);
    int failures = 0;
    {
        TScreenStation station;
        if (!station.Ok())
            return 1;
        for (const TScreen &s : ScreenList()) {
            if (!only.isEmpty() && !only.contains(QString::fromLatin1(s.Name)))
                continue;
            QWidget *w = station.Show(s);
            if (!w) {
                ++failures;
                continue;
            }
            const QString file = QDir(out).filePath(QString::fromLatin1(s.Name) + QStringLiteral(".png"));
            if (w->grab().save(file))
                std::printf("%s\n", file.toUtf8().constData());
            else
                ++failures;
            station.Dispose(w);
        }
    }
    return failures == 0 ? 0 : 1;
}
