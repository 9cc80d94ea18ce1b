/*
 * A dialog that assigns a custom ticket template to one product or all, one customer or all, and
 * one weighing type or all. The constructor builds two tabs with the same layout, wires the
 * controls, lists the template files and runs a first search. Typing restarts a short timer, whose
 * timeout calls RunSearch to refill the tables through the replaceable search functions.
 * AkcOkExecute gathers the choices into one assignment and hands it to AddTicket, which by default
 * calls a stored procedure. Tab 0 is the product tab and tab 1 the customer tab, an order that
 * several methods rely on.
 */
#include "printouts/frmAdditionalTicket.h"

#include "core/vykStationSlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ModuleCommonDB.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "printouts/cManagerReceipt.h"
#include "printouts/engine/vykReport.h"
#include "printouts/engine/vykReportCatalogue.h"
#include "shell/vykWeightClasses.h"

// Returns the templates of a folder sorted by file name, or an empty list when nothing matches.
std::vector<TCustomTicketTemplate> ListCustomTicketTemplates(const QString &folder)
{
    std::vector<TCustomTicketTemplate> out;
    const QString ext = vykreport::TemplateExtension();
    QDir d(folder);
    for (const QString &name : d.entryList(QStringList{QLatin1Char('*') + ext}, QDir::AllEntries | QDir::NoDotAndDotDot,
                                           QDir::Name)) {
        // Qt's name filter ignores case by default and AllEntries lets folders through, so both
        // the exact extension and being a file are checked again here.
        if (!name.endsWith(ext, Qt::CaseSensitive) || !QFileInfo(d.filePath(name)).isFile())
            continue;
        TCustomTicketTemplate t;
        t.FileName = name;
        // The file name stands in as the description unless the description file can be read and
        // is not empty.
        t.Description = name;
        QString first;
        if (vykreport::ReadTemplateDescription(vykreport::TemplateDescriptionFile(d.filePath(name)), first)
            && !first.isEmpty())
            t.Description = first;
        out.push_back(t);
    }
    return out;
}

// The function receives the trimmed search text and adds its matches to Rows, which has just been
// cleared. Column 0 must hold the numeric id: the form hides that column and reads it on OK. While
// nothing is set, the table stays empty.
TStationSlot<std::function<void(const QString &Search, QStandardItemModel &Rows)>> TFormAdditionalTicket::SearchProducts{
    "TFormAdditionalTicket.SearchProducts"};
// Follows the same rules as the product search, with customer ids in column 0.
TStationSlot<std::function<void(const QString &Search, QStandardItemModel &Rows)>> TFormAdditionalTicket::SearchCustomers{
    "TFormAdditionalTicket.SearchCustomers"};
// The default way to store an assignment: one stored procedure call inside a transaction, with the
// result of RunDbOperation telling the form whether it may close. Being a std::function, it can be
// replaced or emptied, and the form checks for that before calling.
std::function<bool(const TCustomTicketAssignment &)> TFormAdditionalTicket::AddTicket = [](const TCustomTicketAssignment &a) {
        TDbTransaction trans;
        InitTransaction(&trans);
        return RunDbOperation(&trans, false, [&] {
            TDbStoredProc p;
            PrepareStoredProc(&p, &trans, QStringLiteral("PR_KWITY_DODAJ_NOWY"));
            // An id of 0 means all products or all customers and is passed as a cleared parameter;
            // only ids above 0 are sent as numbers.
            auto id = [&](const char *n, int v) {
                TDbParam &param = p.ParamByName(QString::fromLatin1(n));
                if (v > 0)
                    param.SetAsInteger(v);
                else
                    param.Clear();
            };
            id("ID_PRODUKTU", a.ProductId);
            id("ID_KLIENT", a.CustomerId);
            p.ParamByName(QStringLiteral("NAZWA_KWITU")).SetAsString(a.FileName);
            p.ParamByName(QStringLiteral("STANOWISKO_KOMP")).SetAsString(a.Station);
            p.ParamByName(QStringLiteral("OPIS_KWITU")).SetAsString(a.Description);
            p.ParamByName(QStringLiteral("TYP_KWITU")).SetAsInteger(a.MultiWeighing ? 1 : 0);
            // The limit differs from the ids above: here 0 counts as a real type, and only a
            // negative value, the -1 of the entry for all types, clears the parameter.
            if (a.WeighingTypeId >= 0)
                p.ParamByName(QStringLiteral("ID_TYP_WAZENIA")).SetAsInteger(a.WeighingTypeId);
            else
                p.ParamByName(QStringLiteral("ID_TYP_WAZENIA")).Clear();
            p.ExecProc();
            return true;
        });
    };

