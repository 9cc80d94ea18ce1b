#include "weighing/station/frmScaleProtect.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "devices/vykScaleProtect.h"
#include "shell/vykWeightClasses.h"
#include "weighing/sidewin/SideCommon.h"
#include "weighing/window/WeighingController.h"

QPointer<TFormScaleProtect> FormScaleProtect;
QPointer<TFormScaleProtectView> FormScaleProtectView;

namespace {

QAction *action(QWidget *Owner, const char *Name, const QString &Caption, const QKeySequence &Keys = {})
{
    auto *a = new QAction(Caption, Owner);
    a->setObjectName(QString::fromLatin1(Name));
    if (!Keys.isEmpty())
        a->setShortcut(Keys);
    a->setShortcutContext(Qt::WindowShortcut);
    Owner->addAction(a);
    return a;
}

QString textOr(const QString &Text, const char *Fallback)
{
    return Text.isEmpty() ? QString::fromUtf8(Fallback) : Text;
}

} // namespace

// ---- the question ---------------------------------------------------------------

TFormScaleProtect::TFormScaleProtect(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormScaleProtect"));
    setWindowTitle(QStringLiteral("Kontrola położenia pojazdu na wadze"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!FormScaleProtect)
        FormScaleProtect = this;
    m_deny = Options && Options->ScaleProtect && Options->ScaleProtect->DNAWgt;

    auto *layout = new QVBoxLayout(this);
    LblInfo_1 = new QLabel(QStringLiteral("Pozycja pojazdu na wadze jest nieprawidłowa !!!"), this);
    LblInfo_1->setObjectName(QStringLiteral("LblInfo_1"));
    QFont big = LblInfo_1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LblInfo_1->setFont(big);
    LblInfo_1->setAlignment(Qt::AlignCenter);
    QPalette red = LblInfo_1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LblInfo_1->setPalette(red);
    layout->addWidget(LblInfo_1);
    LblInfo_2 = new QLabel(QStringLiteral("Czy mimo to chcesz wykonać ważenie ?"), this);
    LblInfo_2->setObjectName(QStringLiteral("LblInfo_2"));
    LblInfo_2->setAlignment(Qt::AlignCenter);
    layout->addWidget(LblInfo_2);

    AkcYes = action(this, "AkcYes", QStringLiteral("TAK"));
    AkcNo = action(this, "AkcNo", QStringLiteral("NIE"));
    AkcClose = action(this, "AkcClose", QStringLiteral("ZAMKNIJ"));
    connect(AkcYes, &QAction::triggered, this, &TFormScaleProtect::AkcYesExecute);
    connect(AkcNo, &QAction::triggered, this, &TFormScaleProtect::AkcNoExecute);
    connect(AkcClose, &QAction::triggered, this, &TFormScaleProtect::AkcCloseExecute);

    // The buttons stand in a row of their own, placed by hand: the close button of a
    // refusal is centred in the window.
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("PnlButtons"));
    row->setMinimumHeight(48);
    BtnYes = new QPushButton(row);
    BtnYes->setObjectName(QStringLiteral("BtnYes"));
    BtnNo = new QPushButton(row);
    BtnNo->setObjectName(QStringLiteral("BtnNo"));
    for (QPushButton *b : {BtnYes, BtnNo}) {
        b->setAutoDefault(false);
        b->setFixedSize(120, 36);
    }
    layout->addWidget(row);

    if (m_deny) {
        AkcYes->setEnabled(false);
        AkcNo->setEnabled(false);
        BtnYes->hide();
        BtnNo->setText(AkcClose->text());
        connect(BtnNo, &QPushButton::clicked, AkcClose, &QAction::trigger);
        LblInfo_2->setText(textOr(strtxtFrmScaleProtect1, "Odmowa wykonania ważenia"));
    } else {
        BtnYes->setText(AkcYes->text());
        BtnNo->setText(AkcNo->text());
        connect(BtnYes, &QPushButton::clicked, AkcYes, &QAction::trigger);
        connect(BtnNo, &QPushButton::clicked, AkcNo, &QAction::trigger);
    }
    resize(460, 170);
    centreCloseButton();
}

