// The waste record card window and its line and entry editors over a real station
// database: "Generuj KEO" without a waste or community, a month and the whole year, the
// save's checks and the cleared page after it, a stored card found by its waste and
// edited from the list with its other entries waiting, delete, preview and workbook
// from the list; the entry editor's exclusive processes, transfer and blank choices;
// the line editor's entries, files (folder checked, a program never run) and numbers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "support/WindowDriver.h"
#include "waste/WastePickers.h"
#include "waste/cManagerWastePrint.h"
#include "waste/frmKEOItem.h"
#include "waste/frmKEOLine.h"
#include "waste/frmKEOList.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Each test opens the real windows over the station database. The hooks set here stand in for the
// pickers, file dialogs and programs a person would use, so a test runs without waiting for
// anyone.
class KeoWindow : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        // Tests rely on these tables being empty: one reads NR_KARTY from KEO without a condition
        // and another expects count(*) to be 0. The linking tables go before the ones they are
        // named after; keep that order when a table is added.
        for (const char *t : {"KEO_PLIKI", "KEO_KPO", "KEO_ELEM", "KEO", "KPO_WAZENIA", "KPO", "WAZENIA"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Defaults remembered under these keys by one test would otherwise fill in the windows of
        // the next.
        exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'def_waste'"));
        // Runs for the first test only, as the ids are static. The two rows must therefore outlive
        // every test, which is why the cleanup above leaves products and customers alone.
        if (product == 0) {
            product = AddWasteProduct(QStringLiteral("15 01 07"), QStringLiteral("Opakowania ze szkła"));
            holder = AddFullCustomer(QStringLiteral("KH"), QStringLiteral("Szklarnia"), QStringLiteral("ul. Szklana 1"),
                                     QStringLiteral("50-001 Wrocław"));
        }
        // Has to be copied before the hooks below are replaced. They capture this, so one left in
        // place after the test would point at a destroyed fixture.
        saved = WastePickers();
        WastePickers().Waste = [this](QWidget *, TWasteSimple &w, TWeightOpt *) {
            w.Id = product;
            w.Code = QStringLiteral("15 01 07");
            w.Name = QStringLiteral("Opakowania ze szkła");
            return true;
        };
        WastePickers().Party = [this](QWidget *, TCompanyAddress &p, TWeightOpt *) {
            p.Clear();
            p.Id = holder;
            p.Name = QStringLiteral("Szklarnia");
            p.Address = QStringLiteral("ul. Szklana 1");
            p.PostCode = QStringLiteral("50-001 Wrocław");
            p.Regon = QStringLiteral("777");
            return true;
        };
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // Counts the previews and notes whether the last one had the export button; fullToolbar is
        // overwritten by each preview, so check it before opening another.
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &w) {
            ++previews;
            fullToolbar = w.HasExportButton();
        };
        savedOpen = vykreport::ReportOpenFile;
        // Both open hooks write to the same list and report success, so no outside program starts
        // and a test sees only which file was opened, not through which hook.
        vykreport::ReportOpenFile = [this](const QString &f) {
            opened << f;
            return true;
        };
        savedDesktopOpen = DesktopOpenFile;
        DesktopOpenFile = [this](const QString &f) {
            opened << f;
            return true;
        };
        // The folder belongs to this fixture object, so attachments never carry over between
        // tests. Automatic numbering is off because the tests type the card number themselves and
        // one of them needs the save to refuse a blank number.
        opt().AttachedFilesFolder = files.path();
        opt().KeoAutoNumber = false;
    }
    // Undoes each replacement made in SetUp. The workbook chooser is put back here too, although
    // SetUp leaves it alone, because tests set it to lambdas that capture their own local
    // variables.
    void TearDown() override
    {
        WastePickers() = saved;
        vykreport::TFormReportPreview::ShowHook = nullptr;
        vykreport::ReportOpenFile = savedOpen;
        DesktopOpenFile = savedDesktopOpen;
        TFormKEOList::ChooseWorkbookFile = savedChoose;
        PrinterTemplateFolderOverride.clear();
        WasteDbTest::TearDown();
    }
    // Lines marked Deleted are left out, so the result can be smaller than Lines.size(). Month 0
    // counts the lines of all months, 3 only those of March.
    int LiveLines(const TWasteKEO &c, int month = 0)
    {
        return int(std::count_if(c.Lines.begin(), c.Lines.end(), [&](const TWasteKeoLine &l) {
            return !l.Deleted && (month == 0 || int(l.Month) == month);
        }));
    }
    static inline int product = 0, holder = 0;
    TWastePickers saved;
    std::function<bool(const QString &)> savedOpen, savedDesktopOpen;
    // Taken when the fixture is constructed, which is before any test body can replace the hook.
    std::function<QString(QWidget *)> savedChoose = TFormKEOList::ChooseWorkbookFile;
    QStringList opened;
    int previews = 0;
    bool fullToolbar = false;
    QTemporaryDir files;
};

} // namespace

