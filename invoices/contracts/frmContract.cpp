/*
 * Shows one agreement, either a contract with a customer or a decision, in a modal dialog and
 * saves it through TModuleContract. The constructor builds the widgets for both kinds, loads the
 * values of the kind at hand and then takes away what the user may not do. The header, limits and
 * activity fields reach the TContractItem in actOkExecute, while lines, groups, files, the
 * customer and the dictionary entries change it as soon as they are edited, so a cancelled dialog
 * can leave the item changed. The rows of the line list hold pointers into that item.
 */
#include "invoices/contracts/frmContract.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/modUser.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmWgtType.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/modTabOne.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "invoices/contracts/frmContractLine.h"
#include "invoices/contracts/modContract.h"
#include "invoices/contracts/uContract.h"
#include "shell/StationAdapters.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

QPointer<TFormContract> FormContract;

namespace {

// In the line list this role holds a line's pointer, in the file list an index into the contract's
// Files. A sum row carries kGroupRole instead; a role that was not set reads as 0, hence as a null
// pointer.
constexpr int kLineRole = Qt::UserRole;
constexpr int kGroupRole = Qt::UserRole + 1;
const QString kNone = QStringLiteral("- - -");

// Kilograms in one shown mass unit (1 for kg, 1000 for Mg and t), exactly.
TDecimal kgPerMassUnit(const TWeightOpt *Options)
{
    return Options && Options->GetKgPerMassUnit() > 1 ? TDecimal(1000) : TDecimal(1);
}

} // namespace

// The static is returned by reference, so assigning to the result replaces the dialog. An empty
// path, or an emptied function, tells actFileAddExecute that nothing was chosen.
std::function<QString(QWidget *)> &ContractFileChooser()
{
    static std::function<QString(QWidget *)> chooser = [](QWidget *Owner) {
        return QFileDialog::getOpenFileName(Owner, QString(), QString(), QStringLiteral("*.*"));
    };
    return chooser;
}

