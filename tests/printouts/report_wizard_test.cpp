// The report wizard over the station database: its defaults and report-kind rules,
// a detailed report shown in the preview, the spreadsheet read back, refusals, and
// the e-mail recipients.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QComboBox>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "core/message_catcher.h"
#include "core/vykResources.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReportPaint.h"
#include "printouts/frmReport.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/support/PrintoutsFixture.h"
#include "printouts/uReportSpreadsheet.h"
#include "shell/MainActions.h"
#include "station/StationAssembly.h"

using namespace vykreport;

// Fixture for the wizard over two stored weighings. SetUp prepares the options and rows first and
// then builds the form w; TearDown destroys the form before the hook, the rows and the base go
// away.
class ReportWizard : public PrintoutsDbTest
{
protected:
    void SetUp() override
    {
        PrintoutsDbTest::SetUp();
        // Takes the printer templates from the source tree, so the tests run with the templates
        // kept there.
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        auto &o = *options->Options;
        o.CustomerTable->Name = QStringLiteral("KONTRAHENT");
        o.DictionaryTables[0]->Active = true;
        o.DictionaryTables[0]->Name = QStringLiteral("TOWAR");
        o.InfoFields[0]->Active = true;
        o.InfoFields[0]->Name = QStringLiteral("UWAGI");
        TFormReportPreview::ShowHook = [this](TFormReportPreview &) { ++previews; };
        // The clock is read once, so both weighings get the same date.
        const QDateTime now = QDateTime::currentDateTime();
        StoreWeighing({.Id = 301, .Number = QStringLiteral("1/R"), .Plate = QStringLiteral("RP 100")});
        StoreWeighing({.Id = 302, .Number = QStringLiteral("2/R"), .Plate = QStringLiteral("RP 200"), .Net = 1000});
        // One second past midnight today lies inside the period the wizard opens with, whatever
        // the hour of the test run. The time is written literally in the format string.
        exec(QStringLiteral("update WAZENIA set DATA_WJAZD = '%1'").arg(now.toString(QStringLiteral("yyyy-MM-dd 00:00:01"))));
        w = new TFormReport(nullptr, &o);
    }
    void TearDown() override
    {
        delete w;
        TFormReportPreview::ShowHook = nullptr;
        exec(QStringLiteral("delete from WAZENIA"));
        PrintoutsDbTest::TearDown();
    }
    TFormReport *w = nullptr;
    int previews = 0;
};