TEST_F(KeoWindow, GenerateNeedsAWasteAndACommunityAndFillsTheMonthOrTheYear)
{
    // Two masses in different months tell the searches apart: March alone gives 400, the whole
    // year 400 + 600 = 1000.
    AddWeighing(product, holder, QStringLiteral("400"), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    AddWeighing(product, holder, QStringLiteral("600"), QDateTime(QDate(2024, 7, 5), QTime(10, 0)));
    // The 1 opens the window on the card page; the tests that pass 0 start on the list page.
    TFormKEOList w(nullptr, 1, &opt());
    EXPECT_EQ(w.PageControl->currentWidget(), w.tsCard);
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Karta ewidencji odpadów - NOWA KARTA"));
    w.edtYear->setValue(2024);
    {
        // Texts collects the message boxes shown while this object lives. Its own block keeps the
        // later checks from counting these two.
        vyktest::TBoxAnswer boxes;
        // Nothing is chosen yet, so this first search gives the message about the waste. The
        // second one, with a waste but no community, gets past that check and stops at the
        // community.
        w.actKeoSearchElemExecute();
        w.actKeoProductExecute();
        EXPECT_FALSE(w.edtYear->isEnabled()); // locked while a waste is chosen
        // click() is used because setChecked() would not emit clicked. Choosing a community card
        // also switches the kind of entries from Zb to Ok.
        w.chbCommunity->click();              // a community card without its community
        EXPECT_TRUE(w.chbOk->isChecked());
        EXPECT_FALSE(w.chbZb->isChecked());
        EXPECT_TRUE(w.BtnAddCommunity->isEnabled());
        w.actKeoSearchElemExecute();
        ASSERT_EQ(boxes.Texts.size(), 2);
        EXPECT_EQ(boxes.Texts[0], strtxtKPO_010);
        EXPECT_EQ(boxes.Texts[1], QStringLiteral("Wybierz gminę (adres prowadzenia działalności) !"));
    }
    EXPECT_EQ(w.lvKeoLines->topLevelItemCount(), 0);
    w.chbCommunity->click();
    EXPECT_FALSE(w.BtnAddCommunity->isEnabled());
    // The community click cleared this box, and the checks below read Zb masses, so it is set
    // again by hand.
    w.chbZb->setChecked(true);

    // March alone: its weighing on its line, every month a line, March selected.
    w.cmbMonth->setCurrentIndex(3);
    w.actKeoSearchElemExecute();
    EXPECT_EQ(LiveLines(w.Card()), 12);
    ASSERT_NE(w.lvKeoLines->currentItem(), nullptr);
    EXPECT_EQ(w.lvKeoLines->currentItem()->text(0), QStringLiteral("marzec"));
    // The list shows the mass divided by 1000 with a decimal comma: 400 becomes 0,400.
    EXPECT_EQ(w.lvKeoLines->currentItem()->text(5), QStringLiteral("0,400"));
    // The whole year: July too.
    w.cmbMonth->setCurrentIndex(0);
    w.actKeoSearchElemExecute();
    EXPECT_GE(LiveLines(w.Card()), 12);
    // March is already on the card from the first search. A total of 1000 proves that the second
    // search did not add it again, which would give 1400.
    EXPECT_EQ(w.Card().Sum(TWasteKEO::FieldZb), 1000_d);

    // The save wants a number, then stores, tells and clears the page but its header.
    {
        vyktest::TBoxAnswer boxes;
        // The first save has no number and is refused, the second succeeds. The number is typed
        // with spaces around it and must reach the database trimmed, as the select below shows.
        w.actKeoSaveExecute();
        w.edtCardNr->setText(QStringLiteral(" 5/2024 "));
        w.actKeoSaveExecute();
        ASSERT_EQ(boxes.Texts.size(), 2);
        EXPECT_EQ(boxes.Texts[0], strtxtFormKEOList_005);
        EXPECT_EQ(boxes.Texts[1], strtxtKPO_005);
    }
    EXPECT_EQ(scalar(QStringLiteral("select NR_KARTY from KEO")), QStringLiteral("5/2024"));
    // Waste and lines are gone, while the number stays in its field. The year can be changed again
    // because no waste is chosen any more.
    EXPECT_EQ(w.Card().Waste.Id, 0);
    EXPECT_EQ(w.lvKeoLines->topLevelItemCount(), 0);
    EXPECT_EQ(w.edtCardNr->text(), QStringLiteral("5/2024"));
    EXPECT_TRUE(w.edtYear->isEnabled());

    // Saving with no lines is refused.
    {
        vyktest::TBoxAnswer boxes;
        w.actKeoSaveExecute();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], strtxtFormKEOList_004);
    }
}