// Contract must not be null; it stays the caller's and has to outlive the dialog. The order of the
// calls matters: loadValues needs the widgets of buildLayout, and applyRights narrows the enabled
// states that loadValues has set. The dialog deletes itself when closed, so it has to be created
// with new.
TFormContract::TFormContract(QWidget *Owner, TWeightOpt *Options, TContractItem *Contract)
    : QDialog(Owner), m_contract(Contract), m_options(Options)
{
    FormContract = this;
    setObjectName(QStringLiteral("FormContract"));
    setWindowTitle(QStringLiteral("Umowa / dezycja"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 640);
    buildLayout();
    loadValues();
    applyRights();
    // Enter walks the fields of the page shown and ends at "Zapisz"; the remarks and
    // the customer box keep Enter for their new lines.
    m_enterChain = {edtNbr,   dtpDateStart, dtpDateStop,   cmbPaymentType, seDays, seLimit,
                    cmbLimitType, seLimit2, cmbLimitType2, cmbOd,          cmbUn,  btnOk};
    for (QWidget *w : m_enterChain)
        w->installEventFilter(this);
    InstallFocusColoring(this);
}

TFormContract::~TFormContract()
{
    if (FormContract == this)
        FormContract = nullptr;
}

// Both sub-pages are created whatever the contract is; loadValues picks the one to show. Signals
// are connected before the values are loaded, so a handler on a signal that also fires for changes
// made in code runs during loading as well.
void TFormContract::buildLayout()
{
    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actOk = action("Zapisz");
    actCancel = action("Anuluj");
    actLineAdd = action("Dodaj pozycję");
    actLineEdit = action("Edytuj pozycję");
    actLineDel = action("Usuń pozycję");
    actGroupAdd = action("Dodaj łączny limit");
    actFileAdd = action("Dodaj plik");
    actFileOpen = action("Otwórz plik");
    actFileDel = action("Usuń plik");
    actCustomerChange = action("Zmień");
    actCustomerClear = action("X");
    actTab3Change = action("...");
    actTab3Clear = action("X");
    actTab4Select = action("...");
    actTab4Clear = action("X");
    // The action holds the state and the button copies it: setEnabled or setVisible on the action
    // reaches the button through the changed signal, so switch the action, not the button.
    // autoDefault is off so that Enter in a field does not press one of these buttons.
    auto button = [this](QAction *a, const char *name) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        return b;
    };

    auto *title = new QLabel(QStringLiteral("Umowa / decyzja"), this);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    title->setFont(tf);

    // header
    auto *header = new QGridLayout;
    edtNbr = new QLineEdit(this);
    edtNbr->setObjectName(QStringLiteral("edtNbr"));
    edtNbr->setMaxLength(50);
    dtpDateStart = NewDateEdit(this);
    dtpDateStart->setObjectName(QStringLiteral("dtpDateStart"));
    dtpDateStop = NewDateEdit(this);
    dtpDateStop->setObjectName(QStringLiteral("dtpDateStop"));
    for (QDateEdit *d : {dtpDateStart, dtpDateStop}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    chbNoEndDates = new QCheckBox(QStringLiteral("Bezterminowa"), this);
    chbNoEndDates->setObjectName(QStringLiteral("chbNoEndDates"));
    memoDescription = new QPlainTextEdit(this);
    memoDescription->setObjectName(QStringLiteral("memoDescription"));
    memoDescription->setMaximumHeight(50);
    header->addWidget(new QLabel(QStringLiteral("Nr umowy / decyzji"), this), 0, 0);
    header->addWidget(edtNbr, 0, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Data od"), this), 1, 0);
    header->addWidget(dtpDateStart, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Data do"), this), 1, 2);
    header->addWidget(dtpDateStop, 1, 3);
    header->addWidget(chbNoEndDates, 1, 4);
    header->addWidget(new QLabel(QStringLiteral("Uwagi"), this), 2, 0);
    header->addWidget(memoDescription, 2, 1, 1, 4);
    connect(chbNoEndDates, &QCheckBox::toggled, dtpDateStop, [this](bool on) { dtpDateStop->setEnabled(!on); });

    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsBasic = new QWidget(this);
    tsFiles = new QWidget(this);
    tsStores = new QWidget(this);
    tsOther = new QWidget(this);

    // the contract's sub-page
    pcSub = new QStackedWidget(tsBasic);
    tsCustomer = new QWidget(pcSub);
    auto *cg = new QGridLayout(tsCustomer);
    lblCustomer = new QLabel(QStringLiteral("Kontrahent"), tsCustomer);
    MemoCustomer = new QPlainTextEdit(tsCustomer);
    MemoCustomer->setObjectName(QStringLiteral("MemoCustomer"));
    MemoCustomer->setReadOnly(true);
    MemoCustomer->setMaximumHeight(60);
    btnCustomerChange = button(actCustomerChange, "btnCustomerChange");
    cg->addWidget(lblCustomer, 0, 0);
    cg->addWidget(MemoCustomer, 0, 1, 2, 3);
    cg->addWidget(btnCustomerChange, 0, 4);
    cg->addWidget(button(actCustomerClear, "btnCustomerClear"), 1, 4);
    cmbPaymentType = new QComboBox(tsCustomer);
    cmbPaymentType->setObjectName(QStringLiteral("cmbPaymentType"));
    seDays = new QSpinBox(tsCustomer);
    seDays->setObjectName(QStringLiteral("seDays"));
    seDays->setRange(0, 999);
    lblDays = new QLabel(QStringLiteral("dni"), tsCustomer);
    cg->addWidget(new QLabel(QStringLiteral("Forma zapłaty"), tsCustomer), 2, 0);
    cg->addWidget(cmbPaymentType, 2, 1);
    cg->addWidget(seDays, 2, 2);
    cg->addWidget(lblDays, 2, 3);
    pnlWgtType = new QWidget(tsCustomer);
    pnlWgtType->setObjectName(QStringLiteral("pnlWgtType"));
    cg->addWidget(new QLabel(QStringLiteral("Typ transakcji"), tsCustomer), 3, 0);
    cg->addWidget(pnlWgtType, 3, 1, 1, 3);
    lblTab3 = new QLabel(kNone, tsCustomer);
    edtTab3Value = new QLineEdit(tsCustomer);
    edtTab3Value->setObjectName(QStringLiteral("edtTab3Value"));
    edtTab3Value->setReadOnly(true);
    cg->addWidget(lblTab3, 4, 0);
    cg->addWidget(edtTab3Value, 4, 1, 1, 3);
    auto *tab3Buttons = new QHBoxLayout;
    tab3Buttons->addWidget(button(actTab3Change, "btnTab3Change"));
    tab3Buttons->addWidget(button(actTab3Clear, "btnTab3Clear"));
    cg->addLayout(tab3Buttons, 4, 4);
    // The row index is used directly on PaymentTypes, so loadValues must fill the box in that same
    // order. With payment ids 0 and 1, picking row 1 finds id 1 and shows the days; an index of
    // -1, as from an empty box, hides them.
    connect(cmbPaymentType, &QComboBox::currentIndexChanged, this, [this](int i) {
        const bool transfer = m_contract && i >= 0 && i < m_contract->PaymentTypes.size()
                              && m_contract->PaymentTypes[i].Id == 1;
        seDays->setVisible(transfer);
        lblDays->setVisible(transfer);
    });

    // the decision's sub-page
    tsDecision = new QWidget(pcSub);
    auto *dg = new QGridLayout(tsDecision);
    seLimit = new TDecimalSpinBox(tsDecision);
    seLimit->setObjectName(QStringLiteral("seLimit"));
    seLimit2 = new TDecimalSpinBox(tsDecision);
    seLimit2->setObjectName(QStringLiteral("seLimit2"));
    lblLimitUnit = new QLabel(tsDecision);
    lblLimitUnit2 = new QLabel(tsDecision);
    cmbLimitType = new QComboBox(tsDecision);
    cmbLimitType->setObjectName(QStringLiteral("cmbLimitType"));
    // Row 0 stands for type 2 here, so the row is the type minus 2: type 3 is row 1. loadValues
    // and actOkExecute rely on this offset, while in the second box below row and type are equal.
    for (int t = 2; t <= 4; ++t)
        cmbLimitType->addItem(ContractLimitTypeText(t));
    cmbLimitType2 = new QComboBox(tsDecision);
    cmbLimitType2->setObjectName(QStringLiteral("cmbLimitType2"));
    for (int t = 0; t <= 2; ++t)
        cmbLimitType2->addItem(ContractLimitTypeText(t));
    dg->addWidget(new QLabel(QStringLiteral("Łączny limit"), tsDecision), 0, 0);
    dg->addWidget(seLimit, 0, 1);
    dg->addWidget(lblLimitUnit, 0, 2);
    dg->addWidget(cmbLimitType, 0, 3);
    dg->addWidget(new QLabel(QStringLiteral("oraz"), tsDecision), 1, 0);
    dg->addWidget(seLimit2, 1, 1);
    dg->addWidget(lblLimitUnit2, 1, 2);
    dg->addWidget(cmbLimitType2, 1, 3);
    auto *activity = new QGroupBox(QStringLiteral("Działalność w zakresie"), tsDecision);
    auto *ah = new QHBoxLayout(activity);
    // b refers to the member pointer, which gets its value here, while the lambda keeps a copy of
    // that pointer. setChecked does not emit clicked, so ticks set in code do not reach
    // activityClicked.
    auto box = [&](QCheckBox *&b, const char *name, const char *text, const char *hint) {
        b = new QCheckBox(QString::fromUtf8(text), activity);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        ah->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this, b] { activityClicked(b); });
    };
    box(chbW, "chbW", "W", "Wytwarzanie odpadów");
    box(chbZb, "chbZb", "Zb", "Zbieranie odpadów");
    box(chbOd, "chbOd", "Od", "Odzysk");
    box(chbUn, "chbUn", "Un", "Unieszkodliwianie odpadów");
    box(chbOk, "chbOk", "Ok", "Odbieranie odpadów komunalnych");
    dg->addWidget(activity, 2, 0, 1, 4);
    cmbOd = new QComboBox(tsDecision);
    cmbOd->setObjectName(QStringLiteral("cmbOd"));
    cmbUn = new QComboBox(tsDecision);
    cmbUn->setObjectName(QStringLiteral("cmbUn"));
    dg->addWidget(new QLabel(QStringLiteral("Metoda Od"), tsDecision), 3, 0);
    dg->addWidget(cmbOd, 3, 1, 1, 3);
    dg->addWidget(new QLabel(QStringLiteral("Metoda Un"), tsDecision), 4, 0);
    dg->addWidget(cmbUn, 4, 1, 1, 3);
    // activated is emitted for the user's choice, not for setCurrentIndex, so processChosen can
    // reset the other box without being called again.
    connect(cmbOd, &QComboBox::activated, this, [this] { processChosen(true); });
    connect(cmbUn, &QComboBox::activated, this, [this] { processChosen(false); });
    pcSub->addWidget(tsCustomer);
    pcSub->addWidget(tsDecision);

    // the lines
    lvContractLine = new QTreeWidget(tsBasic);
    lvContractLine->setObjectName(QStringLiteral("lvContractLine"));
    lvContractLine->setRootIsDecorated(false);
    lvContractLine->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvContractLine->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvContractLine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The slot is called directly here, past the action, so the action's enabled state has to be
    // asked first.
    connect(lvContractLine, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (actLineEdit->isEnabled())
            actLineEditExecute();
    });
    auto *lineBar = new QToolBar(tsBasic);
    for (QAction *a : {actLineAdd, actLineEdit, actLineDel, actGroupAdd})
        lineBar->addAction(a);
    auto *basic = new QVBoxLayout(tsBasic);
    basic->addWidget(pcSub);
    basic->addWidget(lineBar);
    basic->addWidget(lvContractLine, 1);
    pcMain->addTab(tsBasic, QStringLiteral("Podstawowe dane"));

    // the files
    lvFiles = new QTreeWidget(tsFiles);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setRootIsDecorated(false);
    lvFiles->setHeaderLabels({QStringLiteral("Lp."), QStringLiteral("Plik"), QStringLiteral("Status")});
    connect(lvFiles, &QTreeWidget::itemDoubleClicked, this, &TFormContract::actFileOpenExecute);
    auto *fileBar = new QToolBar(tsFiles);
    for (QAction *a : {actFileAdd, actFileOpen, actFileDel})
        fileBar->addAction(a);
    auto *files = new QVBoxLayout(tsFiles);
    files->addWidget(fileBar);
    files->addWidget(lvFiles, 1);
    pcMain->addTab(tsFiles, QStringLiteral("Pliki"));

    // the stores are kept as loaded: the page is not offered
    tsStores->hide();

    // the rest
    auto *og = new QGridLayout(tsOther);
    lblTab4 = new QLabel(kNone, tsOther);
    edtTab4 = new QLineEdit(tsOther);
    edtTab4->setObjectName(QStringLiteral("edtTab4"));
    edtTab4->setReadOnly(true);
    og->addWidget(lblTab4, 0, 0);
    og->addWidget(edtTab4, 0, 1);
    og->addWidget(button(actTab4Select, "btnTab4Select"), 0, 2);
    og->addWidget(button(actTab4Clear, "btnTab4Clear"), 0, 3);
    og->setRowStretch(1, 1);
    pcMain->addTab(tsOther, QStringLiteral("Pozostałe"));

    btnOk = button(actOk, "btnOk");
    btnCancel = button(actCancel, "btnCancel");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(header);
    main->addWidget(pcMain, 1);
    main->addLayout(buttons);

    connect(actOk, &QAction::triggered, this, &TFormContract::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actLineAdd, &QAction::triggered, this, &TFormContract::actLineAddExecute);
    connect(actLineEdit, &QAction::triggered, this, &TFormContract::actLineEditExecute);
    connect(actLineDel, &QAction::triggered, this, &TFormContract::actLineDelExecute);
    connect(actGroupAdd, &QAction::triggered, this, &TFormContract::actGroupAddExecute);
    connect(actFileAdd, &QAction::triggered, this, &TFormContract::actFileAddExecute);
    connect(actFileOpen, &QAction::triggered, this, &TFormContract::actFileOpenExecute);
    connect(actFileDel, &QAction::triggered, this, &TFormContract::actFileDelExecute);
    connect(actCustomerChange, &QAction::triggered, this, &TFormContract::actCustomerChangeExecute);
    connect(actCustomerClear, &QAction::triggered, this, &TFormContract::actCustomerClearExecute);
    connect(actTab3Change, &QAction::triggered, this, &TFormContract::actTab3ChangeExecute);
    connect(actTab3Clear, &QAction::triggered, this, &TFormContract::actTab3ClearExecute);
    connect(actTab4Select, &QAction::triggered, this, &TFormContract::actTab4SelectExecute);
    connect(actTab4Clear, &QAction::triggered, this, &TFormContract::actTab4ClearExecute);
}

