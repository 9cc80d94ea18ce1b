/*
 * Shows a two-page dialog: one page searches waste record cards by year, waste and holder, the
 * other edits a single card held in m_card. The list page sends m_filter to ModuleWaste and shows
 * the resulting dataset through Model; the row under the cursor supplies the card to edit, delete,
 * preview or export. On the card page, choosing a waste or a community looks for an existing card
 * and loads it or starts a new one. Generating then gathers pending entries for the period and
 * DistributeItems works them into month lines. Both card lists hold positions in the vectors of
 * m_card, so they are redrawn after those vectors change. Edits stay in m_card until the card is
 * saved.
 */
#include "waste/frmKEOList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/modUser.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "shell/vykWeightClasses.h"
#include "waste/WastePickers.h"
#include "waste/cManagerWastePrint.h"
#include "waste/frmKEOItem.h"
#include "waste/frmKEOLine.h"
#include "waste/modWaste.h"

// The open dialog, set by the constructor. As a QPointer it also turns null by itself when the
// dialog is destroyed.
QPointer<TFormKEOList> FormKEOList;

// Returns the chosen path, or an empty string when the operator cancels, which callers take as "do
// nothing". The default suffix completes a name typed without one, so "karta" becomes
// "karta.xlsx". Being a std::function, it can be replaced or left empty.
std::function<QString(QWidget *)> TFormKEOList::ChooseWorkbookFile = [](QWidget *Owner) {
    QFileDialog d(Owner, QStringLiteral("Eksport Excel..."), QString(), QStringLiteral("Excel (*.xlsx)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("xlsx"));
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
};

namespace {

// The same role number as KeoEntryRole, so one constant reads the stored index both from rows
// filled by ShowKeoEntries and from the rows ShowLines makes itself.
enum { LineRole = KeoEntryRole };

// A field's position here is its grid column. The titles below and the column widths in the
// constructor follow the same order, and TKeoListModel::data takes columns 6 to 10 for the
// activity flags, so a column added or moved must be changed in all four places.
const QStringList kGridFields = {QStringLiteral("ROK"),         QStringLiteral("NR_KARTY"),
                                 QStringLiteral("KOD_ODPADU"),  QStringLiteral("NAZWA_ODPADU"),
                                 QStringLiteral("NAZWA_FIRMY"), QStringLiteral("MIEJSCE_DZIALALNOSCI"),
                                 QStringLiteral("W"),           QStringLiteral("ZB"),
                                 QStringLiteral("OD"),          QStringLiteral("UN"),
                                 QStringLiteral("OK")};
const QStringList kGridTitles = {QStringLiteral("Rok"),       QStringLiteral("Nr karty"),
                                 QStringLiteral("Kod odpadu"), QStringLiteral("Nazwa odpadu"),
                                 QStringLiteral("Posiadacz"), QStringLiteral("Miejsce działalności"),
                                 QStringLiteral("W"),         QStringLiteral("ZB"),
                                 QStringLiteral("OD"),        QStringLiteral("UN"),
                                 QStringLiteral("OK")};

// The card list: the activity flags as "X", the place of activity as community and
// province.
class TKeoListModel : public TDbGridModel
{
public:
    using TDbGridModel::TDbGridModel;
    // Handles centring and text for the special columns and leaves the other roles and columns to
    // the base model.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The column is used as an index into kGridFields just below, so one beyond the list must
        // be turned away first.
        if (!index.isValid() || index.column() >= kGridFields.size())
            return QVariant();
        const QString &field = kGridFields[index.column()];
        // Columns 0 to 5 hold text and numbers, 6 (W) to 10 (OK) hold the flags.
        const bool flag = index.column() >= 6;
        if (role == Qt::TextAlignmentRole && flag)
            return int(Qt::AlignCenter);
        if (role == Qt::DisplayRole && flag) {
            // Null, 0 and negative values give an empty cell; 1 or more gives "X".
            const TDbValue v = Value(index.row(), field);
            return !v.IsNull() && v.AsInteger() > 0 ? QStringLiteral("X") : QString();
        }
        // The displayed text is put together from two other fields of the same row, so the dataset
        // has to supply GMINA2 and WOJEWODZTWO2 even though neither is a grid column. Without a
        // province the community stands alone, with no trailing comma.
        if (role == Qt::DisplayRole && field == QLatin1String("MIEJSCE_DZIALALNOSCI")) {
            const TDbValue g = Value(index.row(), QStringLiteral("GMINA2"));
            const TDbValue w = Value(index.row(), QStringLiteral("WOJEWODZTWO2"));
            const QString community = vykdb::Text(g);
            const QString province = vykdb::Text(w);
            return province.isEmpty() ? community : community + QStringLiteral(", ") + province;
        }
        return TDbGridModel::data(index, role);
    }
};

// The action belongs to o and is deleted with it. The object name makes it possible to find the
// action with findChild.
QAction *MakeAction(QObject *o, const char *name, const QString &text)
{
    auto *a = new QAction(text, o);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Last name first. Trimming removes the joining space when one of the two names is empty, and
// gives an empty string when both are.
QString CurrentUserName()
{
    const TUser &u = CurrentUserOrDefault();
    return (u.LastName + QLatin1Char(' ') + u.FirstName).trimmed();
}

// A read-only text box: its content is written by ShowHolder or ShowPlace from m_card, so typing
// can't make the screen differ from the card.
QPlainTextEdit *Memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setMaximumHeight(70);
    return m;
}

// The button belongs to parent. The caller connects it, and may pass an empty name and set the
// object name later, as filterRow does.
QToolButton *Tool(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The two ends of a year, both inclusive: for 2024 they are 1 January 00:00:00.000 and 31 December
// 23:59:59.999, so an entry made late on the last day still falls inside.
QDateTime YearStart(int Year) { return QDateTime(QDate(Year, 1, 1), QTime(0, 0)); }
QDateTime YearEnd(int Year) { return QDateTime(QDate(Year, 12, 31), QTime(23, 59, 59, 999)); }

} // namespace

// Builds both pages, connects the controls, fills in the default holder and place, and brings the
// dependent controls into their starting state. Options may be null, and the code here tests it
// before reading from it. Page 1 opens the card page, other values the list page.
TFormKEOList::TFormKEOList(QWidget *Owner, int Page, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormKEOList = this;
    setObjectName(QStringLiteral("FormKEOList"));
    setWindowTitle(QStringLiteral("Karty ewidencji odpadów"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 640);
    setMinimumSize(900, 560);
    // Needed early: the grid model takes its dataset from the module, and the default holder is
    // loaded through it further down.
    TModuleWaste *module = EnsureModuleWaste(Options);
    const int year = QDate::currentDate().year();
    m_card.UserName = CurrentUserName();

    auto *root = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    root->addWidget(PageControl);

    // ---- the list page ----
    tsList = new QWidget(PageControl);
    tsList->setObjectName(QStringLiteral("tsList"));
    PageControl->addTab(tsList, QStringLiteral("Lista kart ewidencji odpadów"));
    auto *ll = new QVBoxLayout(tsList);
    ToolBar = new QToolBar(tsList);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ll->addWidget(ToolBar);
    actClose = MakeAction(this, "actClose", QStringLiteral("Zamknij"));
    actFirst = MakeAction(this, "actFirst", QStringLiteral("Pierwszy"));
    actPrevious = MakeAction(this, "actPrevious", QStringLiteral("Poprzedni"));
    actNext = MakeAction(this, "actNext", QStringLiteral("Następny"));
    actLast = MakeAction(this, "actLast", QStringLiteral("Ostatni"));
    actEditKEO = MakeAction(this, "actEditKEO", QStringLiteral("Edytuj KEO"));
    actKeoDelete = MakeAction(this, "actKeoDelete", QStringLiteral("Usuń KEO"));
    actPreviewKEO = MakeAction(this, "actPreviewKEO", QStringLiteral("Podgląd KEO"));
    actKeoExcel = MakeAction(this, "actKeoExcel", QStringLiteral("Generuj Excel"));
    ToolBar->addAction(actClose);
    ToolBar->addSeparator();
    ToolBar->addActions({actFirst, actPrevious, actNext, actLast});
    ToolBar->addSeparator();
    ToolBar->addActions({actEditKEO, actKeoDelete});
    ToolBar->addSeparator();
    ToolBar->addActions({actPreviewKEO, actKeoExcel});

    auto *criteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), tsList);
    auto *cl = new QFormLayout(criteria);
    auto *yearRow = new QHBoxLayout;
    edtYearFilter = new QSpinBox(criteria);
    edtYearFilter->setObjectName(QStringLiteral("edtYearFilter"));
    edtYearFilter->setRange(1900, 9999);
    edtYearFilter->setValue(year);
    chbAllYears = new QCheckBox(QStringLiteral("Wszystkie lata"), criteria);
    chbAllYears->setObjectName(QStringLiteral("chbAllYears"));
    yearRow->addWidget(edtYearFilter);
    yearRow->addWidget(chbAllYears);
    yearRow->addStretch();
    cl->addRow(QStringLiteral("Rok"), yearRow);
    // Builds one filter row. edit is a reference to the member pointer, so the created field lands
    // in the form's own member. The field is read-only because the search uses m_filter, not this
    // text; the pick and clear methods change the two together.
    auto filterRow = [&](const QString &label, QLineEdit *&edit, const char *name, void (TFormKEOList::*pick)(),
                         void (TFormKEOList::*clear)()) {
        auto *row = new QHBoxLayout;
        edit = new QLineEdit(criteria);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        row->addWidget(edit, 1);
        QToolButton *p = Tool(criteria, "", QStringLiteral("..."), QStringLiteral("WYBIERZ"));
        QToolButton *c = Tool(criteria, "", QStringLiteral("X"), QStringLiteral("Wyczyść"));
        // The button names are derived from the field's name: "edtWasteFilter" gives
        // "edtWasteFilterPick" and "edtWasteFilterClear".
        p->setObjectName(QLatin1String(name) + QStringLiteral("Pick"));
        c->setObjectName(QLatin1String(name) + QStringLiteral("Clear"));
        connect(p, &QToolButton::clicked, this, pick);
        connect(c, &QToolButton::clicked, this, clear);
        row->addWidget(p);
        row->addWidget(c);
        cl->addRow(label, row);
    };
    filterRow(QStringLiteral("Rodzaj odpadu"), edtWasteFilter, "edtWasteFilter", &TFormKEOList::actWasteFormExecute,
              &TFormKEOList::actWasteCancelExecute);
    filterRow(QStringLiteral("Posiadacz odpadu"), edtOwnerFilter, "edtOwnerFilter", &TFormKEOList::actOwnerFormExecute,
              &TFormKEOList::actOwnerCancelExecute);
    BtnSearch = new QPushButton(QStringLiteral("Szukaj KEO"), criteria);
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    cl->addRow(QString(), BtnSearch);
    ll->addWidget(criteria);
    auto *listTitle = new QLabel(QStringLiteral("  Lista kart ewidencji odpadów"), tsList);
    QFont bold = listTitle->font();
    bold.setBold(true);
    listTitle->setFont(bold);
    ll->addWidget(listTitle);
    gridKEO = new QTableView(tsList);
    gridKEO->setObjectName(QStringLiteral("gridKEO"));
    gridKEO->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridKEO->setSelectionMode(QAbstractItemView::SingleSelection);
    gridKEO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new TKeoListModel(this);
    Model->SetColumns(kGridFields, kGridTitles);
    Model->SetDataSet(module->QKEOSearch);
    gridKEO->setModel(Model);
    // One width per column, in the order of kGridFields, eleven in all. A width without a matching
    // column would be set on a column that does not exist.
    const int widths[] = {50, 90, 80, 220, 200, 200, 30, 30, 30, 30, 30};
    for (int c = 0; c < int(std::size(widths)); ++c)
        gridKEO->setColumnWidth(c, widths[c]);
    ll->addWidget(gridKEO, 1);

    // ---- the card page ----
    tsCard = new QWidget(PageControl);
    tsCard->setObjectName(QStringLiteral("tsCard"));
    PageControl->addTab(tsCard, QStringLiteral("Karta ewidencji odpadów"));
    auto *kl = new QVBoxLayout(tsCard);
    lblTitle = new QLabel(tsCard);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = lblTitle->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 2);
    lblTitle->setFont(tf);
    kl->addWidget(lblTitle);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Rok"), tsCard));
    edtYear = new QSpinBox(tsCard);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setRange(1900, 2999);
    edtYear->setValue(year);
    head->addWidget(edtYear);
    head->addWidget(new QLabel(QStringLiteral("Miesiąc"), tsCard));
    cmbMonth = new QComboBox(tsCard);
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    // This entry takes index 0, so the index of each following entry equals its month number. The
    // search, the month preview and the preselection below all rely on that: March is month 3 and
    // index 3.
    cmbMonth->addItem(QStringLiteral("Wszystkie miesiące"));
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(WasteLongMonthName(m));
    cmbMonth->setCurrentIndex(QDate::currentDate().month());
    head->addWidget(cmbMonth);
    head->addWidget(new QLabel(QStringLiteral("Nr karty"), tsCard));
    edtCardNr = new QLineEdit(tsCard);
    edtCardNr->setObjectName(QStringLiteral("edtCardNr"));
    edtCardNr->setMaxLength(25);
    // With automatic numbering the operator can't type a number; ShowCard then leaves the field
    // alone and saving does not ask for one.
    edtCardNr->setEnabled(!(Options && Options->KeoAutoNumber));
    head->addWidget(edtCardNr);
    ChBoxPCB = new QCheckBox(QStringLiteral("PCB"), tsCard);
    ChBoxPCB->setObjectName(QStringLiteral("ChBoxPCB"));
    head->addWidget(ChBoxPCB);
    edtPCB = new QSpinBox(tsCard);
    edtPCB->setObjectName(QStringLiteral("edtPCB"));
    edtPCB->setRange(0, 100);
    head->addWidget(edtPCB);
    head->addWidget(new QLabel(QStringLiteral("%"), tsCard));
    head->addStretch();
    kl->addLayout(head);

    auto *parties = new QGridLayout;
    // Puts one label in grid row 0 and, under it in row 1, the field with its buttons stacked at
    // its right edge. The stretch after the buttons keeps them at the top when the field is
    // taller.
    auto partyColumn = [&](int column, const QString &label, QWidget *field, std::initializer_list<QToolButton *> tools) {
        parties->addWidget(new QLabel(label, tsCard), 0, column);
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        auto *buttons = new QVBoxLayout;
        for (QToolButton *b : tools)
            buttons->addWidget(b);
        buttons->addStretch();
        row->addLayout(buttons);
        parties->addLayout(row, 1, column);
    };
    edtWaste = new QLineEdit(tsCard);
    edtWaste->setObjectName(QStringLiteral("edtWaste"));
    edtWaste->setReadOnly(true);
    QToolButton *wastePick = Tool(tsCard, "BtnWastePick", QStringLiteral("..."), QStringLiteral("Wybierz odpad"));
    QToolButton *wasteClear = Tool(tsCard, "BtnWasteClear", QStringLiteral("X"), QStringLiteral("Wyczyść"));
    partyColumn(0, QStringLiteral("Rodzaj odpadu"), edtWaste, {wastePick, wasteClear});
    memoOwner = Memo(tsCard, "memoOwner");
    QToolButton *ownerPick =
        Tool(tsCard, "BtnOwnerPick", QStringLiteral("..."), QStringLiteral("Wybierz posiadacza odpadu"));
    QToolButton *ownerClear = Tool(tsCard, "BtnOwnerClear", QStringLiteral("X"), QStringLiteral("Wyczyść"));
    partyColumn(1, QStringLiteral("Posiadacz odpadu"), memoOwner, {ownerPick, ownerClear});
    memoAddress = Memo(tsCard, "memoAddress");
    QToolButton *placePick = Tool(tsCard, "BtnAddressPick", QStringLiteral("..."),
                                  QStringLiteral("Wybierz adres prowadzenia działalności"));
    QToolButton *placeClear = Tool(tsCard, "BtnAddressClear", QStringLiteral("X"), QStringLiteral("Wyczyść"));
    QToolButton *placeAdd = Tool(tsCard, "BtnAddCommunity", QStringLiteral("+"), QStringLiteral("Dodaj gminę"));
    partyColumn(2, QStringLiteral("Adres prowadzenia działalności"), memoAddress, {placePick, placeClear, placeAdd});
    kl->addLayout(parties);

    auto *activity = new QHBoxLayout;
    auto *box = new QGroupBox(QStringLiteral("Działalność w zakresie"), tsCard);
    auto *bl = new QHBoxLayout(box);
    // Each activity box starts checked, so a card begun without touching them covers all five
    // activities. b is a reference to the member pointer, as in filterRow.
    auto flag = [&](QCheckBox *&b, const char *name, const QString &caption, const QString &hint) {
        b = new QCheckBox(caption, box);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setChecked(true);
        bl->addWidget(b);
    };
    flag(chbW, "chbW", QStringLiteral("W"), QStringLiteral("Wytwarzanie odpadów"));
    flag(chbZb, "chbZb", QStringLiteral("Zb"), QStringLiteral("Zbieranie odpadów"));
    flag(chbOd, "chbOd", QStringLiteral("Od"), QStringLiteral("Odzysk"));
    flag(chbUn, "chbUn", QStringLiteral("Un"), QStringLiteral("Unieszkodliwianie odpadów"));
    flag(chbOk, "chbOk", QStringLiteral("Ok"), QStringLiteral("Odbieranie odpadów komunalnych"));
    activity->addWidget(box);
    chbCommunity = new QCheckBox(QStringLiteral("Karta dla gminy"), tsCard);
    chbCommunity->setObjectName(QStringLiteral("chbCommunity"));
    activity->addWidget(chbCommunity);
    BtnGenerate = new QPushButton(QStringLiteral("Generuj KEO"), tsCard);
    BtnGenerate->setObjectName(QStringLiteral("BtnGenerate"));
    activity->addWidget(BtnGenerate);
    activity->addStretch();
    kl->addLayout(activity);
    // The same button under the member's name: the constructor uses a local for the layout, while
    // ShowCard and CommunityCardClick switch it on and off through the member.
    BtnAddCommunity = placeAdd;

    kl->addWidget(new QLabel(QStringLiteral("Elementy KEO"), tsCard));
    lvKeoLines = new QTreeWidget(tsCard);
    lvKeoLines->setObjectName(QStringLiteral("lvKeoLines"));
    lvKeoLines->setRootIsDecorated(false);
    lvKeoLines->setAllColumnsShowFocus(true);
    lvKeoLines->setHeaderLabels({QStringLiteral("Miesiąc"), QStringLiteral("Masa W [Mg]"),
                                 QStringLiteral("Poza inst. [Mg]"), QStringLiteral("Masa Ok [Mg]"),
                                 QStringLiteral("Wydobycie [Mg]"), QStringLiteral("Masa Zb [Mg]"), QStringLiteral("Nr KPO"),
                                 QStringLiteral("Masa Un/Od [Mg]"), QStringLiteral("Metoda Od/Un"),
                                 QStringLiteral("Sp. gosp."), QStringLiteral("Masa Przek [Mg]"), QStringLiteral("Nr KPO")});
    kl->addWidget(lvKeoLines, 2);
    kl->addWidget(new QLabel(QStringLiteral("Pozostałe elementy"), tsCard));
    lvKeoItems = new QTreeWidget(tsCard);
    lvKeoItems->setObjectName(QStringLiteral("lvKeoItems"));
    lvKeoItems->setRootIsDecorated(false);
    lvKeoItems->setAllColumnsShowFocus(true);
    // Several entries can be selected and handed to the entry editor together;
    // actKeoItemEditExecute collects them.
    lvKeoItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvKeoItems->setHeaderLabels({QStringLiteral("Element"), QStringLiteral("Masa [Mg]"), QStringLiteral("W"),
                                 QStringLiteral("Zb"), QStringLiteral("Od"), QStringLiteral("Un"), QStringLiteral("Ok"),
                                 QStringLiteral("Metoda odzysku"), QStringLiteral("Metoda unieszkodliwiania"),
                                 QStringLiteral("Opis"), QStringLiteral("Numer"), QStringLiteral("Data"),
                                 QStringLiteral("Typ operacji")});
    // With this policy Qt builds the context menu from the widget's own actions, so adding
    // actKeoItemEdit below is enough to get the menu.
    lvKeoItems->setContextMenuPolicy(Qt::ActionsContextMenu);
    actKeoItemEdit = MakeAction(this, "actKeoItemEdit", QStringLiteral("Edytuj listę"));
    lvKeoItems->addAction(actKeoItemEdit);
    kl->addWidget(lvKeoItems, 1);
    auto *bottom = new QHBoxLayout;
    BtnPreviewYear = new QPushButton(QStringLiteral("Podgląd KEO (rok)"), tsCard);
    BtnPreviewYear->setObjectName(QStringLiteral("BtnPreviewYear"));
    BtnPreviewMonth = new QPushButton(QStringLiteral("Podgląd KEO (miesiąc)"), tsCard);
    BtnPreviewMonth->setObjectName(QStringLiteral("BtnPreviewMonth"));
    BtnSave = new QPushButton(QStringLiteral("Zapisz KEO"), tsCard);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    auto *close = new QPushButton(QStringLiteral("Zamknij"), tsCard);
    close->setObjectName(QStringLiteral("BtnClose"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter pressed in a
    // field could then click it. Turning that off keeps Enter in a field from saving or closing
    // the card.
    for (QPushButton *b : {BtnPreviewYear, BtnPreviewMonth, BtnSave, close}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    // Position 2 lies between the two preview buttons and the save and close buttons, so the pairs
    // end up at opposite sides.
    bottom->insertStretch(2);
    kl->addLayout(bottom);

    // ---- behaviour ----
    auto move = [this](int how) {
        const int rows = Model->rowCount();
        // With no rows the limits below would give row -1 for "last" and "next".
        if (rows == 0)
            return;
        int row = gridKEO->currentIndex().isValid() ? gridKEO->currentIndex().row() : 0;
        // how is 0 for first, 1 for previous, 2 for next, 3 for last. The result is held within
        // the list: with 5 rows, next from row 4 stays on 4 and previous from row 0 stays on 0.
        row = how == 0 ? 0 : how == 1 ? qMax(0, row - 1) : how == 2 ? qMin(rows - 1, row + 1) : rows - 1;
        gridKEO->setCurrentIndex(Model->index(row, 0));
    };
    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    connect(actFirst, &QAction::triggered, this, [move] { move(0); });
    connect(actPrevious, &QAction::triggered, this, [move] { move(1); });
    connect(actNext, &QAction::triggered, this, [move] { move(2); });
    connect(actLast, &QAction::triggered, this, [move] { move(3); });
    connect(actEditKEO, &QAction::triggered, this, &TFormKEOList::actEditKEOExecute);
    connect(actKeoDelete, &QAction::triggered, this, &TFormKEOList::actKeoDeleteExecute);
    connect(actPreviewKEO, &QAction::triggered, this, &TFormKEOList::actPreviewKEOExecute);
    connect(actKeoExcel, &QAction::triggered, this, &TFormKEOList::actKeoExcelExecute);
    connect(BtnSearch, &QPushButton::clicked, this, &TFormKEOList::actSearchExecute);
    connect(chbAllYears, &QCheckBox::clicked, this, &TFormKEOList::chbAllYearsClick);
    // A double click on the list previews the card; editing needs its own action.
    connect(gridKEO, &QTableView::doubleClicked, this, &TFormKEOList::actPreviewKEOExecute);
    connect(wastePick, &QToolButton::clicked, this, &TFormKEOList::actKeoProductExecute);
    connect(wasteClear, &QToolButton::clicked, this, &TFormKEOList::actKeoProductClearExecute);
    connect(ownerPick, &QToolButton::clicked, this, &TFormKEOList::actKeoOwnerExecute);
    connect(ownerClear, &QToolButton::clicked, this, &TFormKEOList::actKeoOwnerClearExecute);
    connect(placePick, &QToolButton::clicked, this, &TFormKEOList::actKeoAddressExecute);
    connect(placeClear, &QToolButton::clicked, this, &TFormKEOList::actKeoAddressClearExecute);
    connect(placeAdd, &QToolButton::clicked, this, &TFormKEOList::actKeoAddressAddExecute);
    connect(BtnGenerate, &QPushButton::clicked, this, &TFormKEOList::actKeoSearchElemExecute);
    connect(actKeoItemEdit, &QAction::triggered, this, &TFormKEOList::actKeoItemEditExecute);
    connect(lvKeoItems, &QTreeWidget::itemDoubleClicked, this, &TFormKEOList::actKeoItemEditExecute);
    connect(lvKeoLines, &QTreeWidget::itemDoubleClicked, this, &TFormKEOList::actKeoLineEditExecute);
    connect(BtnPreviewYear, &QPushButton::clicked, this, &TFormKEOList::actKeoPreviewExecute);
    connect(BtnPreviewMonth, &QPushButton::clicked, this, &TFormKEOList::actKeoPreviewMonthExecute);
    connect(BtnSave, &QPushButton::clicked, this, &TFormKEOList::actKeoSaveExecute);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(ChBoxPCB, &QCheckBox::clicked, this, &TFormKEOList::ChBoxPCBClick);
    // A click on the pending list's header sorts by that column, a second one reverses.
    lvKeoItems->header()->setSectionsClickable(true);
    lvKeoItems->header()->setSortIndicatorShown(true);
    connect(lvKeoItems->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool reverse = lvKeoItems->sortColumn() == column
                             && lvKeoItems->header()->sortIndicatorOrder() == Qt::AscendingOrder;
        lvKeoItems->sortItems(column, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
    });

    // The holder is the default holder of record cards, the place its place of activity.
    TDefaultValues defaults;
    module->LoadDefaultValues(defaults);
    m_card.Holder.Assign(defaults.KeoParty);
    m_card.Place.Clear();
    // The customer's id wins when there is one, otherwise the party's own id is used: CustomerId
    // 12 with Id 3 gives 12, CustomerId 0 with Id 3 gives 3. actKeoOwnerExecute applies the same
    // rule when another holder is picked.
    m_card.Place.Id = defaults.KeoParty.CustomerId > 0 ? defaults.KeoParty.CustomerId : defaults.KeoParty.Id;
    m_card.Place.Address = defaults.KeoParty.CustomerAddress;
    m_card.Place.PostCode = defaults.KeoParty.CustomerPostCode;
    ShowHolder();
    ShowPlace();

    PageControl->setCurrentWidget(Page == 1 ? tsCard : tsList);
    // The click handlers are run by hand once, because they are connected to clicked, which Qt
    // sends for a user's click and not for a state set in code. Without this the year filter and
    // the PCB percentage could start enabled against their boxes.
    chbAllYearsClick();
    ChBoxPCBClick();
    connectCommunityClick(true);
    // Further communities can be added on a community card, and its box starts unchecked.
    BtnAddCommunity->setEnabled(false);
    lblTitle->setText(QStringLiteral("Karta ewidencji odpadów - NOWA KARTA"));

    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormKeoList\\");
    m_storage->DefaultSection = QStringLiteral("General2");
    m_columns = new TGridSaveColumnHelper(gridKEO, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("keolist.ini"));
}

// Takes down what the form set up outside its own widgets: the column helper, the open search and
// the global pointer.
TFormKEOList::~TFormKEOList()
{
    // The helper was given the grid, so it goes first, while the grid still exists. The grid is a
    // child widget and is deleted after this body, by the base class.
    delete m_columns;
    if (ModuleWaste)
        ModuleWaste->CloseKeoSearch();
    // Another instance may have put itself in the global meanwhile; its entry must not be wiped.
    if (FormKEOList == this)
        FormKEOList = nullptr;
}

// Switches the handler of the community box on or off. UniqueConnection means a second call with
// true adds no second connection, so one click can't run CommunityCardClick twice.
void TFormKEOList::connectCommunityClick(bool On)
{
    if (On)
        connect(chbCommunity, &QCheckBox::clicked, this, &TFormKEOList::CommunityCardClick, Qt::UniqueConnection);
    else
        disconnect(chbCommunity, &QCheckBox::clicked, this, &TFormKEOList::CommunityCardClick);
}

// ---- the list page ----------------------------------------------------------------

void TFormKEOList::chbAllYearsClick() { edtYearFilter->setEnabled(!chbAllYears->isChecked()); }

// Runs the search from the list page's criteria and refills the grid. The waste and holder are
// already in m_filter, put there by their pick methods; the year is read here. actKeoDeleteExecute
// calls this too, to refresh the list.
void TFormKEOList::actSearchExecute()
{
    // Year 0 in the filter stands for all years. The spin box starts at 1900, so it can't produce
    // 0 itself.
    m_filter.Year = chbAllYears->isChecked() ? 0 : edtYearFilter->value();
    ModuleWaste->SearchKeoList(m_filter, 0);
    Model->Reload();
    // Making the first row current gives the edit, delete and preview actions a card to work on
    // right after a search. It has to follow Reload, which brings the row count up to date.
    if (Model->rowCount() > 0)
        gridKEO->setCurrentIndex(Model->index(0, 0));
    // A search that failed says so, instead of looking like an empty list.
    if (!ModuleWaste->LastError.isEmpty())
        ShowWarning(QStringLiteral("Lista kart nie została odczytana: ") + ModuleWaste->LastError,
                    QApplication::applicationName());
}

// The picker writes into m_filter.Waste, and the field then shows whatever the filter holds,
// whichever way the picker was closed. The list itself changes at the next search.
void TFormKEOList::actWasteFormExecute()
{
    WastePickers().Waste(this, m_filter.Waste, m_options);
    edtWasteFilter->setText(m_filter.Waste.Name);
}

void TFormKEOList::actWasteCancelExecute()
{
    // The filter and its text are emptied together; leaving one behind would make the search
    // differ from what the field shows.
    m_filter.Waste = TWasteSimple();
    edtWasteFilter->setText(QString());
}

void TFormKEOList::actOwnerFormExecute()
{
    if (WastePickers().Party(this, m_filter.Holder, m_options))
        edtOwnerFilter->setText(m_filter.Holder.Name);
}

void TFormKEOList::actOwnerCancelExecute()
{
    m_filter.Holder.Clear();
    edtOwnerFilter->setText(QString());
}

// The ID of the card under the grid's cursor, or 0 when there is none: no module, no open search,
// or no current row. Callers pass the result to cardChosen, which turns 0 into a message. The grid
// shows Model directly, without a sorting proxy, so the grid's row number is also the model's.
int TFormKEOList::CurrentId() const
{
    // The module is tested first because the next condition goes through its pointer.
    if (!ModuleWaste || !ModuleWaste->QKEOSearch->Active() || !gridKEO->currentIndex().isValid())
        return 0;
    const TDbValue v = Model->Value(gridKEO->currentIndex().row(), QStringLiteral("ID"));
    return vykdb::Int(v);
}

// Loads the current card into the caller's object instead of m_card, so previewing or exporting
// from the list leaves the card being edited on the other page as it is. False means that the
// operator has already been told why.
bool TFormKEOList::loadCurrent(TWasteKEO &Into)
{
    const int id = CurrentId();
    if (!cardChosen(id))
        return false;
    if (ModuleWaste->LoadKeo(id, Into))
        return true;
    ShowWarning(QStringLiteral("Nie udało się wczytać karty: ") + ModuleWaste->LastError,
                QApplication::applicationName());
    return false;
}

// Replaces m_card with a stored card and then collects its pending entries for the card's whole
// year. The order matters: the period is taken from m_card.Year, which LoadKeo fills in.
void TFormKEOList::loadWithPending(int Id)
{
    if (!ModuleWaste->LoadKeo(Id, m_card))
        return;
    ModuleWaste->SearchKeoItems(true, m_card, YearStart(m_card.Year), YearEnd(m_card.Year));
}

// The common check before an action on a listed card; it tells the operator itself, so callers
// just return on false.
bool TFormKEOList::cardChosen(int Id)
{
    if (Id > 0)
        return true;
    // Nothing is listed before "Szukaj KEO".
    ShowWarning(QStringLiteral("Wybierz kartę na liście (\"Szukaj KEO\" wyszukuje karty)."),
                QApplication::applicationName());
    return false;
}

// Brings the current card into m_card, replacing what the card page held, gathers its pending
// entries over the card's year, and switches to that page.
void TFormKEOList::actEditKEOExecute()
{
    const int id = CurrentId();
    if (!cardChosen(id))
        return;
    if (!ModuleWaste->LoadKeo(id, m_card)) {
        ShowWarning(QStringLiteral("Nie udało się wczytać karty: ") + ModuleWaste->LastError,
                    QApplication::applicationName());
        return;
    }
    ModuleWaste->SearchKeoItems(true, m_card, YearStart(m_card.Year), YearEnd(m_card.Year));
    // The year is locked for a card that exists already; actKeoProductClearExecute unlocks it
    // again.
    ShowCard(false);
    PageControl->setCurrentWidget(tsCard);
}

void TFormKEOList::actKeoDeleteExecute()
{
    const int id = CurrentId();
    // The test order keeps the confirmation question from appearing when no card is chosen.
    if (!cardChosen(id) || !AskYesNo(strtxtFormKEOList_006))
        return;
    // Read from the grid before the delete, while the row is still listed; the search afterwards
    // reloads the rows.
    const TDbValue year = Model->Value(gridKEO->currentIndex().row(), QStringLiteral("ROK"));
    if (!ModuleWaste->DeleteKeo(id, vykdb::Int(year))) {
        // A delete that failed is told, with the database's reason.
        ShowWarning(QStringLiteral("Karta nie została usunięta. ") + ModuleWaste->LastError,
                    QApplication::applicationName());
        return;
    }
    actSearchExecute();
    // If the deleted card is also the one open on the card page, that page is emptied so that it
    // does not go on showing its entries. A new card has Id 0 and id is above 0 here, so an
    // unsaved card is left alone.
    if (id == m_card.Id)
        actKeoProductClearExecute();
}

void TFormKEOList::actPreviewKEOExecute()
{
    TWasteKEO card;
    if (loadCurrent(card))
        preview(card, true);
}

void TFormKEOList::actKeoExcelExecute()
{
    TWasteKEO card;
    if (!loadCurrent(card))
        return;
    // An empty ChooseWorkbookFile counts as a cancelled dialog; calling an empty std::function
    // would throw.
    const QString file = ChooseWorkbookFile ? ChooseWorkbookFile(this) : QString();
    if (file.isEmpty())
        return;
    // The question about opening the file comes after this check, so it is not asked about a file
    // that was not written.
    if (!TManagerWastePrint::GetInstance()->SaveKeoWorkbook(card, file)) {
        ShowError(strtxtReportSaveFileError);
        return;
    }
    // The workbook opens in the desktop's program for it; it is never run.
    if (AskYesNo(strtxtReportOpenExcelQuestion))
        OpenSavedFile(file);
}

// ---- the card page ----------------------------------------------------------------

void TFormKEOList::ShowHolder()
{
    const TCompanyAddress &h = m_card.Holder;
    QStringList lines{h.Name, h.Address, h.PostCode};
    // The register number gets a line with its label if it is not blank; otherwise the box ends
    // with the postcode.
    if (!h.Regon.trimmed().isEmpty())
        lines << strtxtKPO_012 + h.Regon;
    memoOwner->setPlainText(lines.join(QLatin1Char('\n')));
}

// Writes the place in one of two forms. Without a community it is one line, the address and,
// unless blank, the postcode. With a community it is the community and its province, followed by
// one line for each extra community.
void TFormKEOList::ShowPlace()
{
    const TCompanyAddress &p = m_card.Place;
    QStringList lines;
    // CommunityId decides the form, so code that switches a card to an ordinary address must set
    // it to 0, as actKeoAddressExecute does.
    if (p.CommunityId <= 0) {
        lines << (p.PostCode.trimmed().isEmpty() ? p.Address : p.Address + QStringLiteral(", ") + p.PostCode);
    } else {
        lines << (p.Province.isEmpty() ? p.Community : p.Community + QStringLiteral(", ") + p.Province);
        for (const TItemIdAndName &c : p.ExtraCommunities)
            lines << c.Name;
    }
    memoAddress->setPlainText(lines.join(QLatin1Char('\n')));
}

// Copies m_card to the controls of the card page, the opposite direction to ReadHeaderControls and
// startNew. YearEditable is false after a waste or community was chosen or a card opened, since
// the card was looked up for that year; it is true once the waste has been cleared.
void TFormKEOList::ShowCard(bool YearEditable)
{
    if (!(m_options && m_options->KeoAutoNumber))
        edtCardNr->setText(m_card.CardNumber);
    // A card without a year leaves the spin box as it is, so the year the operator last worked
    // with stays.
    if (m_card.Year > 0)
        edtYear->setValue(m_card.Year);
    edtYear->setEnabled(YearEditable);
    edtWaste->setText(m_card.Waste.Name);
    ShowHolder();
    ChBoxPCB->setChecked(m_card.HasPcb);
    edtPCB->setValue(m_card.PcbPercent > 0 ? m_card.PcbPercent : 0);
    // setChecked does not send clicked, so the percentage field is enabled or disabled by calling
    // the handler.
    ChBoxPCBClick();
    chbW->setChecked(m_card.IsW);
    chbZb->setChecked(m_card.IsZb);
    chbOd->setChecked(m_card.IsOd);
    chbUn->setChecked(m_card.IsUn);
    chbOk->setChecked(m_card.IsOk);
    // Showing the card does not clear its place.
    connectCommunityClick(false);
    chbCommunity->setChecked(m_card.Place.CommunityId > 0);
    connectCommunityClick(true);
    BtnAddCommunity->setEnabled(chbCommunity->isChecked());
    ShowPlace();
    // Id 0 marks a card that has not been stored yet.
    lblTitle->setText(m_card.Id == 0 ? QStringLiteral("Karta ewidencji odpadów - NOWA KARTA")
                                     : QStringLiteral("Karta ewidencji odpadów - EDYCJA KARTY"));
    // Month 0 selects no line; the list is simply refilled.
    ShowLines(0);
    ShowPendingItems();
}

// Rebuilds the month lines and, for Month 1 to 12, selects and scrolls to that month. If several
// lines share the month, the last of them ends up current, since each match replaces the one
// before.
void TFormKEOList::ShowLines(int Month)
{
    lvKeoLines->clear();
    for (size_t n = 0; n < m_card.Lines.size(); ++n) {
        const TWasteKeoLine &l = m_card.Lines[n];
        if (l.Deleted)
            continue;
        // The texts follow the twelve header labels of lvKeoLines in order. The waste code decides
        // the suffix written after the month.
        auto *row = new QTreeWidgetItem(
            lvKeoLines, {l.GetMonthText() + l.GetProductSuffix(m_card.Waste.Code), l.GetMassWText(), l.GetMassW2Text(),
                         l.GetMassOkText(), l.GetMassExtractedText(), l.GetMassZbText(), l.KpoNumbersIn,
                         l.GetMassOdUnText(), l.GetProcessText(), l.Management, l.GetMassTransferredText(),
                         l.KpoNumbersOut});
        row->setData(0, LineRole, qulonglong(n));
        if (Month > 0 && int(l.Month) == Month) {
            lvKeoLines->setCurrentItem(row);
            lvKeoLines->scrollToItem(row);
        }
    }
}

// Refills the pending list. The thirteen texts must stay in the order of the header labels set in
// the constructor; KeoPlus puts "+" under the activities an entry has.
void TFormKEOList::ShowPendingItems()
{
    ShowKeoEntries(lvKeoItems, m_card.PendingItems, [](const TWasteKeoItem &e) {
        return QStringList{KeoElementText(e.ElementType), e.GetMassText(), KeoPlus(e.IsW), KeoPlus(e.IsZb),
                           KeoPlus(e.IsOd), KeoPlus(e.IsUn), KeoPlus(e.IsOk), e.RecoveryProcess, e.DisposalProcess,
                           e.Description, e.OperationNumber, e.GetDateText(), e.OperationType};
    });
}

// Distributes the pending entries and redraws both lists, because their rows hold positions in
// Lines and PendingItems that may no longer match. Month is the month to select afterwards, 0 for
// none. LineIndex goes to DistributeItems: the index of a line just edited, or -1 when no
// particular line is meant.
void TFormKEOList::DistributeAndShow(int Month, int LineIndex)
{
    m_card.DistributeItems(LineIndex);
    ShowLines(Month);
    ShowPendingItems();
}

// Takes the number and PCB data from the controls. It does not read the year and the activity
// flags; startNew and actKeoSearchElemExecute take those.
void TFormKEOList::ReadHeaderControls()
{
    // Trimming makes a number of nothing but spaces empty, so the check when saving catches it.
    m_card.CardNumber = edtCardNr->text().trimmed();
    m_card.HasPcb = ChBoxPCB->isChecked();
    // The spin box keeps its number while the box is unchecked, so the percentage is forced to 0:
    // 40 in the field without the check mark is stored as 0.
    m_card.PcbPercent = ChBoxPCB->isChecked() ? edtPCB->value() : 0;
    m_card.Month = 0;
}

void TFormKEOList::ChBoxPCBClick() { EnableControls({edtPCB}, ChBoxPCB->isChecked()); }

// Gives a card with no stored counterpart the year and activities now on screen. Waste, holder and
// place are left to the callers.
void TFormKEOList::startNew()
{
    m_card.Year = edtYear->value();
    m_card.IsW = chbW->isChecked();
    m_card.IsZb = chbZb->isChecked();
    m_card.IsOd = chbOd->isChecked();
    m_card.IsUn = chbUn->isChecked();
    m_card.IsOk = chbOk->isChecked();
}

// Looks for a stored card for the chosen waste, the community and the year on screen, and loads it
// or starts a new one. m_card.Waste must be set beforehand. CommunityId 0 asks for a card that is
// not tied to a community.
void TFormKEOList::findOrStart(int CommunityId)
{
    const int found = ModuleWaste->FindKeoId(m_card.Waste.Id, CommunityId, edtYear->value());
    if (found <= 0)
        startNew();
    else
        loadWithPending(found);
}

// Picks the waste of the card. The picker writes straight into m_card.Waste, so the lookup that
// follows already sees the new waste.
void TFormKEOList::actKeoProductExecute()
{
    if (!WastePickers().Waste(this, m_card.Waste, m_options))
        return;
    // Lines and entries gathered for the previous waste must not carry over; this happens after
    // the picker, so a cancelled choice leaves them in place.
    m_card.ClearEntries();
    // The community takes part in the lookup if the box is checked and one has been chosen; a
    // checked box alone still searches with 0.
    const bool community = chbCommunity->isChecked() && m_card.Place.CommunityId > 0;
    findOrStart(community ? m_card.Place.CommunityId : 0);
    ShowCard(false);
}

// Empties waste and entries and unlocks the year, while holder and place stay for the next card.
// It also serves as the reset after a save and after deleting the card that is open.
void TFormKEOList::actKeoProductClearExecute()
{
    m_card.Waste = TWasteSimple();
    m_card.ClearEntries();
    ShowCard(true);
}

// Choosing a holder also resets the place of activity to the holder's own address, with the id
// chosen by the constructor's rule. Another place can be picked afterwards.
void TFormKEOList::actKeoOwnerExecute()
{
    if (!WastePickers().Party(this, m_card.Holder, m_options))
        return;
    const TCompanyAddress &h = m_card.Holder;
    m_card.Place.AssignOwnFromCustomer(h);
    m_card.Place.Id = h.CustomerId >= 1 ? h.CustomerId : h.Id;
    ShowHolder();
    ShowPlace();
}

// Clears the holder alone; the place keeps its value.
void TFormKEOList::actKeoOwnerClearExecute()
{
    m_card.Holder.Clear();
    ShowHolder();
}

// Lets the operator choose a community from one of two sources: the table named in the options, if
// its number is 2 to 6 and it is in use, or else the community dictionary. PresetId goes to the
// picker as the entry to start from. Chosen and Province are written when the result is true; on a
// cancelled choice they keep their values.
bool TFormKEOList::pickCommunity(TItemIdAndName &Chosen, QString &Province, int PresetId)
{
    // Without options the number is 0, which fails the range test, so WasteTableInUse is not
    // called with a null pointer and the dictionary is used.
    const int table = m_options ? m_options->WasteCommunityTable : 0;
    if (table >= 2 && table <= 6 && WasteTableInUse(m_options, table)) {
        TSimpleItem item;
        item.Id = PresetId;
        if (!WastePickers().TableItem(this, item, table, m_options))
            return false;
        Chosen = TItemIdAndName(item.Id, item.Name);
        // A table entry has no province field of its own here; its extra text supplies it.
        Province = item.ExtraText;
        return true;
    }
    TCommunity c;
    c.CommuneId = PresetId;
    if (!WastePickers().Community(this, c, m_options))
        return false;
    Chosen = TItemIdAndName(c.CommuneId, c.CommuneName);
    Province = c.ProvinceName;
    return true;
}

// Picks the place, which means two different things. On an ordinary card it is a party's address
// and the entries stay. On a community card the community is part of what identifies the card, so
// a choice starts a new lookup and replaces the entries.
void TFormKEOList::actKeoAddressExecute()
{
    if (!chbCommunity->isChecked()) {
        if (WastePickers().Party(this, m_card.Place, m_options)) {
            // Makes ShowPlace write the address form, even if the place held a community before.
            m_card.Place.CommunityId = 0;
            ShowPlace();
        }
        return;
    }
    TItemIdAndName chosen;
    QString province;
    if (!pickCommunity(chosen, province, m_card.Place.CommunityId))
        return;
    m_card.ClearEntries();
    // findOrStart is not used because the place has to be filled in just for a new card; a card
    // that was found brings its own place with it.
    const int found = ModuleWaste->FindKeoId(m_card.Waste.Id, chosen.Id, edtYear->value());
    if (found <= 0) {
        startNew();
        // Cleared first so that no address or extra community from the previous place remains
        // beside the new one.
        m_card.Place.Clear();
        m_card.Place.CommunityId = chosen.Id;
        m_card.Place.Community = chosen.Name;
        m_card.Place.Province = province;
    } else {
        loadWithPending(found);
    }
    ShowCard(false);
}

void TFormKEOList::actKeoAddressClearExecute()
{
    m_card.Place.Clear();
    ShowPlace();
}

// Adds one more community to a community card; the main one in Place stays unchanged and the new
// one gets its own line in the box. The picker starts with no preset entry.
void TFormKEOList::actKeoAddressAddExecute()
{
    if (!chbCommunity->isChecked())
        return;
    TItemIdAndName chosen;
    QString province;
    if (!pickCommunity(chosen, province, 0))
        return;
    m_card.Place.ExtraCommunities.push_back(chosen);
    ShowPlace();
}

// Runs on a click in either direction. It clears the place, since an address and a community are
// not interchangeable, and leaves Ok as the sole checked activity. These are changes to the boxes;
// m_card takes the flags when entries are generated or a new card is started.
void TFormKEOList::CommunityCardClick()
{
    actKeoAddressClearExecute();
    chbW->setChecked(false);
    chbZb->setChecked(false);
    chbOd->setChecked(false);
    chbUn->setChecked(false);
    chbOk->setChecked(true);
    BtnAddCommunity->setEnabled(chbCommunity->isChecked());
}

// Gathers the entries for the chosen waste, activities and period and distributes them into month
// lines. The controls are copied to m_card first, because SearchKeoItems is given the card along
// with the period.
void TFormKEOList::actKeoSearchElemExecute()
{
    // Column -1 drops the order picked on the header, so the new entries appear in the order in
    // which they were found.
    lvKeoItems->sortItems(-1, Qt::AscendingOrder);
    lvKeoLines->clear();
    lvKeoItems->clear();
    m_card.Year = edtYear->value();
    m_card.IsW = chbW->isChecked();
    m_card.IsZb = chbZb->isChecked();
    m_card.IsOd = chbOd->isChecked();
    m_card.IsUn = chbUn->isChecked();
    m_card.IsOk = chbOk->isChecked();
    if (m_card.Waste.Id == 0) {
        ShowWarning(strtxtKPO_010, QApplication::applicationName());
        return;
    }
    // A community card without a community can't be matched to a place, so the search stops here.
    if (chbCommunity->isChecked() && m_card.Place.CommunityId == 0) {
        ShowWarning(QStringLiteral("Wybierz gminę (adres prowadzenia działalności) !"), QApplication::applicationName());
        return;
    }
    // 0 stands for the whole year, 1 to 12 for that month.
    const int m = cmbMonth->currentIndex();
    QDateTime from = YearStart(m_card.Year), to = YearEnd(m_card.Year);
    if (m >= 1 && m <= 12) {
        const QDate first(m_card.Year, m, 1);
        from = QDateTime(first, QTime(0, 0));
        // The last day is found by going to the first of the next month and back one day, which
        // handles month lengths, leap years and December: 1 February 2024 becomes 1 March, then 29
        // February; 1 December 2024 becomes 1 January 2025, then 31 December.
        to = QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59, 999));
    }
    // The period's earlier content goes before the search, so that generating the same month twice
    // does not put the same entries on the card a second time. It has to come after the checks
    // above, which may still stop the operation.
    m_card.RemoveMonth(m);
    if (!ModuleWaste->SearchKeoItems(false, m_card, from, to)) {
        // A search that failed is told: the card would look as if the period had nothing.
        ShowWarning(QStringLiteral("Elementy karty nie zostały odczytane: ") + ModuleWaste->LastError,
                    QApplication::applicationName());
        return;
    }
    DistributeAndShow(m, -1);
}

// Opens the entry editor for the selected pending entries and distributes those that were given an
// activity.
void TFormKEOList::actKeoItemEditExecute()
{
    std::vector<TWasteKeoItem *> chosen;
    for (QTreeWidgetItem *row : lvKeoItems->selectedItems()) {
        // The stored index leads to the right entry whatever the sort order: the top row may well
        // carry index 7. chosen keeps pointers into PendingItems, so that vector must not grow or
        // shrink until the editor and the loop below are done; the redistribution therefore comes
        // last.
        TWasteKeoItem &e = m_card.PendingItems[size_t(row->data(0, LineRole).toULongLong())];
        // KPO card entries are left out of the editor, so a selection of nothing else opens no
        // window.
        if (e.ElementType != KeoKpoCard)
            chosen.push_back(&e);
    }
    // FormKEOItem is set while an entry editor is open, which keeps a second one from starting.
    if (chosen.empty() || FormKEOItem)
        return;
    auto *editor = new TFormKEOItem(this, chosen, m_options);
    // The dialog deletes itself on closing, so editor must not be used after exec.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (editor->exec() != QDialog::Accepted)
        return;
    int month = 0;
    for (TWasteKeoItem *e : chosen) {
        // An entry takes part in the distribution when at least one activity is set on it. The
        // month to select comes from the first such entry; an entry with an invalid date gives 0,
        // and the next one is tried.
        e->Selected = e->HasActivity();
        if (e->Selected && month == 0)
            month = e->Date.date().month();
    }
    DistributeAndShow(month, -1);
}

// Opens the line editor for the current month line and puts the result back on Ok.
void TFormKEOList::actKeoLineEditExecute()
{
    QTreeWidgetItem *row = lvKeoLines->currentItem();
    if (!row || FormKEOLine)
        return;
    const size_t n = size_t(row->data(0, LineRole).toULongLong());
    // Guards the access below against an index that no longer fits the vector.
    if (n >= m_card.Lines.size())
        return;
    // Numbers the lines before the copy is made, so that copy.Index is current when it is handed
    // to DistributeItems below.
    m_card.NumberLines();
    // The editor keeps a reference to this copy, which therefore has to outlive it; on Cancel the
    // copy is dropped and the card is unchanged.
    TWasteKeoLine copy = m_card.Lines[n];
    auto *editor = new TFormKEOLine(this, copy, m_options);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (editor->exec() != QDialog::Accepted)
        return;
    m_card.Lines[n].Assign(copy);
    DistributeAndShow(int(copy.Month), int(copy.Index));
}

// Despite the simple question, this also copies the header controls to m_card, so previews and
// saves work with what is on screen. It tells the operator itself when there are no lines.
bool TFormKEOList::hasLinesAfterHeader()
{
    ReadHeaderControls();
    if (!m_card.Lines.empty())
        return true;
    ShowWarning(strtxtFormKEOList_004, QApplication::applicationName());
    return false;
}

// The print manager is a shared instance, so it is given this form's options before each preview.
// PrintKeo reports success with 1; for another result its LastError is shown.
void TFormKEOList::preview(const TWasteKEO &Card, bool FullToolbar)
{
    TManagerWastePrint *print = TManagerWastePrint::GetInstance();
    print->Options = m_options;
    // A preview that shows nothing says why: a missing template or one that cannot
    // be read.
    if (print->PrintKeo(Card, FullToolbar) != 1)
        ShowWarning(print->LastError, QApplication::applicationName());
}

void TFormKEOList::actKeoPreviewExecute()
{
    if (hasLinesAfterHeader())
        preview(m_card, false);
}

// Previews the chosen month by marking the other months' lines as deleted in a copy. Working on
// m_card itself would carry those marks into the next save. With month 3 chosen, the lines of
// months 1, 2 and 4 to 12 are marked; with "all months" none are.
void TFormKEOList::actKeoPreviewMonthExecute()
{
    if (!hasLinesAfterHeader())
        return;
    TWasteKEO copy;
    copy.Assign(m_card);
    const int m = cmbMonth->currentIndex();
    if (m != 0)
        for (TWasteKeoLine &l : copy.Lines)
            if (int(l.Month) != m)
                l.SetDeleted(true);
    preview(copy, true);
}

// Stores the card after two checks, a card number and at least one line, and then empties the page
// for the next card.
void TFormKEOList::actKeoSaveExecute()
{
    ReadHeaderControls();
    // The number is checked after ReadHeaderControls has put the typed text into m_card. With
    // automatic numbering the field is disabled, so an empty number is accepted.
    if (!(m_options && m_options->KeoAutoNumber) && m_card.CardNumber.isEmpty()) {
        ShowWarning(strtxtFormKEOList_005, QApplication::applicationName());
        SafeSetFocus(edtCardNr);
        return;
    }
    if (!hasLinesAfterHeader())
        return;
    // A result of 0 or below means the card was not stored. Returning here skips the reset, so the
    // operator can correct the card and try again.
    if (ModuleWaste->SaveKeo(m_card) <= 0) {
        // A save that failed is told with its reason; the card stays as it was.
        ShowWarning(QStringLiteral("Karta nie została zapisana: ") + ModuleWaste->LastError,
                    QApplication::applicationName());
        return;
    }
    ShowInfo(strtxtKPO_005, QApplication::applicationName());
    // Clearing the waste and entries also unlocks the year; holder and place stay, which suits
    // entering several cards for the same holder.
    actKeoProductClearExecute();
}