// Before "Szukaj KEO" and on an empty list the card actions ask for a card instead of
// doing nothing; no workbook file is asked for.
TEST_F(KeoWindow, ListActionsWithoutACardAskForOne)
{
    int asked = 0;
    TFormKEOList::ChooseWorkbookFile = [&](QWidget *) {
        ++asked;
        return QString();
    };
    TFormKEOList w(nullptr, 0, &opt());
    const QString choose = QStringLiteral("Wybierz kartę na liście (\"Szukaj KEO\" wyszukuje karty).");
    // Round 0 runs before any search, round 1 after a search that found nothing. The two states
    // are separate cases, as the list may have no rows loaded or a loaded but empty result.
    for (int round = 0; round < 2; ++round) {
        // Boxes are answered with Yes, so a delete that went on to ask for confirmation would add
        // a different text and fail the comparison.
        vyktest::TBoxAnswer answers(QMessageBox::Yes);
        w.actEditKEO->trigger();
        w.actKeoDelete->trigger();
        w.actPreviewKEO->trigger();
        w.actKeoExcel->trigger();
        // One text for each of the four actions; comparing whole lists also rejects any extra box.
        EXPECT_EQ(answers.Texts, QStringList(4, choose)) << "round " << round;
        w.edtYearFilter->setValue(1999); // a year without cards
        w.actSearchExecute();
    }
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(w.PageControl->currentWidget(), w.tsList);
    EXPECT_EQ(previews, 0);
}

