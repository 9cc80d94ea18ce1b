// The contract windows driven offscreen as an operator uses them: the line editor in a
// tonne station, the agreement editor's checks, joint limit, activity boxes, files and
// rights, the list's rights and search, the price picker into an invoice line, the
// report read back from its PDF and the spreadsheet unzipped.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/frmAccessRights.h"
#include "invoices/contracts/ContractOutputs.h"
#include "invoices/contracts/frmContract.h"
#include "invoices/contracts/frmContractLine.h"
#include "invoices/contracts/frmContractList.h"
#include "invoices/contracts/frmContractPriceList.h"
#include "invoices/model/uInvoice.h"
#include "invoices/prices/frmPriceList.h"
#include "invoices/support/ContractsFixture.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/support/PdfReadBack.h"
#include "shell/support/OptionsFixture.h"
#include "support/WindowDriver.h"

using namespace DecimalLiterals;

namespace {

class ContractWindows : public ContractsDbTest
{
protected:
    void SetUp() override
    {
        ContractsDbTest::SetUp();
        current.Level = 1; // an administrator: every right
        ContractCataloguesLoader() = [](TContractProcessCatalogues &c) {
            c.Recovery.push_back({71, QStringLiteral("R5"), QStringLiteral("Recykling")});
            c.Disposal.push_back({81, QStringLiteral("D10"), QStringLiteral("Spalanie")});
            return true;
        };
    }
    void TearDown() override
    {
        ContractCataloguesLoader() = nullptr;
        ContractsDbTest::TearDown();
    }
};

QString unzipSheet(const QString &file)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished(10000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

} // namespace

TEST_F(ContractWindows, TheLineEditorTakesTonnePricesAndChecksItsLimits)
{
    opt().MassUnitIdx = 1; // Mg
    TContractLineItem line = Line(201, TDecimal(), 1);
    line.Id = 5;
    line.UnitPrice = 0.12_d;
    QPointer<TFormContractLine> w = new TFormContractLine(nullptr, &line, false, false, &opt());
    EXPECT_DOUBLE_EQ(w->sePrice->value(), 120.0);
    EXPECT_EQ(w->cmbLimitType->count(), 3);
    vyktest::TBoxAnswer answers;
    w->seLimitFrom->setValue(5);
    w->seLimitTo->setValue(3);
    w->actOkExecute();
    EXPECT_EQ(answers.Texts, QStringList{strtxtFormContractLine_002});
    w->seLimitTo->setValue(0); // no upper limit: accepted
    w->sePrice->setValue(95);
    w->cmbVatType->setCurrentIndex(2);
    EXPECT_EQ(w->seVat->value(), 0);
    EXPECT_FALSE(w->seVat->isEnabled());
    w->actOkExecute();
    EXPECT_EQ(line.UnitPrice, 0.095_d);
    EXPECT_EQ(line.LimitFrom, 5000_d);
    EXPECT_EQ(line.LimitTo, TDecimal());
    EXPECT_EQ(line.VatType, 2);
    delete w;

    // A decision's line: five periods, no price; a line without a product is refused.
    TContractLineItem empty;
    w = new TFormContractLine(nullptr, &empty, false, true, &opt());
    EXPECT_EQ(w->cmbLimitType->count(), 5);
    EXPECT_TRUE(w->pnlPrice->isHidden());
    w->actOkExecute();
    EXPECT_EQ(answers.Texts.last(), strtxtFormContractLine_001);
    delete w;
}

// The contract line shares the station's current currency with the invoices, the cash
// slips and the price entries: a new line starts with it and leaves its choice there.
TEST_F(ContractWindows, ALineTakesAndLeavesTheStationsCurrentCurrency)
{
    opt().LastInvoiceCurrency = 2; // chosen last in an invoice: GBP
    TContractLineItem fresh = Line(201, TDecimal(), 1);
    QPointer<TFormContractLine> w = new TFormContractLine(nullptr, &fresh, false, false, &opt());
    EXPECT_EQ(w->cmbCurrency->currentIndex(), 2);
    w->cmbCurrency->setCurrentIndex(1);
    w->actOkExecute();
    EXPECT_EQ(fresh.CurrencyId, 1);
    delete w;
    EXPECT_EQ(opt().LastInvoiceCurrency, 1);
    // A new price entry of a product starts with the line's EUR.
    TSimpleItem entry;
    entry.Name = QStringLiteral("Piasek");
    QPointer<TFormPriceLimitEdit> price = new TFormPriceLimitEdit(nullptr, &opt(), &entry);
    EXPECT_EQ(price->cmbCurrency->currentIndex(), 1);
    delete price;
    // A stored line keeps its own currency.
    TContractLineItem stored = Line(201, TDecimal(), 1);
    stored.Id = 7;
    stored.CurrencyId = 0;
    w = new TFormContractLine(nullptr, &stored, false, false, &opt());
    EXPECT_EQ(w->cmbCurrency->currentIndex(), 0);
    delete w;
}

TEST_F(ContractWindows, TheEditorChecksDatesActivityAndCustomer)
{
    TContractItem c;
    c.ContractType = ctDecision;
    QPointer<TFormContract> w = new TFormContract(nullptr, &opt(), &c);
    vyktest::TBoxAnswer answers;
    w->dtpDateStart->setDate(QDate(2024, 3, 2));
    w->dtpDateStop->setDate(QDate(2024, 3, 1));
    w->actOkExecute();
    w->dtpDateStart->setDate(QDate(2024, 3, 1));
    w->actOkExecute(); // start and end on one day: on to the activity, none ticked
    EXPECT_EQ(answers.Texts, (QStringList{strtxtFormContract_001, QStringLiteral("Zaznacz pole \"Działalność w zakresie\" !")}));

    // "Metoda Un" after "W" leaves only "Un".
    w->chbW->click();
    EXPECT_TRUE(w->chbW->isChecked());
    w->cmbUn->setCurrentIndex(1);
    Q_EMIT w->cmbUn->activated(1);
    EXPECT_TRUE(w->chbUn->isChecked());
    EXPECT_FALSE(w->chbW->isChecked() || w->chbZb->isChecked() || w->chbOk->isChecked() || w->chbOd->isChecked());
    EXPECT_EQ(w->cmbOd->currentIndex(), 0);
    // "Zb" clears the processes again.
    w->chbZb->click();
    EXPECT_EQ(w->cmbUn->currentIndex(), 0);
    EXPECT_FALSE(w->chbUn->isChecked());
    w->cmbUn->setCurrentIndex(1);
    Q_EMIT w->cmbUn->activated(1);
    w->seLimit->setValue(1200);
    w->cmbLimitType2->setCurrentIndex(1);
    w->seLimit2->setValue(100);
    w->actOkExecute();
    ASSERT_GT(c.Id, 0);
    EXPECT_EQ(c.DisposalId, 81);
    EXPECT_EQ(c.LimitType, 2);
    EXPECT_EQ(c.LimitType2, 1);
    EXPECT_EQ(DelphiToQDateTime(c.DateTo).date(), QDate(2024, 3, 1));
    delete w;

    // A contract needs a customer; open-ended it stores no end.
    TContractItem k;
    w = new TFormContract(nullptr, &opt(), &k);
    EXPECT_TRUE(w->seDays->isHidden());
    w->chbNoEndDates->setChecked(true);
    EXPECT_FALSE(w->dtpDateStop->isEnabled());
    w->actOkExecute();
    EXPECT_EQ(answers.Texts.last(), strtxtFormContract_002);
    k.CustomerId = 101;
    k.CustomerName = QStringLiteral("Budex S.A.");
    w->cmbPaymentType->setCurrentIndex(1);
    EXPECT_FALSE(w->seDays->isHidden());
    EXPECT_EQ(w->seDays->value(), 7);
    w->actOkExecute();
    ASSERT_GT(k.Id, 0);
    EXPECT_EQ(k.DateTo, 0);
    EXPECT_EQ(k.PaymentForm, 1);
    EXPECT_EQ(k.PaymentDays, 7);
    EXPECT_EQ(scalar(QStringLiteral("select DATA_DO from UMOWY where ID = %1").arg(k.Id)), QString());
    delete w;
    TContractItem again;
    ASSERT_TRUE(contracts->LoadContract(k.Id, again));
    w = new TFormContract(nullptr, &opt(), &again);
    EXPECT_TRUE(w->chbNoEndDates->isChecked());
    EXPECT_FALSE(w->dtpDateStop->isEnabled());
    EXPECT_EQ(w->dtpDateStop->date(), QDate::currentDate());
    delete w;
}

TEST_F(ContractWindows, EnterWalksTheEditorsFieldsToZapisz)
{
    // A decision: the header, then the limits and the processes, then "Zapisz", which
    // Enter presses; Escape typed into a field leaves the window open.
    TContractItem c;
    c.ContractType = ctDecision;
    QPointer<TFormContract> w = new TFormContract(nullptr, &opt(), &c);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->edtNbr->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->edtNbr);
    QTest::keyClick(w->edtNbr, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    const QList<QWidget *> decision = {w->dtpDateStart, w->dtpDateStop,   w->seLimit, w->cmbLimitType, w->seLimit2,
                                       w->cmbLimitType2, w->cmbOd,        w->cmbUn,   w->btnOk};
    for (QWidget *next : decision) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    vyktest::TBoxAnswer answers;
    QTest::keyClick(w->btnOk, Qt::Key_Return);
    EXPECT_EQ(answers.Texts, QStringList{QStringLiteral("Zaznacz pole \"Działalność w zakresie\" !")})
        << "Enter on \"Zapisz\" stores, and the decision without activity is refused";
    delete w;

    // A contract open-ended: the disabled end date, the hidden days and the decision's
    // fields are passed over.
    TContractItem k;
    w = new TFormContract(nullptr, &opt(), &k);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->chbNoEndDates->setChecked(true);
    w->dtpDateStart->setFocus();
    QTest::keyClick(w->dtpDateStart, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->cmbPaymentType);
    QTest::keyClick(w->cmbPaymentType, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->btnOk);
    // With a transfer the days come next.
    w->cmbPaymentType->setCurrentIndex(1);
    w->cmbPaymentType->setFocus();
    QTest::keyClick(w->cmbPaymentType, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->seDays);
    QTest::keyClick(w->seDays, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->btnOk);
    delete w;
}

TEST_F(ContractWindows, AJointLimitOverTwoOfThreeLines)
{
    TContractItem c;
    c.ContractType = ctDecision;
    TContractLineGroup *g = c.GetOpenGroup();
    g->AddLine(Line(201, 100_d, 2));
    g->AddLine(Line(202, 100_d, 2));
    g->AddLine(Line(203, 100_d, 2));
    QPointer<TFormContract> w = new TFormContract(nullptr, &opt(), &c);
    ASSERT_EQ(w->lvContractLine->topLevelItemCount(), 3);
    EXPECT_EQ(w->lvContractLine->columnCount(), 5); // no price columns for a decision
    EXPECT_EQ(w->lvContractLine->headerItem()->text(4), QStringLiteral("Okres")); // the limit's period
    w->lvContractLine->topLevelItem(1)->setSelected(true);
    w->lvContractLine->topLevelItem(2)->setSelected(true);
    vyktest::OnNextModal<TFormContractLine>([](TFormContractLine *l) {
        EXPECT_TRUE(l->pnlProduct->isHidden());
        l->seLimitTo->setValue(500);
        l->cmbLimitType->setCurrentIndex(1);
        l->actOkExecute();
    });
    w->actGroupAddExecute();
    ASSERT_EQ(c.Groups.size(), 2u);
    EXPECT_EQ(c.Groups[0]->LiveLineCount(), 1);
    EXPECT_EQ(c.Groups[1]->LiveLineCount(), 2);
    EXPECT_EQ(c.Groups[1]->Limit, 500_d);
    // The remaining line, then its group's row (none: no limit), the moved lines and
    // the bold joint-limit row.
    QStringList rows;
    for (int r = 0; r < w->lvContractLine->topLevelItemCount(); ++r)
        rows << w->lvContractLine->topLevelItem(r)->text(1) + QLatin1Char('|') + w->lvContractLine->topLevelItem(r)->text(2);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("P201|Produkt 201"), QStringLiteral("|Łączny limit"),
                                 QStringLiteral("P202|Produkt 202"), QStringLiteral("P203|Produkt 203"),
                                 QStringLiteral("|Łączny limit")}));
    EXPECT_TRUE(w->lvContractLine->topLevelItem(4)->font(2).bold());
    delete w;
}

