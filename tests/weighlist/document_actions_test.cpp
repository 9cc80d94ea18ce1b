// The weighing list's document actions over the sample register: wagon-set receipts,
// the export of one weighing to the station's export file, the report wizard's right,
// WZ numbers, prices, labels, cash slips, English and WZ receipts, axle records.
// Windows of later subsystems are the hooks those libraries fill; here the tests do.
#include "weighlist/support/WeighListFixture.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/vykResources.h"
#include "core/widgets/frmInputText.h"
#include "shell/StationAdapters.h"
#include "support/WindowDriver.h"
#include "weighlist/WeighListHooks.h"
#include "weighlist/frmWeighList.h"

// Drives the weighing list window's document actions and watches them through process-wide hooks.
// SetUp empties the WZ and price tables, fixes the user and the switches, and installs a receipt
// hook that records its calls. A test then installs the further hooks it needs, opens the list,
// stands on a weighing and calls an action. The outcome is read from the recorded calls, from the
// message-box texts or straight from the database. Where visibility is checked, hooks and options
// are set before open(), and TearDown removes the hooks because their lambdas point into the
// finished test.
class WeighListDocumentActions : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first here and the base tear-down last below, so everything this
        // class adds lives inside the base fixture's lifetime.
        WeighListDbTest::SetUp();
        insertSampleRegister();
        // Both tables start empty because the tests count all their rows and expect the first
        // proposed WZ number of the year to be 1.
        exec(QStringLiteral("delete from WZ"));
        exec(QStringLiteral("delete from WAZENIA_CENY"));
        // Level 1 passes every rights check in these tests; the tests about rights lower the user
        // to Level 2 themselves.
        current.Level = 1;
        current.Id = 11;
        opt().IsWeighClosing = false;
        opt().IsCompositionEnabled = false;
        opt().ExportWgtToFileWeighList = false;
        // Stands in for the receipt library: nothing is printed, the call is kept in receipts and
        // reported as successful.
        WeighListReceiptPrinter() = [this](TWeightOpt *, const TWeighListReceiptCall &c) {
            receipts.push_back(c);
            return true;
        };
    }
    void TearDown() override
    {
        // The hooks outlive the test while their lambdas hold this or references to test locals,
        // so one left installed would reach destroyed objects when the next test ran an action.
        WeighListReceiptPrinter() = nullptr;
        WeighListCompositionPrinter() = nullptr;
        WeighListReportWizard() = nullptr;
        WeighListDocumentWindows().clear();
        WeighingFileExporter = nullptr;
        WeighListDbTest::TearDown();
    }
    // Opens the list without a parent widget, so the returned pointer is the sole owner. Options
    // and hooks that decide what the window shows have to be set before this call.
    std::unique_ptr<TFormWeighList> open()
    {
        auto form = std::make_unique<TFormWeighList>(nullptr, false, &opt(), list.get());
        // With delete-on-close set, Qt would delete the window when it closes and the unique_ptr
        // would then delete it a second time.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->RefreshList(0, false); // 8, 7, 4, 3 (deleted), 2 (booked), 1
        return form;
    }
    // Makes the weighing with this ID the current row by searching the model, so tests don't
    // depend on row positions. FAIL() returns from this helper alone; the calling test is marked
    // failed but runs on.
    static void standOn(TFormWeighList &form, int id)
    {
        auto *m = form.Module()->ListModel(1);
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->IdOfRow(row) == id) {
                form.DBGrid->setCurrentIndex(m->index(row, 0));
                return;
            }
        FAIL() << "no row " << id;
    }
    // Filled by the hook from SetUp in call order, which is why tests can address the entries by
    // index.
    std::vector<TWeighListReceiptCall> receipts;
};

