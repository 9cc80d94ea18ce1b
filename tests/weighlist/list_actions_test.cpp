// The weighing list's receipt, export and label-search actions over the sample
// register: which receipts the receipts library is asked for and with which options,
// the booking rule, the PDF results, and an export that holds the whole list.
#include "weighlist/support/WeighListFixture.h"

#include <QAction>
#include <QDir>
#include <QTableView>
#include <QTest>

#include "core/vykResources.h"
#include "core/widgets/frmWizard.h"
#include "support/WindowDriver.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/frmSearchByBarcode.h"
#include "weighlist/frmWeighList.h"

// Replaces the receipt printer with a recorder: every request the list makes ends up in calls, and
// the tests check the ids, their order and the options. A test opens the list, selects rows by
// weighing id and executes an action directly. The results queue decides which requests fail.
class WeighListActions : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        current.Level = 1;
        opt().WeighKindOnList = true;
        opt().IsWeighClosing = false;
        opt().PdfIsWeighList = true;
        calls.clear();
        // The callback holds this fixture's address, so TearDown has to remove it before the
        // fixture is destroyed.
        WeighListReceiptPrinter() = [this](TWeightOpt *, const TWeighListReceiptCall &c) {
            calls.push_back(c);
            // One result is used up per request, in order, and an empty queue means success. With
            // {false, true} the first receipt fails and the second is made.
            const bool ok = results.empty() ? true : results.takeFirst();
            // A successful request hands back the path of a file that does not exist, and only if
            // the caller passed a list to collect it.
            if (ok && c.PdfFiles)
                *c.PdfFiles << QStringLiteral("/nonexistent/%1.pdf").arg(c.WeighingId);
            return ok;
        };
    }
    void TearDown() override
    {
        WeighListReceiptPrinter() = nullptr;
        WeighListDbTest::TearDown();
    }
    std::unique_ptr<TFormWeighList> open()
    {
        auto form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->RefreshList(0, false); // 8, 7, 4, 3 (deleted), 2 (booked), 1
        return form;
    }
    // Selects the rows of the ids in the vehicle list.
    void select(TFormWeighList &form, const QList<int> &ids)
    {
        QTableView *g = form.DBGrid;
        g->clearSelection();
        auto *m = g->model();
        // Goes through the rows the model has loaded, so the order of the given ids has no
        // influence and a weighing that is not loaded is skipped.
        for (int row = 0; row < m->rowCount(); ++row)
            if (ids.contains(form.Module()->ListModel(1)->IdOfRow(row)))
                g->selectionModel()->select(m->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QList<int> calledIds() const
    {
        QList<int> r;
        for (const auto &c : calls)
            r << c.WeighingId;
        return r;
    }
    std::vector<TWeighListReceiptCall> calls;
    QList<bool> results;
};

TEST_F(WeighListActions, PrintingIsRefusedAsAWholeWhenOneWeighingIsNotBooked)
{
    opt().IsWeighClosing = true;
    auto form = open();
    // Weighing 2 is booked and the others are not. The action still refuses the whole selection,
    // with a single message and no request at all.
    select(*form, {8, 7, 4, 2, 1});
    vyktest::TBoxAnswer answers;
    form->AkcPrintExecute();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(answers.Texts, QStringList{strtxtWeighList_005});
    // Booked, they print, each once, directly, one copy.
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 1"));
    // The same form with the same selection, not reloaded by the test. The new booking marks have
    // to count all the same.
    form->AkcPrintExecute();
    EXPECT_EQ(calledIds(), (QList<int>{8, 7, 4, 2, 1}));
    for (const auto &c : calls) {
        EXPECT_TRUE(c.Direct && c.Print && c.PrintAllowed);
        EXPECT_FALSE(c.SavePdf || c.WzFlag || c.EnFlag);
        EXPECT_EQ(c.Copies, 1);
    }
}

TEST_F(WeighListActions, PreviewOfAnUnbookedWeighingAndThoseAfterItOffersNoPrinting)
{
    opt().IsWeighClosing = true;
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 1 where ID in (8, 4)"));
    auto form = open();
    select(*form, {8, 7, 4});
    form->AkcPrintPreviewExecute();
    ASSERT_EQ(calledIds(), (QList<int>{8, 7, 4}));
    // Weighing 8 is booked and comes before the unbooked 7, so it may be printed. Weighing 4 is
    // booked as well, yet it follows 7 and loses printing with it.
    EXPECT_TRUE(calls[0].PrintAllowed);
    EXPECT_FALSE(calls[1].PrintAllowed);
    EXPECT_FALSE(calls[2].PrintAllowed);
    for (const auto &c : calls)
        EXPECT_FALSE(c.Direct);
}

TEST_F(WeighListActions, PdfOfSeveralWeighingsTellsEveryFailure)
{
    opt().PdfFolder = QStringLiteral("/srv/kwity");
    const QString folder = QDir::toNativeSeparators(opt().PdfFolder);
    // The values are the number that failed, the number selected and the folder.
    const QString oneFailed = FormatText(strtxtPdfNotCreated, {1, 2, folder});
    // One failure gives the same message whether it comes first or last, so neither an early stop
    // nor a later success may hide it. Both requests are made in every case.
    struct
    {
        QList<bool> Results;
        QString Told;
    } cases[] = {{{false, true}, oneFailed},
                 {{true, false}, oneFailed},
                 {{false, false}, FormatText(strtxtPdfNotCreated, {2, 2, folder})},
                 {{true, true}, strtxtPdfWasCreated + QStringLiteral("\n") + folder}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Told.toStdString());
        // The recorder keeps requests from the previous pass. Without clearing, the ids would add
        // up and calls[0] would be an old one.
        calls.clear();
        results = c.Results;
        auto form = open();
        select(*form, {8, 7});
        vyktest::TBoxAnswer answers;
        form->AkcCreatePdfExecute();
        EXPECT_EQ(calledIds(), (QList<int>{8, 7}));
        EXPECT_TRUE(calls[0].SavePdf && !calls[0].Print);
        EXPECT_EQ(answers.Texts, QStringList{c.Told});
    }
    // No folder to write to: told, and nothing is asked of the receipts.
    opt().PdfFolder = QStringLiteral("  ");
    // A folder name of blanks counts as no folder.
    calls.clear();
    {
        auto form = open();
        select(*form, {8, 7});
        vyktest::TBoxAnswer answers;
        form->AkcCreatePdfExecute();
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(answers.Texts, QStringList{strtxtPdfNoFolder});
    }
    opt().PdfFolder = QStringLiteral("/srv/kwity");
    // One weighing whose file does not exist: no question to open it.
    calls.clear();
    auto form = open();
    select(*form, {8});
    vyktest::TBoxAnswer answers;
    // The results queue is empty here, so the request succeeds and returns /nonexistent/8.pdf. The
    // silence therefore comes from the missing file and not from a failed receipt.
    form->AkcCreatePdfExecute();
    EXPECT_EQ(calledIds(), QList<int>{8});
    EXPECT_TRUE(answers.Texts.isEmpty());
}

