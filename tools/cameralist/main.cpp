// Vidra: the camera command list viewer. The station starts it from a camera's
// settings as "Vidra/Vidra camlist <en|pl|de>" below its program folder; started
// with any other first word it says how it is started and ends.
#include <QApplication>
#include <QScreen>

#include "core/QtTranslations.h"
#include "core/vykCompanions.h"
#include "core/widgets/StartUsage.h"
#include "tools/cameralist/frmCamerasList.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(VidraTitle));
    FollowLanguageInQtTexts();
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    TFormCamerasList form;
    if (!form.FormCreate(QApplication::arguments().mid(1))) {
        TellStartUsage(QStringLiteral(
            "Vidra pokazuje listę poleceń kamer. Uruchom ją z ustawień kamery w programie stanowiska "
            "(Narzędzia → Ustawienia, kamera, lista IP) albo: Vidra %1 <pl|en|de>.")
                           .arg(QString::fromLatin1(kCameraListStartToken)));
        return 2;
    }
    if (const QScreen *s = QGuiApplication::primaryScreen())
        form.move(s->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
