// Ketril: the station's database connection editor. The station starts it
// without parameters when it cannot reach its database; a second start brings
// the running editor to the front.
#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <exception>
#include <utility>

#include "core/QtTranslations.h"
#include "core/ModuleDispacher.h"
#include "shell/SingleInstance.h"
#include "tools/dbeditor/frmKetril.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(KetrilTitle));
    FollowLanguageInQtTexts();
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));

    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Ketril));
    try {
        if (!guard.Initialize(QApplication::arguments()))
            return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Ketril: %s\n", e.what());
        return 1;
    }
    // The station's settings file is read once, for all the steps below.
    TFormDB::TStationSettings settings = TFormDB::ReadStationSettings();
    // The window and its message boxes speak the station's language.
    TFormDB::FollowStationLanguage(settings);

    // Whoever sits at the screen when the station cannot reach its database must
    // not rewrite the connection without the service password.
    if (!TFormDB::AskServicePassword(settings))
        return 0;
    TFormDB form;
    guard.SetMainWindow(&form);
    if (!form.FormCreate(std::move(settings)))
        return 0;
    form.setFixedSize(form.sizeHint());
    if (const QScreen *s = QGuiApplication::primaryScreen())
        form.move(s->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