TEST_F(KeoWindow, AStoredCardIsFoundEditedPreviewedExportedAndDeletedFromTheList)
{
    AddWeighing(product, holder, QStringLiteral("250"), QDateTime(QDate(2024, 2, 5), QTime(10, 0)));
    TWasteKEO c;
    c.Year = 2024;
    c.Waste.Id = product;
    c.Holder.Id = holder;
    c.IsZb = true;
    c.CardNumber = QStringLiteral("1/2024");
    // The card is built without the window: the search collects the entries, DistributeItems puts
    // them on the month lines, and only then is the card saved. The weighing of 80 is added after
    // the save, which is what keeps it off the card.
    ASSERT_TRUE(waste->SearchKeoItems(false, c, QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
                                      QDateTime(QDate(2024, 12, 31), QTime(23, 59))));
    c.DistributeItems(-1);
    const int id = waste->SaveKeo(c);
    ASSERT_GT(id, 0);
    // A weighing of the year not on the card yet waits in the pending list.
    AddWeighing(product, holder, QStringLiteral("80"), QDateTime(QDate(2024, 9, 1), QTime(8, 0)));

    TFormKEOList w(nullptr, 0, &opt());
    EXPECT_EQ(w.PageControl->currentWidget(), w.tsList);
    w.edtYear->setValue(2024);
    // The stored card is looked up by waste and year, so the year has to be set first. The single
    // row in lvKeoItems is the weighing of 80, still waiting.
    w.actKeoProductExecute(); // the card of that waste and year is found
    EXPECT_EQ(w.Card().Id, id);
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Karta ewidencji odpadów - EDYCJA KARTY"));
    EXPECT_EQ(w.edtCardNr->text(), QStringLiteral("1/2024"));
    EXPECT_EQ(w.lvKeoItems->topLevelItemCount(), 1);
    // Empties the card page, so that the card seen there later can only have come from the list's
    // edit action.
    w.actKeoProductClearExecute();

    w.edtYearFilter->setValue(2024);
    w.actSearchExecute();
    ASSERT_EQ(w.Model->rowCount(), 1);
    EXPECT_EQ(w.Model->data(w.Model->index(0, 7), Qt::DisplayRole).toString(), QStringLiteral("X")); // ZB
    EXPECT_EQ(w.CurrentId(), id);
    w.actEditKEOExecute();
    EXPECT_EQ(w.PageControl->currentWidget(), w.tsCard);
    EXPECT_FALSE(w.edtYear->isEnabled());
    ASSERT_EQ(w.Card().PendingItems.size(), 1u);
    EXPECT_FALSE(w.Card().PendingItems[0].Selected);
    EXPECT_EQ(w.Card().PendingItems[0].Mass, 80_d);

    w.actPreviewKEOExecute();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(fullToolbar);
    w.actKeoPreviewExecute(); // the year from the card page: zoom only
    EXPECT_EQ(previews, 2);
    EXPECT_FALSE(fullToolbar);
    {
        // Without its template the preview says so instead of doing nothing.
        QTemporaryDir noTemplates;
        // An empty folder stands for a missing template. previews stays at 2, so no preview window
        // opened alongside the message.
        PrinterTemplateFolderOverride = noTemplates.path();
        vyktest::TBoxAnswer ok;
        w.actKeoPreviewExecute();
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        EXPECT_EQ(previews, 2);
        ASSERT_EQ(ok.Texts.size(), 1);
        EXPECT_TRUE(ok.Texts[0].startsWith(QStringLiteral("Brak szablonu wydruku"))) << ok.Texts[0].toStdString();
    }

    QTemporaryDir out;
    const QString book = out.filePath(QStringLiteral("keo.xlsx"));
    TFormKEOList::ChooseWorkbookFile = [&](QWidget *) { return book; };
    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        // The book is written first and then the question whether to open it is asked; Yes sends
        // its path to opened.
        w.actKeoExcelExecute();
        ASSERT_EQ(yes.Texts.size(), 1);
        EXPECT_EQ(yes.Texts[0], strtxtReportOpenExcelQuestion);
    }
    EXPECT_TRUE(QFile::exists(book));
    EXPECT_EQ(opened, QStringList{book}); // opened in its program, not run
    // The folder no/such does not exist, so the write fails. The only box is then the error, with
    // no question about opening.
    TFormKEOList::ChooseWorkbookFile = [&](QWidget *) { return out.filePath(QStringLiteral("no/such/k.xlsx")); };
    {
        vyktest::TBoxAnswer boxes;
        w.actKeoExcelExecute();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], strtxtReportSaveFileError);
    }

    {
        vyktest::TBoxAnswer yes(QMessageBox::Yes);
        w.actKeoDeleteExecute();
    }
    EXPECT_EQ(w.Model->rowCount(), 0);
    EXPECT_EQ(w.Card().Id, 0); // the card open on the card page went with it
    EXPECT_EQ(w.Card().Waste.Id, 0);
    // Deleting from the list only marks the row: it stays in KEO with USUNIETY set to 1 and is no
    // longer listed.
    EXPECT_EQ(scalar(QStringLiteral("select USUNIETY from KEO where ID = %1").arg(id)), QStringLiteral("1"));
}

