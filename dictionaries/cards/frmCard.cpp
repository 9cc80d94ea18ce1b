/*
 * Edits one card data set in a dialog built from the station's options, and saves it through
 * ModuleCard. The static Create methods construct the window, then call prepareNew for a new set
 * or ShowCard for a stored one. Ok runs ValidateInput, which also gathers the chosen ids and texts
 * into DictIds and InfoTexts, then BuildRecord, which reads them, so that order has to stay.
 * CurrentId tells the two cases apart: 0 is a set not saved yet. The ids of the customer and the
 * dictionary elements live in Tag properties beside the shown text.
 */
#include "dictionaries/cards/frmCard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QGuiApplication>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/widgets/vykDateEdits.h"
#include "core/widgets/ScrollingPanel.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/FormStorage.h"
#include "core/ModuleCommonDB.h"
#include "core/widgets/frmAccessRights.h"
#include "core/widgets/frmWgtType.h"
#include "core/modUser.h"
#include "core/vykConst.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/cards/frameCardAddOrEdit.h"
#include "dictionaries/dictData.h"
#include "dictionaries/frameCmpList.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"

// The editor that is open now. The constructor sets it, and the QPointer turns null by itself when
// the window is destroyed, so OpenCardEditorForNumber can test it to avoid a second editor.
QPointer<TFormCard> FormCard;

