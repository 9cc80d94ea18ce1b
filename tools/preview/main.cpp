// Glimra: mirrors the station's five scale readings on a second screen. It has
// no command line; a second start brings the running window to the front.
#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <exception>

#include "core/QtTranslations.h"
#include "shell/SingleInstance.h"
#include "tools/preview/frmGlimra.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glimra"));
    FollowLanguageInQtTexts();
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));

    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Glimra));
    try {
        if (!guard.Initialize(QApplication::arguments()))
            return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", GlimraProgramTitle, e.what());
        return 1;
    }

    TFormGlimra form;
    guard.SetMainWindow(&form);
    if (!form.StartListening())
        std::fprintf(stderr, "%s: the station cannot reach this window\n", GlimraProgramTitle);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        form.move(s->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
