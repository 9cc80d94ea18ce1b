// The waste transfer card editor and the card's print over a real station database:
// a new card from a weighing (defaults, number, the receiver's swap for receipt types
// 1 and 4), the checks before a save, the save and its PDF copy read back with
// Poppler, the template of each card date, the text-mode card byte for byte, a
// missing template told, and a proposed number renewed with the date's year.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "core/message_catcher.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportMatrix.h"
#include "printouts/support/PdfReadBack.h"
#include "printouts/vykReportOutput.h"
#include "shell/vykWeightClasses.h"
#include "waste/frmKPO.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

using namespace DecimalLiterals;

namespace {

// Each test starts with no cards and no weighings, one waste product, two customers with full
// addresses and the single card type 101. Tests reach the editor either by passing the result of
// LineOf to CreateFromWeighings or by calling TakeWeighing on an empty card. They then compare
// three places that must agree: the editor's widgets, the record behind Card(), and the database
// or the PDF. Options set through opt() are read by the editor and by PrintKpo alike, so a test
// sets them before the call they should affect.
class KpoWindow : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        // KPO_WAZENIA goes before the two tables it joins, so its rows cannot hold back the later
        // deletes. Emptying KPO is also what lets the tests expect a first number such as 1/2024.
        for (const char *t : {"KPO_WAZENIA", "KPO", "WAZENIA"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // Without stored defaults a test that needs a preset receiver has to store one itself
        // through StoreReceiverDefault.
        exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'def_waste'"));
        exec(QStringLiteral("delete from KPO_TYPY_KART"));
        // The ID is fixed because tests that save a TWasteKPO directly put 101 in CardTypeId; a
        // stored card has to share the type of the new one to count in its numbering.
        exec(QStringLiteral("insert into KPO_TYPY_KART (ID, NAZWA, OPIS, AKTYWNE, USUNIETE) values (101, 'KPO', '', 1, 0)"));
        PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
        // The lambda keeps this fixture's address, so TearDown has to remove the hook before the
        // fixture is destroyed. A test that sets its own hook replaces this one and must count
        // previews itself.
        vykreport::TFormReportPreview::ShowHook = [this](vykreport::TFormReportPreview &) { ++previews; };
        product = AddWasteProduct(QStringLiteral("15 01 04"), QStringLiteral("Opakowania z metali"));
        sender = AddFullCustomer(QStringLiteral("S"), QStringLiteral("Złomex"), QStringLiteral("ul. Stalowa 4"),
                                 QStringLiteral("30-001 Kraków"));
        receiver = AddFullCustomer(QStringLiteral("R"), QStringLiteral("Huta"), QStringLiteral("ul. Piecowa 1"),
                                   QStringLiteral("40-001 Katowice"));
        // The PDF copy, graphic mode and paper 0 are the common starting point; for a 2024 card
        // that combination selects repcard1_2019, as the template test shows.
        opt().KpoPdfFolder = pdfs.path();
        opt().KpoPdfExport = true;
        opt().KpoGraphicPrint = true;
        opt().KpoPaperFormat = 0;
    }
    void TearDown() override
    {
        // Both the hook and the template folder are shared by the whole process. Left in place,
        // the hook would write to the counter of a destroyed fixture, and a folder changed by one
        // test would be used by the next.
        vykreport::TFormReportPreview::ShowHook = nullptr;
        PrinterTemplateFolderOverride.clear();
        WasteDbTest::TearDown();
    }
    // A failed ASSERT_TRUE returns from this helper alone and the calling test runs on, so when a
    // test also fails on the receiver, read the failure reported here first.
    void StoreReceiverDefault()
    {
        TDefaultValues v;
        v.Receiver.Id = receiver;
        ASSERT_TRUE(waste->SaveDefaultValues(v));
    }
    // Gets a card line the way the program builds one: a throwaway card is loaded from the
    // weighing and its first line is copied out. The weighing must exist, since at(0) needs the
    // load to have produced a line.
    TWasteKpoDetail LineOf(int weighing)
    {
        TWasteKPO probe;
        waste->LoadKpoFromWeighing(probe, weighing, true);
        return probe.Weighings.at(0);
    }
    int product = 0, sender = 0, receiver = 0, previews = 0;
    // A fresh folder per test matters because two tests write a file of the same name, "KPO
    // 1_2024.pdf", and neither may read the other's copy.
    QTemporaryDir pdfs;
};

} // namespace

