/*
 * Lists cash slips by date range, number, kind and customer, and starts the work on a single slip
 * from there. A search opens the query in ModuleKp, the grid shows its DsKpList, and the row
 * actions get their slip through CurrentId, where 0 means none. Adding and editing run
 * TFormKpDetail on a local slip; when it is accepted, the slip's id goes into m_selectId and the
 * search is run again, which uses that id once to place the cursor. Refusals by the database are
 * shown with the text in ModuleKp->LastError, so it has to be read before another call to the
 * module.
 */
#include "invoices/cash/frmKpList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/EmptyListHint.h"
#include "core/widgets/vykDateEdits.h"
#include "core/modUser.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "invoices/cash/cManagerKpReceipt.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/modKp.h"
#include "invoices/model/uInvoice.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormKpList> FormKpList;

// Prepares an empty slip with the issuer taken from OwnerCompany. Without an owner company the
// seller fields stay as Clear left them, and without Options the currency is 0.
void FillNewKp(TItemKpData &Kp, int Kind, TWeightOpt *Options)
{
    // Has to come first, as it would wipe the fields set below.
    Kp.Clear();
    if (const TLicenceItem *c = OwnerCompany) {
        Kp.SellerId = c->Id;
        QString text = c->CompanyName.trimmed();
        // The tax number gets its label only when there is a number; otherwise the part is empty
        // and the loop skips it like a missing phone, leaving no gap in the text.
        const QString parts[] = {c->GetStreetText(), c->GetPostCodeCity(), c->Phone,
                                 c->Nip.trimmed().isEmpty() ? QString() : strtxtNIP + QStringLiteral(": ") + c->Nip.trimmed()};
        for (const QString &p : parts)
            if (!p.trimmed().isEmpty())
                text += QStringLiteral("\n\r\n\r") + p.trimmed();
        // With a blank company name the text would begin with a separator; the trim removes it.
        Kp.SellerText = text.trimmed();
    }
    Kp.Kind = Kind;
    Kp.Currency = Options ? Options->LastInvoiceCurrency : 0;
}