TEST_F(ReportWizard, OpensWithTheCurrentPeriodAndTheDetailedReport)
{
    const QDate today = QDate::currentDate();
    // The default period starts on the first of the month: on 15 May it runs from 1 May to 15 May.
    EXPECT_EQ(w->DTFrom->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->DTTo->date(), today);
    EXPECT_TRUE(w->RBtnAllCustomer->isChecked());
    EXPECT_TRUE(w->ChBoxDetailNew->isChecked());
    // Guards the item(1) call below, which would give a null pointer on a shorter list.
    ASSERT_GE(w->lvTabs->count(), 2);
    EXPECT_EQ(w->lvTabs->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(w->lvTabs->item(1)->checkState(), Qt::Checked);
    w->resize(900, 700);
    // Leaves a picture of the window in dir; no check depends on it.
    w->grab().save(dir.filePath(QStringLiteral("report.png")));
}

// "< Wstecz" is off on the first step and "Dalej >" on the last; every step says
// what it asks for; a caption of step 3 shows only with its combo.
TEST_F(ReportWizard, StepsOfferOnlyTheirWayAndCaptionsGoWithTheirCombos)
{
    auto *back = w->findChild<QPushButton *>(QStringLiteral("BtnBack"));
    auto *next = w->findChild<QPushButton *>(QStringLiteral("BtnNext"));
    ASSERT_TRUE(back && next);
    w->show();
    // One pair for each step: whether the back button and the next button are enabled.
    const std::vector<std::pair<bool, bool>> expected = {{false, true}, {true, true}, {true, false}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(w->Pages->currentIndex(), page);
        EXPECT_EQ(back->isEnabled(), expected[size_t(page)].first);
        EXPECT_EQ(next->isEnabled(), expected[size_t(page)].second);
        const QString subtitle = page == 0 ? strtxtNewFirstStepReport : page == 1 ? strtxtNewSecondStepReport
                                                                                  : strtxtNewThirdStepReport;
        bool shown = false;
        // The labels are searched only on the current page, and isVisible needs the window to be
        // shown, hence the show() above.
        for (QLabel *l : w->Pages->currentWidget()->findChildren<QLabel *>())
            shown = shown || (l->text() == subtitle && l->isVisible());
        EXPECT_TRUE(shown);
        // The last page is not left, so the loop ends on step 3 with index 2.
        if (page < 2)
            next->click();
    }
    // One step back and one forward again prove that the back button works and return to step 3,
    // where the captions below are.
    back->click();
    EXPECT_EQ(w->Pages->currentIndex(), 1);
    next->click();
    auto captionShown = [&](const QString &caption) {
        for (QLabel *l : w->Pages->currentWidget()->findChildren<QLabel *>())
            if (l->text() == caption && l->isVisible())
                return true;
        return false;
    };
    struct Kind {
        QCheckBox *Box;
        bool Sum, Group;
    };
    // The detailed kind is repeated at the end to see the fields of the group report hidden again.
    for (const Kind &k : {Kind{w->ChBoxDetailNew, false, false}, Kind{w->chbReportSum, true, false},
                          Kind{w->chbReportGroup, true, true}, Kind{w->ChBoxDetailNew, false, false}}) {
        SCOPED_TRACE(k.Box->text().toStdString());
        // As a real click would, this changes the box first and then runs the handler; setChecked
        // alone does not emit clicked.
        k.Box->setChecked(true);
        w->ReportKindClick(k.Box);
        EXPECT_EQ(captionShown(QStringLiteral("Sumowanie po polu:")), k.Sum);
        EXPECT_EQ(w->cmbSumField->isVisible(), k.Sum);
        EXPECT_EQ(captionShown(QStringLiteral("Grupowanie po polu:")), k.Group);
        EXPECT_EQ(w->cmbGroupField->isVisible(), k.Group);
        EXPECT_EQ(w->chbGroupDetails->isVisible(), k.Group);
    }
    w->hide();
}

TEST_F(ReportWizard, ReportKindsStayOneAndGroupRulesApply)
{
    // Clearing the only ticked kind is undone by the handler, so the report is never left without
    // a kind.
    w->ChBoxDetailNew->setChecked(false);
    w->ReportKindClick(w->ChBoxDetailNew);
    EXPECT_TRUE(w->ChBoxDetailNew->isChecked());
    // An info column is ticked on purpose, so that the switch to the group report has something to
    // clear.
    w->lvInfos->item(0)->setCheckState(Qt::Checked);
    w->chbReportGroup->setChecked(true);
    w->ReportKindClick(w->chbReportGroup);
    EXPECT_FALSE(w->ChBoxDetailNew->isChecked());
    EXPECT_EQ(w->lvInfos->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w->lvAdditionalData->item(0)->checkState(), Qt::Checked); // item 1
    // The test calls no handler here: the form itself reacts to the item's change and ticks it
    // again at once, because the group report requires this item.
    w->lvAdditionalData->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(w->lvAdditionalData->item(0)->checkState(), Qt::Checked);
    w->chbReportSum->setChecked(true);
    w->ReportKindClick(w->chbReportSum);
    EXPECT_EQ(w->lvAdditionalData->item(0)->checkState(), Qt::Unchecked);
    // The summary has the opposite rule: the same item is cleared on the switch, and ticking it is
    // undone.
    w->lvAdditionalData->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(w->lvAdditionalData->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(ReportWizard, ADetailedReportPreviewsTheStoredWeighings)
{
    // A false first argument sends the report to the preview; the spreadsheet tests pass true
    // there.
    ASSERT_TRUE(w->RunReport(false, false));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(w->Detail.RowCount(), 2);
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The prepared pages are written to a PDF and read back, which checks the printed text and not
    // only the row count.
    ASSERT_TRUE(ExportPdf(w->Report.Prepared(), pdf));
    const auto pages = vyktest::ReadPdf(pdf);
    // Guards pages[0]: ReadPdf returns an empty list when the file cannot be opened.
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("RP"))) << pages[0].All.toStdString();
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("1/R")));
    // Weighing 302 was stored with a net of 1000, so the remaining 26140 is the net that weighing
    // 301 gets from StoreWeighing.
    EXPECT_TRUE(pages[0].All.contains(QStringLiteral("27140"))); // the net sum
}