// The parts common to both kinds are set first, then the branch on IsDecision fills the fields of
// one sub-page and leaves the other's alone. FrmWgtType is created for both kinds but read and set
// just for customer contracts.
void TFormContract::loadValues()
{
    TContractItem &c = *m_contract;
    FrmWgtType = TFrmWgtType::CreateForContract(this, pnlWgtType, this);
    const QString unit = m_options ? m_options->GetMassUnitName() : QStringLiteral("kg");
    const int massDecimals = m_options ? m_options->GetMassDecimals() : 0;
    lblLimitUnit->setText(unit);
    lblLimitUnit2->setText(unit);
    // The decimals have to be set before the limits are loaded, because the division below rounds
    // to the number of decimals of the box.
    for (TDecimalSpinBox *s : {seLimit, seLimit2}) {
        s->setRange(0, 999999999);
        SetSpinEditDecimals(s, massDecimals);
    }
    pcMain->setCurrentWidget(tsBasic);
    if (m_options && m_options->CustomerTable)
        lblCustomer->setText(m_options->CustomerTable->Name);
    // The array counts from zero: entry 1 is dictionary two, kept in Tab2Id and Tab2Name and shown
    // by the widgets named Tab3. Entry 3, further down, belongs to the Tab4 widgets.
    const TCnfTable *tab2 = m_options ? m_options->DictionaryTables[1].get() : nullptr;
    const bool tab2Active = tab2 && tab2->Active;
    lblTab3->setText(tab2Active ? tab2->Name : kNone);
    actTab3Change->setEnabled(tab2Active);
    actTab3Clear->setEnabled(tab2Active);
    // The dictionary-two row only while that dictionary is in use.
    for (QWidget *w : std::initializer_list<QWidget *>{lblTab3, edtTab3Value})
        w->setVisible(tab2Active);
    actTab3Change->setVisible(tab2Active);
    actTab3Clear->setVisible(tab2Active);

    edtNbr->setText(c.Number);
    const QDate today = QDate::currentDate();
    // A new agreement (Id 0), or one without a date, gets today in the box. For a stored one with
    // DateTo 0 that end date means nothing: chbNoEndDates is ticked, the box is disabled and
    // actOkExecute stores 0 again. A new one starts unticked, hence the test of Id.
    dtpDateStart->setDate(c.Id == 0 || c.DateFrom <= 0 ? today : DelphiToQDateTime(c.DateFrom).date());
    dtpDateStop->setDate(c.Id == 0 || c.DateTo <= 0 ? today : DelphiToQDateTime(c.DateTo).date());
    chbNoEndDates->setChecked(c.Id > 0 && c.DateTo <= 0);
    dtpDateStop->setEnabled(!chbNoEndDates->isChecked());

    QStringList captions = {QStringLiteral("Lp"),         QStringLiteral("Kod"),     QStringLiteral("Produkt"),
                            QStringLiteral("Limit / ") + unit, QStringLiteral("Okres"), QStringLiteral("Cena jedn."),
                            QStringLiteral("VAT [%]"),    QStringLiteral("Rabat [%]")};
    memoDescription->setPlainText(c.Description);
    const TCnfTable *tab4 = m_options ? m_options->DictionaryTables[3].get() : nullptr;
    const bool tab4Active = tab4 && tab4->Active;
    pcMain->setTabVisible(pcMain->indexOf(tsOther), c.IsCustomerContract() && tab4Active);

    if (c.IsDecision()) {
        const TDecimal kgPerUnit = kgPerMassUnit(m_options);
        // Stored kilograms become the shown unit: 12500 with a divisor of 1000 gives 12.5, rounded
        // to the box's decimals. The two type boxes fall back to their first row for a stored type
        // below their range.
        seLimit->SetDecimalValue(c.Limit.Divide(kgPerUnit, seLimit->decimals()));
        seLimit2->SetDecimalValue(c.Limit2.Divide(kgPerUnit, seLimit2->decimals()));
        cmbLimitType->setCurrentIndex(qMax(0, c.LimitType - 2));
        cmbLimitType2->setCurrentIndex(qBound(0, c.LimitType2, 2));
        // Must be set before RefreshLines, since addLineRow fills columns 5 to 7 by this flag and
        // a decision's list has just columns 0 to 4.
        m_priceColumns = false;
        captions = captions.mid(0, 5);
        if (ContractCataloguesLoader())
            ContractCataloguesLoader()(m_catalogues);
        // The first entry carries id 0, which is what actOkExecute reads and stores when no
        // process is chosen. The code and description are for show; the selection goes by id.
        auto fill = [](QComboBox *b, const std::vector<TContractProcess> &list, int selected) {
            b->clear();
            b->addItem(kNone, 0);
            for (const TContractProcess &p : list)
                b->addItem(p.Code + QStringLiteral("   ") + p.Description, p.Id);
            const int i = b->findData(selected);
            b->setCurrentIndex(selected > 0 && i >= 0 ? i : 0);
        };
        fill(cmbOd, m_catalogues.Recovery, c.RecoveryId);
        fill(cmbUn, m_catalogues.Disposal, c.DisposalId);
        chbW->setChecked(c.IsW);
        chbZb->setChecked(c.IsZb);
        chbOd->setChecked(c.IsOd);
        chbUn->setChecked(c.IsUn);
        chbOk->setChecked(c.IsOk);
        pcSub->setCurrentWidget(tsDecision);
    } else {
        if (tab4Active) {
            lblTab4->setText(tab4->Name);
            // Flag marks an entry that was replaced or cleared, as the two Tab4 slots below do, so
            // the first unflagged one is the entry in force. The edit's Tag property carries its
            // LinkId along with the shown name.
            for (const TSimpleItem &e : c.Tab4Items)
                if (!e.Flag) {
                    edtTab4->setText(e.Name);
                    edtTab4->setProperty("Tag", e.LinkId);
                    break;
                }
        } else {
            actTab4Select->setEnabled(false);
            actTab4Clear->setEnabled(false);
        }
        FrmWgtType->SelectById(qint16(c.WeighingType < 0 ? -1 : c.WeighingType));
        actGroupAdd->setEnabled(false);
        actGroupAdd->setVisible(false);
        for (const TSimpleItem &p : c.PaymentTypes)
            cmbPaymentType->addItem(p.Name, p.Id);
        cmbPaymentType->setCurrentIndex(qMax(0, cmbPaymentType->findData(c.PaymentForm)));
        showCustomer();
        edtTab3Value->setText(c.Tab2Name);
        edtTab3Value->setProperty("Tag", c.Tab2Id);
        seDays->setValue(c.Id == 0 ? 7 : c.PaymentDays);
        // The handler of cmbPaymentType covers this when the index changes, but with no payment
        // types the box emits nothing; the days are therefore shown or hidden here as well.
        const bool transfer = cmbPaymentType->currentData().toInt() == 1;
        seDays->setVisible(transfer);
        lblDays->setVisible(transfer);
        pcSub->setCurrentWidget(tsCustomer);
    }
    lvContractLine->setColumnCount(captions.size());
    lvContractLine->setHeaderLabels(captions);
    const int widths[] = {40, 80, 230, 130, 110, 90, 60, 70};
    for (int col = 0; col < captions.size(); ++col)
        lvContractLine->setColumnWidth(col, widths[col]);
    if (!m_priceColumns)
        lvContractLine->setColumnWidth(2, widths[2] + 100);
    RefreshLines(0);
    RefreshFiles();
}