namespace {

// What a window cannot use of its screen's room: its title bar.
constexpr int kTitleBar = 32;

const char *const kEmptyElement = "- - -";

// The card's masses as the exact decimals the mass edits hold (the card record may
// carry them as doubles of two decimals), and back.
TDecimal cardExact(double v) { return TDecimal::FromDouble(v); }
// ShowCard and BuildRecord are written once for both possible field types and overload resolution
// picks the pair; the functions for the other type go uncalled, which maybe_unused keeps from
// raising warnings.
[[maybe_unused]] const TDecimal &cardExact(const TDecimal &v) { return v; }
void cardStore(double &field, const TDecimal &v) { field = v.ToDouble(); }
[[maybe_unused]] void cardStore(TDecimal &field, const TDecimal &v) { field = v; }

// Kilograms in one shown mass unit (1 for kg, 1000 for Mg and t).
TDecimal cardKgPerMassUnit(const TWeightOpt *o) { return o && o->GetKgPerMassUnit() > 1 ? TDecimal(1000) : TDecimal(1); }

QString AppTitle()
{
    return QApplication::applicationName();
}

// The dictionary list of the field's table in its edit-box mode: OK writes the
// record into the field's edit and, for tables three and four, its parent record
// into the field.
bool DefaultDictionaryPicker(QWidget *owner, TWeightOpt *options, TFrameCardAdd *field)
{
    const int index = field->Index();
    if (FormTabGrid || !options || index < 0 || index >= int(options->DictionaryTables.size()))
        return false; // an open list of another caller
    // A QPointer, because the list may have deleted itself by the time exec returns. It is then
    // null and the delete below does nothing.
    QPointer<TFormTabGrid> w = TFormTabGrid::CreateForEdit(owner, options, options->DictionaryTables[size_t(index)].get(),
                                                           field->Edt, false, field);
    const bool ok = w->exec() == QDialog::Accepted;
    delete w.data();
    return ok;
}

// Enter and Escape dropped, blanks too where plates are kept without them.
bool IsDroppedKey(int key)
{
    // Blanks depend on a station option and are tested by the window's eventFilter itself. That
    // filter handles Enter before it asks here, so in practice this catches Escape.
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

} // namespace

std::function<bool(QWidget *, TWeightOpt *, TFrameCardAdd *)> &TFormCard::DictionaryPicker()
{
    // Built at the first call with the default picker and returned by reference, so a caller can
    // assign another one for all editors. With an emptied function ChooseDictionaryValue returns
    // without choosing.
    static std::function<bool(QWidget *, TWeightOpt *, TFrameCardAdd *)> picker = DefaultDictionaryPicker;
    return picker;
}


bool CardUserHasRight(int Category, int RightType)
{
    const TUser &u = CurrentUserOrDefault();
    if (u.Level == 0 || u.Level == 1)
        return true;
    TUserAccessRight r;
    r.UserId = u.Id;
    r.Load(nullptr);
    return r.HasRight(Category, RightType);
}

// ---- construction --------------------------------------------------------------

TFormCard::TFormCard(QWidget *Owner, bool HideDetails, TWeightOpt *Options, bool Edit)
    : QDialog(Owner), EditMode(Edit), HideCustomerDetails(HideDetails), m_options(Options)
{
    FormCard = this;
    // The window deletes itself when closed, and exec does so before it returns. Callers have to
    // hold it in a QPointer and take what they need from exec's result or the edit given to
    // CreateNew, not from the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCard"));
    setWindowTitle(QStringLiteral("Zestawy danych / karty zbliżeniowe / piloty"));
    EnsureModuleCard();
    // buildWindow comes first, since BuildDataFields puts its widgets into PnlWgtType,
    // m_firstPageFields and m_fieldsLayout, which are created there. The card taker follows last,
    // when EdtCardNbr exists for TakeCard and CardFieldText to work on.
    buildWindow();
    BuildDataFields();
    m_taker = std::make_unique<TCardTakerRegistration>(TCardTakerRole::CardEditor, this);
    // Opens at its content's size within the screen, rather than at the two thirds of
    // the screen a window is given by default (which cut its fields and buttons).
    if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        resize(OpeningSize(s->availableGeometry().size() - QSize(0, kTitleBar)));
}

QSize TFormCard::OpeningSize(const QSize &Room)
{
    // The pages' scroll areas ask for their content's size as it is now, styled and
    // with the station's fields added after they were laid out.
    ensurePolished();
    // updateGeometry on a widget marks its parent's layout as out of date. Walking from each
    // scroll area up to the window therefore discards the size hints kept at every level between
    // them; otherwise sizeHint below could answer with a size from before the fields were added.
    for (QScrollArea *a : findChildren<QScrollArea *>())
        for (QWidget *w = a; w && w != this; w = w->parentWidget())
            w->updateGeometry();
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    // With a scroll bar's room to spare: the page still settles by a few pixels when
    // it is first shown.
    const int spare = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The larger of the two hints plus the spare, cut to the room. A hint of 1220 x 760 with a
    // spare of 16 gives 1236 x 776, and in a room of 1280 x 768 the window opens at 1236 x 768.
    return (sizeHint().expandedTo(minimumSizeHint()) + QSize(spare, spare)).boundedTo(Room);
}

TFormCard::~TFormCard()
{
    // Released first, while the edits that TakeCard and CardFieldText use still exist.
    m_taker.reset();
}

TFormCard *TFormCard::CreateNew(QWidget *Owner, bool HideDetails, int WagonSetId, QLineEdit *Return,
                                TWeightOpt *Options)
{
    // The editor for a new set, optionally prefilled from a wagon set. The caller runs it; after a
    // successful save BtnOkClick leaves the new id in the Tag of Return.
    auto *w = new TFormCard(Owner, HideDetails, Options, false);
    w->ReturnEdit = Return;
    w->prepareNew();
    // LoadWagonSet is a hook that may be empty, and then the set opens with defaults only. Ids of
    // 0 are skipped, so a wagon set without a customer or element leaves that field unchosen, and
    // ValidateInput fills in id 1 later.
    if (WagonSetId > 0 && LoadWagonSet) {
        TCardWagonSet s;
        if (LoadWagonSet(WagonSetId, s)) {
            if (s.CustomerId > 0)
                w->ShowCustomer(s.CustomerId, s.CustomerCode, s.CustomerName, s.CustomerAddress, s.CustomerPostCode,
                                s.CustomerTaxId);
            if (Options && Options->DictionaryTables[0]->Active && s.Tab1Id > 0)
                w->SetFieldValue(0, s.Tab1Id, false, s.Tab1Name);
            if (Options && Options->DictionaryTables[1]->Active && s.Tab2Id > 0)
                w->SetFieldValue(1, s.Tab2Id, false, s.Tab2Name);
        }
    }
    return w;
}

TFormCard *TFormCard::CreateForNewCard(QWidget *Owner, bool HideDetails, TWeightOpt *Options, const QString &Number)
{
    auto *w = new TFormCard(Owner, HideDetails, Options, false);
    w->EdtCardNbr->setText(Number.trimmed());
    w->prepareNew();
    if (Options && Options->BlockTrans)
        w->FrmWgtType->DisableCombo();
    return w;
}

TFormCard *TFormCard::CreateForCard(QWidget *Owner, bool HideDetails, const TCardRec &Card, TWeightOpt *Options)
{
    auto *w = new TFormCard(Owner, HideDetails, Options, true);
    w->ShowCard(Card);
    // Needs the card's id to bring back its stored ticks; a new set passes 0 and keeps them all
    // on.
    if (Options && Options->IsCustomizedCardGlobal)
        w->FillTerminalList(Card.Id);
    return w;
}

void TFormCard::prepareNew()
{
    // With 0 here any card found under the entered number counts as another set's in CheckNumber
    // and ValidateInput.
    CurrentId = 0;
    AxleTypeId = 0;
    LblTare->setText(strNO_TARA);
    if (ModuleCommonDB) {
        const int code = ModuleCommonDB->GenerateTableCode(-1);
        if (code > 0)
            EdtAssemblyId->setText(QString::number(code));
    }
    if (m_options && m_options->IsCustomizedCardGlobal)
        FillTerminalList(0);
    const QDate today = QDate::currentDate();
    DateFrom->setDateTime(QDateTime(today, QTime(0, 0)));
    // The end date is filled with the last moment of today but switched off. BuildRecord stores 0
    // for an unticked end, so the date counts only once the user ticks the box.
    DateTo->setDateTime(QDateTime(today, QTime(23, 59, 59, 999)));
    ChBoxTo->setChecked(false);
    DateTo->setEnabled(false);
}

void TFormCard::buildWindow()
{
    auto *root = new QVBoxLayout(this);
    LblHeader = new QLabel(this);
    LblHeader->setObjectName(QStringLiteral("LblHeader"));
    QFont hf = LblHeader->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 2);
    LblHeader->setFont(hf);
    root->addWidget(LblHeader);
    TabStrip = new QTabBar(this);
    TabStrip->addTab(QStringLiteral("Szczegóły"));
    TabStrip->addTab(QStringLiteral("Tabele danych/ Pola informacyjne"));
    root->addWidget(TabStrip);
    Pages = new QStackedWidget(this);
    root->addWidget(Pages, 1);
    // Tabs and pages are paired by index alone, so they have to be added in the same order:
    // details, fields and then, where used, the terminal page.
    connect(TabStrip, &QTabBar::currentChanged, Pages, &QStackedWidget::setCurrentIndex);