TEST_F(ReportWizard, TheSpreadsheetHoldsTheRowsAndTheSubtotal)
{
    TMessageCatcher catcher;
    const QString file = dir.filePath(QStringLiteral("report.xlsx"));
    // Answers the file dialog with a fixed path, so the run does not wait for a user.
    TFormReport::AskSpreadsheetFile = [&](QWidget *) { return file; };
    ASSERT_TRUE(w->RunReport(true, false));
    QProcess unzip;
    // Both members come out one after the other: formulas and the filter are in sheet1.xml, texts
    // in sharedStrings.xml.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml"),
                                          QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // Function 9 of SUBTOTAL is a sum that leaves out rows hidden by a filter, so the total
    // follows the filter set on the header row.
    EXPECT_TRUE(xml.contains(QStringLiteral("SUBTOTAL(9,"))) << xml.left(400).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("RP 200")));
    // The table's header row: an empty row below the criteria block (A8:I12 without
    // criteria lines, one row longer with each).
    EXPECT_TRUE(xml.contains(QStringLiteral("<autoFilter ref=\"A14:"))) << xml.left(800).toStdString();
    // Both weighings get the value, so the criterion set below still finds rows.
    exec(QStringLiteral("update WAZENIA set WARTOSC_INFO1 = 'PILNE'"));
    ASSERT_EQ(w->InfoFrames.size(), 8u);
    // Filling in one info field adds one criteria line, which pushes the header row from 14 to 15.
    w->InfoFrames[0]->setText(QStringLiteral("PILNE"));
    ASSERT_TRUE(w->RunReport(true, false));
    // The second run wrote to the same path, so this reads the new sheet; only the filter range is
    // needed now.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(sheet.contains(QStringLiteral("<autoFilter ref=\"A15:"))) << sheet.left(800).toStdString();
    // Columns count from 0: 25 is Z, 26 is AA and 27 is AB.
    EXPECT_EQ(GetColumnLetter(0), QStringLiteral("A"));
    EXPECT_EQ(GetColumnLetter(27), QStringLiteral("AB"));
}