void TFormContract::applyRights()
{
    // Users of level 1 or lower keep both permissions, and rights are looked up for the others
    // alone. Which of the two counts depends on the agreement: add for a new one with Id 0, edit
    // for a stored one.
    bool add = true, edit = true;
    const TUser &u = CurrentUserOrDefault();
    if (u.Level > 1) {
        TUserAccessRight r;
        LoadUserRights(r, u.Id, m_options);
        add = r.HasRight(18, 1);
        edit = r.HasRight(18, 2);
    }
    m_canEdit = m_contract->Id == 0 ? add : edit;
    // This loop can only take a state away: an action that loadValues disabled, such as
    // actTab4Select without its dictionary, stays disabled even for a user who may edit. Disabling
    // actOk also blocks saving by Enter, since eventFilter asks it.
    for (QAction *a : {actOk, actLineAdd, actLineEdit, actLineDel, actFileAdd, actFileOpen, actFileDel, actTab4Select,
                       actTab4Clear, actCustomerChange})
        a->setEnabled(a->isEnabled() && m_canEdit);
    if (m_contract->IsDecision())
        actGroupAdd->setEnabled(m_canEdit);
}

void TFormContract::showCustomer()
{
    const TContractItem &c = *m_contract;
    MemoCustomer->setPlainText(
        QStringList{c.CustomerName, c.CustomerAddress, c.CustomerPostTown}.join(QLatin1Char('\n')).trimmed());
}