TEST_F(ContractWindows, FilesNeedTheFolderAndAReadOnlyUserEditsNothing)
{
    TContractItem c;
    opt().ContractFilesFolder.clear();
    QPointer<TFormContract> w = new TFormContract(nullptr, &opt(), &c);
    {
        vyktest::TBoxAnswer answers;
        w->actFileAddExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtContractFolderNotFound});
    }
    EXPECT_TRUE(c.Files.empty());
    opt().ContractFilesFolder = dir.path();
    ContractFileChooser() = [this](QWidget *) { return dir.filePath(QStringLiteral("brak.pdf")); };
    w->actFileAddExecute();
    ASSERT_EQ(w->lvFiles->topLevelItemCount(), 1);
    EXPECT_EQ(w->lvFiles->topLevelItem(0)->text(1), QStringLiteral("brak.pdf"));
    EXPECT_EQ(w->lvFiles->topLevelItem(0)->text(2), QStringLiteral("Not found"));
    w->lvFiles->setCurrentItem(w->lvFiles->topLevelItem(0));
    w->actFileDelExecute();
    EXPECT_EQ(w->lvFiles->topLevelItemCount(), 0);
    EXPECT_EQ(c.Files[0].State, 1);
    delete w;

    // An operator (no rights of category 18) opens a stored contract read-only.
    TContractItem k;
    k.Number = QStringLiteral("RO/1");
    k.DateFrom = Day(2024, 1, 1);
    k.CustomerId = 101;
    ASSERT_GT(contracts->SaveContract(k), 0);
    current.Level = 2;
    w = new TFormContract(nullptr, &opt(), &k);
    EXPECT_FALSE(w->CanEdit());
    for (QAction *a : {w->actOk, w->actLineAdd, w->actLineEdit, w->actLineDel, w->actFileAdd, w->actFileDel,
                       w->actCustomerChange})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    delete w;
}

