// The dictionary import windows, the export for another branch and the branch import.
#include "Screens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/ModuleDataBase.h"
#include "exchange/cImportExport.h"
#include "exchange/frmExportOuter.h"
#include "exchange/frmImportExportData.h"
#include "exchange/frmImportOuter.h"
#include "exchange/frmSeparCvs.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"

namespace {

// Four dictionary exchange windows are put into a fixed, filled state so that they can be drawn
// without a user. The list at the end joins ScreenList during static initialisation, but its
// makers run later, when a station shows a screen, so they can use the main window's options and
// the open database. Settings and sample data handed over by address are static, because a maker
// returns before its window is drawn. The main window is cast without a check, so main must really
// be a TFormMainVyk.
TWeightOpt *opt(QWidget *main) { return static_cast<TFormMainVyk *>(main)->GetStationOptions(); }

// A read file as the preview shows it: statuses after an import, one column left out.
TImportExportManager *sampleImport()
{
    // Static, so the returned pointer outlives the call; a second call rewrites the same file and
    // refills the same manager.
    static TImportExportManager m;
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("produkty.csv"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    // Semicolons separate the columns because the prices use a decimal comma: the first row splits
    // into P001, the name, 812,50 and 8. The third row has an empty price and the fourth has text
    // in its place.
    f.write("P001;Pszenica ozima;812,50;8\nP002;Żyto;640,00;8\nP003;Owies;;8\nP004;Jęczmień browarny;abc;8\n"
            "P005;Rzepak;2150,00;8\n");
    f.close();
    m.SourceName = QStringLiteral("PRODUKTY");
    m.Settings.Separator = QLatin1Char(';');
    // The manager is static, so without this a second call would add the four columns again.
    m.ClearTargetColumns();
    m.AddTargetColumn(QStringLiteral("Kod"), QStringLiteral("KOD"));
    m.AddTargetColumn(QStringLiteral("Wartość"), QStringLiteral("WARTOSC"));
    m.AddTargetColumn(QStringLiteral("Cena"), QStringLiteral("CENA_JEDN"));
    m.AddTargetColumn(QStringLiteral("Stawka VAT"), QStringLiteral("STAWKA_VAT"));
    m.LoadFile(file);
    const int statuses[] = {1, 1, 2, 5, 1};
    // No import runs here, so the statuses are set by hand: the row with "abc" gets 5 and the
    // error text below.
    for (int i = 0; i < m.Items.size() && i < 5; ++i)
        m.Items[i].Status = statuses[i];
    m.Items[3].ErrorText = QStringLiteral("\"abc\" is not a number (CENA_JEDN)");
    // Index 3 is the fourth column, STAWKA_VAT. The window's maker unticks the same row of its
    // list, so the two must change together.
    m.SetColumnSelected(3, false);
    return &m;
}

} // namespace

static const TScreenAdd add{
    {"FormSeparCvs", [](QWidget *main) { static TImportExportSettings s; return new TFormSeparCvs(main, &s); }},
    {"FormImportExportData", [](QWidget *main) {
         auto *w = new TFormImportExportData(main, sampleImport());
         if (QListWidgetItem *item = w->lvColumnList->item(3))
             item->setCheckState(Qt::Unchecked);
         return w;
     }},
    {"FormExportOuter", [](QWidget *main) {
         auto *w = new TFormExportOuter(main, opt(main));
         w->setAttribute(Qt::WA_DeleteOnClose, false);
         return w;
     }},
    {"FormImportOuter", [](QWidget *main) {
         // A second branch of the enterprise to import from, there only while the
         // window reads the branches: the other windows see the station as it was.
         auto branch = [](const char *sql) {
             // A missing database or a failed statement is passed over, and the window is still
             // made, without the second branch.
             try {
                 if (ModuleDataBase && ModuleDataBase->ConnectionVykDB->Connected())
                     ModuleDataBase->ConnectionVykDB->ExecuteDirect(QString::fromUtf8(sql));
             } catch (const EDatabaseError &) {
             }
         };
         branch("update or insert into LICENCJA (ID, NAZWA_FIRMY) values (902, 'Oddział Kraków') matching (ID)");
         auto *w = new TFormImportOuter(main, opt(main));
         branch("delete from LICENCJA where ID = 902");
         w->setAttribute(Qt::WA_DeleteOnClose, false);
         // The name is looked up in what the window read while the row existed; findText gives -1
         // if it is absent, which leaves nothing selected.
         w->cmbLicenceSource->setCurrentIndex(w->cmbLicenceSource->findText(QStringLiteral("Oddział Kraków")));
         w->chbTab1->setChecked(true);
         w->chbWeighing->setChecked(true);
         w->AddResult(7, QString(), QStringLiteral("Rozpoczęcie procesu. . ."));
         w->AddResult(-1, QString(), QStringLiteral("Odczytano plik źródłowy"));
         w->AddResult(-1, QString(), QStringLiteral("Rozpoczęcie importu: ") + w->chbTab1->text());
         w->AddResult(4, QStringLiteral("27"), QStringLiteral("Dodano: Agro-Handel sp. z o.o."));
         w->AddResult(8, QStringLiteral("12"), QStringLiteral("Zmieniono: Gospodarstwo Rolne Nowak"));
         w->AddResult(5, QStringLiteral("31"), QStringLiteral("Brak kodu"));
         w->AddResult(-1, QString(), QStringLiteral("Rozpoczęcie importu: WAŻENIA"));
         w->AddResult(4, QStringLiteral("1042"), QStringLiteral("Dodano: 2024/03/117 KR 4521A"));
         w->AddResult(7, QString(), QStringLiteral("Import został zakończony"));
         return w;
     }},
};
