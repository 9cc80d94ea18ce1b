// Sarnet: adds or removes an entry of the hosts or services file (see Sarnet.h).
// With a display its messages are message boxes; without one (an installation
// script on a server) they go to standard error.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

#include "core/QtTranslations.h"
#include "tools/hostsinstaller/Sarnet.h"

namespace {

bool HasDisplay()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    std::unique_ptr<QApplication> app;
    if (HasDisplay()) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QString::fromLatin1(SarnetTitle));
        FollowLanguageInQtTexts();
    }
    auto show = [&app](TSarnetBox Kind, const QString &Text) {
        if (app) {
            QMessageBox box(Kind == TSarnetBox::Error ? QMessageBox::Critical : QMessageBox::Information,
                            QString::fromLatin1(SarnetTitle), Text, QMessageBox::Ok);
            box.exec();
            return;
        }
        QString line = Text;
        line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!line.endsWith(QLatin1Char('\n')))
            line += QLatin1Char('\n');
        std::fputs(line.toLocal8Bit().constData(), stderr);
    };
    return RunSarnet(arguments, show);
}