TEST_F(ContractWindows, TheListSearchesAddsAndKeepsItsRights)
{
    QPointer<TFormContractList> w = new TFormContractList(nullptr, &opt());
    EXPECT_EQ(w->gridContract->model()->rowCount(), 0);
    // The dictionary-two column bears that dictionary's name while it is in use.
    auto tab2Caption = [&w] { return w->gridContract->model()->headerData(4, Qt::Horizontal).toString(); };
    const bool tab2Active = opt().DictionaryTables[1]->Active;
    const QString tab2Name = opt().DictionaryTables[1]->Name;
    // Shown only while the dictionary is in use.
    EXPECT_EQ(w->gridContract->isColumnHidden(4), !tab2Active);
    opt().DictionaryTables[1]->Active = false;
    EXPECT_EQ(tab2Caption(), QStringLiteral("- - -"));

    opt().DictionaryTables[1]->Active = true;
    opt().DictionaryTables[1]->Name = QStringLiteral("Odbiorca");
    EXPECT_EQ(tab2Caption(), QStringLiteral("Odbiorca"));
    opt().DictionaryTables[1]->Active = tab2Active;
    opt().DictionaryTables[1]->Name = tab2Name;
    TContractItem k;
    k.Number = QStringLiteral("LISTA/1");
    k.DateFrom = Day(2024, 1, 1);
    k.CustomerId = 101;
    k.CustomerName = QStringLiteral("Budex S.A.");
    ASSERT_GT(contracts->SaveContract(k), 0);
    w->edtNbr->setText(QStringLiteral("lista/"));
    w->actSearchExecute();
    ASSERT_EQ(w->gridContract->model()->rowCount(), 1);
    EXPECT_EQ(w->CurrentId(), k.Id);
    EXPECT_FALSE(!w->actSummary->isVisible());
    w->pcList->setCurrentIndex(1);
    EXPECT_TRUE(w->DecisionsPage());
    EXPECT_TRUE(!w->actSummary->isVisible());
    w->pcList->setCurrentIndex(0);

    // Adding opens the editor on a new contract; the list is not searched again.
    vyktest::TBoxAnswer answers;
    vyktest::OnNextModal<TFormContract>([](TFormContract *e) { e->reject(); });
    w->actAddContractExecute();
    EXPECT_TRUE(answers.Texts.isEmpty());
    delete w;

    current.Level = 2; // no right to delete
    w = new TFormContractList(nullptr, &opt());
    w->actDelContractExecute();
    w->actAddContractExecute();
    EXPECT_EQ(answers.Texts, (QStringList{strtxtAccessError01, strtxtAccessError01}));
    delete w;
}