TEST_F(KeoWindow, TheEntryEditorKeepsProcessesAndTransferApartAndStoresBlankChoicesEmpty)
{
    std::vector<TWasteKeoItem> entries(3);
    for (TWasteKeoItem &e : entries) {
        e.ElementType = KeoWeighing;
        e.IsZb = true;
        e.IsOd = true;
        e.RecoveryProcessId = 3;
        e.AcceptanceId = 1;
        e.ManagementId = 2;
    }
    // The editor works on the caller's entries through these pointers, so the vector must not grow
    // or be moved while the list is in use.
    std::vector<TWasteKeoItem *> list;
    for (TWasteKeoItem &e : entries)
        list.push_back(&e);
    {
        TFormKEOItem f(nullptr, list, &opt());
        EXPECT_EQ(f.cmbMethodOd->currentIndex(), 3); // R3 after the empty item
        EXPECT_TRUE(f.chbOd->isChecked());
        // The box follows the process combo and cannot be ticked by hand: it is on while a
        // recovery process is chosen and goes off when the combo returns to the blank item.
        EXPECT_FALSE(f.chbOd->isEnabled());
        EXPECT_EQ(f.cmbZbieranie->currentText(), QStringLiteral("Z"));
        EXPECT_TRUE(f.cmbGospodarowanie->isEnabled());
        // Recovery and disposal exclude each other, so choosing one resets the other. The blank
        // first item makes the index equal the process id, here 5 for D5.
        f.cmbMethodUn->setCurrentIndex(5); // D5: recovery goes
        EXPECT_EQ(f.cmbMethodOd->currentIndex(), 0);
        EXPECT_FALSE(f.chbOd->isChecked());
        EXPECT_TRUE(f.chbUn->isChecked());
        f.cmbZbieranie->setCurrentIndex(0);
        f.cmbGospodarowanie->setCurrentIndex(0);
        f.actOkExecute();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // One OK writes the same choices to every entry in the list, not only to the first.
    for (const TWasteKeoItem &e : entries) {
        EXPECT_EQ(e.DisposalProcessId, 5);
        EXPECT_EQ(e.DisposalProcess, QStringLiteral("D5"));
        EXPECT_TRUE(e.IsUn);
        EXPECT_FALSE(e.IsOd);
        EXPECT_EQ(e.RecoveryProcessId, 0);
        // The blank first items store no text.
        EXPECT_EQ(e.AcceptanceId, 0);
        EXPECT_EQ(e.Acceptance, QString());
        EXPECT_EQ(e.ManagementId, 0);
        EXPECT_EQ(e.Management, QString());
    }
    {
        TFormKEOItem f(nullptr, list, &opt());
        f.CmbBoxPrzekazanie->setCurrentIndex(1); // transfer kind 1: the processes go
        EXPECT_EQ(f.cmbMethodUn->currentIndex(), 0);
        EXPECT_FALSE(f.chbUn->isChecked());
        EXPECT_FALSE(f.cmbGospodarowanie->isEnabled());
        f.chbZb->setChecked(false);
        // setChecked() does not emit clicked, so the click handler is called directly to lock the
        // combo that depends on the box.
        f.chbZbClick();
        EXPECT_FALSE(f.cmbZbieranie->isEnabled());
        f.actOkExecute();
    }
    EXPECT_EQ(entries[0].TransferKindId, 1);
    EXPECT_EQ(entries[0].TransferKind, QStringLiteral("Z"));
    EXPECT_FALSE(entries[0].IsUn);
    EXPECT_EQ(entries[0].DisposalProcessId, 0);
    EXPECT_FALSE(entries[0].IsZb);
    EXPECT_EQ(entries[0].Acceptance, QString());
    // Anuluj changes nothing.
    {
        // The tick lives only in the dialog until OK copies it to the entries, so reject() has
        // nothing to undo.
        TFormKEOItem f(nullptr, list, &opt());
        f.chbOk->setChecked(true);
        f.reject();
    }
    EXPECT_FALSE(entries[0].IsOk);
}

TEST_F(KeoWindow, TheLineEditorsEntriesFilesAndNumbers)
{
    TWasteKeoLine line;
    line.Month = 4;
    for (int n = 0; n < 2; ++n) {
        TWasteKeoItem e;
        e.ElementType = n == 0 ? KeoKpoCard : KeoWeighing;
        e.OperationNumber = QStringLiteral("K/%1").arg(n);
        e.IsZb = true;
        e.Mass = 100_d;
        e.Date = QDateTime(QDate(2024, 4, 2), QTime(9, 0));
        line.Items.push_back(e);
    }
    // The entries were pushed straight into Items, so the line's totals and numbers have to be
    // worked out before the editor shows them.
    line.Recalculate();
    QTemporaryDir source;
    const QString scan = source.filePath(QStringLiteral("scan.pdf"));
    const QString program = source.filePath(QStringLiteral("run.sh"));
    for (const QString &f : {scan, program}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f == program ? "#!/bin/sh\ntouch /tmp/ran\n" : "%PDF-1.4\n");
    }
    // With the execute bit set the script could really start and create its marker file, which
    // gives the check for that file at the end its meaning.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int chosen = 0;
    QString next = scan;
    // The fixture's TearDown does not cover these two hooks. The replacements capture local
    // variables, so the test puts the old ones back itself.
    const auto savedChooseFile = TFormKEOLine::ChooseFile;
    const auto savedOpenFile = TFormKEOLine::OpenFile;
    TFormKEOLine::ChooseFile = [&](QWidget *) {
        ++chosen;
        return next;
    };
    QStringList viewed;
    TFormKEOLine::OpenFile = [&](const QString &f) {
        viewed << f;
        return true;
    };
    {
        TFormKEOLine f(nullptr, line, &opt());
        // Only the KPO card's number is listed; K/1 belongs to the weighing and is left out.
        EXPECT_EQ(f.memoKpo->toPlainText(), QStringLiteral("K/0"));
        EXPECT_EQ(f.lvKeoItems->topLevelItemCount(), 2);
        // No folder for the files: told, no dialog.
        opt().AttachedFilesFolder = source.filePath(QStringLiteral("missing"));
        {
            vyktest::TBoxAnswer boxes;
            f.actFileAddExecute();
            ASSERT_EQ(boxes.Texts.size(), 1);
            EXPECT_EQ(boxes.Texts[0], strtxtContractFolderNotFound);
        }
        // The folder is checked before the file dialog opens, so nobody picks a file that could
        // not be stored.
        EXPECT_EQ(chosen, 0);
        opt().AttachedFilesFolder = files.path();
        f.actFileAddExecute();
        next = program;
        f.actFileAddExecute();
        ASSERT_EQ(f.lvFiles->topLevelItemCount(), 2);
        EXPECT_EQ(f.lvFiles->topLevelItem(1)->text(1), QStringLiteral("run.sh"));
        f.lvFiles->setCurrentItem(f.lvFiles->topLevelItem(0));
        f.actFilePreviewExecute();
        // A file not saved yet is opened from the place it was picked from.
        EXPECT_EQ(viewed, QStringList{scan});
        // A program is never started from the line.
        f.lvFiles->setCurrentItem(f.lvFiles->topLevelItem(1));
        {
            vyktest::TBoxAnswer boxes;
            f.actFilePreviewExecute();
            ASSERT_EQ(boxes.Texts.size(), 1);
            EXPECT_TRUE(boxes.Texts[0].contains(QStringLiteral("run.sh")));
        }
        EXPECT_EQ(viewed.size(), 1);
        f.actFileDelExecute(); // dropped before saving: marked, never sent
        EXPECT_EQ(f.lvFiles->topLevelItemCount(), 1);
        // Removing every entry leaves no masses and no numbers.
        f.lvKeoItems->selectAll();
        f.actLineDelExecute();
        EXPECT_EQ(f.lvKeoItems->topLevelItemCount(), 0);
        EXPECT_EQ(f.memoKpo->toPlainText(), QString());
        // Typed after the entries were removed, since that step clears the field. OK stores the
        // text trimmed.
        f.memoKpo->setPlainText(QStringLiteral("  typed  "));
        f.actOkExecute();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    TFormKEOLine::ChooseFile = savedChooseFile;
    TFormKEOLine::OpenFile = savedOpenFile;
    EXPECT_EQ(line.KpoNumbersIn, QStringLiteral("typed"));
    EXPECT_TRUE(line.MassZb.IsZero());
    EXPECT_EQ(line.CountActiveItems(), 0);
    // The list showed one file, yet both remain in the line: State 0 is the one kept, State 1 the
    // one dropped.
    ASSERT_EQ(line.Files.size(), 2u);
    EXPECT_EQ(line.Files[0].State, 0);
    EXPECT_EQ(line.Files[1].State, 1);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/ran")));
    EXPECT_TRUE(TFormKEOLine::IsRunnable(program));
    EXPECT_FALSE(TFormKEOLine::IsRunnable(scan));
}

TEST_F(KeoWindow, EditingPendingEntriesSkipsCardsAndPlacesTheOthers)
{
    TFormKEOList w(nullptr, 1, &opt());
    TWasteKEO &c = w.Card();
    c.Waste.Id = product;
    // The entries go straight into the pending list without a search. The card comes first, so it
    // is row 0 below, and the weighing is row 1.
    for (int type : {KeoKpoCard, KeoWeighing}) {
        TWasteKeoItem e;
        e.ElementType = type;
        e.Mass = 50_d;
        e.ProductId = product;
        e.Date = QDateTime(QDate(2024, 6, 1), QTime(8, 0));
        c.PendingItems.push_back(e);
    }
    w.ShowPendingItems();
    ASSERT_EQ(w.lvKeoItems->topLevelItemCount(), 2);
    // Cards alone: nothing opens.
    w.lvKeoItems->topLevelItem(0)->setSelected(true);
    w.actKeoItemEditExecute();
    // FormKEOItem would point to the open editor; null shows that none was created for a selection
    // of cards only.
    EXPECT_EQ(FormKEOItem, nullptr);
    w.lvKeoItems->selectAll();
    // Has to be set up before the call that opens the editor, because a modal dialog does not
    // return until it is closed.
    vyktest::OnNextModal<TFormKEOItem>([](TFormKEOItem *f) {
        f->chbW->setChecked(true);
        f->actOkExecute();
    });
    w.actKeoItemEditExecute();
    EXPECT_EQ(c.PendingItems.size(), 1u); // the weighing went onto June's line
    EXPECT_EQ(c.PendingItems[0].ElementType, int(KeoKpoCard));
    ASSERT_NE(w.lvKeoLines->currentItem(), nullptr);
    EXPECT_EQ(w.lvKeoLines->currentItem()->text(0), QStringLiteral("czerwiec"));
    // The entry is dated 1 June, so its line is selected. Ticking chbW puts the mass of 50 into
    // this column as 0,050.
    EXPECT_EQ(w.lvKeoLines->currentItem()->text(1), QStringLiteral("0,050"));
}

TEST_F(KeoWindow, AFailedSaveIsToldAndTheCardStays)
{
    AddWeighing(product, holder, QStringLiteral("300"), QDateTime(QDate(2024, 5, 5), QTime(10, 0)));
    TFormKEOList w(nullptr, 1, &opt());
    w.edtYear->setValue(2024);
    w.actKeoProductExecute();
    w.cmbMonth->setCurrentIndex(5);
    w.actKeoSearchElemExecute();
    ASSERT_FALSE(w.Card().Lines.empty());
    // A file that cannot be copied into the station's folder fails the save.
    w.Card().Lines[0].Files.emplace_back(0, files.filePath(QStringLiteral("gone.pdf")), 0);
    w.edtCardNr->setText(QStringLiteral("9/2024"));
    vyktest::TBoxAnswer boxes;
    w.actKeoSaveExecute();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(QStringLiteral("Karta nie została zapisana"))) << boxes.Texts[0].toStdString();
    EXPECT_EQ(w.Card().Id, 0);
    EXPECT_EQ(w.Card().Waste.Id, product); // the card stays for another try
    // The failure leaves no card row behind, so saving again cannot meet a half-stored card.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from KEO")), QStringLiteral("0"));
}