    // First page.
    auto *first = new QWidget(Pages);
    auto *firstLayout = new QVBoxLayout(first);
    auto *grid = new QGridLayout;
    firstLayout->addLayout(grid);
    int row = 0;
    // Puts the caption in column 0 of the current row. The last addWidget of each line advances
    // row, so a new field has to follow the same pattern or it lands on its neighbour.
    auto label = [&](const QString &text) {
        auto *l = new QLabel(text, first);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        grid->addWidget(l, row, 0);
        return l;
    };
    auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, first);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default, and the focused one would take Enter from Ok.
        b->setAutoDefault(false);
        return b;
    };
    auto edit = [&](const char *name, int maxLength) {
        auto *e = new QLineEdit(first);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };

    label(QStringLiteral("NR KARTY/NR PILOTA/PIN"));
    EdtCardNbr = edit("EdtCardNbr", 50);
    BtnGenerateNbr = button(QStringLiteral("Generuj unikalny numer zestawu danych"), "BtnGenerateNbr");
    BtnCheckNbr = button(QStringLiteral("Sprawdź numer zestawu danych/ karty"), "BtnCheckNbr");
    grid->addWidget(EdtCardNbr, row, 1);
    grid->addWidget(BtnGenerateNbr, row, 2);
    grid->addWidget(BtnCheckNbr, row++, 3);

    label(QStringLiteral("ID ZESTAWU"));
    EdtAssemblyId = edit("EdtAssemblyId", 50);
    MakeUpperCaseInput(EdtAssemblyId);
    grid->addWidget(EdtAssemblyId, row++, 1);

    label(QStringLiteral("NR REJESTRACYJNY/ WAGONU"));
    EdtCarNbr = edit("EdtCarNbr", 30);
    MakeUpperCaseInput(EdtCarNbr);
    BtnCarFromTransit = button(QStringLiteral("Wybierz z listy pierwszych ważeń"), "BtnCarFromTransit");
    BtnCarFromTares = button(QStringLiteral("Wybierz z listy pojazdów"), "BtnCarFromTares");
    grid->addWidget(EdtCarNbr, row, 1);
    grid->addWidget(BtnCarFromTransit, row, 2);
    grid->addWidget(BtnCarFromTares, row++, 3);

    label(QStringLiteral("NUMER NACZEPY"));
    EdtTrailerNbr = edit("EdtTrailerNbr", 20);
    MakeUpperCaseInput(EdtTrailerNbr);
    BtnTrailerFromTares = button(QStringLiteral("Wybierz z listy pojazdów"), "BtnTrailerFromTares");
    grid->addWidget(EdtTrailerNbr, row, 1);
    grid->addWidget(BtnTrailerFromTares, row++, 3);

    label(QStringLiteral("TARA POJAZDU"));
    LblTare = new QLabel(first);
    LblTare->setObjectName(QStringLiteral("LblTare"));
    BtnRefreshTare = button(QStringLiteral("Odśwież tarę"), "BtnRefreshTare");
    BtnEditTare = button(QStringLiteral("Edytuj tarę pojazdu"), "BtnEditTare");
    grid->addWidget(LblTare, row, 1);
    grid->addWidget(BtnRefreshTare, row, 2);
    grid->addWidget(BtnEditTare, row++, 3);

    LblCustomer = label(m_options && m_options->CustomerTable && !m_options->CustomerTable->Name.isEmpty()
                            ? m_options->CustomerTable->Name
                            : QStringLiteral("KONTRAHENT"));
    MemoCustomer = new QPlainTextEdit(first);
    MemoCustomer->setObjectName(QStringLiteral("MemoCustomer"));
    MemoCustomer->setReadOnly(true);
    MemoCustomer->setFixedHeight(80);
    // The Tag is the customer's id, and BuildRecord saves that, not the text; 0 means none chosen
    // yet.
    MemoCustomer->setProperty("Tag", 0);
    BtnChooseCustomer = button(QStringLiteral("F1 - WYBIERZ"), "BtnChooseCustomer");
    grid->addWidget(MemoCustomer, row, 1, 1, 2);
    grid->addWidget(BtnChooseCustomer, row++, 3);

    label(QStringLiteral("WAŻENIE DLA"));
    // Placed by the grid below: a parent would give it a row of its own as well.
    FrameCmpLst1 = TFrameCmpList::CreateCompact(this, nullptr, QStringLiteral("FrameCmpLst1"), m_options);
    FrameCmpLst1->LoadCompanies();
    grid->addWidget(FrameCmpLst1, row++, 1, 1, 3);

    label(QStringLiteral("DOMYŚLNA TRANSAKCJA"));
    PnlWgtType = new QWidget(first);
    PnlWgtType->setObjectName(QStringLiteral("PnlWgtType"));
    grid->addWidget(PnlWgtType, row++, 1);

    const QString unit = m_options ? m_options->GetMassUnitName() : QStringLiteral("kg");
    const int decimals = m_options ? m_options->GetMassDecimals() : 0;
    label(QStringLiteral("CZAS AKTYWNOŚCI WAŻENIA"));
    EdtMinutes = new QSpinBox(first);
    EdtMinutes->setObjectName(QStringLiteral("EdtMinutes"));
    EdtMinutes->setRange(0, 9999999);
    grid->addWidget(EdtMinutes, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("minut"), first), row++, 2);

    label(QStringLiteral("MASA DEKLAROWANA"));
    EdtDeclaredMass = new TDecimalSpinBox(first);
    EdtDeclaredMass->setObjectName(QStringLiteral("EdtDeclaredMass"));
    EdtDeclaredMass->setDecimals(decimals);
    EdtDeclaredMass->setRange(0, 60000);
    LblDeclaredUnit = new QLabel(unit, first);
    grid->addWidget(EdtDeclaredMass, row, 1);
    grid->addWidget(LblDeclaredUnit, row++, 2);

    label(QStringLiteral("MASA MINIMALNA"));
    EdtMinMass = new TDecimalSpinBox(first);
    EdtMinMass->setObjectName(QStringLiteral("EdtMinMass"));
    EdtMinMass->setDecimals(decimals);
    EdtMinMass->setRange(0, 9999999);
    LblMinMassUnit = new QLabel(unit, first);
    grid->addWidget(EdtMinMass, row, 1);
    grid->addWidget(LblMinMassUnit, row++, 2);

    ChBoxOneOff = new QCheckBox(QStringLiteral("Karta jednorazowa"), first);
    ChBoxOneOff->setObjectName(QStringLiteral("ChBoxOneOff"));
    grid->addWidget(ChBoxOneOff, row++, 1);

    label(QStringLiteral("AKTYWNOŚĆ DANYCH OD"));
    DateFrom = NewDateTimeEdit(first);
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    DateFrom->setDisplayFormat(FormatSettings().ShortDateFormat);
    DateFrom->setCalendarPopup(true);
    ChBoxTo = new QCheckBox(QStringLiteral("DO"), first);
    ChBoxTo->setObjectName(QStringLiteral("ChBoxTo"));
    DateTo = NewDateTimeEdit(first);
    DateTo->setObjectName(QStringLiteral("DateTo"));
    DateTo->setDisplayFormat(FormatSettings().ShortDateFormat);
    DateTo->setCalendarPopup(true);
    grid->addWidget(DateFrom, row, 1);
    grid->addWidget(ChBoxTo, row, 2);
    grid->addWidget(DateTo, row++, 3);
    connect(ChBoxTo, &QCheckBox::toggled, DateTo, &QWidget::setEnabled);

    // The automat's switches in two columns, so that the page fits a 1280 x 800 screen.
    auto *automat = new QGroupBox(QStringLiteral("Dotyczy tylko automatu ważenia"), first);
    auto *al = new QGridLayout(automat);
    int switches = 0;
    auto check = [&](const QString &text, const char *name) {
        auto *c = new QCheckBox(text, automat);
        c->setObjectName(QLatin1String(name));
        // Fills three rows downwards and then the next column: the fourth switch has index 3 and
        // goes to row 3 % 3 = 0, column 3 / 3 = 1.
        al->addWidget(c, switches % 3, switches / 3);
        ++switches;
        return c;
    };
    ChBoxTaring = check(QStringLiteral("Wykonywanie tarowań"), "ChBoxTaring");
    ChBoxSingle = check(QStringLiteral("Wykonywanie ważeń pojedynczych (z tarą)"), "ChBoxSingle");
    ChBoxDouble = check(QStringLiteral("Wykonywanie ważeń podwójnych (wjazd/wyjazd)"), "ChBoxDouble");
    ChBoxMaster = check(QStringLiteral("Karta typu 'MASTER'"), "ChBoxMaster");
    ChBoxDataOnly = check(QStringLiteral("Tylko wczytywanie danych / bez możliwości ważenia z poziomu terminala"),
                          "ChBoxDataOnly");
    ChBoxDouble->setChecked(true);
    firstLayout->addWidget(automat);
    m_firstPageFields = new QVBoxLayout;
    firstLayout->addLayout(m_firstPageFields);
    firstLayout->addStretch(1);
    // The details scroll on a small screen; Ok and Cancel below stay in view.
    QScrollArea *firstScroll = ScrollingPanel(first, Pages, QSize(1180, 640));
    firstScroll->setObjectName(QStringLiteral("ScrollBoxDetails"));
    Pages->addWidget(firstScroll);

    // Second page: the other fields in a scroll box.
    m_fieldsBox = new QScrollArea(Pages);
    m_fieldsBox->setObjectName(QStringLiteral("ScrollBoxFields"));
    m_fieldsBox->setWidgetResizable(true);
    auto *inner = new QWidget(m_fieldsBox);
    m_fieldsLayout = new QVBoxLayout(inner);
    // The stretch keeps the fields at the top, and BuildDataFields inserts each one in front of
    // it.
    m_fieldsLayout->addStretch(1);
    m_fieldsBox->setWidget(inner);
    Pages->addWidget(m_fieldsBox);

    if (m_options && m_options->IsCustomizedCardGlobal) {
        TabStrip->addTab(strtxtTerminalCardSheet);
        LvTerminal = new QTreeWidget(Pages);
        LvTerminal->setObjectName(QStringLiteral("LvTerminal"));
        LvTerminal->setHeaderLabels({QStringLiteral("W terminalu"), QStringLiteral("Nazwa")});
        LvTerminal->setRootIsDecorated(false);
        Pages->addWidget(LvTerminal);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    root->addLayout(buttons);

    AkcChooseCustomer = new QAction(this);
    AkcChooseCustomer->setShortcut(QKeySequence(Qt::Key_F1));
    AkcChooseCustomer->setShortcutContext(Qt::WindowShortcut);
    addAction(AkcChooseCustomer);
    AkcEditTare = new QAction(this);
    // Four conditions have to hold: the hook is installed, options exist, TaraBlock is off and the
    // user has the right. The answer is worked out once and copied to the button, so a hook
    // installed later has no effect on this window.
    AkcEditTare->setEnabled(EditVehicleTare && m_options && !m_options->TaraBlock && CardUserHasRight(17, 1));
    BtnEditTare->setEnabled(AkcEditTare->isEnabled());
    BtnCarFromTares->setEnabled(bool(ChooseVehicleFromTares));
    BtnTrailerFromTares->setEnabled(bool(ChooseVehicleFromTares));
    BtnCarFromTransit->setEnabled(bool(ChoosePlateFromTransit));

    connect(BtnOk, &QPushButton::clicked, this, &TFormCard::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCheckNbr, &QPushButton::clicked, this, &TFormCard::CheckNumber);
    connect(BtnGenerateNbr, &QPushButton::clicked, this, &TFormCard::GenerateNumber);
    connect(BtnRefreshTare, &QPushButton::clicked, this, &TFormCard::RefreshTare);
    connect(BtnChooseCustomer, &QPushButton::clicked, this, &TFormCard::ChooseCustomer);
    connect(AkcChooseCustomer, &QAction::triggered, this, &TFormCard::ChooseCustomer);
    connect(BtnEditTare, &QPushButton::clicked, this, [this] {
        const QString plate = EdtCarNbr->text().trimmed();
        if (!AkcEditTare->isEnabled() || !EditVehicleTare)
            return;
        if (EditVehicleTare(this, plate, ModuleCard->GetVehicleTare(plate)))
            RefreshTare();
    });
    connect(BtnCarFromTares, &QPushButton::clicked, this, [this] {
        QString plate;
        TDecimal tare;
        if (!ChooseVehicleFromTares || !ChooseVehicleFromTares(this, plate, tare))
            return;
        EdtCarNbr->setText(plate);
        const QString trailer = EdtTrailerNbr->text().trimmed();
        // The picked tare is the car's own. With CmplWgt set the trailer's stored tare is added:
        // 7200 kg and 6800 kg show as 14000 kg.
        if (m_options && m_options->CmplWgt && !trailer.isEmpty())
            tare += ModuleCard->GetVehicleTare(trailer);
        LblTare->setText(tareText(tare));
    });
    connect(BtnTrailerFromTares, &QPushButton::clicked, this, [this] {
        QString plate;
        TDecimal tare;
        if (!ChooseVehicleFromTares || !ChooseVehicleFromTares(this, plate, tare))
            return;
        EdtTrailerNbr->setText(plate);
        const QString car = EdtCarNbr->text().trimmed();
        // A trailer counts just in a combined tare, so without CmplWgt or without a car the label
        // keeps what it showed.
        if (m_options && m_options->CmplWgt && !car.isEmpty())
            LblTare->setText(tareText(ModuleCard->GetVehicleTare(car) + tare));
    });
    connect(BtnCarFromTransit, &QPushButton::clicked, this, [this] {
        QString plate;
        if (ChoosePlateFromTransit && ChoosePlateFromTransit(this, plate))
            EdtCarNbr->setText(plate);
    });
    for (QLineEdit *e : {EdtCarNbr, EdtAssemblyId, EdtTrailerNbr})
        e->installEventFilter(this);

    InstallFocusColoring(this);
    // Never smaller than its rows need: a squeezed window draws the customer box over
    // the row below it.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetMinimumSize);
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormCard\\");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QStringLiteral("card.ini"));
}