// An operator below administrator works on contracts as far as he was granted the
// contract rights; one not granted is refused.
TEST_F(ContractWindows, AnOperatorHasTheContractRightsHeIsGranted)
{
    TContractItem stored;
    stored.Number = QStringLiteral("PRAWA/1");
    stored.DateFrom = Day(2024, 1, 1);
    stored.CustomerId = 101;
    ASSERT_GT(contracts->SaveContract(stored), 0);
    current.Level = 2;
    // What the list and the editor let the current operator do: add from the list,
    // delete from the list, edit a new contract, edit the stored one.
    auto windowRights = [this, &stored] {
        QList<bool> can;
        vyktest::TBoxAnswer answers(QMessageBox::No);
        {
            TFormContractList w(nullptr, &opt());
            bool opened = false;
            QTimer closer;
            closer.setInterval(5);
            QObject::connect(&closer, &QTimer::timeout, [&opened] {
                if (auto *e = qobject_cast<TFormContract *>(QApplication::activeModalWidget())) {
                    opened = true;
                    e->reject();
                }
            });
            closer.start();
            w.actAddContractExecute();
            can << opened;
            answers.Texts.clear();
            w.actDelContractExecute(); // no row chosen: asks for one when allowed
            can << (answers.Texts != QStringList{strtxtAccessError01});
        }
        TContractItem fresh;
        can << TFormContract(nullptr, &opt(), &fresh).CanEdit();
        can << TFormContract(nullptr, &opt(), &stored).CanEdit();
        return can;
    };
    current.Id = 7018; // an operator of his own, whose rights no other case shares
    EXPECT_EQ(windowRights(), (QList<bool>{false, false, false, false}));
    ASSERT_TRUE(vyktest::GrantStationRights(opt(), current.Id, 18, {1, 2}))
        << "the rights list offers the contract rights";
    EXPECT_EQ(windowRights(), (QList<bool>{true, false, true, true}));

    current.Id = 7019; // granted nothing
    EXPECT_EQ(windowRights(), (QList<bool>{false, false, false, false}));
}