// --- the lines -------------------------------------------------------------------------------

void TFormContract::addLineRow(TContractLineItem *l)
{
    auto *row = new QTreeWidgetItem(lvContractLine);
    row->setText(0, QString::number(l->No));
    row->setText(1, l->ProductCode);
    row->setText(2, l->ProductName);
    row->setText(3, m_options ? l->GetLimitRangeText(*m_options) : QString());
    row->setText(4, ContractLimitTypeText(l->LimitType));
    if (m_priceColumns) {
        // A price by mass is multiplied by 1000 when the station shows mass unit 1 or 2: 0.45
        // appears as 450. A price not by mass is shown as stored, as are all prices under other
        // units.
        const bool perTonne = m_options && (m_options->MassUnitIdx == 1 || m_options->MassUnitIdx == 2) && l->ByMass;
        const TDecimal price = perTonne ? l->UnitPrice * 1000_d : l->UnitPrice;
        row->setText(5, price.Format(m_options ? m_options->GetUnitPriceDecimals() : 5));
        row->setText(6, l->GetVatText());
        row->setText(7, QString::number(l->Discount));
    }
    // The row borrows the pointer; the group keeps owning the line. It stays valid because this
    // dialog flags lines as deleted rather than erasing them.
    row->setData(0, kLineRole, QVariant::fromValue(quintptr(l)));
}

void TFormContract::addGroupRow(TContractLineGroup *g)
{
    // A sum row has no product code and no line pointer. selectedLine thus returns null for it, so
    // its limit can be edited through the group but it cannot be deleted as a line.
    auto *row = new QTreeWidgetItem(lvContractLine);
    row->setText(2, strtxtSumLimit);
    row->setText(3, m_options ? ContractMassText(*m_options, g->Limit) : g->Limit.ToString());
    row->setText(4, ContractLimitTypeText(g->LimitType));
    QFont f = row->font(0);
    f.setBold(true);
    for (int c = 0; c < lvContractLine->columnCount(); ++c)
        row->setFont(c, f);
    row->setData(0, kGroupRole, QVariant::fromValue(quintptr(g)));
}

