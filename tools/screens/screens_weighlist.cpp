// The weighing list over a few sample weighings, the edit window of one of them, the
// belt weighing window and the label search.
#include <QCoreApplication>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>

#include "core/ModuleDataBase.h"
#include "shell/frmMainVyk.h"
#include "tools/screens/Screens.h"
#include "weighlist/frmWeighList.h"
#include "weighlist/frmSearchByBarcode.h"
#include "weighlist/frmWeighListEdit.h"
#include "weighlist/frmWeighingCustom.h"
#include "weighlist/modWeighList.h"

namespace {

// Called by several screens, so it has to bear repetition. The statement has no MATCHING clause,
// so Firebird looks for an existing row by the primary key and overwrites it instead of adding a
// second one.
void addSampleWeighings()
{
    // With no database module or a closed connection nothing is added, and the screens are still
    // built over whatever the list holds.
    if (!ModuleDataBase || !ModuleDataBase->ConnectionVykDB->Connected())
        return;
    TDbConnection *c = ModuleDataBase->ConnectionVykDB;
    // Each string holds the 17 values in the column order of the statement below. The net mass is
    // entry less exit, as 24500 - 11250 = 13250 in weighing 5. Weighing 4 has not left yet, so its
    // exit date, exit mass and net are NULL. Weighing 3 is marked deleted and weighing 2 manual.
    const char *const rows[] = {
        "1, '1/2026', 2, 'WA12345', 'WA9T', '2026-01-10 08:00', '2026-01-10 08:31', 1, 'AGRO', 'Agro-Pol Sp. z o.o.', 'P1', 'Pszenica', 15000, 14000, 1000, 0, 0",
        "2, '2/2026', 3, 'WA12399', NULL, '2026-01-11 09:12', '2026-01-11 09:12', 1, 'BUD', 'Budmax', 'P2', 'Żwir', 20000, 18000, 2000, 0, 1",
        "3, '3/2026', 2, 'KR55555', NULL, '2026-01-12 10:05', '2026-01-12 10:20', 1, 'AGRO', 'Agro-Pol Sp. z o.o.', 'P1', 'Pszenica', 9000, 6000, 3000, 1, 0",
        "4, '4/2026', 1, 'GD11111', 'GD2T', '2026-01-13 11:40', NULL, 1, NULL, NULL, NULL, NULL, 12000, NULL, NULL, 0, 0",
        "5, '5/2026', 2, 'PO7777A', NULL, '2026-01-14 07:15', '2026-01-14 07:50', 1, 'CEG', 'Cegielnia Nowa', 'P3', 'Piasek', 24500, 11250, 13250, 0, 0",
        "6, '6/2026', 2, 'WE4040K', 'WE11T', '2026-01-14 12:02', '2026-01-14 12:44', 1, 'BUD', 'Budmax', 'P2', 'Żwir', 31800, 14600, 17200, 0, 0",
        "7, '7/2026', 2, 'WA12345', NULL, '2026-01-15 06:58', '2026-01-15 07:30', 1, 'AGRO', 'Agro-Pol Sp. z o.o.', 'P1', 'Pszenica', 27340, 14120, 13220, 0, 0",
        "8, '8/2026', 3, 'LU3131C', NULL, '2026-01-15 09:20', '2026-01-15 09:20', 1, NULL, 'Odbiorca jednorazowy', 'P3', 'Piasek', 8200, 7400, 800, 0, 0",
    };
    for (const char *r : rows) {
        // The try stands inside the loop, so a row the database refuses is skipped and the rest
        // still go in.
        try {
            c->ExecuteDirect(QStringLiteral(
                                 "update or insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU,"
                                 " NR_NACZEPY, DATA_WJAZD, DATA_WYJAZD, NR_WAGI, KOD_FIRMY, NAZWA_FIRMY, KOD1, WARTOSC1,"
                                 " CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, USUNIETY, WAZENIE_RECZNE) values (%1)")
                                 .arg(QString::fromUtf8(r)));
        } catch (const EDatabaseError &) {
        }
    }
    // Both updates share one try: if the first fails, the second is not run.
    try {
        // There is no WHERE, so this covers every row of the table and must follow the inserts.
        // Weighing 5 gets a tare of 11250 and a net without dirt of 13250, while weighing 4 gets
        // NULL in both.
        c->ExecuteDirect(QStringLiteral("update WAZENIA set NETTO_BEZ_ZANIECZYSZCZEN = NETTO, TARA_SAMOCHODU ="
                                        " CIEZAR_WYJAZD, ID_OPERATOR = 2, ID_OPERATOR_WYJAZD = 2"));
        // The sample's intakes (the issues have their type already).
        c->ExecuteDirect(QStringLiteral("update WAZENIA set TYP_KWITU = 0 where TYP_KWITU is null"));
    } catch (const EDatabaseError &) {
    }
}

// Weighing 7 takes four pallets and gives two back, and its plate was corrected once.
void addEditedWeighingWithContainers(TModuleWeighList *List)
{
    // The same condition as for the sample weighings: without a connection there is no weighing 7
    // to work on.
    if (!ModuleDataBase || !ModuleDataBase->ConnectionVykDB->Connected())
        return;
    TDbConnection *c = ModuleDataBase->ConnectionVykDB;
    try {
        // The fixed identifiers 501, 9001 and 9002 let these rows be written again on every call
        // without piling up. The kind comes first because the two lines below refer to it.
        c->ExecuteDirect(QStringLiteral("update or insert into OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER)"
                                        " values (501, 'EUR', 'Paleta EUR', 25, 0)"));
        // Four pallets of 25 taken make 100, and the two given back in the next statement make 50,
        // so 50 remains with the weighing.
        c->ExecuteDirect(QStringLiteral("update or insert into WAZENIA_OPAKOWANIA (ID, ID_WAZENIA, ID_OPAKOWANIA,"
                                        " MASA_JEDNOSTKOWA, LICZBA_SZTUK, PRZYJETO_ZWROCONO) values"
                                        " (9001, 7, 501, 25, 4, 1)"));
        c->ExecuteDirect(QStringLiteral("update or insert into WAZENIA_OPAKOWANIA (ID, ID_WAZENIA, ID_OPAKOWANIA,"
                                        " MASA_JEDNOSTKOWA, LICZBA_SZTUK, PRZYJETO_ZWROCONO) values"
                                        " (9002, 7, 501, 25, 2, 0)"));
        // A weighing that already has a history is left alone. Otherwise each opening of the
        // screen would log the same plate correction once more.
        if (!List->LoadModifications(7).isEmpty())
            return;
        // The plate update and its log entry go through one transaction, so that neither is
        // committed without the other. The container rows above are written outside it.
        TDbTransaction t(c);
        t.StartTransaction();
        c->ExecuteDirect(QStringLiteral("update WAZENIA set OBSL_OPAKOWAN = 1, REJESTRACJA_SAMOCHODU = 'WA12346'"
                                        " where ID = 7"),
                         &t);
        // The entry names the column, the old value and the new one. They must agree with the
        // sample row, which holds WA12345, and with the update just above, because nothing here
        // reads them from the table.
        List->LogWeighingChange(&t, 7, QStringLiteral("Edycja ważenia"),
                                {{QStringLiteral("REJESTRACJA_SAMOCHODU"), QStringLiteral("WA12345"),
                                  QStringLiteral("WA12346")}});
        t.Commit();
    } catch (const EDatabaseError &) {
    }
}

// The entries that need the station options cast the window with static_cast and no null check, so
// they must be given the real main form.
const TScreenAdd add{
    {"FormWeighList",
     [](QWidget *main) -> QWidget * {
         addSampleWeighings();
         auto *form = new TFormWeighList(main, false, static_cast<TFormMainVyk *>(main)->GetStationOptions());
         form->resize(1280, 800);
         form->RefreshList(0, false);
         // The net sum follows the first page.
         QCoreApplication::processEvents();
         // Row 1 is the second weighing listed. It is chosen after the events have run, so that
         // the choice is made on the finished list.
         form->DBGrid->setCurrentIndex(form->DBGrid->model()->index(1, 0));
         return form;
     }},
    {"FormWeighList-history",
     [](QWidget *main) -> QWidget * {
         // A weighing with containers, edited once: its containers and the version
         // before the edit on the history page.
         addSampleWeighings();
         TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
         // The module is a global shared by the screens of the list. Whichever of them is opened
         // first makes it, and the later ones use the same one.
         if (!ModuleWeighList)
             ModuleWeighList = new TModuleWeighList(main, options);
         // This must come after the sample weighings, since it changes weighing 7, and before the
         // list is built, so that the list reads the changed data.
         addEditedWeighingWithContainers(ModuleWeighList);
         auto *form = new TFormWeighList(main, false, options);
         form->resize(1280, 800);
         // Its first show lists from the top: shown before moving to the weighing.
         form->show();
         // Lets the listing started by the first show finish. If it ran later, it could undo the
         // move to weighing 7.
         QCoreApplication::processEvents();
         form->RefreshList(7, false);
         // The row is taken from the current index because the place of weighing 7 depends on the
         // sorting of the list.
         form->DBGrid->selectRow(form->DBGrid->currentIndex().row());
         form->TabSet1->setCurrentIndex(3);
         QCoreApplication::processEvents();
         // The details are filled by a direct call, since the version list is read right after it.
         form->ShowWeighingDetails();
         // The list is empty when the samples could not be written, and then no version is chosen.
         if (form->lvWgtModifiedList->topLevelItemCount() > 0)
             form->lvWgtModifiedList->setCurrentItem(form->lvWgtModifiedList->topLevelItem(0));
         return form;
     }},
    {"FormWeighList_Details",
     [](QWidget *main) -> QWidget * {
         addSampleWeighings();
         auto *form = new TFormWeighList(main, false, static_cast<TFormMainVyk *>(main)->GetStationOptions());
         form->resize(1280, 800);
         // Its first show lists from the top: shown before moving to the weighing.
         form->show();
         QCoreApplication::processEvents();
         form->RefreshList(0, false);
         QCoreApplication::processEvents();
         form->TabSet1->setCurrentIndex(0); // the details of the chosen weighing
         // The row is selected only after the refresh and its events, because a selection made
         // earlier would be lost when the list is filled again.
         form->DBGrid->selectRow(1);
         QCoreApplication::processEvents();
         form->ShowWeighingDetails();
         // The list scrolled to its masses.
         if (auto *m = qobject_cast<TWeighListModel *>(form->DBGrid->model())) {
             // The column is looked up by its field name, as its position depends on the columns
             // the list shows. A missing column gives -1 and the list stays unscrolled.
             const int net = m->ListColumns().indexOf(QStringLiteral("NETTO"));
             if (net >= 0)
                 form->DBGrid->scrollTo(form->DBGrid->model()->index(1, net));
         }
         return form;
     }},
    {"FormWeightListEdit",
     [](QWidget *main) -> QWidget * {
         addSampleWeighings();
         TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
         if (!ModuleWeighList)
             ModuleWeighList = new TModuleWeighList(main, options);
         // Opens sample weighing 5, which has both its entry and its exit, so the window has
         // complete masses to show.
         auto *form = new TFormWeightListEdit(main, false, options, 5, ModuleWeighList);
         return form;
     }},
    {"FormWeighingCustom",
     [](QWidget *main) -> QWidget * {
         TWeightOpt *options = static_cast<TFormMainVyk *>(main)->GetStationOptions();
         if (!ModuleWeighList)
             ModuleWeighList = new TModuleWeighList(main, options);
         // The window gets the address of this item, so it must outlive the lambda. Kind and
         // product are set on every opening, while other fields keep what an earlier window left
         // in them.
         static TItemCustomWeighing item;
         item.Kind = 2;
         item.ProductName = QStringLiteral("Pszenica");
         return new TFormWeighingCustom(main, &item, options, ModuleWeighList);
     }},
    {"FormSearchByBarcode", [](QWidget *main) -> QWidget * { return new TFormSearchByBarcode(main); }},
};

} // namespace