TEST_F(KpoWindow, NewCardFromAWeighingSavesWithItsPdf)
{
    StoreReceiverDefault();
    // The mass is followed through its units: 12340 kg here, 12.34 in the editor's box, 12340.000
    // in KPO.MASA and "12,340" on the printed card.
    const int w = AddWeighing(product, sender, QStringLiteral("12340"), QDateTime(QDate(2024, 6, 3), QTime(9, 30)),
                              QStringLiteral("KR 5"));
    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {LineOf(w)}));
    // The year in the number comes from the weighing's date, not from today, so this expectation
    // does not age.
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("1/2024"));
    EXPECT_EQ(f->edtWasteCode->text(), QStringLiteral("15 01 04"));
    EXPECT_TRUE(f->ChBoxZb->isChecked());
    EXPECT_TRUE(f->RBtnNo->isChecked());
    EXPECT_TRUE(f->rbMedicNo->isChecked());
    EXPECT_TRUE(f->memoDest_->toPlainText().startsWith(QStringLiteral("Huta")));
    EXPECT_TRUE(f->memoSource_->toPlainText().startsWith(QStringLiteral("Złomex")));
    EXPECT_DOUBLE_EQ(f->seMass->value(), 12.34);
    EXPECT_TRUE(f->seMass->isReadOnly()); // weighed: only the option lets it change
    EXPECT_FALSE(f->CmbBoxOdzysk->isEnabled());

    // The catcher must exist before the first OK, because the refusals are later read by position:
    // index 0 is the missing number, index 1 the missing activity.
    TMessageCatcher boxes;
    // Spaces alone must count as no number.
    f->edtNumber->setText(QStringLiteral("  "));
    f->actOkExecute();
    // The number is put back so that the next OK gets past the first check and stops at the
    // activity check.
    f->edtNumber->setText(QStringLiteral("1/2024"));
    f->ChBoxZb->setChecked(false);
    f->actOkExecute();
    f->ChBoxPrzek->setChecked(true); // a transfer alone passes the activity check
    // setChecked does not emit clicked, so the handler a user's click would run is called by hand.
    f->ChBoxPrzekClick();
    // With printing off, the PDF read below can come only from the export option.
    f->chbPrint->setChecked(false);
    f->actOkExecute();
    // Guards the two indexed reads that follow. Further messages are allowed here; if the save
    // failed, the next check on the result prints them.
    ASSERT_GE(boxes.Texts.size(), 2);
    EXPECT_EQ(boxes.Texts[0], QStringLiteral("Podaj numer karty!"));
    EXPECT_TRUE(boxes.Texts[1].startsWith(QStringLiteral("Wybierz przynajmniej jedną \"Działalność w zakresie\"")));
    EXPECT_EQ(f->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    // The save puts the new row's ID into the editor's own card, which is how the test finds the
    // row.
    const int id = f->Card().Id;
    ASSERT_GT(id, 0);
    // Saving also writes the card's number on the weighing's row, so the weighing can be
    // recognised as already carded.
    EXPECT_EQ(scalar(QStringLiteral("select KPO_NR_KARTY from WAZENIA where ID = %1").arg(w)), QStringLiteral("1/2024"));
    EXPECT_EQ(scalar(QStringLiteral("select MASA from KPO where ID = %1").arg(id)), QStringLiteral("12340.000"));

    // Without printing the station still writes the card's PDF copy.
    const QString file = QDir(pdfs.path()).filePath(QStringLiteral("KPO 1_2024.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    const auto pages = vyktest::ReadPdf(file);
    ASSERT_EQ(pages.size(), 1u);
    // The literals are UTF-8, so they are converted with fromUtf8; read as Latin-1, "Złomex" would
    // not match the page's text.
    for (const char *word : {"KPO", "1/2024", "15", "04", "Złomex", "Huta", "12,340"})
        EXPECT_TRUE(pages[0].All.contains(QString::fromUtf8(word))) << word << " in " << pages[0].All.toStdString();
}

// "Podgląd karty" of the editor prints and exports the card as the card list's preview
// does: the preview has "Drukuj" and "Eksport PDF".
TEST_F(KpoWindow, TheEditorsPreviewPrintsAndExports)
{
    StoreReceiverDefault();
    const int w = AddWeighing(product, sender, QStringLiteral("500"), QDateTime(QDate(2024, 6, 3), QTime(9, 30)),
                              QStringLiteral("KR 7"));
    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {LineOf(w)}));
    bool print = false, exportPdf = false;
    // Replaces the counting hook of SetUp, hence the increment here. The buttons are asked inside
    // the hook, while the preview is at hand, and the lambda refers to locals of this test, which
    // is fine because TearDown clears the hook before another test runs.
    vykreport::TFormReportPreview::ShowHook = [&](vykreport::TFormReportPreview &p) {
        ++previews;
        print = p.HasPrintButton();
        exportPdf = p.HasExportButton();
    };
    f->AkcPrintPreview->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(print);
    EXPECT_TRUE(exportPdf);
}

