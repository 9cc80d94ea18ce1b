// The gate entry register over a station database: the entries of a period and of
// a firm, the window's list, and the printed register (its heading, columns, one
// row per entry, the page number) read back from the PDF with Poppler.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/frmConst.h"
#include "core/frmRes.h"
#include "core/support/TempDatabase.h"
#include "core/vykPlatform.h"
#include "exchange/frmRegistryEntry.h"
#include "exchange/modGuardSecurity.h"
#include "exchange/support/ExchangeDbFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "shell/MainActions.h"
#include "support/WindowDriver.h"

namespace {

class GateRegister : public ExchangeDbTest
{
protected:
    static void SetUpTestSuite()
    {
        ExchangeDbTest::SetUpTestSuite();
        const char *rows[] = {
            "'2024-03-04 07:15:00', '2024-03-04 08:40:00', 'Jan Kowalski', 'Transbud Sp. z o.o.', 'PO 12345', "
            "'Dostawa żwiru', 'Magazyn'",
            "'2024-03-04 09:05:00', null, 'Anna Nowak', 'Agro-Młyn', 'WGR 7A', 'Odbiór mąki', 'Biuro'",
            "'2024-03-05 10:00:00', '2024-03-05 10:30:00', 'Piotr Zieliński', 'TRANSBUD S.A.', 'PZ 1', "
            "'Serwis', 'Kierownik'",
            "'2024-03-07 06:00:00', null, 'Ewa Wiśniewska', 'Transbud Sp. z o.o.', 'PO 777', 'Dostawa', 'Magazyn'"};
        for (const char *r : rows)
            db->exec(QStringLiteral("insert into KS_POJAZDY (DATA_WEJSCIA, DATA_WYJSCIA, IMIE_NAZWISKO, NAZWA_FIRMY, "
                                    "NR_REJ, CEL, DO_KOGO) values (%1)")
                         .arg(QString::fromUtf8(r)));
    }
    void SetUp() override
    {
        FormatSettings() = TFormatSettings::Polish();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    }
    void TearDown() override
    {
        PrinterTemplateFolderOverride.clear();
        vykreport::ReportPrintToFile.clear();
    }
    static QDateTime at(int day, int h = 0) { return QDateTime(QDate(2024, 3, day), QTime(h, 0)); }

    TModuleGuardSecurity guard;
};

TEST_F(GateRegister, EntriesOfAPeriodAndAFirm)
{
    QList<TRegistryEntryRow> rows;
    ASSERT_TRUE(guard.ListEntries(at(4), at(5, 23), QString(), rows));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Name, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(rows[0].Entry, QDateTime(QDate(2024, 3, 4), QTime(7, 15)));
    EXPECT_EQ(rows[0].Exit, QDateTime(QDate(2024, 3, 4), QTime(8, 40)));
    EXPECT_FALSE(rows[1].Exit.isValid());
    EXPECT_EQ(rows[2].Plate, QStringLiteral("PZ 1"));
    // A part of the firm's name, in any letter case; "%" is no wildcard.
    ASSERT_TRUE(guard.ListEntries(at(1), at(31), QStringLiteral(" transbud "), rows));
    EXPECT_EQ(rows.size(), 3);
    ASSERT_TRUE(guard.ListEntries(at(1), at(31), QStringLiteral("%"), rows));
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_TRUE(guard.ListEntries(at(1), at(31), QStringLiteral("młyn"), rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ForWhom, QStringLiteral("Biuro"));
    // The fields and their captions as the list shows them.
    EXPECT_EQ(TModuleGuardSecurity::FieldLabel(QStringLiteral("NR_REJ")), QStringLiteral("Nr rejestracyjny"));
    EXPECT_TRUE(TModuleGuardSecurity::FieldLabel(QStringLiteral("ID")).isEmpty());
}

TEST_F(GateRegister, TheWindowListsAndPrintsTheRegister)
{
    auto *form = new TFormRegistryEntry(nullptr, &guard);
    form->DTFrom->setDate(QDate(2024, 3, 4));
    form->DTTo->setDate(QDate(2024, 3, 5));
    form->EdtFirm->setText(QStringLiteral("transbud"));
    form->AkcShow->trigger();
    ASSERT_EQ(form->Grid->rowCount(), 2);
    EXPECT_TRUE(form->Grid->isColumnHidden(0));
    EXPECT_EQ(form->Grid->horizontalHeaderItem(3)->text(), QStringLiteral("Imię i nazwisko"));
    EXPECT_EQ(form->Grid->item(0, 1)->text(), QStringLiteral("2024-03-04 07:15"));
    EXPECT_EQ(form->Grid->item(1, 3)->text(), QStringLiteral("Piotr Zieliński"));
    EXPECT_EQ(form->LblCount->text(), QStringLiteral("Liczba wpisów: 2"));

    QTemporaryDir dir;
    vykreport::ReportPrintToFile = dir.filePath(QStringLiteral("rejestr.pdf"));
    form->EdtFirm->clear();
    form->AkcPrint->trigger();
    const auto pages = vyktest::ReadPdf(vykreport::ReportPrintToFile);
    ASSERT_EQ(pages.size(), 1u);
    const QString all = pages[0].All;
    for (const char *t : {"REJESTR WJEŻDŻAJĄCYCH POJAZDÓW I WCHODZĄCYCH INTERESANTÓW", "od 2024-03-04 do 2024-03-05",
                          "Lp.", "Godz. wjazdu/", "Nr rej. pojazdu", "Cel wizyty", "Do kogo",
                          "Jan Kowalski", "07:15 / 08:40", "Agro-Młyn", "09:05 /", "Piotr Zieliński", "Strona 1 z 1"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Wiśniewska"))); // another day
    // The rows in order with their numbers.
    EXPECT_LT(vyktest::FindWord(pages[0], QStringLiteral("Kowalski")).top(),
              vyktest::FindWord(pages[0], QStringLiteral("Zieliński")).top());
    EXPECT_FALSE(vyktest::FindWord(pages[0], QStringLiteral("3")).isNull());
    delete form;
}

TEST_F(GateRegister, AMissingTemplateIsToldAndNothingPrinted)
{
    PrinterTemplateFolderOverride = QStringLiteral("/nonexistent");
    TFormRegistryEntry form(nullptr, &guard);
    vykreport::TReport report;
    vykreport::TTableDataset rows;
    vyktest::TBoxAnswer boxes;
    EXPECT_FALSE(form.PrepareRegister(report, rows));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("registry_entry.vrt")));
}

TEST(GateRegisterAction, TheMenuOffersTheRegisterWithTheGate)
{
    const TMainActionDef *a = FindMainAction(QStringLiteral("actRegistryEntry"));
    ASSERT_NE(a, nullptr);
    bool inMenu = false;
    for (const TMenuEntry &e : MainMenuLayout())
        inMenu = inMenu || QLatin1String(e.Action) == QLatin1String("actRegistryEntry");
    EXPECT_TRUE(inMenu);
}

} // namespace