TFormKpList::TFormKpList(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormKpList = this;
    setObjectName(QStringLiteral("FormKpList"));
    setWindowTitle(QStringLiteral("Lista kwitów KP/KW"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 600);
    // Has to run before the grid gets its model below. ModuleKp is still tested for null wherever
    // this window uses it.
    EnsureModuleKp(Options);

    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actKpAdd = action("Dodaj KP");
    actKwAdd = action("Dodaj KW");
    actEdit = action("Edytuj");
    actKpDel = action("Usuń");
    actKpExport = action("Eksport");
    actKpPreview = action("Podgląd");
    actKpPrint = action("Drukuj");
    actKpSearch = action("Szukaj kwitów");
    actCustomerSearch = action("...");
    actCustomerSearch->setToolTip(QStringLiteral("Wybierz nabywcę"));
    actCustomerCancel = action("X");
    actCustomerCancel->setToolTip(QStringLiteral("Bez nabywcy"));
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actKpAdd, actKwAdd, actEdit, actKpDel,
                       actKpExport, actKpPreview, actKpPrint})
        ToolBar->addAction(a);
    // widgetForAction finds the button only once the action has been added to the toolbar, so this
    // stays after the loop.
    ToolBar->widgetForAction(actKpDel)->setObjectName(QStringLiteral("BtnDel"));

    auto *search = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *grid = new QGridLayout(search);
    dtpDateStart = NewDateEdit(this);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStop = NewDateEdit(this);
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    for (QDateEdit *d : {dtpDateStart, dtpDateStop}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    // The first search covers yesterday and today unless the operator changes the dates.
    dtpDateStart->setDate(QDate::currentDate().addDays(-1));
    dtpDateStop->setDate(QDate::currentDate());
    edtNbr = new QLineEdit(this);
    edtNbr->setObjectName(QStringLiteral("edtNbr"));
    edtCustomer = new QLineEdit(this);
    edtCustomer->setObjectName(QStringLiteral("edtCustomer"));
    edtCustomer->setReadOnly(true);
    // The customer filter is this Tag, an id with 0 for no customer; the text is only for display
    // and the search does not read it.
    edtCustomer->setProperty("Tag", 0);
    cmbKpType = new QComboBox(this);
    cmbKpType->setObjectName(QStringLiteral("cmbKpType"));
    // The search passes the index minus one as the kind: "- - -" is -1 (no kind chosen), KP is 0
    // and KW is 1. The order of the entries has to keep to that.
    cmbKpType->addItems({QStringLiteral("- - -"), QStringLiteral("KP"), QStringLiteral("KW")});
    // Makes a button that works through its action. Text and tooltip are copied once, so a later
    // change to the action would not show on the button.
    auto button = [this](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(a->toolTip());
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        return b;
    };
    grid->addWidget(new QLabel(QStringLiteral("Zakres dat"), this), 0, 0);
    grid->addWidget(dtpDateStart, 0, 1);
    grid->addWidget(dtpDateStop, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Numer kwitu"), this), 0, 3);
    grid->addWidget(edtNbr, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Typ kwitu"), this), 0, 5);
    grid->addWidget(cmbKpType, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Nabywca"), this), 1, 0);
    grid->addWidget(edtCustomer, 1, 1, 1, 4);
    auto *customerButtons = new QHBoxLayout;
    customerButtons->addWidget(button(actCustomerSearch, "BtnCustomerSearch"));
    customerButtons->addWidget(button(actCustomerCancel, "BtnCustomerCancel"));
    grid->addLayout(customerButtons, 1, 5);
    grid->addWidget(button(actKpSearch, "BtnKpSearch"), 1, 6);

    gridKp = new QTableView(this);
    gridKp->setObjectName(QStringLiteral("gridKp"));
    gridKp->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKp->setSelectionMode(QAbstractItemView::SingleSelection);
    gridKp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridKp->verticalHeader()->hide();
    // Nothing is listed before the first search: the empty list says what fills it.
    InstallEmptyListHint(gridKp, SearchFillsListText(actKpSearch->text()));
    if (ModuleKp)
        gridKp->setModel(ModuleKp->DsKpList);
    lblSumValue = new QLabel(QStringLiteral("0,00"), this);
    lblSumValue->setObjectName(QStringLiteral("lblSumValue"));
    QFont f = lblSumValue->font();
    f.setBold(true);
    lblSumValue->setFont(f);
    auto *sum = new QHBoxLayout;
    sum->addStretch(1);
    sum->addWidget(new QLabel(QStringLiteral("Suma wartości"), this));
    sum->addWidget(lblSumValue);

    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(search);
    main->addWidget(gridKp, 1);
    main->addLayout(sum);

    // Rights of category 20 for users below administrator.
    const TUser &u = CurrentUserOrDefault();
    if (u.Level > 1) {
        // Rights are read once, when the window is built. Right 1 covers both KP and KW, 2 is
        // editing and 3 deleting; export, preview and printing are not limited here. Users at
        // level 1 or lower skip this and keep all the actions enabled.
        TUserAccessRight r;
        LoadUserRights(r, u.Id, m_options);
        actKpAdd->setEnabled(r.HasRight(20, 1));
        actKwAdd->setEnabled(r.HasRight(20, 1));
        actEdit->setEnabled(r.HasRight(20, 2));
        actKpDel->setEnabled(r.HasRight(20, 3));
    }

    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(actFirst, &QAction::triggered, this, [this] { moveTo(0); });
    // With no current row, row() is -1: Previous then asks for -2, which moveTo ignores, and Next
    // asks for 0, the first row.
    connect(actPrevious, &QAction::triggered, this, [this] { moveTo(gridKp->currentIndex().row() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { moveTo(gridKp->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this] {
        if (!gridKp->model())
            return;
        // A model may load its rows in portions, and rowCount covers only those loaded so far.
        // Fetching the rest first makes the last row the last of the whole result.
        while (gridKp->model()->canFetchMore(QModelIndex()))
            gridKp->model()->fetchMore(QModelIndex());
        moveTo(gridKp->model()->rowCount() - 1);
    });
    connect(actKpAdd, &QAction::triggered, this, &TFormKpList::actKpAddExecute);
    connect(actKwAdd, &QAction::triggered, this, &TFormKpList::actKwAddExecute);
    connect(actEdit, &QAction::triggered, this, &TFormKpList::actEditExecute);
    connect(actKpDel, &QAction::triggered, this, &TFormKpList::actKpDelExecute);
    connect(actKpExport, &QAction::triggered, this, &TFormKpList::actKpExportExecute);
    connect(actKpPreview, &QAction::triggered, this, &TFormKpList::actKpPreviewExecute);
    connect(actKpPrint, &QAction::triggered, this, &TFormKpList::actKpPrintExecute);
    connect(actKpSearch, &QAction::triggered, this, &TFormKpList::actKpSearchExecute);
    connect(actCustomerSearch, &QAction::triggered, this, &TFormKpList::actCustomerSearchExecute);
    connect(actCustomerCancel, &QAction::triggered, this, &TFormKpList::actCustomerCancelExecute);
    // A double click previews the slip and does not edit it, so it needs no editing right.
    connect(gridKp, &QTableView::doubleClicked, this, [this] {
        actKpPreviewExecute();
    });

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormKpList\\");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    // The helper works on both the grid and the storage, so both have to exist by now.
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridKp, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("kplist.ini"));
    dtpDateStart->setFocus();
}

TFormKpList::~TFormKpList()
{
    // The query is closed and the column helper released while the grid and m_storage still exist;
    // as children of the window they are deleted only after this body, in the base class
    // destructor.
    if (ModuleKp)
        ModuleKp->CloseKpList();
    m_columns.reset();
    if (FormKpList == this)
        FormKpList = nullptr;
}

// Gives the id of the current row, or 0 when there is no module, no open query or no current row.
// Callers rely on 0 to mean that no slip is chosen.
int TFormKpList::CurrentId() const
{
    if (!ModuleKp || !ModuleKp->QKpList->Active() || !gridKp->currentIndex().isValid())
        return 0;
    return ModuleKp->DsKpList->Value(gridKp->currentIndex().row(), QStringLiteral("ID")).AsInteger();
}

// Rows outside the loaded range are ignored, so callers may pass -1 or the row count without
// checking, and an empty list is left alone.
void TFormKpList::moveTo(int Row)
{
    QAbstractItemModel *m = gridKp->model();
    if (!m || Row < 0 || Row >= m->rowCount())
        return;
    // CurrentId and the Previous and Next actions read the current index, so it has to move along
    // with the highlighted row.
    gridKp->setCurrentIndex(m->index(Row, 0));
    gridKp->selectRow(Row);
}

void TFormKpList::actKpSearchExecute()
{
    if (!ModuleKp)
        return;
    // Both days count in full: from midnight of the first to the last millisecond of the second,
    // so the same date in both fields searches that one day.
    const TDateTime from = QDateTimeToDelphi(QDateTime(dtpDateStart->date(), QTime(0, 0)));
    const TDateTime to = QDateTimeToDelphi(QDateTime(dtpDateStop->date(), QTime(23, 59, 59, 999)));
    const int kind = cmbKpType->currentIndex() - 1;
    // Taken and cleared before the query runs, so the id serves one search only, also when the
    // database refuses it. A later search by hand starts at the first row.
    const int select = m_selectId;
    m_selectId = 0;
    const std::optional<TDecimal> sum = ModuleKp->OpenKpList(select, edtNbr->text().trimmed(), from, to,
                                                             edtCustomer->property("Tag").toInt(), kind);
    if (!sum) {
        // Said, and no partial total shown as the list's sum.
        lblSumValue->setText(QString());
        ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), ModuleKp->LastError),
                    QApplication::applicationName());
        return;
    }
    lblSumValue->setText(TInvoice::FormatMoney(*sum));
    // RecNo counts from 1 and grid rows from 0, so record 7 is row 6. Without a slip to find, the
    // cursor goes to the first row.
    moveTo(select > 0 ? ModuleKp->QKpList->RecNo() - 1 : 0);
}

void TFormKpList::addSlip(int Kind)
{
    if (FormKpDetail)
        return;
    // The editor works directly on this local slip. That holds because exec returns only after the
    // window is closed.
    TItemKpData kp;
    FillNewKp(kp, Kind, m_options);
    auto *w = new TFormKpDetail(this, m_options, &kp);
    // The window frees itself on closing, so w must not be used after exec; the outcome comes from
    // the return value and the id from kp.
    if (w->exec() == QDialog::Accepted) {
        m_selectId = kp.Id;
        actKpSearchExecute();
    }
}

// Lets the caller go on only with a positive id; otherwise it has already shown the warning, and
// the caller just returns.
bool TFormKpList::slipChosen(int Id) const
{
    if (Id > 0)
        return true;
    ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
    return false;
}

void TFormKpList::actEditExecute()
{
    if (!ModuleKp || FormKpDetail)
        return;
    const int id = CurrentId();
    if (id == 0) {
        ShowWarning(strtxtKpDetail_03, QApplication::applicationName());
        return;
    }
    TItemKpData kp;
    // The slip is loaded by id and not taken from the grid row. A load that reports success but
    // leaves no positive id counts as refused too.
    if (!ModuleKp->LoadKp(id, kp) || kp.Id <= 0) {
        ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), ModuleKp->LastError),
                    QApplication::applicationName());
        return;
    }
    auto *w = new TFormKpDetail(this, m_options, &kp);
    if (w->exec() == QDialog::Accepted) {
        m_selectId = kp.Id;
        actKpSearchExecute();
    }
}