TEST_F(KpoWindow, ReceiptTypesOneAndFourSwapSenderAndReceiver)
{
    StoreReceiverDefault();
    // The last argument is the receipt type. The weighing's customer would normally be the card's
    // sender; with type 4 he becomes the receiver, and the stored default receiver takes the
    // sender's place.
    const int w = AddWeighing(product, sender, QStringLiteral("100"), QDateTime(QDate(2024, 6, 3), QTime(9, 30)),
                              QStringLiteral("KR 5"), 4);
    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {LineOf(w)}));
    EXPECT_EQ(f->Card().Sender.Id, receiver);
    EXPECT_EQ(f->Card().Receiver.Id, sender);
}

// "Dodaj ważenie" on an empty card fills it as a card made from that weighing: the
// number is the weighing customer's before receipt type 4 makes him the receiver.
TEST_F(KpoWindow, TheFirstTakenWeighingFillsTheCardAsACardMadeFromIt)
{
    StoreReceiverDefault();
    opt().KpoNumberFormat = 1; // numbered per sending customer
    // An earlier card of the weighing's customer makes the order of steps visible. Numbered before
    // the swap, the new card follows 4/2024 and gets 5/2024; numbered after it, the sender would
    // be the other customer, who has no cards, and the count would start at 1.
    TWasteKPO earlier;
    earlier.Year = 2024;
    earlier.CardTypeId = 101;
    earlier.CardNumber = QStringLiteral("4/2024");
    earlier.Sender.Id = sender;
    earlier.Waste.Id = product;
    ASSERT_GT(waste->SaveKpo(earlier), 0) << waste->LastError.toStdString();
    const int w = AddWeighing(product, sender, QStringLiteral("100"), QDateTime(QDate(2024, 6, 3), QTime(9, 30)),
                              QStringLiteral("KR 5"), 4);
    std::unique_ptr<TFormKPO> made(TFormKPO::CreateFromWeighings(nullptr, &opt(), {LineOf(w)}));
    // Neither card is saved, so the first does not use up the number and both are expected to
    // propose 5/2024.
    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {}));
    ASSERT_TRUE(f->TakeWeighing(QStringLiteral("W/%1").arg(w)));
    // Both numbers already stand in the editors, so putting the format back does not disturb the
    // checks below.
    opt().KpoNumberFormat = 0;
    EXPECT_EQ(made->edtNumber->text(), QStringLiteral("5/2024"));
    for (TFormKPO *k : {made.get(), f.get()}) {
        EXPECT_EQ(k->edtNumber->text(), QStringLiteral("5/2024"));
        EXPECT_EQ(k->Card().Sender.Id, receiver);
        EXPECT_EQ(k->Card().Receiver.Id, sender);
        EXPECT_EQ(k->edrNrRej->text(), QStringLiteral("KR 5"));
        EXPECT_EQ(k->dtpDate->date(), QDate(2024, 6, 3));
        EXPECT_EQ(k->edtWasteCode->text(), QStringLiteral("15 01 04"));
        EXPECT_TRUE(k->memoSource_->toPlainText().startsWith(QStringLiteral("Huta")));
        EXPECT_TRUE(k->memoDest_->toPlainText().startsWith(QStringLiteral("Złomex")));
    }
}