// Without a chosen row the list asks for one; an agreement another station removed
// meanwhile is told when it is edited or deleted, instead of nothing happening.
TEST_F(ContractWindows, TheListAsksForARowAndTellsWhatItCouldNotLoad)
{
    vyktest::TBoxAnswer answers(QMessageBox::Yes);
    auto *w = new TFormContractList(nullptr, &opt());
    w->actEditContractExecute();
    w->actDelContractExecute();
    EXPECT_EQ(answers.Texts, QStringList(2, strtxtKpDetail_03));
    TContractItem k;
    k.Number = QStringLiteral("ZNIKA/1");
    k.DateFrom = Day(2024, 1, 1);
    k.CustomerId = 101;
    k.CustomerName = QStringLiteral("Budex S.A.");
    ASSERT_GT(contracts->SaveContract(k), 0);
    w->edtNbr->setText(QStringLiteral("ZNIKA/"));
    w->actSearchExecute();
    ASSERT_EQ(w->CurrentId(), k.Id);
    exec(QStringLiteral("update UMOWY set USUNIETY = 1 where ID = %1").arg(k.Id));
    answers.Texts.clear();
    w->actEditContractExecute();
    w->actDelContractExecute();
    ASSERT_EQ(answers.Texts.size(), 3);
    EXPECT_TRUE(answers.Texts[0].startsWith(QStringLiteral("Nie udało się wczytać umowy.")));
    EXPECT_EQ(answers.Texts[1], strtxtDeleteRecordQuestion);
    EXPECT_TRUE(answers.Texts[2].startsWith(QStringLiteral("Nie udało się wczytać umowy.")));
    delete w;
}