TEST_F(WeighListDocumentActions, OptionalActionsAreCreatedSwitchedOff)
{
    auto form = open();
    // Hidden and disabled are checked separately, because a hidden action that was still enabled
    // could be triggered from code.
    for (QAction *a : form->SwitchedOffActions()) {
        EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    // Without the libraries behind them, nor the switch, nor the program.
    EXPECT_FALSE(form->actReceiptComposition->isVisible());
    EXPECT_FALSE(form->AkcReport->isVisible());
    EXPECT_FALSE(form->actBDO->isVisible());
    EXPECT_EQ(form->AkcExport->menu(), nullptr);
    // The receipt menu: the preview, print and PDF, the wagon sets, then the English pair.
    const QList<QAction *> receipts = form->ReceiptMenu->actions();
    ASSERT_EQ(receipts.size(), 8);
    // The lists are compared position by position: entries 0 to 4, the separator at 5, then the
    // last two. A new menu entry therefore changes both the size and these slices.
    EXPECT_EQ(receipts.mid(0, 5), (QList<QAction *>{form->AkcPrintPreview, form->AkcPrint, form->AkcCreatePdf,
                                                     form->actReceiptComposition, form->actReceiptCompositionNettoDecl}));
    EXPECT_TRUE(receipts[5]->isSeparator());
    EXPECT_EQ(receipts.mid(6), (QList<QAction *>{form->AkcPrintPreviewEN, form->AkcPrintEN}));
    EXPECT_TRUE(form->AkcReceiptMenu->isVisible());

    // Switches and hooks are set first and a second window is opened, since the check is about
    // what a window shows when it is created; the first window is not looked at again.
    opt().IsCompositionEnabled = true;
    opt().ExportWgtToFileWeighList = true;
    WeighListCompositionPrinter() = [](TWeightOpt *, int, int) { return true; };
    WeighListReportWizard() = [](QWidget *, TWeightOpt *) {};
    auto shown = open();
    EXPECT_TRUE(shown->actReceiptComposition->isVisible());
    EXPECT_TRUE(shown->actReceiptCompositionNettoDecl->isVisible());
    EXPECT_TRUE(shown->AkcReport->isVisible());
    // Asserted rather than expected, because the next line dereferences the menu.
    ASSERT_NE(shown->AkcExport->menu(), nullptr);
    EXPECT_EQ(shown->AkcExport->menu()->actions(), (QList<QAction *>{shown->AkcExport, shown->AkcExportFile}));
}

TEST_F(WeighListDocumentActions, WagonSetReceiptsOfTheCurrentWeighing)
{
    std::vector<std::pair<int, int>> calls;
    WeighListCompositionPrinter() = [&](TWeightOpt *, int kind, int id) {
        calls.emplace_back(kind, id);
        return true;
    };
    auto form = open();
    standOn(*form, 7);
    form->actReceiptCompositionExecute();
    form->actReceiptCompositionNettoDeclExecute();
    // The two actions differ in the number passed to the printer, 23 and 100, while both pass the
    // ID of the current row, 7.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{23, 7}, {100, 7}}));
}

TEST_F(WeighListDocumentActions, ExportToFileTellsSuccessAndFailure)
{
    // The module is given the adapter's address, so the adapter is declared first and destroyed
    // last; both live until after the last export of the test.
    TStationOptionsAdapter adapter(opt());
    TModuleCommonDB common(nullptr, &adapter);
    opt().ExportWgtToFileFormat = 2;
    opt().PathToExportFolder = QStringLiteral("/tmp/export");
    std::vector<std::tuple<int, QString, QString>> seen;
    // Captured by reference, so changing it later switches the installed exporter between success
    // and failure without installing it again.
    bool result = true;
    WeighingFileExporter = [&](int format, const QString &folder, const TAdditionalInfoRecWgt &rec,
                               const TAdditionalInfoCode &) {
        seen.emplace_back(format, folder, rec.TicketNumber);
        return result;
    };
    auto form = open();
    standOn(*form, 7);
    {
        // The box catcher lives in its own block, so Texts holds the messages of this one action
        // and the next block starts with an empty list.
        vyktest::TBoxAnswer answers;
        form->AkcExportFileExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtExportSucceded});
    }
    // A file that could not be written is told, with the weighing and the folder.
    const QString failed = WeighingExportFailedText(QStringLiteral("12/2026"), QStringLiteral("/tmp/export"));
    EXPECT_TRUE(failed.contains(QStringLiteral("12/2026")) && failed.contains(QStringLiteral("/tmp/export")));
    result = false;
    {
        vyktest::TBoxAnswer answers;
        form->AkcExportFileExecute();
        EXPECT_EQ(answers.Texts, QStringList{failed});
    }
    EXPECT_EQ(seen, (std::vector<std::tuple<int, QString, QString>>{{2, "/tmp/export", "12/2026"},
                                                                   {2, "/tmp/export", "12/2026"}}));
    // A weighing that can no longer be read is not written as an empty record.
    exec(QStringLiteral("delete from WAZENIA where ID = 7"));
    // The exporter would succeed again if it were called, so the failure message below can only
    // come from the weighing that could not be read. The call count staying at 2 confirms that the
    // exporter was not reached.
    result = true;
    vyktest::TBoxAnswer answers;
    form->AkcExportFileExecute();
    EXPECT_EQ(seen.size(), 2u);
    // The message still names 12/2026 although the row has been deleted by then.
    EXPECT_EQ(answers.Texts, QStringList{failed});
}