// "Dodaj ważenie" after the first weighing: each weighing offered, what the card says
// and what it holds afterwards; nothing changes on a refusal.
TEST_F(KpoWindow, LaterTakenWeighingsAddTheirMassOrAreRefusedWithTheReason)
{
    // The weighings below are one per outcome: two of the same waste, one of another waste, one of
    // a product that is no waste, one still open and one already on a stored card.
    const QDateTime day(QDate(2024, 6, 3), QTime(9, 30));
    const int first = AddWeighing(product, sender, QStringLiteral("1000"), day);
    const int same = AddWeighing(product, sender, QStringLiteral("500"), day.addSecs(3600));
    const int iron = AddWasteProduct(QStringLiteral("17 04 05"), QStringLiteral("Żelazo i stal"));
    const int otherWaste = AddWeighing(iron, sender, QStringLiteral("700"), day);
    const int sand = AddWeighing(AddProduct(QStringLiteral("P1"), QStringLiteral("Piasek")), sender,
                                 QStringLiteral("300"), day);
    const int open = AddWeighing(product, sender, QStringLiteral("200"), day);
    // The fixture adds finished weighings; this turns one into an open first weighing, which must
    // be answered like a number that does not exist.
    exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 1 where ID = %1").arg(open));
    const int carded = AddWeighing(product, sender, QStringLiteral("900"), day);
    TWasteKPO stored;
    stored.Year = 2024;
    stored.CardTypeId = 101;
    stored.CardNumber = QStringLiteral("9/2024");
    stored.Waste.Id = product;
    // Saving a card that holds this line is what ties the weighing to card 9/2024, the number the
    // refusal has to name.
    stored.Weighings.push_back(LineOf(carded));
    ASSERT_GT(waste->SaveKpo(stored), 0) << waste->LastError.toStdString();

    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {}));
    // Leaves the card with one line of 1000 kg, the state from which the table of cases starts.
    ASSERT_TRUE(f->TakeWeighing(QStringLiteral("W/%1").arg(first)));
    auto number = [](int id) { return QStringLiteral("W/%1").arg(id); };
    // The cases run in order on one card and depend on it. The first adds 500 kg to the 1000 kg
    // already there, giving 2 lines and 1.5 Mg; the refusals after it must leave exactly those
    // figures, and "on this card" works only because the first case took the same weighing.
    struct Case
    {
        const char *What;
        QString Number;
        bool DropConnection;
        bool Taken;
        const char *Told; // part of the one message, empty: none
        int Lines;
        double Tonnes;
    } cases[] = {
        {"the same waste", number(same), false, true, "", 2, 1.5},
        {"another waste", number(otherWaste), false, false, "dotyczy innego odpadu (Żelazo i stal)", 2, 1.5},
        {"no waste", number(sand), false, false, "nie dotyczy odpadu", 2, 1.5},
        {"on this card", number(same), false, false, "jest już na tej karcie", 2, 1.5},
        {"on another card", number(carded), false, false, "jest już na karcie KPO nr 9/2024", 2, 1.5},
        {"not found", QStringLiteral("W/99999"), false, false, "Nie ma zapisanego ważenia nr W/99999", 2, 1.5},
        {"an open first weighing", number(open), false, false, "Nie ma zapisanego ważenia", 2, 1.5},
        {"the database gone", number(same + 100), true, false, "", 2, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        if (c.DropConnection)
            module->ConnectionVykDB->Close();
        bool taken = false;
        QStringList told;
        {
            // A new catcher for each case keeps the messages of one weighing apart from the next;
            // its texts are copied out before it goes.
            TMessageCatcher boxes;
            taken = f->TakeWeighing(c.Number);
            told = boxes.Texts;
        }
        // Reopened before any check, since a failed ASSERT leaves the test at once and TearDown
        // still needs the connection.
        if (c.DropConnection)
            module->ConnectionVykDB->Open();
        EXPECT_EQ(taken, c.Taken);
        if (c.DropConnection) {
            // The database's failure is told as such, never as a missing weighing.
            ASSERT_EQ(told.size(), 1);
            EXPECT_FALSE(told[0].trimmed().isEmpty());
            EXPECT_FALSE(told[0].contains(QStringLiteral("Nie ma"))) << told[0].toStdString();
        } else if (*c.Told) {
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.Told))) << told[0].toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(f->lvWeighings->topLevelItemCount(), c.Lines);
        EXPECT_DOUBLE_EQ(f->seMass->value(), c.Tonnes);
        EXPECT_EQ(f->edtWasteCode->text(), QStringLiteral("15 01 04"));
    }
}