void TFormCard::BuildDataFields()
{
    DictIds.fill(0);
    for (QString &s : InfoTexts)
        s.clear();
    // Weighing types, without an empty entry, the station's default selected.
    FrmWgtType = TFrmWgtType::CreateSmall(this, PnlWgtType, false);
    CmbWgtType = FrmWgtType->CmbWgtTypes;
    FrmWgtType->SelectById(qint16(m_options ? m_options->InOutDef : 0));
    if (!m_options)
        return;
    for (int i = 0; i < TCardRec::TabCount; ++i) {
        const TCnfTable *t = m_options->DictionaryTables[size_t(i)].get();
        if (!t || !t->Active)
            continue;
        auto *f = new TFrameCardAdd(this, i, false);
        f->LblTitle->setText(t->Name);
        // Table 0 goes to the first page, the others in front of the closing stretch on the
        // second, which keeps them in index order.
        if (i == 0)
            m_firstPageFields->addWidget(f);
        else
            m_fieldsLayout->insertWidget(m_fieldsLayout->count() - 1, f);
        auto *a = new QAction(f);
        // Table 0 gets F2, table 3 F5 and so on; F1 is taken by the customer.
        const QKeySequence key(Qt::Key(Qt::Key_F2 + i));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setText(FormatText(strtxtCardShortCutTemplate, {key.toString(QKeySequence::NativeText)}));
        a->setToolTip(a->text());
        a->setData(i);
        // Added to the window and not just to the button, because the shortcut of an action whose
        // widgets are all hidden does not fire, and a field may be on the page that is out of
        // view.
        addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { ChooseDictionaryValue(i); });
        f->BtnChoose->setDefaultAction(a);
        FieldActions.push_back(a);
        // Positions are not table numbers: with only tables 0 and 3 active, table 3 stands at
        // position 1. Look a field up by its Index().
        DictFrames.push_back(f);
    }
    for (int i = 0; i < TCardRec::InfoCount; ++i) {
        const TCnfTable *t = m_options->InfoFields[size_t(i)].get();
        if (!t || !t->Active)
            continue;
        auto *f = new TFrameCardAdd(this, i, true);
        f->LblTitle->setText(t->Name);
        f->Edt->setMaxLength(255);
        // Installed after the frame's own filter, and Qt calls the latest filter first. The window
        // therefore handles Enter, and Escape, which it lets pass, is dropped by the frame.
        f->Edt->installEventFilter(this);
        m_fieldsLayout->insertWidget(m_fieldsLayout->count() - 1, f);
        InfoFrames.push_back(f);
    }
}