void TFormContract::RefreshLines(int SelectProductId)
{
    // The numbers are assigned before the rows read them. clear() destroys the old rows, so no
    // QTreeWidgetItem pointer may be kept across a call of this method.
    m_contract->NumberLines();
    lvContractLine->clear();
    // Sum rows appear for decisions with more than one group. Deleted and empty groups count here
    // as well, but a group without a visible line gets no sum row.
    const bool withGroups = m_contract->IsDecision() && m_contract->Groups.size() > 1;
    for (const auto &g : m_contract->Groups) {
        if (g->Deleted)
            continue;
        bool shown = false;
        for (const auto &l : g->Lines) {
            if (l->Deleted)
                continue;
            addLineRow(l.get());
            shown = true;
            // A SelectProductId of 0 selects nothing. If several lines have the product, the last
            // of them ends up current. The row just added is the last one at this point because
            // the sum row follows later.
            if (SelectProductId > 0 && l->ProductId == SelectProductId) {
                QTreeWidgetItem *row = lvContractLine->topLevelItem(lvContractLine->topLevelItemCount() - 1);
                lvContractLine->setCurrentItem(row);
                lvContractLine->scrollToItem(row);
            }
        }
        if (withGroups && shown)
            addGroupRow(g.get());
    }
}

TContractLineItem *TFormContract::selectedLine() const
{
    // The current row can stay current after its selection was removed, so both are tested. A sum
    // row has nothing under kLineRole and gives null too.
    QTreeWidgetItem *row = lvContractLine->currentItem();
    if (!row || !row->isSelected())
        return nullptr;
    return reinterpret_cast<TContractLineItem *>(row->data(0, kLineRole).value<quintptr>());
}

TContractLineGroup *TFormContract::selectedGroupRow() const
{
    QTreeWidgetItem *row = lvContractLine->currentItem();
    if (!row || !row->isSelected())
        return nullptr;
    return reinterpret_cast<TContractLineGroup *>(row->data(0, kGroupRole).value<quintptr>());
}

void TFormContract::actLineAddExecute()
{
    if (FormContractLine)
        return;
    // The dialog works on a local line, which joins the contract only on accept, so a cancel adds
    // nothing. New lines start with limit type 2 in a decision and 1 in a contract.
    TContractLineItem line;
    line.Vat = m_options ? EnsureModuleTabOne(m_options)->GetDefaultVatRate() : 0;
    line.LimitType = m_contract->IsDecision() ? 2 : 1;
    auto *w = new TFormContractLine(this, &line, false, m_contract->IsDecision(), m_options);
    if (w->exec() != QDialog::Accepted)
        return;
    m_contract->GetOpenGroup()->AddLine(line);
    RefreshLines(line.ProductId);
}

// At most one of l and g is set, since a row carries one of the two roles. A line is edited in a
// copy that is assigned back on accept, so a cancel changes nothing and the original object, with
// the pointers to it, remains in place.
void TFormContract::actLineEditExecute()
{
    if (FormContractLine)
        return;
    TContractLineItem *l = selectedLine();
    TContractLineGroup *g = selectedGroupRow();
    if (!l && !g) {
        ShowWarning(strtxtFormContract_003, QApplication::applicationName());
        return;
    }
    if (l) {
        TContractLineItem copy;
        copy.Assign(*l);
        auto *w = new TFormContractLine(this, &copy, false, m_contract->IsDecision(), m_options);
        if (w->exec() != QDialog::Accepted)
            return;
        l->Assign(copy);
        RefreshLines(l->ProductId);
        return;
    }
    // The line dialog also edits a group's limit: a temporary line carries the value and its type
    // in and out, and the third argument, true, sets this case apart from a product line.
    TContractLineItem limit;
    limit.LimitTo = g->Limit;
    limit.LimitType = g->LimitType;
    auto *w = new TFormContractLine(this, &limit, true, m_contract->IsDecision(), m_options);
    if (w->exec() != QDialog::Accepted)
        return;
    g->SetLimit(limit.LimitTo);
    g->SetLimitType(limit.LimitType);
    RefreshLines(0);
}

void TFormContract::actLineDelExecute()
{
    TContractLineItem *l = selectedLine();
    if (!l) {
        ShowWarning(strtxtFormContract_003, QApplication::applicationName());
        return;
    }
    if (!AskYesNo(strtxtFormInvoice_002))
        return;
    // The line stays in its group with the flag set: it vanishes from the list at once, and
    // SaveContract still receives it.
    l->Deleted = true;
    RefreshLines(0);
}

void TFormContract::actGroupAddExecute()
{
    if (FormContractLine || !m_contract->IsDecision())
        return;
    // Selected sum rows yield a null pointer and are passed over. The line pointers are gathered
    // before RefreshLines destroys the rows that hold them.
    QList<TContractLineItem *> chosen;
    for (QTreeWidgetItem *row : lvContractLine->selectedItems())
        if (auto *l = reinterpret_cast<TContractLineItem *>(row->data(0, kLineRole).value<quintptr>()))
            chosen << l;
    if (chosen.isEmpty())
        return;
    TContractLineItem limit;
    limit.LimitTo = chosen.first()->GroupLimit;
    limit.LimitType = chosen.first()->GroupLimitType;
    auto *w = new TFormContractLine(this, &limit, true, true, m_options);
    if (w->exec() != QDialog::Accepted)
        return;
    auto group = std::make_unique<TContractLineGroup>();
    group->SetLimit(limit.LimitTo);
    group->SetLimitType(limit.LimitType);
    int product = 0;
    for (TContractLineItem *l : chosen) {
        // The stored row moves into the new group instead of being deleted.
        group->AddLine(*l);
        // This must follow AddLine, which has to receive the line with its stored id and not yet
        // deleted. What is left in the old group is an entry with id 0 and the deleted flag, which
        // RefreshLines no longer shows.
        l->Id = 0;
        l->Deleted = true;
        product = l->ProductId;
    }
    m_contract->Groups.push_back(std::move(group));
    RefreshLines(product);
}