TEST_F(KpoWindow, AProposedNumberFollowsTheYearATypedOneStays)
{
    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {}));
    // An empty card has no weighing to take a date from, so its number carries the current year,
    // and the test computes its expectations from today.
    const int y = QDate::currentDate().year();
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("1/%1").arg(y));
    TWasteKPO stored;
    // Card 7 is stored in the following year, so moving the date there must give 8: the count is
    // taken again for the new year and not just the year's text replaced.
    stored.Year = y + 1;
    stored.CardTypeId = 101;
    stored.CardNumber = QStringLiteral("7/%1").arg(y + 1);
    stored.Waste.Id = product;
    ASSERT_GT(waste->SaveKpo(stored), 0);
    f->dtpDate->setDate(QDate(y + 1, 2, 1));
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("8/%1").arg(y + 1));
    // Per-month numbering renews it with the month too.
    opt().KpoNumberFormat = 2;
    f->dtpDate->setDate(QDate(y + 1, 3, 1));
    // The count starts again at 1 for the month, and the month is written with two digits.
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("1/03/%1").arg(y + 1));
    opt().KpoNumberFormat = 0;
    // setText emits textChanged but not textEdited. The editor must therefore recognise a number
    // that is no longer its own proposal without relying on textEdited, or the next date change
    // would overwrite it.
    f->edtNumber->setText(QStringLiteral("MY/1"));
    f->dtpDate->setDate(QDate(y + 2, 3, 1));
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("MY/1"));
}

