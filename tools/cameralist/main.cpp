// Vidra: the camera command list viewer. The station starts it from a camera's
// settings as "Vidra/Vidra camlist <en|pl|de>" below its program folder; any
// other first word ends it before its window shows.
#include <QApplication>
#include <QScreen>

#include "core/QtTranslations.h"
#include "tools/cameralist/frmCamerasList.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(VidraTitle));
    FollowLanguageInQtTexts();
    QApplication::setApplicationVersion(QStringLiteral(VYK_VERSION));
    TFormCamerasList form;
    if (!form.FormCreate(QApplication::arguments().mid(1)))
        return 0;
    if (const QScreen *s = QGuiApplication::primaryScreen())
        form.move(s->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}