TEST_F(KeoWindow, ACommunityCardTakesItsCommunitiesEntriesAndTheMonthPreviewItsMonth)
{
    // GMINY is not emptied between tests, so "update or insert" lets the same ids be written again
    // on the next run.
    Exec(QStringLiteral("update or insert into GMINY (ID, ID_WOJEWODZTWO, NAZWA) values (9101, 1, 'Oława') matching (ID)"));
    Exec(QStringLiteral("update or insert into GMINY (ID, ID_WOJEWODZTWO, NAZWA) values (9102, 1, 'Jelcz') matching (ID)"));
    const int a = AddFullCustomer(QStringLiteral("GA"), QStringLiteral("Mieszkańcy A"), QStringLiteral("Rynek 1"),
                                  QStringLiteral("55-200 Oława"));
    const int b = AddFullCustomer(QStringLiteral("GB"), QStringLiteral("Mieszkańcy B"), QStringLiteral("Rynek 2"),
                                  QStringLiteral("55-220 Jelcz"));
    Exec(QStringLiteral("update KLIENCI set ID_GMINA = 9101 where ID = :A"), {{QStringLiteral("A"), a}});
    Exec(QStringLiteral("update KLIENCI set ID_GMINA = 9102 where ID = :B"), {{QStringLiteral("B"), b}});
    // With masses 100, 200 and 400 the sum tells whose weighings were taken: both communities give
    // 300, and the holder's would raise it to 700.
    AddWeighing(product, a, QStringLiteral("100"), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    AddWeighing(product, b, QStringLiteral("200"), QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    AddWeighing(product, holder, QStringLiteral("400"), QDateTime(QDate(2024, 4, 6), QTime(10, 0))); // elsewhere
    int picks = 0;
    WastePickers().Community = [&](QWidget *, TCommunity &c, TWeightOpt *) {
        // The first pick gives Oława, each later one Jelcz. Setting picks back to 0 makes the next
        // pick Oława again.
        c.CommuneId = picks++ == 0 ? 9101 : 9102;
        c.CommuneName = c.CommuneId == 9101 ? QStringLiteral("Oława") : QStringLiteral("Jelcz");
        c.ProvinceName = QStringLiteral("dolnośląskie");
        return true;
    };
    opt().WasteCommunityTable = 0; // the province and community list
    // A holder's card of the same waste and year is not the community's.
    TWasteKEO own;
    own.Year = 2024;
    own.Waste.Id = product;
    own.CardNumber = QStringLiteral("H/2024");
    own.Lines.emplace_back();
    own.Lines.back().Month = 1;
    ASSERT_GT(waste->SaveKeo(own), 0);

    TFormKEOList w(nullptr, 1, &opt());
    w.edtYear->setValue(2024);
    w.actKeoProductExecute();
    w.chbCommunity->click();
    w.actKeoAddressExecute();
    EXPECT_EQ(w.Card().Place.CommunityId, 9101);
    EXPECT_EQ(w.Card().Id, 0);
    w.actKeoAddressAddExecute();
    // The main community is shown with its province, the added one by name alone.
    EXPECT_EQ(w.memoAddress->toPlainText(), QStringLiteral("Oława, dolnośląskie\nJelcz"));
    w.cmbMonth->setCurrentIndex(0);
    w.actKeoSearchElemExecute();
    EXPECT_EQ(w.Card().Sum(TWasteKEO::FieldOk), 300_d); // both communities, not the holder's own weighing
    w.edtCardNr->setText(QStringLiteral("G/2024"));

    // The month preview prints the chosen month's lines alone.
    w.cmbMonth->setCurrentIndex(3);
    w.actKeoPreviewMonthExecute();
    const TWasteKEO &printed = TManagerWastePrint::GetInstance()->PrintCopy();
    // all_of is also true for an empty range, so the lines must be shown to exist first.
    ASSERT_FALSE(printed.Lines.empty());
    EXPECT_TRUE(std::all_of(printed.Lines.begin(), printed.Lines.end(), [](const TWasteKeoLine &l) { return l.Month == 3; }));
    EXPECT_EQ(printed.CardNumber, QStringLiteral("G/2024"));

    {
        vyktest::TBoxAnswer boxes;
        w.actKeoSaveExecute();
    }
    // The second argument is the main community; 0 asks for the holder's card. Both cards share
    // the waste and year, and each is found only by its own key.
    const int id = waste->FindKeoId(product, 9101, 2024);
    ASSERT_GT(id, 0);
    EXPECT_EQ(waste->FindKeoId(product, 0, 2024), own.Id); // a community card is no holder's card
    EXPECT_EQ(scalar(QStringLiteral("select ID_GMINA_DODATKOWA from KEO where ID = %1").arg(id)), QStringLiteral("9102"));
    // Picking the community again finds the stored card with its further community.
    picks = 0;
    w.actKeoProductExecute();
    w.actKeoAddressExecute();
    EXPECT_EQ(w.Card().Id, id);
    ASSERT_EQ(w.Card().Place.ExtraCommunities.size(), 1u);
    EXPECT_EQ(w.Card().Place.ExtraCommunities[0].Name, QStringLiteral("Jelcz"));
    EXPECT_TRUE(w.chbCommunity->isChecked());
}