TEST_F(WeighListDocumentActions, ReportWizardNeedsTheHistoryPreviewRight)
{
    int opened = 0;
    TFormWeighList *seenBusy = nullptr;
    // Opened before the hook is installed, because the lambda compares its owner with this form.
    // The button's visibility plays no part here, as the Execute method is called directly.
    auto form = open();
    WeighListReportWizard() = [&](QWidget *owner, TWeightOpt *o) {
        ++opened;
        EXPECT_EQ(o, &opt());
        // Busy is sampled inside the hook because it holds just while the wizard runs; after
        // AkcReportExecute returns, the form must be free again.
        if (form->Busy())
            seenBusy = form.get();
        EXPECT_EQ(owner, form.get());
    };
    // Rights are consulted for Level 2, whereas Level 1 would pass without them. Both right sets
    // name 14: paired with 2 the wizard is refused, paired with 7 it opens.
    current.Level = 2;
    list->HasRight = rights({{14, 2}});
    {
        vyktest::TBoxAnswer answers;
        form->AkcReportExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtAccessError01});
    }
    EXPECT_EQ(opened, 0);
    list->HasRight = rights({{14, 7}});
    form->AkcReportExecute();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seenBusy, form.get());
    EXPECT_FALSE(form->Busy());
}

TEST_F(WeighListDocumentActions, WzNumberProposedTypedAndStored)
{
    // The WZ table is empty, so the proposal is number 1 of the current year, whatever year the
    // test runs in.
    const QString next = QStringLiteral("1/%1/WZ").arg(QDate::currentDate().year());
    auto form = open();
    standOn(*form, 1);
    QString proposed;
    // The handler has to be registered before the action, because the modal dialog blocks
    // actWzAddExecute until something closes it. It reads the proposal, types another number and
    // confirms.
    vyktest::OnNextModal<TFormInputText>([&](TFormInputText *d) {
        proposed = d->edtInput->text();
        d->edtInput->setText(QStringLiteral("5/2026/WZ"));
        d->AkcOkExecute();
    });
    form->actWzAddExecute();
    EXPECT_EQ(proposed, next);
    // One query checks the text and its split parts: 5/2026/WZ is stored with NR_LP 5 and ROK
    // 2026, so the typed number wins over the proposed one.
    EXPECT_EQ(scalar(QStringLiteral("select NR_WZ || ':' || NR_LP || ':' || ROK from WZ where ID_WAZENIA = 1")),
              QStringLiteral("5/2026/WZ:5:2026"));
    EXPECT_EQ(form->CurrentId(), 1); // the list stands on it again

    // Again: the stored number is offered and changed in place.
    vyktest::OnNextModal<TFormInputText>([&](TFormInputText *d) {
        proposed = d->edtInput->text();
        d->edtInput->setText(QStringLiteral("6/2026/WZ"));
        d->AkcOkExecute();
    });
    form->actWzAddExecute();
    EXPECT_EQ(proposed, QStringLiteral("5/2026/WZ"));
    // The aggregate joins the numbers of all rows, so a result of just 6/2026/WZ proves both that
    // the number changed and that no second row was added.
    EXPECT_EQ(scalar(QStringLiteral("select list(NR_WZ) from WZ")), QStringLiteral("6/2026/WZ"));

    // Cancelled: nothing stored; a number another weighing has: refused with the reason.
    standOn(*form, 7);
    vyktest::OnNextModal<TFormInputText>([](TFormInputText *d) { d->AkcCancelExecute(); });
    form->actWzAddExecute();
    vyktest::OnNextModal<TFormInputText>([](TFormInputText *d) {
        d->edtInput->setText(QStringLiteral("6/2026/WZ"));
        d->AkcOkExecute();
    });
    {
        vyktest::TBoxAnswer answers;
        form->actWzAddExecute();
        // The size is asserted first because the next line reads the first text.
        ASSERT_EQ(answers.Texts.size(), 1);
        EXPECT_TRUE(answers.Texts[0].contains(QStringLiteral("WZ number already used"))) << answers.Texts[0].toStdString();
    }
    // The one row is still weighing 1's document; neither the cancelled dialog nor the refused
    // number left anything behind for weighing 7.
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WZ")), 1);

    // A booked weighing is refused before anything is asked.
    standOn(*form, 2);
    vyktest::TBoxAnswer answers;
    // No modal handler is registered this time: the refusal must come before the dialog, which
    // nothing here would close.
    form->actWzAddExecute();
    EXPECT_EQ(answers.Texts, QStringList{strtxtWeighList_004});
}

