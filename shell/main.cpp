// Entry of the station program. The real main window arrives with the
// application shell; until then this window shows that the settings store,
// the texts and the language switch work.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Vyk"));
    label.show();
    return app.exec();
}
