// Quillon: the report template designer beside the station program. It ends
// without a window when started without parameters or without its catalogue.
#include <QApplication>

#include "core/QtTranslations.h"
#include "core/vykPlatform.h"
#include "designer/frmMainReportDesignerVyk.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    FollowLanguageInQtTexts();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    TFormMainReportDesignerVyk window(args, ProgramFolder());
    if (!window.FormCreate())
        return 0;
    window.show();
    return app.exec();
}