TFormScaleProtect::~TFormScaleProtect()
{
    if (FormScaleProtect == this)
        FormScaleProtect = nullptr;
}

bool TFormScaleProtect::AskOverride(QWidget *Owner, TWeightOpt *Options)
{
    if (FormScaleProtect)
        return false; // one question at a time
    QPointer<TFormScaleProtect> w = new TFormScaleProtect(Owner, Options);
    const bool deny = w->DenyOverride();
    const int result = w->exec();
    return result == QDialog::Accepted && !deny;
}

void TFormScaleProtect::AkcYesExecute()
{
    if (!m_deny)
        accept();
}

void TFormScaleProtect::AkcNoExecute() { reject(); }

void TFormScaleProtect::AkcCloseExecute() { reject(); }

void TFormScaleProtect::resizeEvent(QResizeEvent *Event)
{
    QDialog::resizeEvent(Event);
    centreCloseButton();
}

void TFormScaleProtect::centreCloseButton()
{
    if (!BtnNo)
        return;
    QWidget *row = BtnNo->parentWidget();
    const int top = (row->height() - BtnNo->height()) / 2;
    if (m_deny) {
        BtnNo->move(qRound((row->width() - BtnNo->width()) / 2.0), top);
        return;
    }
    const int gap = 24;
    const int left = (row->width() - BtnYes->width() - BtnNo->width() - gap) / 2;
    BtnYes->move(left, top);
    BtnNo->move(left + BtnYes->width() + gap, top);
}

// ---- the list of weighings made with a badly placed vehicle -------------------