TEST_F(WeighListDocumentActions, PriceOfTheWeighingEditedAndStored)
{
    QString shownName;
    bool confirm = true;
    // The window hook is looked up by name and edits the price in place through the call record.
    // Its return value decides whether the edited price is stored.
    WeighListDocumentWindows()[QStringLiteral("FormPriceEdit")] = [&](QWidget *, TWeightOpt *, TWeighListDocumentCall &c) {
        shownName = c.Price->Name;
        c.Price->UnitPrice = TDecimal::FromString(QStringLiteral("0.5"));
        c.Price->VatRate = 8;
        return confirm;
    };
    auto form = open();
    standOn(*form, 7);
    // The hook changes the price even when it answers false, so the zero count shows that the
    // answer, not the changed fields, leads to storing.
    confirm = false;
    form->AkcPriceExceptionAddExecute();
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA_CENY")), 0);
    confirm = true;
    form->AkcPriceExceptionAddExecute();
    EXPECT_EQ(shownName, QStringLiteral("Piasek"));
    // The typed 0.5 reads back as 0.50000 because the column keeps five decimals.
    EXPECT_EQ(scalar(QStringLiteral("select CENA || ':' || VAT from WAZENIA_CENY where ID_WAZENIA = 7")),
              QStringLiteral("0.50000:8"));
}

TEST_F(WeighListDocumentActions, LabelMadeThenPrintedOnYes)
{
    std::vector<std::pair<QString, bool>> calls;
    WeighListDocumentWindows()[QStringLiteral("LabelAdd")] = [&](QWidget *, TWeightOpt *, TWeighListDocumentCall &c) {
        // The true of an add entry is a constant; just the print entries carry the flag of the
        // call.
        calls.emplace_back(QStringLiteral("add %1").arg(c.WeighingId), true);
        // The hook hands back the ID of the new label through the call record.
        c.ResultId = 5;
        return true;
    };
    WeighListDocumentWindows()[QStringLiteral("LabelPrint")] = [&](QWidget *, TWeightOpt *, TWeighListDocumentCall &c) {
        calls.emplace_back(QStringLiteral("print %1").arg(c.WeighingId), c.Print);
        return true;
    };
    auto form = open();
    for (QAction *a : {form->AkcAddLabel, form->AkcPrintLabel, form->AkcPrevLabel})
        a->setVisible(true); // as a station with labels shows them
    standOn(*form, 7);
    // Yes is the answer to both boxes of the action: the question before the label is made and the
    // one after it.
    vyktest::TBoxAnswer answers(QMessageBox::Yes);
    form->AkcAddLabelExecute();
    ASSERT_EQ(answers.Texts.size(), 2);
    EXPECT_EQ(answers.Texts[0], FormatText(strtxtCreateLbl, {QStringLiteral("12/2026")}));
    EXPECT_EQ(answers.Texts[1], strtxtLabelCreatedOk);
    // The buttons must follow the new label at once, without the test reloading the list.
    EXPECT_FALSE(form->AkcAddLabel->isEnabled());
    EXPECT_TRUE(form->AkcPrintLabel->isEnabled());
    EXPECT_TRUE(form->AkcPrevLabel->isEnabled());
    form->AkcPrevLabelExecute();
    // The first print entry, with Print true, comes from the add action after the Yes; the last
    // one, with Print false, is the preview.
    EXPECT_EQ(calls, (std::vector<std::pair<QString, bool>>{{"add 7", true}, {"print 7", true}, {"print 7", false}}));
}

TEST_F(WeighListDocumentActions, CashSlipOverTheSelection)
{
    std::vector<std::pair<int, QList<int>>> calls;
    // The KP and KW actions share this window and differ in Kind: 0 for the first, 1 for the
    // second. With no further rows selected, Ids holds just the current weighing.
    WeighListDocumentWindows()[QStringLiteral("FormKpDetail")] = [&](QWidget *, TWeightOpt *, TWeighListDocumentCall &c) {
        calls.emplace_back(c.Kind, c.Ids);
        return true;
    };
    auto form = open();
    standOn(*form, 7);
    // Without the cash-slip module switched on nothing happens.
    form->actKpAddExecute();
    EXPECT_TRUE(calls.empty());
    opt().IsCashDocEnabled = true;
    form->actKpAddExecute();
    form->actKwAddExecute();
    EXPECT_EQ(calls, (std::vector<std::pair<int, QList<int>>>{{0, {7}}, {1, {7}}}));
    // SetUp above does not touch this switch, so the test puts it back itself.
    opt().IsCashDocEnabled = false;
}