// The options must be valid and outlive the form, because the station name is read from them again
// on OK. Their customer table must exist, while a missing first dictionary table only leaves its
// tab without a title.
TFormAdditionalTicket::TFormAdditionalTicket(QWidget *owner, TWeightOpt *options) : QDialog(owner), m_options(options)
{
    setObjectName(QStringLiteral("FormAdditionalTicket"));
    setWindowTitle(QStringLiteral("Zarządzaj niestandardowym kwitem ważenia"));
    auto *top = new QVBoxLayout(this);
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Szukaj")));
    EdtSearch = new QLineEdit;
    EdtSearch->setMaxLength(50);
    search->addWidget(EdtSearch);
    top->addLayout(search);
    pcMain = new QTabWidget;
    // Builds one tab and hands its widgets back through the reference parameters, so that both
    // tabs get the same controls. The calls below set the tab indexes: products first, customers
    // second.
    auto page = [&](QTableView *&grid, QStandardItemModel *&rows, QCheckBox *&all, QCheckBox *&multi, const QString &title) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        grid = new QTableView;
        rows = new QStandardItemModel(this);
        grid->setModel(rows);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->horizontalHeader()->setStretchLastSection(true);
        l->addWidget(grid);
        all = new QCheckBox(QStringLiteral("Dodaj kwit do wszystkich"));
        multi = new QCheckBox(QStringLiteral("Kwit dla ważeń wielokrotnych"));
        l->addWidget(all);
        l->addWidget(multi);
        pcMain->addTab(w, title);
    };
    page(DBGridProd, ProductRows, chbAddToAll_Prod, chbMultiTicket_Prod,
         options->DictionaryTables[0] ? options->DictionaryTables[0]->Name : QString());
    page(DBGridCust, CustomerRows, chbAddToAll_Cust, chbMultiTicket_Cust, options->CustomerTable->Name);
    top->addWidget(pcMain);
    auto *form = new QHBoxLayout;
    form->addWidget(new QLabel(QStringLiteral("Kwit ważenia")));
    CmbBoxTemplate = new QComboBox;
    CmbBoxTemplate->setMaxVisibleItems(20);
    form->addWidget(CmbBoxTemplate, 1);
    form->addWidget(new QLabel(QStringLiteral("Typ ważenia")));
    CmbWgtType = new QComboBox;
    form->addWidget(CmbWgtType, 1);
    top->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("Ok"));
    ok->setObjectName(QStringLiteral("BtnOk"));
    BtnOk = ok;
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    TimerSearch = new QTimer(this);
    // Each change of the text restarts the 300 ms wait, so letters typed 100 ms apart lead to a
    // single search after the last one.
    TimerSearch->setSingleShot(true);
    TimerSearch->setInterval(300);

    connect(ok, &QPushButton::clicked, this, &TFormAdditionalTicket::AkcOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(TimerSearch, &QTimer::timeout, this, &TFormAdditionalTicket::RunSearch);
    // Choosing all makes a row selection pointless, so the table is disabled and the search text
    // cleared. Unticking only enables the table again.
    auto allClick = [this](QCheckBox *box, QTableView *grid) {
        grid->setEnabled(!box->isChecked());
        if (box->isChecked())
            EdtSearch->clear();
    };
    connect(chbAddToAll_Prod, &QCheckBox::toggled, this, [this, allClick] { allClick(chbAddToAll_Prod, DBGridProd); });
    connect(chbAddToAll_Cust, &QCheckBox::toggled, this, [this, allClick] { allClick(chbAddToAll_Cust, DBGridCust); });
    // The two boxes show one setting and mirror each other. The blocker keeps the mirrored change
    // from firing the opposite handler, and it is why OK can read just one of them.
    connect(chbMultiTicket_Prod, &QCheckBox::toggled, chbMultiTicket_Cust, [this](bool on) {
        const QSignalBlocker b(chbMultiTicket_Cust);
        chbMultiTicket_Cust->setChecked(on);
    });
    connect(chbMultiTicket_Cust, &QCheckBox::toggled, chbMultiTicket_Prod, [this](bool on) {
        const QSignalBlocker b(chbMultiTicket_Prod);
        chbMultiTicket_Prod->setChecked(on);
    });
    connect(EdtSearch, &QLineEdit::textChanged, this, [this] {
        TimerSearch->stop();
        // A search text means that a particular row is wanted, so the box for all on the current
        // tab is unticked, which also enables its table. Blank text leaves the box alone;
        // otherwise the clearing done by ticking it would untick it again.
        if (!EdtSearch->text().trimmed().isEmpty())
            (pcMain->currentIndex() == 0 ? chbAddToAll_Prod : chbAddToAll_Cust)->setChecked(false);
        TimerSearch->start();
    });
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { SafeSetFocus(EdtSearch); });
    connect(EdtSearch, &QLineEdit::returnPressed, this, [this] { SafeSetFocus(CmbBoxTemplate); });
    for (QObject *o : std::initializer_list<QObject *>{EdtSearch, DBGridProd, DBGridCust, CmbBoxTemplate})
        o->installEventFilter(this);
    // The search and the template choice stand out light yellow while they have the focus.
    EdtSearch->setStyleSheet(QStringLiteral("QLineEdit:focus { background: rgb(255, 255, 168); }"));
    CmbBoxTemplate->setStyleSheet(QStringLiteral("QComboBox:focus { background: rgb(255, 255, 168); }"));
    // Ticked after the signals are connected, so that the handlers run and the tables start out
    // disabled.
    chbAddToAll_Prod->setChecked(true);
    chbAddToAll_Cust->setChecked(true);
    // The entry for all types comes first and is therefore the initial choice. It remains the only
    // one when the database module is absent or the types cannot be loaded.
    CmbWgtType->addItem(strtxtAllWgtForReport, -1);
    QList<TItemIdAndName> types;
    if (ModuleCommonDB && ModuleCommonDB->LoadWeighingTypes(types))
        for (const TItemIdAndName &t : types)
            CmbWgtType->addItem(t.Description.isEmpty() ? t.Name : t.Description, t.Id);
    // The combo box is filled in the order of Templates, and OK uses its index to look up the
    // entry, so the two must stay in step.
    Templates = ListCustomTicketTemplates(CustomTemplateFolder());
    for (const TCustomTicketTemplate &t : Templates)
        CmbBoxTemplate->addItem(t.Description);
    if (!Templates.empty())
        CmbBoxTemplate->setCurrentIndex(0);
    // The form is not visible yet, so this call fills both tables.
    RunSearch();
}