TFormScaleProtectView::TFormScaleProtectView(QWidget *Owner, TWeightOpt *Options)
    : QDialog(Owner), m_options(Options), m_trans(std::make_unique<TDbTransaction>())
{
    setObjectName(QStringLiteral("FormScaleProtectView"));
    setWindowTitle(QStringLiteral("Lista ważeń wykonanych przy nieprawidłowym położeniu pojazdu na wadze"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!FormScaleProtectView)
        FormScaleProtectView = this;

    AkcFind = action(this, "AkcFind", QStringLiteral("Szukaj"), QKeySequence(Qt::CTRL | Qt::Key_F));
    AkcFirst = action(this, "AkcFirst", QStringLiteral("Pierwszy"), QKeySequence(Qt::CTRL | Qt::Key_1));
    AkcPrior = action(this, "AkcPrior", QStringLiteral("Poprzedni"), QKeySequence(Qt::CTRL | Qt::Key_2));
    AkcNext = action(this, "AkcNext", QStringLiteral("Następny"), QKeySequence(Qt::CTRL | Qt::Key_3));
    AkcLast = action(this, "AkcLast", QStringLiteral("Ostatni"), QKeySequence(Qt::CTRL | Qt::Key_4));
    AkcExport = action(this, "AkcExport", QStringLiteral("Eksport"), QKeySequence(Qt::CTRL | Qt::Key_B));
    AkcPrintPrev = action(this, "AkcPrintPrev", QStringLiteral("Podgląd"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AkcPrintPrev->setToolTip(QStringLiteral("Podgląd kwitu ważenia"));
    AkcClose = action(this, "AkcClose", QStringLiteral("Zamknij"), QKeySequence(Qt::Key_Escape));

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->addAction(AkcClose);
    bar->addSeparator();
    bar->addActions({AkcFirst, AkcPrior, AkcNext, AkcLast});
    bar->addSeparator();
    bar->addActions({AkcExport, AkcPrintPrev});
    layout->addWidget(bar);

    auto *filter = new QWidget(this);
    filter->setObjectName(QStringLiteral("PnlFilter"));
    auto *fl = new QHBoxLayout(filter);
    fl->setContentsMargins(0, 0, 0, 0);
    DT_From = NewDateEdit(filter);
    DT_From->setObjectName(QStringLiteral("DT_From"));
    DTH_From = new QTimeEdit(filter);
    DTH_From->setObjectName(QStringLiteral("DTH_From"));
    DT_To = NewDateEdit(filter);
    DT_To->setObjectName(QStringLiteral("DT_To"));
    DTH_To = new QTimeEdit(filter);
    DTH_To->setObjectName(QStringLiteral("DTH_To"));
    for (QDateEdit *d : {DT_From, DT_To}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatSettings().ShortDateFormat);
    }
    for (QTimeEdit *t : {DTH_From, DTH_To})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    fl->addWidget(new QLabel(QStringLiteral("Od"), filter));
    fl->addWidget(DT_From);
    fl->addWidget(DTH_From);
    fl->addWidget(new QLabel(QStringLiteral("Do"), filter));
    fl->addWidget(DT_To);
    fl->addWidget(DTH_To);
    auto *find = new QPushButton(AkcFind->text(), filter);
    find->setObjectName(QStringLiteral("BtnFind"));
    find->setAutoDefault(false);
    connect(find, &QPushButton::clicked, AkcFind, &QAction::trigger);
    fl->addWidget(find);
    fl->addStretch(1);
    layout->addWidget(filter);

    DBGrid = new QTableView(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    layout->addWidget(DBGrid, 1);

    // From five days ago at midnight to now.
    const QDateTime now = QDateTime::currentDateTime();
    DT_From->setDate(now.date().addDays(-5));
    DTH_From->setTime(QTime(0, 0, 0));
    DT_To->setDate(now.date());
    DTH_To->setTime(now.time());

    InitTransaction(m_trans.get());
    m_query = new TDbQuery(this);
    m_query->SetTransaction(m_trans.get());
    m_query->SetSQL(QStringLiteral(
        "select P.ID, P.ID_WAZENIA, P.NR_WAZENIA, P.DATA_WYSTAPIENIA, P.OPERATOR, P.TYP_WAZENIA, P.MASA_BRUTTO, "
        "P.NR_POJAZDU, P.NAZWA_FIRMY, P.PRODUKT, "
        "case P.TYP_WAZENIA when 1 then cast(:T1 as varchar(100)) when 2 then cast(:T2 as varchar(100)) "
        "when 3 then cast(:T3 as varchar(100)) when 4 then cast(:T4 as varchar(100)) else '' end "
        "as TYP_WAZENIA_TXT from PR_KP_POBIERZ(:DATA_OD, :DATA_DO) P"));
    const QString customer = m_options && m_options->CustomerTable && !m_options->CustomerTable->Name.isEmpty()
                                 ? m_options->CustomerTable->Name
                                 : QStringLiteral("Kontrahent");
    const QString product = m_options && m_options->DictionaryTables[0] && !m_options->DictionaryTables[0]->Name.isEmpty()
                                ? m_options->DictionaryTables[0]->Name
                                : QStringLiteral("Produkt");
    m_grid = new sidewin::TSideGrid(
        DBGrid, m_query,
        {QStringLiteral("NR_WAZENIA"), QStringLiteral("DATA_WYSTAPIENIA"), QStringLiteral("OPERATOR"),
         QStringLiteral("NR_POJAZDU"), QStringLiteral("MASA_BRUTTO"), QStringLiteral("NAZWA_FIRMY"),
         QStringLiteral("PRODUKT"), QStringLiteral("TYP_WAZENIA_TXT")},
        {QStringLiteral("Nr ważenia"), QStringLiteral("Data wystąpienia"), QStringLiteral("Operator"),
         QStringLiteral("Nr pojazdu"), QStringLiteral("Masa brutto"), customer, product, QStringLiteral("Typ ważenia")},
        this);

    connect(AkcFind, &QAction::triggered, this, &TFormScaleProtectView::AkcFindExecute);
    connect(AkcFirst, &QAction::triggered, this, [this] { m_grid->Move(0); });
    connect(AkcPrior, &QAction::triggered, this, [this] { m_grid->Move(-1); });
    connect(AkcNext, &QAction::triggered, this, [this] { m_grid->Move(1); });
    connect(AkcLast, &QAction::triggered, this, [this] { m_grid->Move(2); });
    connect(AkcExport, &QAction::triggered, this, &TFormScaleProtectView::AkcExportExecute);
    connect(AkcPrintPrev, &QAction::triggered, this, &TFormScaleProtectView::AkcPrintPrevExecute);
    connect(AkcClose, &QAction::triggered, this, &QWidget::close);

    PreviewReceipt = [this](int WeighingId) {
        weighwin::TReceiptPrintRequest r;
        r.Options = m_options;
        r.WeighingId = WeighingId;
        r.Preview = true;
        weighwin::PrintWeighingReceipt(r);
    };
    ExportRows = [this] { (new TFormWizard(this, m_grid->Model()))->exec(); }; // frees itself when it closes

    FormStorage = new TFormStorage(this);
    FormStorage->AppStoragePath = QStringLiteral("FormScaleProtectView\\");
    FormStorage->DefaultSection = QStringLiteral("General2");
    FormStorage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(DBGrid, FormStorage);
    FormStorage->SetWindowFileName(QStringLiteral("scale_protect.ini")); // a failure only loses the layout
    InstallFocusColoring(this);
    resize(980, 520);
}

TFormScaleProtectView::~TFormScaleProtectView()
{
    m_columns.reset();
    if (m_query)
        m_query->Close();
    if (m_trans->Active())
        m_trans->Rollback();
    if (FormScaleProtectView == this)
        FormScaleProtectView = nullptr;
}

TDateTime TFormScaleProtectView::DateFrom() const
{
    return QDateTimeToDelphi(QDateTime(DT_From->date(), DTH_From->time()));
}

TDateTime TFormScaleProtectView::DateTo() const { return QDateTimeToDelphi(QDateTime(DT_To->date(), DTH_To->time())); }

void TFormScaleProtectView::AkcFindExecute()
{
    m_query->Close();
    if (!m_trans->Connection())
        InitTransaction(m_trans.get());
    // A new read each time: what other stations stored meanwhile shows.
    const bool opened = OpenDbOperation(m_trans.get(), false, true, [&] {
        SetParamDelphiDateTime(m_query->ParamByName(QStringLiteral("DATA_OD")), DateFrom());
        SetParamDelphiDateTime(m_query->ParamByName(QStringLiteral("DATA_DO")), DateTo());
        m_query->ParamByName(QStringLiteral("T1")).SetAsString(textOr(strtxtFrmScaleProtectView1, "pierwsze (wjazd)"));
        m_query->ParamByName(QStringLiteral("T2")).SetAsString(textOr(strtxtFrmScaleProtectView2, "drugie (wyjazd)"));
        m_query->ParamByName(QStringLiteral("T3")).SetAsString(textOr(strtxtFrmScaleProtectView3, "Pojedyncze"));
        m_query->ParamByName(QStringLiteral("T4")).SetAsString(textOr(strtxtFrmScaleProtectView4, "Tarowanie"));
        m_query->Open();
        return true;
    });
    if (!opened)
        m_query->Close();
    m_grid->Sync();
}

void TFormScaleProtectView::AkcExportExecute()
{
    if (!ExportRows)
        return;
    m_query->DisableControls();
    ExportRows();
    m_query->EnableControls();
}

void TFormScaleProtectView::AkcPrintPrevExecute()
{
    if (m_grid->IsEmpty())
        return;
    const int id = m_grid->CurrentInt(QStringLiteral("ID_WAZENIA"));
    if (id <= 0 || m_grid->CurrentInt(QStringLiteral("TYP_WAZENIA")) == 4)
        return;
    if (PreviewReceipt)
        PreviewReceipt(id);
}

void TFormScaleProtectView::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (m_shown)
        return;
    m_shown = true;
    AkcFindExecute();
}