TEST_F(ContractWindows, ThePricePickerPutsTheContractPriceIntoTheLine)
{
    const int p = NewProduct();
    const int weighing = Weigh(p, QDateTime::currentDateTime().addSecs(-30));
    TContractItem c;
    c.Number = QStringLiteral("CENA/T");
    c.DateFrom = QDateTimeToDelphi(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
    c.CustomerId = 101;
    TContractLineItem l = Line(p, TDecimal(), 0);
    l.UnitPrice = 0.09_d;
    l.Vat = 8;
    l.Discount = 3;
    c.GetOpenGroup()->AddLine(l);
    ASSERT_GT(contracts->SaveContract(c), 0);
    TInvoiceLine line;
    line.ProductId = p;
    line.CustomerId = 101;
    line.WeighingIds << weighing;
    QPointer<TFormContractPriceList> w = new TFormContractPriceList(nullptr, &opt(), 0, &line);
    while (w->gridContract->model()->canFetchMore(QModelIndex()))
        w->gridContract->model()->fetchMore(QModelIndex());
    ASSERT_EQ(w->gridContract->model()->rowCount(), 2);
    w->actOkExecute();
    EXPECT_EQ(line.UnitPrice, 0.09_d);
    EXPECT_EQ(line.VatRate, 8);
    EXPECT_EQ(line.DiscountPct, 3);
    // The invoice editor takes it per tonne into a tonne line.
    EXPECT_EQ(line.UnitPrice * 1000_d, 90_d);
    // The window's file lies with the other windows' files in the common data folder.
    auto *storage = w->findChild<TFormStorage *>();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->IniFileName, JoinPath(TFormStorage::PositionFolder(), QStringLiteral("contractPriceList.ini")));
    delete w;
}

TEST_F(ContractWindows, TheReportShowsWhatTheCheckCounts)
{
    PrinterTemplateFolderOverride = QStringLiteral(VYK_SOURCE_DIR "/printouts/printer");
    const int p = NewProduct();
    const int id = Decision(p, 10000_d, 1);
    ASSERT_GT(id, 0);
    Weigh(p, At(2024, 3, 5), 1234);
    Weigh(p, At(2024, 4, 5), 4000);
    std::vector<TContractInfoItem> rows;
    contracts->CheckContractLimits(0, ctDecision, At(2024, 3, 20), p, 0, 0, -1, 0, 0, 0_d, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Accepted, 1234_d);

    TReportContractData d;
    d.ContractType = ctDecision;
    d.Year = 2024;
    d.Month = 3;
    d.ContractId = id;
    d.ContractNumber = QStringLiteral("D/%1").arg(p);
    const QString pdf = dir.filePath(QStringLiteral("umowy.pdf"));
    ASSERT_TRUE(contracts->PrintContractReport(d, false, false, pdf)) << contracts->LastError.toStdString();
    const auto pages = vyktest::ReadPdf(pdf);
    ASSERT_FALSE(pages.empty());
    const QString all = pages[0].All;
    EXPECT_TRUE(all.contains(QStringLiteral("D/%1").arg(p))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("1234"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("8766"))) << all.toStdString(); // what remains of the month
    EXPECT_TRUE(all.contains(QStringLiteral("2024/03"))) << all.toStdString();

    // Without the template nothing is produced.
    PrinterTemplateFolderOverride = dir.path();
    EXPECT_FALSE(contracts->PrintContractReport(d, false, false, pdf));
    PrinterTemplateFolderOverride.clear();
}