// ---- showing ---------------------------------------------------------------------

QString TFormCard::tareText(const TDecimal &kg) const
{
    return m_options ? m_options->FormatMassWithUnit(m_options->GetMassDecimals(), kg)
                     : kg.Format(0) + QStringLiteral(" kg");
}

void TFormCard::ShowCustomer(int Id, const QString &Code, const QString &Name, const QString &Address,
                             const QString &PostCode, const QString &TaxId)
{
    QStringList lines{Code};
    if (!HideCustomerDetails)
        lines << Name << Address << PostCode << TaxId;
    MemoCustomer->setPlainText(lines.join(QLatin1Char('\n')));
    MemoCustomer->setProperty("Tag", Id);
}

int TFormCard::CustomerId() const
{
    return MemoCustomer->property("Tag").toInt();
}

void TFormCard::ShowCard(const TCardRec &c)
{
    CurrentId = c.Id;
    EdtCardNbr->setText(c.CardNumber);
    EdtCarNbr->setText(c.PlateNumber);
    EdtAssemblyId->setText(c.DataSetId);
    EdtTrailerNbr->setText(c.TrailerNumber);
    EdtMinutes->setValue(c.Minutes);
    // Stored in kilograms, shown in the station's mass unit.
    const TDecimal kgPerUnit = cardKgPerMassUnit(m_options);
    // With a unit of 1000 kg a stored 12500 becomes 12.5. The quotient is rounded to the decimals
    // the edit can show, and BuildRecord multiplies it back.
    EdtDeclaredMass->SetDecimalValue(cardExact(c.DeclaredNet).Divide(kgPerUnit, EdtDeclaredMass->decimals()));
    EdtMinMass->SetDecimalValue(cardExact(c.MinMass).Divide(kgPerUnit, EdtMinMass->decimals()));
    AxleTypeId = c.AxleTypeId;
    // The tare is not taken from the card record but looked up by plate each time, so the label
    // shows the present value. A sum of 0 is shown as no tare.
    TDecimal tare = ModuleCard->GetVehicleTare(c.PlateNumber.trimmed());
    if (m_options && m_options->CmplWgt && !c.TrailerNumber.trimmed().isEmpty())
        tare += ModuleCard->GetVehicleTare(c.TrailerNumber.trimmed());
    LblTare->setText(tare > 0 ? tareText(tare) : strNO_TARA);
    ShowCustomer(c.CustomerId, c.CustomerCode, c.CustomerName, c.CustomerAddress, c.CustomerPostCode, c.CustomerTaxId);
    FrameCmpLst1->SelectCompany(c.CompanyId);
    ChBoxSingle->setChecked(c.SingleMode);
    ChBoxDouble->setChecked(c.DoubleMode);
    ChBoxTaring->setChecked(c.TareMode);
    ChBoxDataOnly->setChecked(c.NoTerminalWeighing);
    ChBoxMaster->setChecked(c.IsMaster);
    ChBoxOneOff->setChecked(c.SingleUse);
    // An id of 0 is left out, so the frame stays unchosen with its Tag at 0 and ValidateInput
    // turns that into 1 on saving.
    for (int i = 0; i < TCardRec::TabCount; ++i)
        if (c.TabId[size_t(i)] > 0)
            SetFieldValue(i, c.TabId[size_t(i)], false, c.TabValue[size_t(i)]);
    for (int i = 0; i < TCardRec::InfoCount; ++i)
        SetFieldValue(i, 0, true, c.Info[size_t(i)]);
    FrmWgtType->SelectById(qint16(c.ReceiptIssue));
    DateFrom->setDateTime(c.ActiveFrom > 0 ? DelphiToQDateTime(c.ActiveFrom) : QDateTime(QDate::currentDate(), QTime(0, 0)));
    // 0 stands for no end, the value BuildRecord writes for an unticked box. The edit still gets
    // the end of today, as a start for a user who ticks it.
    if (c.ActiveTo > 0) {
        DateTo->setDateTime(DelphiToQDateTime(c.ActiveTo));
        ChBoxTo->setChecked(true);
    } else {
        DateTo->setDateTime(QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999)));
        ChBoxTo->setChecked(false);
    }
    // Set by hand, because toggled is not sent when the box already had this state, and the
    // connection made in buildWindow would then not run.
    DateTo->setEnabled(ChBoxTo->isChecked());
}