TEST_F(KpoWindow, TemplatesByDateAndSettings)
{
    // The rows stand on both sides of the two changes of form, 1 January 2015 and 1 May 2019: the
    // last millisecond of 2014 still takes the old template, midnight the new one. Before 2015
    // neither the print mode nor the paper matters; later the paper counts in graphic mode alone,
    // so text mode with paper 1 still gives the "_mtrx" name.
    struct Case
    {
        QDateTime date;
        bool graphic;
        int paper;
        const char *name;
    } cases[] = {
        {QDateTime(QDate(2014, 12, 31), QTime(23, 59, 59, 999)), true, 1, "repcard1"},
        {QDateTime(QDate(2014, 12, 31), QTime(12, 0)), false, 0, "repcard1"},
        {QDateTime(QDate(2015, 1, 1), QTime(0, 0)), true, 0, "repcard1_2015"},
        {QDateTime(QDate(2015, 1, 1), QTime(0, 0)), true, 1, "repcard1_2015_A5"},
        {QDateTime(QDate(2019, 4, 30), QTime(23, 59)), false, 1, "repcard1_2015_mtrx"},
        {QDateTime(QDate(2019, 5, 1), QTime(0, 0)), true, 0, "repcard1_2019"},
        {QDateTime(QDate(2019, 5, 1), QTime(0, 0)), true, 1, "repcard1_2019_A5"},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), false, 0, "repcard1_2019_mtrx"},
    };
    for (const Case &c : cases) {
        const QString name = TModuleWaste::KpoTemplateName(c.date, c.graphic, c.paper);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.date.toString().toStdString();
        // A right name is not enough: the file must be in the template folder too, so renaming a
        // template without changing the code fails here.
        EXPECT_TRUE(QFile::exists(QStringLiteral(VYK_SOURCE_DIR "/printouts/printer/") +
                                  vykreport::TemplateFileName(name)));
    }
    TWasteKPO k;
    k.CardPrefix = QStringLiteral("KPO");
    k.CardNumber = QStringLiteral("12/2019");
    EXPECT_EQ(QFileInfo(TModuleWaste::KpoPdfFileName(QStringLiteral("/x"), k)).fileName(), QStringLiteral("KPO 12_2019.pdf"));
    k.CardPrefix.clear();
    // Without a prefix the name must not begin with the space that otherwise parts prefix and
    // number.
    EXPECT_EQ(QFileInfo(TModuleWaste::KpoPdfFileName(QStringLiteral("/x"), k)).fileName(), QStringLiteral("12_2019.pdf"));

    // A station that keeps PDF copies without a folder for them is told so.
    opt().KpoPdfFolder = QStringLiteral("  ");
    // The card gets a date that has a template, leaving the blank folder as the reason for the
    // refusal.
    k.CardDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
    EXPECT_FALSE(waste->PrintKpo(k, false, false, QString(), 1, true, false));
    EXPECT_TRUE(waste->LastError.contains(QStringLiteral("folderu"))) << waste->LastError.toStdString();
}