TEST_F(ContractWindows, TheSpreadsheetBlocksCustomersAndPricesPerTonne)
{
    opt().MassUnitIdx = 1;
    std::vector<TRepContractDetailItem> lines(4);
    for (int i = 0; i < 4; ++i) {
        TRepContractDetailItem &l = lines[size_t(i)];
        l.CustomerId = i < 3 ? 101 : 102;
        l.CustomerName = i < 3 ? QStringLiteral("Budex S.A.") : QStringLiteral("Jan Rolnik");
        l.CustomerAddress = QStringLiteral("Polna 1");
        l.CustomerPostTown = QStringLiteral(" 00-001 Warszawa ");
        l.ContractNumber = QStringLiteral("U/%1").arg(i < 3 ? 1 : 2);
        l.DateFrom = Day(2024, 1, 1);
        l.ProductCode = QStringLiteral("17 01 0%1").arg(i + 1);
        l.NetPricePerMg = 0.085_d * 1000_d;
        l.Vat = 8;
        l.LimitTo = 5000_d;
        l.LimitType = 2;
    }
    lines[3].DateTo = ContractDayEnd(Day(2024, 12, 31));
    lines[3].CurrencyId = 1;
    EXPECT_EQ(lines[0].GetAddressText(), QStringLiteral("Polna 1, 00-001 Warszawa"));
    EXPECT_EQ(lines[0].GetDatesText(), QStringLiteral("od 2024-01-01"));
    EXPECT_EQ(lines[3].GetDatesText(), QStringLiteral("od 2024-01-01 do 2024-12-31"));
    EXPECT_EQ(lines[0].GetLimitText(opt()), QStringLiteral("< 5,000 na rok"));
    EXPECT_EQ(lines[0].GetGrossPrice(), 91.8_d);
    EXPECT_EQ(ContractPriceUnitText(1, true), QStringLiteral("EUR/Mg"));
    EXPECT_EQ(ContractPriceUnitText(0, false), QStringLiteral("zł/szt."));

    const QString file = dir.filePath(QStringLiteral("umowy.xlsx"));
    ASSERT_TRUE(WriteContractLinesWorkbook(lines, file, opt()));
    const QString sheet = unzipSheet(file);
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>85</v>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>91.8</v>")));
    for (const char *range : {"A4:A6", "B4:B6", "C4:C6", "D4:D6", "E4:E6", "F4:F6", "G4:G6", "L4:L6"})
        EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"%1\"/>").arg(QLatin1String(range)))) << range;
    EXPECT_FALSE(sheet.contains(QStringLiteral("H4:H6")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("A7:")));
    // The block numbers 1 and 2, the EUR line's price names its currency.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A7\"[^>]*><v>2</v>"))));
    QProcess styles;
    styles.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/styles.xml")});
    styles.waitForFinished(10000);
    EXPECT_TRUE(QString::fromUtf8(styles.readAllStandardOutput()).contains(QStringLiteral("EUR/Mg")));

    // A stored line priced by the piece keeps its price per piece; one by mass is per Mg.
    const int p = NewProduct();
    TContractItem c;
    c.Number = QStringLiteral("SZT/1");
    c.DateFrom = Day(2024, 1, 1);
    c.CustomerId = 102;
    TContractLineItem piece = Line(p, TDecimal(), 0);
    piece.ByMass = false;
    piece.UnitPrice = 4.5_d;
    c.GetOpenGroup()->AddLine(piece);
    c.GetOpenGroup()->AddLine(Line(p, TDecimal(), 0));
    ASSERT_GT(contracts->SaveContract(c), 0);
    std::vector<TRepContractDetailItem> stored;
    ASSERT_TRUE(contracts->LoadContractDetails(stored));
    int seen = 0;
    for (const TRepContractDetailItem &l : stored)
        if (l.ContractId == c.Id) {
            EXPECT_EQ(l.NetPricePerMg, l.ByMass ? 85_d : 4.5_d);
            ++seen;
        }
    EXPECT_EQ(seen, 2);

    // From the list: no contract line gives -1 and asks nothing.
    exec(QStringLiteral("update UMOWY set USUNIETY = 1 where TYP_UMOWY = 0"));
    EXPECT_EQ(ExportContractLinesToExcel(nullptr, &opt()), -1);
}