TFormAdditionalTicket::~TFormAdditionalTicket() = default;

// Lets the keyboard drive the form: Up and Down move from the search field into a table, and Enter
// moves from a table to the template list and from there to the OK button.
bool TFormAdditionalTicket::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EdtSearch && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        QTableView *grid = pcMain->currentIndex() == 0 && DBGridProd->isEnabled() ? DBGridProd
                           : DBGridCust->isEnabled()                            ? DBGridCust
                                                                                 : nullptr;
        if (grid && grid->model()->rowCount() > 0) {
            // With no current row the count starts at -1, so Down gives row 0 and Up gives -2,
            // which is clamped to 0. In a table of five rows, Down on row 4 stays on 4. The row
            // count check above keeps the upper limit from falling below the lower one.
            const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
            const int row = std::clamp(current + (key == Qt::Key_Down ? 1 : -1), 0, grid->model()->rowCount() - 1);
            grid->setFocus();
            grid->selectRow(row);
        }
        // The arrow key is consumed even when there was no table or row to move to.
        return true;
    }
    if (enter && (watched == DBGridProd || watched == DBGridCust)) {
        SafeSetFocus(CmbBoxTemplate);
        // Returning true keeps Enter from travelling on to the table and the dialog.
        return true;
    }
    if (enter && watched == CmbBoxTemplate) {
        SafeSetFocus(BtnOk);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Refills the table of the current tab, or both tables while the form is not visible.
void TFormAdditionalTicket::RunSearch()
{
    const QString text = EdtSearch->text().trimmed();
    if (pcMain->currentIndex() == 0 || !isVisible()) {
        ProductRows->clear();
        if (SearchProducts)
            SearchProducts(text, *ProductRows);
        // Clearing the model drops its columns too, so the id column is hidden again after every
        // refill.
        DBGridProd->setColumnHidden(0, true); // the id, read by OK
    }
    if (pcMain->currentIndex() == 1 || !isVisible()) {
        CustomerRows->clear();
        if (SearchCustomers)
            SearchCustomers(text, *CustomerRows);
        DBGridCust->setColumnHidden(0, true);
    }
}

void TFormAdditionalTicket::AkcOkExecute()
{
    // Gives 0 for all, otherwise the id from column 0 of the current row, or of the first row when
    // none is current. With the second row current and the id 57 in it, the result is 57. An
    // unticked box over an empty table sets undecided, so that its 0 is not taken for all.
    auto choice = [](QCheckBox *all, QTableView *grid, QStandardItemModel *rows, bool &undecided) {
        if (all->isChecked())
            return 0;
        if (rows->rowCount() == 0) {
            undecided = true;
            return 0;
        }
        const int r = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
        return rows->index(r, 0).data().toInt();
    };
    bool undecided = false;
    TCustomTicketAssignment a;
    a.ProductId = choice(chbAddToAll_Prod, DBGridProd, ProductRows, undecided);
    a.CustomerId = choice(chbAddToAll_Cust, DBGridCust, CustomerRows, undecided);
    a.WeighingTypeId = CmbWgtType->currentData().toInt();
    const int t = CmbBoxTemplate->currentIndex();
    // No template to assign: nothing is stored (the list is never read past its end).
    if (undecided || t < 0 || t >= int(Templates.size()))
        return;
    // Reading the product tab's box is enough, since the two boxes are kept equal.
    a.MultiWeighing = chbMultiTicket_Prod->isChecked();
    a.FileName = Templates[size_t(t)].FileName;
    a.Description = Templates[size_t(t)].Description;
    a.Station = m_options->CompStationName;
    // The dialog closes only after the assignment has been stored; on failure it stays open with
    // the choices intact.
    if (AddTicket && AddTicket(a))
        accept();
}