void TFormKpList::actKpDelExecute()
{
    if (!ModuleKp || !slipChosen(CurrentId()))
        return;
    // Fixed before the question is asked, so the slip deleted is the one that was current when the
    // operator chose to delete.
    const int id = CurrentId();
    if (!AskYesNo(strtxtKpDetail_06))
        return;
    if (!ModuleKp->DeleteKp(id)) {
        ShowWarning(QString(strtxtKpDbRefused).replace(QStringLiteral("%s"), ModuleKp->LastError),
                    QApplication::applicationName());
        return;
    }
    // m_selectId is not set here, as the slip is gone; the renewed list opens at its first row.
    actKpSearchExecute();
}

void TFormKpList::printSlip(bool Print)
{
    // PrintKpAndTell is reached only with a chosen slip, for Print true and false alike.
    if (!ModuleKp || !slipChosen(CurrentId()))
        return;
    PrintKpAndTell(m_options, CurrentId(), 1, Print, false);
}

void TFormKpList::actKpExportExecute()
{
    if (!ModuleKp)
        return;
    if (!ModuleKp->QKpList->Active()) {
        // Nothing is listed before the first search.
        ShowWarning(QStringLiteral("Najpierw wyszukaj kwity (\"Szukaj kwitów\")."), QApplication::applicationName());
        return;
    }
    // The wizard works on the same DsKpList the grid is showing, so the grid is disabled until it
    // returns.
    gridKp->setEnabled(false);
    ExecuteExportWizard(this, ModuleKp->DsKpList);
    gridKp->setEnabled(true);
}

void TFormKpList::actCustomerSearchExecute()
{
    if (FormCustomerGrid)
        return;
    // The picker is handed the edit itself, so no result is checked here. The list is not searched
    // again either; the new customer counts from the next search.
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForFind(this, edtCustomer, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->exec();
}

void TFormKpList::actCustomerCancelExecute()
{
    // Both have to go: with only the text cleared, the search would still filter by the id in Tag.
    edtCustomer->setProperty("Tag", 0);
    edtCustomer->clear();
}
