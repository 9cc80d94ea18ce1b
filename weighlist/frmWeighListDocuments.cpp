// The weighing list's document actions: wagon-set receipts, the export of one

#include "core/vykStationSlot.h"
// weighing to the station's export file, the report wizard, the waste registry, and
// the document actions of the optional modules (receipts in English, WZ documents,
// labels, cash slips, invoices, fiscal receipts, waste cards, prices, axle records).
// Windows of later subsystems are reached through the hooks those libraries fill.
#include "weighlist/frmWeighList.h"

#include <QAction>
#include <QCursor>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "core/vykDbFields.h"
#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/ModuleDispacher.h"
#include "core/modUser.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/frmInputText.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/WasteRegistryLink.h"
#include "shell/frmMainVyk.h"
#include "shell/vykWeightClasses.h"
#include "weighing/axles/frmWgtAxle.h"
#include "weighlist/modWeighList.h"

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TWeighListCompositionPrinter> s_WeighListCompositionPrinter{"WeighListCompositionPrinter"};

TWeighListCompositionPrinter &WeighListCompositionPrinter()
{
    return s_WeighListCompositionPrinter;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TWeighListReportWizard> s_WeighListReportWizard{"WeighListReportWizard"};

TWeighListReportWizard &WeighListReportWizard()
{
    return s_WeighListReportWizard;
}

// A join the station fills when it is assembled; listed from the start so that an
// empty one is reported.
static TStationSlot<TWeighListWeighingDeleted> s_WeighListWeighingDeleted{"WeighListWeighingDeleted"};

TWeighListWeighingDeleted &WeighListWeighingDeleted()
{
    return s_WeighListWeighingDeleted;
}

QHash<QString, TWeighListDocumentWindow> &WeighListDocumentWindows()
{
    static QHash<QString, TWeighListDocumentWindow> windows;
    return windows;
}

QString WeighListAxleRecordFile(int WeighingId, const QDateTime &PassDate, int Pass, const QString &Root)
{
    if (WeighingId <= 0 || !PassDate.isValid() || (Pass != 1 && Pass != 2))
        return QString();
    const QString root = Root.isEmpty() ? JoinPath(CommonAppDataFolder(), QStringLiteral("Orvel/Vyk/LogAxle")) : Root;
    const QDate d = PassDate.date();
    const QString folder = JoinPath(JoinPath(root, QString::number(d.year())), d.toString(QStringLiteral("yyyy-MM-dd")));
    for (int n : Pass == 1 ? QList<int>{1, 3} : QList<int>{2}) {
        const QString file = JoinPath(folder, QStringLiteral("%1_%2.log").arg(WeighingId).arg(n));
        if (QFileInfo::exists(file))
            return file;
    }
    return QString();
}

void TFormWeighList::buildDocumentActions(const std::function<QAction *(const char *, const char *)> &Make)
{
    actReceiptComposition = Make("Podgląd składu", nullptr);
    actReceiptCompositionNettoDecl = Make("Podgląd składu - masa dekl.", nullptr);
    AkcExportFile = new QAction(QStringLiteral("Eksport do pliku"), this);
    AkcReport = Make("Raport", nullptr);
    actBDO = Make("BDO", nullptr);

    AkcPrintEN = Make("Drukuj EN", nullptr);
    AkcPrintPreviewEN = Make("Podgląd EN", nullptr);
    actWZPreview = Make("Podgląd WZ", nullptr);
    actWzAdd = Make("Dodaj WZ", nullptr);
    AkcAddLabel = Make("Utwórz banderolę", "Ctrl+Alt+B");
    AkcPrintLabel = Make("Drukuj banderolę", "Ctrl+Alt+P");
    AkcPrevLabel = Make("Podgląd banderoli", "Ctrl+Alt+V");
    actKpAdd = Make("Utwórz KP", nullptr);
    actKwAdd = Make("Utwórz KW", nullptr);
    actKpList = Make("Lista KP/KW", nullptr);
    AkcFVAddSummary = Make("Wystaw fakturę zbiorczą", nullptr);
    AkcFVInvoiceList = Make("Lista faktur", nullptr);
    AkcFiscalList = Make("Lista paragonów", nullptr);
    AkcKPO_Report = Make("Raport po KPO", nullptr);
    AkcKPOCard = Make("Karta KPO", nullptr);
    AkcPriceExceptionAdd = Make("Zmień cenę dla ważenia", nullptr);
    AkcPriceExceptionList = Make("Lista cen dla ważeń", nullptr);
    AkcAxisWgt_1 = Make("Szczegóły osi 1", nullptr);
    AkcAxisWgt_2 = Make("Szczegóły osi 2", nullptr);
    for (QAction *a : SwitchedOffActions()) {
        a->setVisible(false);
        a->setEnabled(false);
    }

    const std::pair<QAction *, void (TFormWeighList::*)()> handlers[] = {
        {actReceiptComposition, &TFormWeighList::actReceiptCompositionExecute},
        {actReceiptCompositionNettoDecl, &TFormWeighList::actReceiptCompositionNettoDeclExecute},
        {AkcExportFile, &TFormWeighList::AkcExportFileExecute},
        {AkcReport, &TFormWeighList::AkcReportExecute},
        {actBDO, &TFormWeighList::actBDOExecute},
        {AkcPrintEN, &TFormWeighList::AkcPrintENExecute},
        {AkcPrintPreviewEN, &TFormWeighList::AkcPrintPreviewENExecute},
        {actWZPreview, &TFormWeighList::actWZPreviewExecute},
        {actWzAdd, &TFormWeighList::actWzAddExecute},
        {AkcAddLabel, &TFormWeighList::AkcAddLabelExecute},
        {AkcPrintLabel, &TFormWeighList::AkcPrintLabelExecute},
        {AkcPrevLabel, &TFormWeighList::AkcPrevLabelExecute},
        {actKpAdd, &TFormWeighList::actKpAddExecute},
        {actKwAdd, &TFormWeighList::actKwAddExecute},
        {actKpList, &TFormWeighList::actKpListExecute},
        {AkcFVAddSummary, &TFormWeighList::AkcFVAddSummaryExecute},
        {AkcFVInvoiceList, &TFormWeighList::AkcFVInvoiceListExecute},
        {AkcFiscalList, &TFormWeighList::AkcFiscalListExecute},
        {AkcKPO_Report, &TFormWeighList::AkcKPO_ReportExecute},
        {AkcKPOCard, &TFormWeighList::AkcKPOCardExecute},
        {AkcPriceExceptionAdd, &TFormWeighList::AkcPriceExceptionAddExecute},
        {AkcPriceExceptionList, &TFormWeighList::AkcPriceExceptionListExecute},
        {AkcAxisWgt_1, &TFormWeighList::AkcAxisWgt_1Execute},
        {AkcAxisWgt_2, &TFormWeighList::AkcAxisWgt_2Execute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);

    // Shown by the station's switches and by what is installed.
    const bool composition = m_options && m_options->IsCompositionEnabled && bool(WeighListCompositionPrinter());
    actReceiptComposition->setVisible(composition);
    actReceiptCompositionNettoDecl->setVisible(composition);
    AkcReport->setVisible(bool(WeighListReportWizard()));
    // The waste cards, where they are switched on and built, as the invoices and the
    // cash slips show with their switches: the button "KPO" drops down the card of
    // the current weighing and the card report.
    const bool waste = m_options && m_options->KPO_En;
    const bool kpoReport = waste && WeighListDocumentWindows().value(QStringLiteral("FormKPO_Report"));
    const bool kpoCard = waste && WeighListDocumentWindows().value(QStringLiteral("FormKPO"));
    // The items offered, or not, in one go: what is not shown cannot be run either.
    const auto offer = [](std::initializer_list<std::pair<QAction *, bool>> Items) {
        for (auto [action, shown] : Items) {
            action->setVisible(shown);
            action->setEnabled(shown);
        }
    };
    // A button that drops down Items in Menu: the items leave the toolbar, and the
    // button shows while any of them does.
    const auto menuButton = [&](QMenu *&Menu, const char *Caption, const QList<QAction *> &Items) {
        Menu = new QMenu(this);
        Menu->addActions(Items);
        for (QAction *a : Items)
            ToolBarDocuments->removeAction(a);
        QAction *button = Make(Caption, nullptr);
        const bool shown = std::any_of(Items.begin(), Items.end(), [](const QAction *a) { return a->isVisible(); });
        offer({{button, shown}});
        connect(button, &QAction::triggered, this, [menu = Menu] { menu->popup(QCursor::pos()); });
        return button;
    };
    offer({{AkcKPO_Report, kpoReport}, {AkcKPOCard, kpoCard}});
    AkcKPODropDown = menuButton(KPOMenu, "KPO", {AkcKPOCard, AkcKPO_Report});
    offer({{actBDO, TWasteRegistryLink().IsWasteRegistryToolInstalled()}});
    // Invoices and fiscal receipts: their menu buttons, while their windows are installed
    // (the invoices also only while the invoice module is switched on).
    const bool invoices = m_options && m_options->IsInvoiceEnabled &&
                          bool(WeighListDocumentWindows().value(QStringLiteral("FormInvoiceSummary")));
    const bool fiscal = bool(WeighListDocumentWindows().value(QStringLiteral("FormFiscalList")));
    offer({{AkcFVAddSummary, invoices}, {AkcFVInvoiceList, invoices}, {AkcFiscalList, fiscal}});
    AkcFVDropDown = menuButton(InvoiceMenu, "Faktury", {AkcFVAddSummary, AkcFVInvoiceList});
    AkcFiscalMenu = menuButton(FiscalMenu, "Paragon", {AkcFiscalList});
    // The prices of a weighing in one button.
    AkcPriceDropDown = menuButton(PriceMenu, "Ceny", {AkcPriceExceptionAdd, AkcPriceExceptionList});
    // The wagon-set receipts are in the receipt menu "Kwit ważenia".
    for (QAction *a : {actReceiptComposition, actReceiptCompositionNettoDecl})
        ToolBarDocuments->removeAction(a);
    ReceiptMenu = new QMenu(this);
    ReceiptMenu->addActions({AkcPrintPreview, AkcPrint, AkcCreatePdf, actReceiptComposition, actReceiptCompositionNettoDecl});
    ReceiptMenu->addSeparator();
    ReceiptMenu->addActions({AkcPrintPreviewEN, AkcPrintEN});
    AkcReceiptMenu = Make("Kwit ważenia", nullptr);
    AkcReceiptMenu->setVisible(bool(WeighListReceiptPrinter()));
    connect(AkcReceiptMenu, &QAction::triggered, this, &TFormWeighList::AkcReceiptMenuExecute);
    if (m_options && m_options->ExportWgtToFileWeighList) {
        // The export button drops down "Eksport" and "Eksport do pliku".
        auto *menu = new QMenu(this);
        menu->addAction(AkcExport);
        menu->addAction(AkcExportFile);
        AkcExport->setMenu(menu);
        addAction(AkcExportFile);
    }
}

QList<QAction *> TFormWeighList::SwitchedOffActions() const
{
    QList<QAction *> off = {AkcPrintEN,    AkcPrintPreviewEN, actWZPreview,  actWzAdd,     AkcAddLabel,
                            AkcPrintLabel, AkcPrevLabel,      AkcKPO_Report, AkcKPOCard,   AkcAxisWgt_1,
                            AkcAxisWgt_2};
    // The cash slips while their module is on; the weighing prices while invoices or
    // cash slips are; each only when its window is there.
    auto there = [](const char *window) { return bool(WeighListDocumentWindows().value(QString::fromLatin1(window))); };
    const bool cash = m_options && m_options->IsCashDocEnabled;
    if (!cash || !there("FormKpDetail"))
        off << actKpAdd << actKwAdd;
    if (!cash || !there("FormKpList"))
        off << actKpList;
    const bool prices = cash || (m_options && m_options->IsInvoiceEnabled);
    if (!prices || !there("FormPriceEdit"))
        off << AkcPriceExceptionAdd;
    if (!prices || !there("FormPriceExtList"))
        off << AkcPriceExceptionList;
    return off;
}

QString TFormWeighList::currentText(const QString &Field) const
{
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    if (!m || !g->currentIndex().isValid())
        return QString();
    return m->FieldText(g->currentIndex().row(), Field);
}

TDbValue TFormWeighList::currentValue(const QString &Field) const
{
    QTableView *g = CurrentGrid();
    auto *m = qobject_cast<TWeighListModel *>(g->model());
    if (!m || !g->currentIndex().isValid())
        return TDbValue();
    return m->Value(g->currentIndex().row(), Field);
}

bool TFormWeighList::openDocument(const QString &Window, TWeighListDocumentCall &Call)
{
    const auto it = WeighListDocumentWindows().constFind(Window);
    if (it == WeighListDocumentWindows().cend() || !*it)
        return false;
    m_busy = true;
    const bool r = (*it)(this, m_options, Call);
    m_busy = false;
    return r;
}

// ---- receipts ------------------------------------------------------------------

void TFormWeighList::AkcReceiptMenuExecute()
{
    ReceiptMenu->popup(QCursor::pos());
}

void TFormWeighList::actReceiptCompositionExecute()
{
    const int id = CurrentId();
    if (id > 0 && WeighListCompositionPrinter())
        WeighListCompositionPrinter()(m_options, 23, id);
}

void TFormWeighList::actReceiptCompositionNettoDeclExecute()
{
    const int id = CurrentId();
    if (id > 0 && WeighListCompositionPrinter())
        WeighListCompositionPrinter()(m_options, 100, id);
}

void TFormWeighList::printCurrent(bool Direct, bool WzFlag, bool EnFlag)
{
    const int id = CurrentId();
    if (id <= 0 || !WeighListReceiptPrinter())
        return;
    const bool unbooked = m_options && m_options->IsWeighClosing && !m_module->IsBooked(id);
    // Printed only booked when booking is in use; an English preview of an unbooked
    // weighing offers no printing.
    if (Direct && unbooked) {
        warn(strtxtWeighList_005);
        return;
    }
    TWeighListReceiptCall call;
    call.WeighingId = id;
    call.Direct = Direct;
    call.PrintAllowed = !(EnFlag && unbooked);
    call.WzFlag = WzFlag;
    call.EnFlag = EnFlag;
    WeighListReceiptPrinter()(m_options, call);
}

void TFormWeighList::AkcPrintENExecute() { printCurrent(true, false, true); }

void TFormWeighList::AkcPrintPreviewENExecute() { printCurrent(false, false, true); }

void TFormWeighList::actWZPreviewExecute() { printCurrent(false, true, false); }

// ---- export, report, waste registry ----------------------------------------------

void TFormWeighList::AkcExportFileExecute()
{
    const int id = CurrentId();
    if (id <= 0 || !ModuleCommonDB || !WeighingFileExporter || !m_options)
        return;
    TAdditionalInfoRecWgt rec;
    TAdditionalInfoCode codes;
    ModuleCommonDB->GetWeighingForExport(id, rec);
    // A weighing that could not be read is not written as an empty record; either
    // way the operator learns that no file was written.
    bool exported = false;
    if (rec.Loaded) {
        ModuleCommonDB->GetWeighingCodes(id, codes);
        exported = WeighingFileExporter(m_options->ExportWgtToFileFormat, m_options->PathToExportFolder, rec, codes);
    }
    if (exported) {
        ShowInfo(strtxtExportSucceded, QApplication::applicationName());
        return;
    }
    const QString ticket = rec.Loaded ? rec.TicketNumber : currentText(QStringLiteral("NR_WAZENIA"));
    ShowWarning(WeighingExportFailedText(ticket, m_options->PathToExportFolder), QApplication::applicationName());
}

QString WeighingExportFailedText(const QString &TicketNumber, const QString &Folder)
{
    return FormatText(strtxtWeighingExportFailed, {TicketNumber, QDir::toNativeSeparators(Folder)});
}

void TFormWeighList::AkcReportExecute()
{
    if (!allowedOrWarn(TWeighListAction::Report))
        return;
    if (!WeighListReportWizard())
        return;
    m_busy = true;
    WeighListReportWizard()(this, m_options);
    m_busy = false;
}

void TFormWeighList::actBDOExecute()
{
    if (FormMainVyk)
        FormMainVyk->ExecuteAction(QStringLiteral("actBDO"));
}

// ---- WZ documents ------------------------------------------------------------------

void TFormWeighList::actWzAddExecute()
{
    const int id = CurrentId();
    if (id <= 0 || currentValue(QStringLiteral("USUNIETY")).AsInteger() > 0)
        return;
    if (m_module->IsBooked(id)) {
        warn(strtxtWeighList_004);
        return;
    }
    const TDbValue wzId = currentValue(QStringLiteral("WZ_ID"));
    const int wz = vykdb::Int(wzId);
    TInputText input;
    input.Caption = QStringLiteral("Nr WZ");
    input.MaxLength = 25;
    if (CurrentScaleKind() == 1)
        input.Text = wz <= 0 ? m_module->GetNextWzNumber(QDate::currentDate().year()) : currentText(QStringLiteral("WZ_NR"));
    m_busy = true;
    const bool ok = ExecuteInputText(this, input);
    m_busy = false;
    if (!ok)
        return;
    if (m_module->SaveWzDocument(wz, id, input.Text, false) > 0)
        RefreshList(id, false);
    else
        warn(m_module->LastError);
}

// ---- labels ------------------------------------------------------------------------

void TFormWeighList::AkcAddLabelExecute()
{
    const int id = CurrentId();
    if (id <= 0 || !ask(FormatText(strtxtCreateLbl, {currentText(QStringLiteral("NR_WAZENIA"))})))
        return;
    TWeighListDocumentCall call;
    call.WeighingId = id;
    if (!openDocument(QStringLiteral("LabelAdd"), call) || call.ResultId <= 0)
        return;
    AkcAddLabel->setEnabled(false);
    AkcPrevLabel->setEnabled(true);
    AkcPrintLabel->setEnabled(true);
    if (ask(strtxtLabelCreatedOk))
        printLabel(true);
}

void TFormWeighList::printLabel(bool Print)
{
    const int id = CurrentId();
    if (CurrentGrid()->model()->rowCount() == 0 || (!Print && id <= 0))
        return;
    TWeighListDocumentCall call;
    call.WeighingId = id;
    call.Print = Print;
    openDocument(QStringLiteral("LabelPrint"), call);
}

void TFormWeighList::AkcPrintLabelExecute() { printLabel(true); }

void TFormWeighList::AkcPrevLabelExecute() { printLabel(false); }

// ---- cash slips, invoices, fiscal receipts, waste cards ----------------------------------

bool TFormWeighList::allowedOrWarn(TWeighListAction Action)
{
    if (Allowed(Action))
        return true;
    warn(strtxtAccessError01);
    return false;
}

void TFormWeighList::addCashSlip(int Kind)
{
    // Cash slips are made only while the cash-slip module is switched on.
    if (!m_options || !m_options->IsCashDocEnabled || !allowedOrWarn(TWeighListAction::CashSlipAdd))
        return;
    TWeighListDocumentCall call;
    CollectSelectedIds(call.Ids);
    call.Kind = Kind;
    if (!call.Ids.isEmpty())
        openDocument(QStringLiteral("FormKpDetail"), call);
}

void TFormWeighList::actKpAddExecute() { addCashSlip(0); }

void TFormWeighList::actKwAddExecute() { addCashSlip(1); }

void TFormWeighList::actKpListExecute()
{
    if (!allowedOrWarn(TWeighListAction::CashSlipList))
        return;
    TWeighListDocumentCall call;
    openDocument(QStringLiteral("FormKpList"), call);
}

void TFormWeighList::AkcFVAddSummaryExecute()
{
    if (!allowedOrWarn(TWeighListAction::InvoiceAdd))
        return;
    TWeighListDocumentCall call;
    call.Kind = 2;
    // The invoice of the chosen weighings: the current one first, its customer taken.
    CollectSelectedIds(call.Ids);
    if (const int current = CurrentId(); current > 0) {
        call.Ids.removeAll(current);
        call.Ids.prepend(current);
    }
    openDocument(QStringLiteral("FormInvoiceSummary"), call);
}

void TFormWeighList::AkcFVInvoiceListExecute()
{
    if (!allowedOrWarn(TWeighListAction::InvoiceList))
        return;
    TWeighListDocumentCall call;
    call.Kind = 1;
    openDocument(QStringLiteral("FormInvoiceSummary"), call);
}

void TFormWeighList::AkcFiscalListExecute()
{
    TWeighListDocumentCall call;
    openDocument(QStringLiteral("FormFiscalList"), call);
}

void TFormWeighList::AkcKPO_ReportExecute()
{
    TWeighListDocumentCall call;
    openDocument(QStringLiteral("FormKPO_Report"), call);
}

void TFormWeighList::AkcKPOCardExecute()
{
    // The current weighing's card: the stored one that covers it, or a new one of it.
    const int id = CurrentId();
    if (id <= 0) {
        warn(QStringLiteral("Wybierz ważenie na liście."));
        return;
    }
    TWeighListDocumentCall call;
    call.WeighingId = id;
    if (openDocument(QStringLiteral("FormKPO"), call))
        RefreshList(id, false);
}

// ---- prices ----------------------------------------------------------------------------

void TFormWeighList::AkcPriceExceptionAddExecute()
{
    const int id = CurrentId();
    if (id <= 0)
        return;
    TItemPrice price;
    if (!m_module->LoadWeighingPrice(id, price)) {
        warn(m_module->LastError);
        return;
    }
    price.Name = currentText(QStringLiteral("PRODUKT"));
    TWeighListDocumentCall call;
    call.WeighingId = id;
    call.Price = &price;
    if (openDocument(QStringLiteral("FormPriceEdit"), call) && m_module->SaveWeighingPrice(id, price, false) <= 0)
        warn(m_module->LastError);
}

void TFormWeighList::AkcPriceExceptionListExecute()
{
    TWeighListDocumentCall call;
    openDocument(QStringLiteral("FormPriceExtList"), call);
}

// ---- axle records --------------------------------------------------------------------

void TFormWeighList::showAxleRecord(int Pass)
{
    const int id = CurrentId();
    const TDbValue date = currentValue(Pass == 1 ? QStringLiteral("DATA_WJAZD") : QStringLiteral("DATA_WYJAZD"));
    const QString file = WeighListAxleRecordFile(id, vykdb::Moment(date), Pass);
    if (file.isEmpty() || TFormWgtAxle::Instance())
        return;
    m_busy = true;
    auto *w = new TFormWgtAxle(this, file, 0, nullptr, m_options);
    w->exec();
    m_busy = false;
}

void TFormWeighList::AkcAxisWgt_1Execute() { showAxleRecord(1); }

void TFormWeighList::AkcAxisWgt_2Execute() { showAxleRecord(2); }