// --- the decision's activity ---------------------------------------------------------------------

void TFormContract::activityClicked(QCheckBox *Box)
{
    // W, Zb and Ok exclude one another and both processes: ticking Ok while Od is set with a
    // method clears Od, and cmbOd goes back to "- - -". Removing a tick changes nothing else.
    // m_busy bars a nested call while the boxes are being changed.
    if (m_busy || !Box->isChecked())
        return;
    m_busy = true;
    if (Box == chbW || Box == chbZb || Box == chbOk) {
        for (QCheckBox *b : {chbW, chbZb, chbOk})
            if (b != Box)
                b->setChecked(false);
        cmbOd->setCurrentIndex(0);
        cmbUn->setCurrentIndex(0);
        chbOd->setChecked(false);
        chbUn->setChecked(false);
    }
    m_busy = false;
}

// The choice of a method sets the activity: picking a recovery method ticks Od, clears W, Zb, Ok
// and Un and returns cmbUn to "- - -". Picking "- - -", row 0, removes the tick of its own
// activity.
void TFormContract::processChosen(bool Recovery)
{
    QComboBox *box = Recovery ? cmbOd : cmbUn;
    QComboBox *other = Recovery ? cmbUn : cmbOd;
    QCheckBox *tick = Recovery ? chbOd : chbUn;
    QCheckBox *otherTick = Recovery ? chbUn : chbOd;
    tick->setChecked(box->currentIndex() > 0);
    for (QCheckBox *b : {chbW, chbZb, chbOk})
        b->setChecked(false);
    other->setCurrentIndex(0);
    otherTick->setChecked(false);
}

// --- the customer and the dictionaries ----------------------------------------------------------

void TFormContract::actCustomerChangeExecute()
{
    if (FormCustomerGrid)
        return;
    TContractItem &c = *m_contract;
    TInvoiceAddress party;
    party.Id = c.CustomerId;
    party.Code = c.CustomerCode;
    party.Name = c.CustomerName;
    party.Street = c.CustomerAddress;
    party.PostTown = c.CustomerPostTown;
    TFormCustomerGrid *w = TFormCustomerGrid::CreateForInvoiceAddress(this, &party, m_options);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() != QDialog::Accepted)
        return;
    c.CustomerId = party.Id;
    c.CustomerCode = party.Code;
    c.CustomerName = party.Name;
    c.CustomerAddress = party.Street;
    c.CustomerPostTown = party.PostTown;
    showCustomer();
}

void TFormContract::actCustomerClearExecute()
{
    TContractItem &c = *m_contract;
    c.CustomerId = 0;
    c.CustomerCode.clear();
    c.CustomerName.clear();
    c.CustomerAddress.clear();
    c.CustomerPostTown.clear();
    showCustomer();
}

void TFormContract::actTab3ChangeExecute()
{
    if (FormTabGrid || !m_options || !m_options->DictionaryTables[1])
        return;
    TFormTabGrid *w = TFormTabGrid::CreateForEdit(this, m_options, m_options->DictionaryTables[1].get(),
                                                  edtTab3Value, false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() != QDialog::Accepted)
        return;
    // The grid was given the edit, and its choice is read back from there: the name as the text
    // and the id as the Tag property. actTab3ClearExecute therefore resets both along with the
    // contract's fields.
    m_contract->Tab2Id = edtTab3Value->property("Tag").toInt();
    m_contract->Tab2Name = edtTab3Value->text();
}

void TFormContract::actTab3ClearExecute()
{
    m_contract->Tab2Id = 0;
    m_contract->Tab2Name.clear();
    edtTab3Value->clear();
    edtTab3Value->setProperty("Tag", 0);
}

