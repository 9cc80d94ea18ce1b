// Pelorus: backs up and restores the configuration, the local database and the
// program file of an installed program of the family, and makes a last backup
// when that program is uninstalled.
//     Pelorus <edition word> [<language> [uninst]]
// The station starts it as "Pelorus/Pelorus vyk <pl|en|de|ro>" below its folder.
#include <QApplication>
#include <QScreen>

#include <cstdio>
#include <exception>

#include "core/widgets/StartUsage.h"
#include "shell/SingleInstance.h"
#include "tools/backup/frmMainVykBackup.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorus"));
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));

    TSingleInstance guard(QString::fromLatin1(TInstanceIds::Pelorus));
    try {
        if (!guard.Initialize(QApplication::arguments()))
            return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Pelorus: %s\n", e.what());
        return 1;
    }

    TFormMainConfiSaver form;
    guard.SetMainWindow(&form);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.isEmpty()) {
        TellStartUsage(QStringLiteral(
            "Pelorus archiwizuje i odtwarza ustawienia, lokalną bazę danych i program stanowiska. "
            "Uruchom go z programu stanowiska: Narzędzia → Ustawienia, przycisk „Pelorus” "
            "(albo: Pelorus vyk <pl|en|de|ro>)."));
        return 2;
    }
    if (!form.FormCreate(args))
        return 0;
    form.setFixedSize(form.sizeHint().expandedTo(QSize(544, 302)));
    if (const QScreen *s = QGuiApplication::primaryScreen())
        form.move(s->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