TEST_F(WeighListActions, WithoutTheReceiptsLibraryNoReceiptActions)
{
    // Has to happen before the form is opened, since the checks below expect the actions to be
    // hidden from the start.
    WeighListReceiptPrinter() = nullptr;
    auto form = open();
    EXPECT_FALSE(form->AkcPrint->isVisible());
    EXPECT_FALSE(form->AkcPrintPreview->isVisible());
    EXPECT_FALSE(form->AkcCreatePdf->isVisible());
    // A hidden action can still be executed from code, so hiding alone does not protect against
    // the empty hook.
    form->AkcPrintExecute(); // nothing to call, nothing breaks
}

// The export wizard gets every row of the filtered list, not only the first page.
TEST_F(WeighListActions, ExportHoldsTheWholeList)
{
    // More rows than one page holds, so the list cannot have loaded them all when it opens.
    const int extra = TModuleWeighList::PageRows + 30;
    for (int i = 0; i < extra; ++i)
        insertWeighing(1000 + i, QStringLiteral("NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, NR_WAGI, TYP_WAGI, USUNIETY"),
                       QStringLiteral("'%1/2025', 2, '2025-06-01 08:00', 1, 1, 0").arg(1000 + i));
    auto form = open();
    // Makes sure part of the list is still missing. If everything were loaded already, the count
    // below would prove nothing. The 6 are the sample weighings that the vehicle list shows.
    ASSERT_LT(form->DBGrid->model()->rowCount(), extra + 6);
    int exported = -1;
    // Registered before the action runs, because a modal window does not return until it is
    // closed. The rows are counted while the wizard is open, and reject lets the action finish. An
    // exported of -1 would mean that no wizard came up.
    vyktest::OnNextModal<TFormWizard>([&](TFormWizard *w) {
        exported = form->DBGrid->model()->rowCount();
        w->reject();
    });
    form->AkcExportExecute();
    EXPECT_EQ(exported, extra + 6);
}

TEST_F(WeighListActions, TheLabelSearchOpensOnce)
{
    auto form = open();
    bool opened = false;
    vyktest::OnNextModal<TFormSearchByBarcode>([&](TFormSearchByBarcode *w) {
        opened = true;
        w->close();
    });
    form->AkcSearchByBarcodeExecute();
    EXPECT_TRUE(opened);
    // The global pointer must be empty again once the window has closed.
    EXPECT_TRUE(FormSearchByBarcode.isNull());
}