// "Lista modyfikacji": a changed weighing's row is followed by the captions and its
// stored change (the weighing as it was before); no sum row then.
TEST_F(ReportWizard, TheSpreadsheetListsTheChangesUnderTheirWeighing)
{
    // The change belongs to weighing 302 and is stored in two tables: LOGS says who made it,
    // LOGS_ZMIANY says which field went from which value to which.
    exec(QStringLiteral("insert into LOGS (ID, TYP, RODZAJ, UZYTKOWNIK, ID_WAZENIA) values (7001, 4, 1, 'Jan Zmieniacz', 302)"));
    exec(QStringLiteral("insert into LOGS_ZMIANY (ID, ID_LOG, ID_WAZENIA, POLE, STARA_WARTOSC, NOWA_WARTOSC) "
                        "values (7001, 7001, 302, 'REJESTRACJA_SAMOCHODU', 'RP 199', 'RP 200')"));
    TMessageCatcher catcher;
    const QString file = dir.filePath(QStringLiteral("changes.xlsx"));
    TFormReport::AskSpreadsheetFile = [&](QWidget *) { return file; };
    w->show();
    // isHidden asks only about the box itself, so the check holds even when the box is on a step
    // that is not open.
    ASSERT_FALSE(w->chbIsModyfList->isHidden()); // offered with the detailed report
    w->chbIsModyfList->setChecked(true);
    ASSERT_TRUE(w->RunReport(true, false));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml"),
                                          QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // Covers the two captions, the user, and both the old and the current plate. The texts hold
    // Polish letters, hence fromUtf8.
    for (const char *t : {"Data modyfikacji", "Zmodyfikował", "Jan Zmieniacz", "RP 199", "RP 200"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(xml.contains(QStringLiteral("SUBTOTAL(9,")));
    EXPECT_FALSE(xml.contains(QStringLiteral("autoFilter")));
    // The change rows point to their log through ID_LOG, so they go first. The fixture's TearDown
    // clears only WAZENIA.
    exec(QStringLiteral("delete from LOGS_ZMIANY"));
    exec(QStringLiteral("delete from LOGS where ID = 7001"));
}

// The masses of a change reach the sheet as stored: a fraction of a kilogram, a value
// no double holds (17 digits), and the old values the change record kept as text.
TEST_F(ReportWizard, TheChangeListShowsTheStoredMassesExactly)
{
    // Near this entry mass doubles are 1/64 apart, so the closest one to .67 is .671875. The net
    // of 0.10 checks that the closing zero is kept.
    exec(QStringLiteral("update WAZENIA set CIEZAR_WJAZD = 123456789012345.67, CIEZAR_WYJAZD = 13000, "
                        "NETTO = 0.10, MASA_DEKLAROWANA = 100 where ID = 302"));
    exec(QStringLiteral("insert into LOGS (ID, TYP, RODZAJ, UZYTKOWNIK, ID_WAZENIA) values (7002, 4, 1, 'Jan Zmieniacz', 302)"));
    // Old values of three fields. The new values match what weighing 302 holds now, so the sheet
    // must take the old exit and declared masses from here and the unchanged entry and net masses
    // from the weighing.
    const struct
    {
        const char *Field, *Old, *New;
    } changes[] = {{"CIEZAR_WYJAZD", "12345.50", "13000.00"},
                   {"MASA_DEKLAROWANA", "9876543210987.35", "100.00"},
                   {"REJESTRACJA_SAMOCHODU", "RP 199", "RP 200"}};
    // The change rows get the ids 7010, 7011 and 7012.
    int id = 7010;
    for (const auto &c : changes)
        exec(QStringLiteral("insert into LOGS_ZMIANY (ID, ID_LOG, ID_WAZENIA, POLE, STARA_WARTOSC, NOWA_WARTOSC) "
                            "values (%1, 7002, 302, '%2', '%3', '%4')")
                 .arg(id++)
                 .arg(QLatin1String(c.Field), QLatin1String(c.Old), QLatin1String(c.New)));
    TMessageCatcher catcher;
    const QString file = dir.filePath(QStringLiteral("exact.xlsx"));
    TFormReport::AskSpreadsheetFile = [&](QWidget *) { return file; };
    w->show();
    w->chbIsModyfList->setChecked(true);
    // The result is kept and asserted only after the log rows are deleted, because a failed ASSERT
    // leaves the test at once and would skip the clean-up.
    const bool ran = w->RunReport(true, false);
    exec(QStringLiteral("delete from LOGS_ZMIANY"));
    exec(QStringLiteral("delete from LOGS where ID = 7002"));
    ASSERT_TRUE(ran);
    QProcess unzip;
    // Reading only the shared strings also proves that the masses are stored as text, not as
    // numbers.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // The sheet uses the decimal separator of the format settings: with a comma, 12345.50 is
    // expected as 12345,50.
    const QChar sep = FormatSettings().DecimalSeparator;
    // Entry (unchanged), exit and declared (as they were), net (unchanged).
    for (const char *mass : {"123456789012345.67", "12345.50", "9876543210987.35", "0.10"}) {
        const QString text = QString::fromLatin1(mass).replace(QLatin1Char('.'), sep);
        // The tags on both sides force a match of the whole cell, so 0.10 cannot be found inside a
        // longer number.
        EXPECT_TRUE(xml.contains(QStringLiteral("<t>") + text + QStringLiteral("</t>"))) << text.toStdString();
    }
    EXPECT_TRUE(xml.contains(QStringLiteral("RP 199")));
}

TEST_F(ReportWizard, RefusalsOfTheSubjectAndOfAnEmptyResult)
{
    TMessageCatcher catcher;
    w->RBtnVehNbr->setChecked(true);
    // Spaces alone count as no number, so the run stops with a request for one.
    w->EdtVehNbr->setText(QStringLiteral("   "));
    EXPECT_FALSE(w->RunReport(false, false));
    // The quote belongs to the searched number. The run must end with the "no results" message,
    // not with an SQL error.
    w->EdtVehNbr->setText(QStringLiteral("NO' SUCH"));
    EXPECT_FALSE(w->RunReport(false, false));
    // The customer subject is chosen while no customer has been picked.
    w->RBtnCustomer->setChecked(true);
    EXPECT_FALSE(w->RunReport(false, false));
    // The messages may arrive only when the event loop runs, so the test polls for up to 100 times
    // 50 ms, about 5 seconds.
    for (int i = 0; i < 100 && catcher.Texts.size() < 3; ++i)
        QTest::qWait(50);
    // One message for each refusal, in the order of the runs; the size must hold before the texts
    // are indexed.
    ASSERT_EQ(catcher.Texts.size(), 3);
    EXPECT_EQ(catcher.Texts[0], strtxtVehNbrReport);
    EXPECT_EQ(catcher.Texts[1], strtxtNoResultsForReport);
    EXPECT_EQ(catcher.Texts[2], strtxtOptLicCustChoose);
    EXPECT_EQ(previews, 0);
}

TEST_F(ReportWizard, RecipientsAreWholeAddressesOnce)
{
    w->RBtnCustomer->setChecked(true);
    // The last value of each entry is its e-mail text. The first address contains the second
    // customer's first address as its ending, so a plain substring search would wrongly drop one.
    // The third differs from an earlier one only in letter case and must not be repeated.
    w->Customers = {{1, QStringLiteral("A"), {}, {}, {}, {}, QStringLiteral("xa@x.pl")},
                    {2, QStringLiteral("B"), {}, {}, {}, {}, QStringLiteral("a@x.pl; b@x.pl")},
                    {3, QStringLiteral("C"), {}, {}, {}, {}, QStringLiteral("A@x.pl")}};
    // Text with a semicolon is split and trimmed, and the addresses keep the order in which they
    // first appear.
    EXPECT_EQ(w->MailRecipients(), QStringList({"xa@x.pl", "a@x.pl", "b@x.pl"}));
}

TEST(PrintoutWindows, TheMenuReachesTheReprintAndTheReports)
{
    // The registry is filled by the assembly, so it has to run before the menu actions are looked
    // up.
    AssembleStation();
    for (const char *action : {"AkcFastPrint", "AkcReport", "actReportAdv"})
        EXPECT_TRUE(WindowRegistry().IsRegistered(QString::fromLatin1(action))) << action;
}