void TFormCard::SetFieldValue(int Index, int ElementId, bool Info, const QString &Text)
{
    // The frame is searched by its Index(), since inactive fields have none; a value for such a
    // field is dropped. ElementId has no meaning for an information field and is ignored.
    for (TFrameCardAdd *f : Info ? InfoFrames : DictFrames)
        if (f->Index() == Index) {
            if (Info)
                f->Edt->setText(Text);
            else
                f->SetElement(ElementId, Text);
            return;
        }
}

void TFormCard::RefreshTare()
{
    const QString car = EdtCarNbr->text().trimmed();
    const QString trailer = EdtTrailerNbr->text().trimmed();
    TDecimal tare = ModuleCard->GetVehicleTare(car);
    if (m_options && m_options->CmplWgt && !trailer.isEmpty())
        tare += ModuleCard->GetVehicleTare(trailer);
    LblTare->setText(tareText(tare));
}

void TFormCard::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    LblHeader->setText(EditMode ? strtxtEditCard : strtxtCreateNewAssembly);
    // The number edit lies on the first page, and a widget on a hidden page cannot take the focus,
    // so the page is brought to the front before the focus is set.
    TabStrip->setCurrentIndex(0);
    SafeSetFocus(EdtCardNbr);
}

// ---- choices ---------------------------------------------------------------------

void TFormCard::ChooseDictionaryValue(int i)
{
    if (!m_options || i < 0 || i >= TCardRec::TabCount || !m_options->DictionaryTables[size_t(i)]->Active)
        return;
    size_t at = DictFrames.size();
    for (size_t k = 0; k < DictFrames.size(); ++k)
        if (DictFrames[k]->Index() == i)
            at = k;
    if (at == DictFrames.size())
        return;
    TFrameCardAdd *f = DictFrames[at];
    // Kept to tell a real change from picking the same element again, which must not reset the
    // linked field.
    const int before = f->ElementId();
    // Cleared so that a parent from an earlier choice is not taken for the answer of this one.
    f->ParentId = 0;
    f->ParentValue.clear();
    if (!DictionaryPicker() || !DictionaryPicker()(this, m_options, f))
        return;
    const bool changed = f->ElementId() != before;
    const TCnfTable *t = m_options->DictionaryTables[size_t(i)].get();
    // Two neighbouring tables can form a pair, and a new element in one may not fit the other's.
    // With a parent at index 3 changed, the field of index 4 goes back to id 1. In the other
    // direction the parent field takes the parent the picker returned, or id 1 if it returned
    // none. Both the position and Index() are checked, as an inactive neighbour leaves a gap in
    // DictFrames.
    if (t->HasSubTab && changed && at + 1 < DictFrames.size() && DictFrames[at + 1]->Index() == i + 1) {
        DictFrames[at + 1]->SetElement(1, QLatin1String(kEmptyElement));
    } else if (t->IsSubTab && changed && at > 0 && DictFrames[at - 1]->Index() == i - 1) {
        if (f->ParentId > 0)
            DictFrames[at - 1]->SetElement(f->ParentId, f->ParentValue);
        else
            DictFrames[at - 1]->SetElement(1, QLatin1String(kEmptyElement));
    }
    moveAfterChoice(at);
}

// Switching goes through TabStrip, whose signal turns the page, so tab and page stay together. Ok
// lies on no page and gets the focus with no switch.
void TFormCard::focusOn(QWidget *w)
{
    // A field on the other page brings its page up first.
    for (int i = 0; i < Pages->count(); ++i)
        if (Pages->widget(i)->isAncestorOf(w) && Pages->currentIndex() != i)
            TabStrip->setCurrentIndex(i);
    SafeSetFocus(w);
}

