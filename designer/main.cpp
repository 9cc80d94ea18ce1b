// Quillon: the report template designer beside the station program. Started without
// parameters or without its catalogue it says what it needs and ends.
#include <QApplication>
#include <QDir>

#include "core/QtTranslations.h"
#include "core/vykPlatform.h"
#include "core/widgets/StartUsage.h"
#include "designer/frmMainReportDesignerVyk.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    FollowLanguageInQtTexts();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    TFormMainReportDesignerVyk window(args, ProgramFolder());
    if (!window.FormCreate()) {
        TellStartUsage(args.isEmpty()
                           ? QStringLiteral("Quillon projektuje szablony wydruków. Uruchom go z programu stanowiska: "
                                            "Narzędzia → Ustawienia, strona wydruków, przycisk projektanta "
                                            "(albo: Quillon <-pl|-en|-de> [folder tłumaczeń] [folder szablonów]).")
                           : QStringLiteral("Quillon nie znalazł katalogu wydruków „%1”.")
                                 .arg(QDir(ProgramFolder()).filePath(QStringLiteral("reports.vyk"))));
        return 2;
    }
    window.show();
    return app.exec();
}