TEST_F(KpoWindow, TextModeCardByteForByteAndAMissingTemplateIsTold)
{
    // The record is filled by hand and not saved, so the printed bytes do not depend on database
    // IDs. Its texts have no Polish letters, which keeps the card's own data independent of the
    // character encoding used for printing.
    TWasteKPO k;
    k.CardPrefix = QStringLiteral("KPO");
    k.CardNumber = QStringLiteral("3/2024");
    k.Year = 2024;
    k.CardDate = QDateTime(QDate(2024, 6, 3), QTime(0, 0));
    k.Sender.Name = QStringLiteral("Zlomex");
    k.Sender.Address = QStringLiteral("ul. Stalowa 4");
    k.Sender.PostCode = QStringLiteral("30-001 Krakow");
    k.Receiver.Name = QStringLiteral("Huta");
    k.Waste.Code = QStringLiteral("15 01 04");
    k.Waste.Name = QStringLiteral("Opakowania z metali");
    k.Mass = 12340_d;
    k.PlateNumber = QStringLiteral("KR 5");
    opt().KpoGraphicPrint = false;
    opt().KpoPdfExport = false;
    // Any other printer language could put control codes into the output, and the comparison below
    // covers every byte.
    opt().MatrixESC = 2; // plain text
    QTemporaryDir out;
    vykreport::ReportPrintToFile = out.filePath(QStringLiteral("card.txt"));
    const bool printed = waste->PrintKpo(k, false, false, QString(), 1, false, true);
    // Cleared before the ASSERT, because an early return would leave later prints going to a file
    // in a folder that no longer exists.
    vykreport::ReportPrintToFile.clear();
    ASSERT_TRUE(printed) << waste->LastError.toStdString();
    QFile f(out.filePath(QStringLiteral("card.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString golden = QStringLiteral(VYK_SOURCE_DIR "/tests/waste/data/kpo_text_2019.txt");
    // With this variable set, the run overwrites the expected file and then compares it with
    // itself, so it passes whatever was printed. Use it to accept an intended change of layout,
    // and read the difference in the file afterwards.
    if (qEnvironmentVariableIsSet("VYK_WRITE_GOLDEN")) {
        QFile g(golden);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    // The writing QFile above ended with its block, which flushed and closed it, so this one reads
    // the complete file.
    QFile g(golden);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(bytes, g.readAll());

    // A station without the template is told why nothing printed.
    PrinterTemplateFolderOverride = out.path();
    EXPECT_FALSE(waste->PrintKpo(k, true, false, QString(), 1, false, true));
    EXPECT_TRUE(waste->LastError.contains(QStringLiteral("repcard1_2019_mtrx"))) << waste->LastError.toStdString();
    // Covers both prints of this test: neither the one sent to the file nor the failed one may
    // open a preview.
    EXPECT_EQ(previews, 0);
}

// The card's printout keeps every text inside its cell: the header cells are set
// smaller rather than cut ("…który przekazuje odpad", "Rok kalendarzowy"), and the
// mass keeps apart from the plate in the cell beside it (never "12,000WB777").
TEST_F(KpoWindow, ThePrintoutKeepsEveryTextInsideItsCell)
{
    StoreReceiverDefault();
    const int w = AddWeighing(product, sender, QStringLiteral("12000"), QDateTime(QDate(2024, 6, 3), QTime(9, 30)),
                              QStringLiteral("WB777"));
    std::unique_ptr<TFormKPO> f(TFormKPO::CreateFromWeighings(nullptr, &opt(), {LineOf(w)}));
    f->chbPrint->setChecked(false);
    TMessageCatcher boxes;
    f->actOkExecute();
    ASSERT_EQ(f->result(), QDialog::Accepted) << boxes.Texts.join(QLatin1Char('|')).toStdString();
    const auto pages = vyktest::ReadPdf(QDir(pdfs.path()).filePath(QStringLiteral("KPO 1_2024.pdf")));
    ASSERT_EQ(pages.size(), 1u);
    const vyktest::PdfPageText &page = pages[0];
    // The cells as the card lays them out (millimetres from the page's corner:
    // the 10 mm margins, the title band from the top margin).
    const struct
    {
        const char *Word;
        QRectF Cell;
    } cells[] = {
        {"kalendarzowy:", QRectF(140, 18, 30, 5)},
        {"przekazuje", QRectF(10, 24, 63.33, 5)},
        {"odpad", QRectF(10, 24, 63.33, 5)},
        {"transportuje", QRectF(73.33, 24, 63.33, 5)},
        {"przejmuje", QRectF(136.67, 24, 63.33, 5)},
    };
    for (const auto &c : cells) {
        const QRectF box = vyktest::FindWord(page, QString::fromUtf8(c.Word));
        // A word that was cut or not printed is not found and gives a null box; without this stop
        // the failure would look like a wrong position.
        ASSERT_FALSE(box.isNull()) << c.Word << " in " << page.All.toStdString();
        // Allows 0.3 mm on every side for rounding, so the first header cell accepts a word lying
        // between 9.7 and 73.63 mm across.
        EXPECT_TRUE(c.Cell.adjusted(-0.3, -0.3, 0.3, 0.3).contains(box))
            << c.Word << " at " << box.left() << "," << box.top() << " " << box.width() << "x" << box.height();
    }
    const QRectF mass = vyktest::FindWord(page, QStringLiteral("12,000"));
    const QRectF plate = vyktest::FindWord(page, QStringLiteral("WB777"));
    ASSERT_FALSE(mass.isNull()) << page.All.toStdString();
    ASSERT_FALSE(plate.isNull()) << page.All.toStdString();
    // The gap is measured from the mass's right edge to the plate's left edge, so an overlap gives
    // a negative number and fails as well.
    EXPECT_GE(plate.left() - mass.right(), 0.8);
}