// Walks the user through the fields: the next table's button, after the last table the first
// information text, and Ok when there is none.
void TFormCard::moveAfterChoice(size_t at)
{
    if (at + 1 < DictFrames.size())
        focusOn(DictFrames[at + 1]->BtnChoose);
    else if (!InfoFrames.empty())
        focusOn(InfoFrames.front()->Edt);
    else
        focusOn(BtnOk);
}

void TFormCard::ChooseCustomer()
{
    // The customer list in its card mode writes the customer's lines (the code alone
    // for a user without the right to customer details) and its id into the memo.
    if (FormCustomerGrid)
        return;
    QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForCard(this, MemoCustomer, m_options);
    const bool ok = w->exec() == QDialog::Accepted;
    delete w.data();
    if (ok)
        SafeSetFocus(BtnOk);
}

// ---- terminal page ---------------------------------------------------------------

void TFormCard::FillTerminalList(int CardId)
{
    if (!LvTerminal || !m_options)
        return;
    LvTerminal->clear();
    auto add = [this](int code, const QString &caption) {
        auto *it = new QTreeWidgetItem(LvTerminal);
        it->setText(1, caption);
        it->setData(0, Qt::UserRole, code);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Checked);
    };
    // The codes are the FieldId values saved with the card, so they must not be renumbered: 0 for
    // the customer, table index plus 1, information index plus 101, then 1001 and 1002. The third
    // table (i = 2) gets 3, the third information field 103. Just the first five of each kind are
    // offered.
    add(0, m_options->CustomerTable ? m_options->CustomerTable->Name : QString());
    for (int i = 0; i < 5; ++i)
        if (m_options->DictionaryTables[size_t(i)]->Active)
            add(i + 1, m_options->DictionaryTables[size_t(i)]->Name);
    for (int i = 0; i < 5; ++i)
        if (m_options->InfoFields[size_t(i)]->Active)
            add(101 + i, m_options->InfoFields[size_t(i)]->Name);
    add(1001, strtxtTypWazenia);
    add(1002, strtxtMasaDeklarowana);
    // A new set ends here with each entry ticked, the state given by add.
    if (CardId <= 0)
        return;
    TCardTerminalList list;
    ModuleCard->LoadCardTerminals(CardId, list);
    // Stored settings are matched by code, not by position, so tables switched on or off since the
    // last save do not shift the ticks.
    for (int r = 0; r < LvTerminal->topLevelItemCount(); ++r) {
        QTreeWidgetItem *it = LvTerminal->topLevelItem(r);
        for (const TItemCardTerminal &t : list)
            if (t.FieldId == it->data(0, Qt::UserRole).toInt()) {
                it->setCheckState(0, t.Active ? Qt::Checked : Qt::Unchecked);
                break;
            }
    }
}

TCardTerminalList TFormCard::ReadTerminalList() const
{
    TCardTerminalList list;
    if (!LvTerminal)
        return list;
    // Unticked rows are returned too, with Active false, so that switching a field off is passed
    // on when saving.
    for (int r = 0; r < LvTerminal->topLevelItemCount(); ++r) {
        const QTreeWidgetItem *it = LvTerminal->topLevelItem(r);
        TItemCardTerminal t;
        t.FieldId = it->data(0, Qt::UserRole).toInt();
        t.Active = it->checkState(0) == Qt::Checked;
        list.push_back(t);
    }
    return list;
}

// ---- number check and generator ---------------------------------------------------

void TFormCard::CheckNumber()
{
    const QString n = EdtCardNbr->text().trimmed();
    if (n.isEmpty()) {
        ShowInfo(strtxtOv_0008, AppTitle());
        return;
    }
    const int holder = ModuleCard->FindCardIdByNumber(n);
    if (holder > 0 && holder != CurrentId)
        ShowWarning(strtxtOv_0007, AppTitle());
    else
        ShowInfo(strtxtOv_0006, AppTitle());
}

void TFormCard::GenerateNumber()
{
    // Numbers that give access at unattended terminals: drawn from the system's
    // secure source, never 0 and never one another data set holds.
    for (int draw = 0; draw < 31; ++draw) {
        // bounded gives 0 to 999998, and with 0 skipped the numbers run from 1 to 999998. They are
        // not padded, so 4217 becomes the text 4217.
        const quint32 n = QRandomGenerator::system()->bounded(999999u);
        if (n == 0)
            continue;
        const QString text = QString::number(n);
        const int holder = ModuleCard->FindCardIdByNumber(text);
        // A number is accepted when free or already this set's own. After 31 draws without one the
        // edit keeps its text.
        if (holder == 0 || (CurrentId > 0 && holder == CurrentId)) {
            EdtCardNbr->setText(text);
            return;
        }
    }
}

// ---- validation and saving ---------------------------------------------------------