// The invoice and fiscal receipt actions in their menu buttons: shown while their
// windows are installed, the invoices also only while the invoice module is on.
TEST_F(WeighListDocumentActions, InvoiceAndFiscalMenusFollowTheModuleAndTheInstalledWindows)
{
    // Packs five visibilities into one text so that a failure shows them together. The order is
    // the invoice button, its summary and list actions, then the fiscal button and its list
    // action.
    const auto shown = [](TFormWeighList &f) {
        return QStringList{QString::number(f.AkcFVDropDown->isVisible()), QString::number(f.AkcFVAddSummary->isVisible()),
                           QString::number(f.AkcFVInvoiceList->isVisible()), QString::number(f.AkcFiscalMenu->isVisible()),
                           QString::number(f.AkcFiscalList->isVisible())}
            .join(QLatin1Char(' '));
    };
    opt().IsInvoiceEnabled = true;
    // The module is on but no window is installed, so everything stays hidden.
    EXPECT_EQ(shown(*open()), "0 0 0 0 0");
    QStringList opened;
    // The name is captured by value: the hooks run after the loop has ended, when a reference to
    // the loop variable would no longer be valid.
    for (const char *name : {"FormInvoiceSummary", "FormFiscalList"})
        WeighListDocumentWindows()[QString::fromLatin1(name)] = [&, name](QWidget *, TWeightOpt *, TWeighListDocumentCall &c) {
            opened << QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(c.Kind);
            return true;
        };
    auto form = open();
    EXPECT_EQ(shown(*form), "1 1 1 1 1");
    EXPECT_EQ(form->InvoiceMenu->actions(), (QList<QAction *>{form->AkcFVAddSummary, form->AkcFVInvoiceList}));
    EXPECT_EQ(form->FiscalMenu->actions(), QList<QAction *>{form->AkcFiscalList});
    // The toolbar carries the drop-down button alone; the actions inside its menu must not appear
    // a second time on either toolbar.
    EXPECT_TRUE(form->ToolBarDocuments->actions().contains(form->AkcFVDropDown));
    EXPECT_FALSE(form->ToolBarDocuments->actions().contains(form->AkcFVAddSummary));
    EXPECT_FALSE(form->ToolBar->actions().contains(form->AkcFVAddSummary));
    // Going through trigger() tests the connection as well, since Qt ignores the trigger of a
    // disabled action. The two invoice actions open the same window, with Kind 2 for the summary
    // and 1 for the list.
    form->AkcFVAddSummary->trigger();
    form->AkcFVInvoiceList->trigger();
    form->AkcFiscalList->trigger();
    EXPECT_EQ(opened, (QStringList{"FormInvoiceSummary 2", "FormInvoiceSummary 1", "FormFiscalList 0"}));
    opt().IsInvoiceEnabled = false;
    // A window opened with the module off loses its three invoice entries, while the fiscal pair
    // depends on its installed window alone.
    EXPECT_EQ(shown(*open()), "0 0 0 1 1");
}