void TFormContract::actTab4SelectExecute()
{
    if (FormTabGrid || !m_options || !m_options->DictionaryTables[3])
        return;
    TFormTabGrid *w =
        TFormTabGrid::CreateForEdit(this, m_options, m_options->DictionaryTables[3].get(), edtTab4, false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (w->exec() != QDialog::Accepted)
        return;
    // Earlier entries are flagged, not erased, and the new one goes to the end. loadValues skips
    // flagged entries, so the one added last is the entry in force.
    for (TSimpleItem &e : m_contract->Tab4Items)
        e.Flag = true;
    TSimpleItem e;
    e.LinkId = edtTab4->property("Tag").toInt();
    e.Name = edtTab4->text();
    m_contract->Tab4Items.push_back(e);
}

void TFormContract::actTab4ClearExecute()
{
    edtTab4->clear();
    edtTab4->setProperty("Tag", 0);
    for (TSimpleItem &e : m_contract->Tab4Items)
        e.Flag = true;
}

// --- the files -------------------------------------------------------------------------------

bool TFormContract::CheckContractFolder() const
{
    // A blank name is refused explicitly, because QDir takes an empty path for the current
    // directory, which would pass the test.
    const QString folder = m_options ? m_options->ContractFilesFolder.trimmed() : QString();
    return !folder.isEmpty() && QDir(folder).exists();
}

void TFormContract::RefreshFiles()
{
    lvFiles->clear();
    int n = 0;
    // The number shown counts visible files, while the row stores the index into Files. With three
    // files and the middle one removed, the rows read 1 and 2 but hold 0 and 2.
    for (size_t i = 0; i < m_contract->Files.size(); ++i) {
        const TFileLineItem &f = m_contract->Files[i];
        if (f.State == 1)
            continue;
        auto *row = new QTreeWidgetItem(lvFiles);
        row->setText(0, QString::number(++n));
        row->setText(1, f.GetFileName());
        row->setText(2, f.GetStatusText());
        row->setData(0, kLineRole, int(i));
    }
}

void TFormContract::actFileAddExecute()
{
    if (!CheckContractFolder()) {
        ShowWarning(strtxtContractFolderNotFound, QApplication::applicationName());
        return;
    }
    const QString path = ContractFileChooser() ? ContractFileChooser()(this) : QString();
    if (path.isEmpty())
        return;
    m_contract->Files.emplace_back(0, path, 0);
    RefreshFiles();
}

void TFormContract::actFileOpenExecute()
{
    QTreeWidgetItem *row = lvFiles->currentItem();
    if (!row)
        return;
    const int i = row->data(0, kLineRole).toInt();
    if (i < 0 || size_t(i) >= m_contract->Files.size())
        return;
    const QString path = m_contract->Files[size_t(i)].FilePath;
    if (QFileInfo(path).isFile())
        OpenSavedFile(path);
}

void TFormContract::actFileDelExecute()
{
    QTreeWidgetItem *row = lvFiles->currentItem();
    if (!row)
        return;
    const int i = row->data(0, kLineRole).toInt();
    if (i < 0 || size_t(i) >= m_contract->Files.size())
        return;
    // The entry is marked rather than erased, which keeps the indexes held by the other rows valid
    // and lets SaveContract see the removal.
    m_contract->Files[size_t(i)].State = 1;
    RefreshFiles();
}

// --- saving ----------------------------------------------------------------------------------

void TFormContract::actOkExecute()
{
    TContractItem &c = *m_contract;
    const TDateTime from = QDateTimeToDelphi(QDateTime(dtpDateStart->date(), QTime(0, 0)));
    // An end of 0 means no end date, and the check below then does not apply. Otherwise the start
    // is taken at midnight and the end goes through ContractDayEnd before the two are compared.
    const TDateTime to =
        chbNoEndDates->isChecked() ? 0 : ContractDayEnd(QDateTimeToDelphi(QDateTime(dtpDateStop->date(), QTime(0, 0))));
    if (to > 0 && from > to) {
        ShowWarning(strtxtFormContract_001, QApplication::applicationName());
        SafeSetFocus(dtpDateStart);
        return;
    }
    c.Number = edtNbr->text().trimmed();
    c.DateFrom = from;
    c.DateTo = to;
    if (c.IsDecision()) {
        if (!chbW->isChecked() && !chbZb->isChecked() && !chbOd->isChecked() && !chbUn->isChecked()
            && !chbOk->isChecked()) {
            ShowWarning(QStringLiteral("Zaznacz pole \"Działalność w zakresie\" !"), QApplication::applicationName());
            return;
        }
        c.WeighingType = AnyWeighingType;
        const TDecimal kgPerUnit = kgPerMassUnit(m_options);
        // This is the way back from loadValues: 12.5 in a unit of 1000 kg is stored as 12500.
        // Changing the factor in just one of the two places would alter the limits with each save.
        c.Limit = (seLimit->DecimalValue() * kgPerUnit).Round(2);
        c.Limit2 = (seLimit2->DecimalValue() * kgPerUnit).Round(2);
        c.LimitType = cmbLimitType->currentIndex() + 2;
        c.LimitType2 = cmbLimitType2->currentIndex();
        c.DisposalId = cmbUn->currentData().toInt();
        c.RecoveryId = cmbOd->currentData().toInt();
        c.IsW = chbW->isChecked();
        c.IsZb = chbZb->isChecked();
        c.IsOd = chbOd->isChecked();
        c.IsUn = chbUn->isChecked();
        c.IsOk = chbOk->isChecked();
    } else {
        if (c.CustomerId <= 0 && c.Tab2Id <= 0) {
            ShowWarning(strtxtFormContract_002, QApplication::applicationName());
            SafeSetFocus(btnCustomerChange);
            return;
        }
        // The "all weighings" entry (id -1) is every type.
        c.WeighingType = FrmWgtType ? FrmWgtType->GetSelectedId() : AnyWeighingType;
        if (c.WeighingType < 0)
            c.WeighingType = AnyWeighingType;
        c.PaymentForm = cmbPaymentType->currentData().toInt();
        // Days are kept for payment form 1 only; seDays may still hold a number while it is
        // hidden.
        c.PaymentDays = c.PaymentForm == 1 ? seDays->value() : 0;
    }
    c.Description = memoDescription->toPlainText();
    TModuleContract *m = EnsureModuleContract(m_options);
    // A positive result counts as saved and closes the dialog. Otherwise it stays open with the
    // input, and a message appears when the module has left one in LastError. The item already
    // holds the new values by then.
    if (m->SaveContract(c) > 0) {
        accept();
        return;
    }
    if (!m->LastError.isEmpty())
        ShowWarning(m->LastError, QApplication::applicationName());
}

// Handles Enter and Escape for the widgets of m_enterChain; other keys go on to QDialog. Returning
// true stops a key, so Enter in a field does not reach the dialog, and Escape in a field does not
// close it. On btnOk, Escape is passed on.
bool TFormContract::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        auto *w = qobject_cast<QWidget *>(Watched);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (w == btnOk) {
                if (actOk->isEnabled())
                    actOk->trigger();
                return true;
            }
            // The next field that can take the focus (hidden pages, a disabled end date
            // and the other kind's fields are passed over).
            const int i = int(m_enterChain.indexOf(w));
            // From dtpDateStop in a decision, the hidden cmbPaymentType and seDays cannot take the
            // focus, and the walk lands on seLimit. For a widget outside the chain i is -1, and
            // the test keeps the walk from starting at its beginning.
            for (int j = i + 1; i >= 0 && j < m_enterChain.size(); ++j)
                if (SafeSetFocus(m_enterChain[j]))
                    break;
            return true;
        }
        if (key == Qt::Key_Escape && w != btnOk)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