bool TFormCard::ValidateInput()
{
    // Does more than check: on success DictIds and InfoTexts hold the window's values, and
    // BuildRecord reads them from there. A failed check shows a message, puts the focus on its
    // field and returns before they are touched.
    const QString plate = EdtCarNbr->text().trimmed();
    if (plate.size() > 25) {
        ShowWarning(strtxtCarNbrTooLong, AppTitle());
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    if (!ChBoxMaster->isChecked() && plate.isEmpty()) {
        ShowWarning(strtxtNoCarNbr, AppTitle());
        SafeSetFocus(EdtCarNbr);
        return false;
    }
    const QString number = EdtCardNbr->text().trimmed();
    // An empty number is allowed and not looked up. Otherwise the lookup keeps two sets from
    // sharing a number, with the set's own id let through so that it can be saved again.
    if (!number.isEmpty()) {
        const int holder = ModuleCard->FindCardIdByNumber(number);
        if (holder > 0 && holder != CurrentId) {
            ShowWarning(strtxtOv_0007, AppTitle());
            SafeSetFocus(EdtCardNbr);
            return false;
        }
    }
    // Where nothing was chosen the record refers to id 1 instead of 0, for the customer here and
    // for active tables below.
    if (CustomerId() == 0)
        MemoCustomer->setProperty("Tag", 1);
    DictIds.fill(0);
    for (QString &s : InfoTexts)
        s.clear();
    for (TFrameCardAdd *f : DictFrames)
        DictIds[size_t(f->Index())] = f->ElementId();
    for (TFrameCardAdd *f : InfoFrames)
        InfoTexts[size_t(f->Index())] = f->Edt->text().trimmed();
    // With tables 0 and 3 active and only table 0 chosen as 12, the ids become 12 at 0 and 1 at 3;
    // inactive tables stay 0.
    for (int i = 0; i < TCardRec::TabCount; ++i)
        if (m_options && m_options->DictionaryTables[size_t(i)]->Active && DictIds[size_t(i)] == 0)
            DictIds[size_t(i)] = 1;
    return true;
}

TCardRec TFormCard::BuildRecord() const
{
    TCardRec c;
    c.Id = CurrentId;
    c.DataSetId = EdtAssemblyId->text().trimmed();
    c.CardNumber = EdtCardNbr->text().trimmed();
    c.PlateNumber = EdtCarNbr->text().trimmed();
    c.TrailerNumber = EdtTrailerNbr->text().trimmed();
    c.CompanyId = qMax(0, FrameCmpLst1->GetSelectedCompanyId());
    c.CustomerId = CustomerId();
    for (int i = 0; i < TCardRec::TabCount; ++i)
        c.TabId[size_t(i)] = DictIds[size_t(i)];
    for (int i = 0; i < TCardRec::InfoCount; ++i)
        c.Info[size_t(i)] = InfoTexts[size_t(i)];
    c.ReceiptIssue = FrmWgtType->GetSelectedId();
    c.SingleMode = ChBoxSingle->isChecked();
    c.DoubleMode = ChBoxDouble->isChecked();
    c.TareMode = ChBoxTaring->isChecked();
    c.NoTerminalWeighing = ChBoxDataOnly->isChecked();
    c.IsMaster = ChBoxMaster->isChecked();
    c.SingleUse = ChBoxOneOff->isChecked();
    c.Minutes = EdtMinutes->value();
    c.AxleTypeId = AxleTypeId;
    const TDecimal kgPerUnit = cardKgPerMassUnit(m_options);
    // The reverse of ShowCard: 12.5 in a unit of 1000 kg is stored as 12500 kg, rounded to two
    // decimals.
    cardStore(c.DeclaredNet, (EdtDeclaredMass->DecimalValue() * kgPerUnit).Round(2));
    cardStore(c.MinMass, (EdtMinMass->DecimalValue() * kgPerUnit).Round(2));
    c.ActiveFrom = QDateTimeToDelphi(DateFrom->dateTime());
    // 0 records that the set has no end, whatever date the disabled edit shows.
    c.ActiveTo = ChBoxTo->isChecked() ? QDateTimeToDelphi(DateTo->dateTime()) : 0;
    return c;
}

void TFormCard::BtnOkClick()
{
    if (!ValidateInput())
        return;
    TCardRec c = BuildRecord();
    TCardTerminalList terminals;
    const bool withTerminals = m_options && m_options->IsCustomizedCardGlobal;
    if (withTerminals)
        terminals = ReadTerminalList();
    const int id = ModuleCard->AddCard(c, withTerminals ? &terminals : nullptr);
    // An id of 0 or below is taken as a failed save, and the window stays open with the input in
    // place.
    if (id <= 0)
        return;
    if (ReturnEdit)
        ReturnEdit->setProperty("Tag", id);
    accept();
}

// ---- keyboard ----------------------------------------------------------------------

bool TFormCard::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const int key = k->key();
    if (o == EdtCarNbr || o == EdtAssemblyId || o == EdtTrailerNbr) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter moves from the set's id to the plate and from the trailer to the tare button;
            // in the plate the focus stays. Returning true matters, as Enter would otherwise reach
            // the dialog and click Ok.
            SafeSetFocus(o == EdtTrailerNbr ? static_cast<QWidget *>(BtnRefreshTare) : EdtCarNbr);
            return true;
        }
        if (IsDroppedKey(key))
            return true;
        if (key == Qt::Key_Space && o != EdtAssemblyId && m_options && m_options->CarNbrNoSpaces)
            return true;
        return QDialog::eventFilter(o, e);
    }
    // Enter in the information texts leads from one to the next and from the last to Ok, again
    // without clicking it.
    for (size_t i = 0; i < InfoFrames.size(); ++i)
        if (o == InfoFrames[i]->Edt && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            SafeSetFocus(i + 1 < InfoFrames.size() ? static_cast<QWidget *>(InfoFrames[i + 1]->Edt) : BtnOk);
            return true;
        }
    return QDialog::eventFilter(o, e);
}

// ---- card reads --------------------------------------------------------------------

void TFormCard::TakeCard(int, const QString &number)
{
    // A card read fills just an empty number, so one already entered or loaded is not replaced.
    if (EdtCardNbr->text().trimmed().isEmpty())
        EdtCardNbr->setText(number.trimmed());
}

QString TFormCard::CardFieldText() const
{
    return EdtCardNbr->text();
}

bool OpenCardEditorForNumber(QWidget *Owner, TWeightOpt *Options, const QString &CardNumber)
{
    // One editor at a time. False therefore means refused as well as cancelled.
    if (FormCard || !EnsureModuleCard())
        return false;
    TCardRec card;
    QPointer<TFormCard> w;
    // A number already stored opens its set for editing; any other starts a new set with the
    // number filled in.
    if (ModuleCard->LoadCardByNumber(CardNumber, card))
        w = TFormCard::CreateForCard(Owner, false, card, Options);
    else
        w = TFormCard::CreateForNewCard(Owner, false, Options, CardNumber);
    return w->exec() == QDialog::Accepted;
}