// The document windows of the cash-slip and invoice modules ask their rights
// whatever the buttons show: refused, the window is not opened.
TEST_F(WeighListDocumentActions, DocumentWindowsAskTheirRights)
{
    QStringList opened;
    for (const char *name : {"FormKpDetail", "FormKpList", "FormInvoiceSummary"})
        WeighListDocumentWindows()[QString::fromLatin1(name)] = [&, name](QWidget *, TWeightOpt *, TWeighListDocumentCall &c) {
            opened << QStringLiteral("%1 %2").arg(QString::fromLatin1(name)).arg(c.Kind);
            return true;
        };
    opt().IsCashDocEnabled = true;
    auto form = open();
    standOn(*form, 7);
    // The order of these calls is the order of the expected texts and openings below.
    const auto runAll = [&] {
        form->actKpAddExecute();
        form->actKpListExecute();
        form->AkcFVAddSummaryExecute();
        form->AkcFVInvoiceListExecute();
    };
    current.Level = 2;
    // The right that opens the report wizard counts for nothing here: all four actions are
    // refused.
    list->HasRight = rights({{14, 7}});
    {
        vyktest::TBoxAnswer answers;
        runAll();
        EXPECT_EQ(answers.Texts, QStringList(4, strtxtAccessError01));
    }
    EXPECT_TRUE(opened.isEmpty());
    // With 20 at 1 and 21 at 7, adding a cash slip and listing invoices pass, while the cash-slip
    // list and the invoice summary are refused. That gives two messages and two openings.
    list->HasRight = rights({{20, 1}, {21, 7}});
    {
        vyktest::TBoxAnswer answers;
        runAll();
        EXPECT_EQ(answers.Texts, QStringList(2, strtxtAccessError01));
    }
    EXPECT_EQ(opened, (QStringList{"FormKpDetail 0", "FormInvoiceSummary 1"}));
    // Emptied so that the last comparison sees the administrator's run alone.
    opened.clear();
    current.Level = 1; // administrators need no rights
    runAll();
    EXPECT_EQ(opened, (QStringList{"FormKpDetail 0", "FormKpList 0", "FormInvoiceSummary 2", "FormInvoiceSummary 1"}));
    opt().IsCashDocEnabled = false;
}

TEST_F(WeighListDocumentActions, EnglishAndWzReceiptsFollowTheBookingRule)
{
    // With weighing closing on, direct printing needs a booked weighing while previews stay open:
    // weighing 7 gives a refusal when printed but two recorded previews, and booked weighing 2
    // prints.
    opt().IsWeighClosing = true;
    auto form = open();
    standOn(*form, 7); // not booked
    {
        vyktest::TBoxAnswer answers;
        form->AkcPrintENExecute();
        EXPECT_EQ(answers.Texts, QStringList{strtxtWeighList_005});
    }
    EXPECT_TRUE(receipts.empty());
    form->AkcPrintPreviewENExecute();
    form->actWZPreviewExecute();
    standOn(*form, 2); // booked
    form->AkcPrintENExecute();
    ASSERT_EQ(receipts.size(), 3u);
    // The English preview of an unbooked weighing comes with printing forbidden inside it, whereas
    // the WZ preview that follows allows it.
    EXPECT_TRUE(receipts[0].EnFlag && !receipts[0].Direct && !receipts[0].PrintAllowed && !receipts[0].WzFlag);
    EXPECT_TRUE(receipts[1].WzFlag && receipts[1].PrintAllowed && !receipts[1].EnFlag && !receipts[1].Direct);
    EXPECT_TRUE(receipts[2].EnFlag && receipts[2].Direct && receipts[2].Copies == 1);
    EXPECT_EQ(receipts[2].WeighingId, 2);
}

// Looks up axle record files by weighing and pass in a temporary folder tree, without the database
// fixture. A file ending in _3 serves pass 1 when there is no _1 file: weighing 5 gets 5_3.log,
// weighing 6 gets 6_1.log although 6_3.log exists. Pass 3 itself finds nothing.
TEST(WeighListAxleRecords, FileOfEachPass)
{
    QTemporaryDir root;
    const QDateTime day(QDate(2026, 1, 10), QTime(8, 0));
    // Records lie under year and then day, both taken from the date of the weighing: 10 January
    // 2026 gives 2026/2026-01-10.
    const QString folder = root.filePath(QStringLiteral("2026/2026-01-10"));
    QDir().mkpath(folder);
    auto touch = [&](const QString &name) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("5_3.log"));
    touch(QStringLiteral("6_1.log"));
    touch(QStringLiteral("6_3.log"));
    touch(QStringLiteral("6_2.log"));
    struct
    {
        int Id, Pass;
        const char *File;
    } cases[] = {{5, 1, "5_3.log"}, {5, 2, ""}, {6, 1, "6_1.log"}, {6, 2, "6_2.log"}, {7, 1, ""}, {0, 1, ""}, {6, 3, ""}};
    for (const auto &c : cases) {
        // The trace number joins both keys, so 52 means weighing 5, pass 2.
        SCOPED_TRACE(c.Id * 10 + c.Pass);
        const QString expected = *c.File ? QDir(folder).filePath(QString::fromLatin1(c.File)) : QString();
        EXPECT_EQ(WeighListAxleRecordFile(c.Id, day, c.Pass, root.path()), expected);
    }
    // Without a valid date no folder can be derived, so the result is empty even though files for
    // weighing 6 exist.
    EXPECT_EQ(WeighListAxleRecordFile(6, QDateTime(), 1, root.path()), QString());
}
