// Quillon's windows over the shipped catalogue and templates: the list, and the
// designer on a graphic and on a dot-matrix template.
#include <QDir>

#include "core/vykPlatform.h"
#include "designer/cDesignDocument.h"
#include "designer/frmDesigner.h"
#include "designer/frmMainReportDesignerVyk.h"
#include "tools/screens/Screens.h"

namespace {

TDesignerTexts &Texts()
{
    static TDesignerTexts texts;
    return texts;
}

// The designer on a shipped template, with the object (or band) of that name selected.
TMake Designer(const char *Template, const char *Selected)
{
    return [Template, Selected](QWidget *) -> QWidget * {
        auto *doc = new TDesignDocument;
        if (!doc->Load(QDir(ScreenProgramFolder()).filePath(QStringLiteral("printer/") + QLatin1String(Template)), nullptr)) {
            delete doc;
            return nullptr;
        }
        auto *d = new TFormDesigner(doc, &Texts());
        doc->setParent(d); // goes with the window, after its views
        doc->Select(doc->Find(QString::fromLatin1(Selected)));
        d->resize(1200, 700);
        return d;
    };
}

const TScreenAdd add{
    {"FormMainReportDesignerVyk",
     [](QWidget *) -> QWidget * {
         const QDir bin(ScreenProgramFolder());
         auto *w = new TFormMainReportDesignerVyk({QStringLiteral("-PL"), bin.filePath(QStringLiteral("fr_localization")),
                                                   bin.filePath(QStringLiteral("printer"))},
                                                  bin.filePath(QStringLiteral("Quillon")));
         if (!w->FormCreate()) {
             delete w;
             return nullptr;
         }
         return w;
     }},
    {"FormDesigner", Designer("receipt_graphic.vrt", "P_009_TEXT")},
    {"FormDesigner_Matrix", Designer("receipt_matrix.vrt", "MasterDataMain")},
};

} // namespace
