/*
 * Shows the stored statements that match a year and a kind in a read-only grid, and passes what
 * the user does with a row to the functions of that row's kind. The constructor binds the grid to
 * the module's QWasteSprList dataset, and the first showing of the window runs the query. Row
 * actions call Current for the id and kind, then look the kind up with WasteStatementKind; an
 * entry or function that is null ends the action quietly. A create, edit or delete that reports
 * success reads the list again, and the destructor closes the dataset.
 */
#include "waste/frmWasteSprList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbFields.h"
#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "waste/WasteStatementKinds.h"
#include "waste/WasteSprWidgets.h"
#include "waste/modWaste.h"

// Set by the constructor; being a QPointer it turns null by itself when the window is destroyed.
QPointer<TFormWasteSprList> FormWasteSprList;

namespace {

// Paired by position with kTitles below, so a field added or moved here needs its title at the
// same place. The column widths in the constructor also count on this order.
const QStringList kFields{QStringLiteral("ROK"), QStringLiteral("POLROCZE"), QStringLiteral("TYP"),
                          QStringLiteral("UZYTKOWNIK"), QStringLiteral("NAZWA_FIRMY")};
const QStringList kTitles{QStringLiteral("Rok"), QStringLiteral("Półrocze/ Kwartał"), QStringLiteral("Typ sprawozdania"),
                          QStringLiteral("Użytkownik"), QStringLiteral("Firma")};

// The kind shown by name and a half-year or quarter of 0 as an empty cell.
class TSprListModel : public TDbGridModel
{
public:
    using TDbGridModel::TDbGridModel;
    // The special text goes by the field name behind the column, not by the column number, so it
    // survives a change of column order. Roles other than display fall through to the base model.
    // A POLROCZE of 2 shows as "2", while 0 shows as nothing.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole) {
            const int f = FieldOfColumn(index.column());
            const QString name = DataSet() && f >= 0 ? DataSet()->FieldName(f).toUpper() : QString();
            if (name == QLatin1String("TYP") || name == QLatin1String("POLROCZE")) {
                const TDbValue v = Value(index.row(), name);
                // Tested before any conversion, so a statement without a kind gets an empty cell
                // and not the name of some kind.
                if (v.IsNull())
                    return QString();
                if (name == QLatin1String("TYP"))
                    return TModuleWaste::WasteSprKindText(v.AsInteger());
                return v.AsInteger() == 0 ? QString() : QString::number(v.AsInteger());
            }
        }
        return TDbGridModel::data(index, role);
    }
};

// The action belongs to the object passed in and is deleted with it, so the window frees none of
// its actions itself.
QAction *MakeAction(QObject *o, const char *name, const QString &text)
{
    auto *a = new QAction(text, o);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

TFormWasteSprList::TFormWasteSprList(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    FormWasteSprList = this;
    setObjectName(QStringLiteral("FormWasteSprList"));
    setWindowTitle(QStringLiteral("Lista sprawozdań"));
    // The module has to exist before the model is bound to its QWasteSprList further down.
    TModuleWaste *m = EnsureModuleWaste(Options);
    auto *root = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actClose = MakeAction(this, "actClose", QStringLiteral("Zamknij"));
    actFirst = MakeAction(this, "actFirst", QStringLiteral("Pierwszy"));
    actPrevious = MakeAction(this, "actPrevious", QStringLiteral("Poprzedni"));
    actNext = MakeAction(this, "actNext", QStringLiteral("Następny"));
    actLast = MakeAction(this, "actLast", QStringLiteral("Ostatni"));
    AkcRefresh = MakeAction(this, "AkcRefresh", QStringLiteral("Odśwież"));
    actSprAddElectr = MakeAction(this, "actSprAddElectr", QStringLiteral("Sprzęt elektr."));
    AkcSprAddPayment = MakeAction(this, "AkcSprAddPayment", QStringLiteral("Opłaty za środ."));
    AkcSprAddQuartet = MakeAction(this, "AkcSprAddQuartet", QStringLiteral("Kwartalne"));
    actSprEdit = MakeAction(this, "actSprEdit", QStringLiteral("Edytuj"));
    actSprDel = MakeAction(this, "actSprDel", QStringLiteral("Usuń"));
    actSprPreview = MakeAction(this, "actSprPreview", QStringLiteral("Podgląd"));
    actSprPrint = MakeAction(this, "actSprPrint", QStringLiteral("Drukuj"));
    bar->addAction(actClose);
    bar->addSeparator();
    bar->addActions({actFirst, actPrevious, actNext, actLast});
    bar->addSeparator();
    bar->addAction(AkcRefresh);
    bar->addSeparator();
    bar->addActions({actSprAddElectr, AkcSprAddPayment, AkcSprAddQuartet, actSprEdit, actSprDel});
    bar->addSeparator();
    bar->addActions({actSprPreview, actSprPrint});
    root->addWidget(bar);
    // A kind whose window is not built offers no new statement.
    actSprAddElectr->setVisible(WasteStatementKind(1) != nullptr);
    AkcSprAddPayment->setVisible(WasteStatementKind(2) != nullptr);
    AkcSprAddQuartet->setVisible(WasteStatementKind(3) != nullptr);

    auto *criteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *cl = new QHBoxLayout(criteria);
    cl->addWidget(new QLabel(QStringLiteral("Rok"), criteria));
    seYear = new QSpinBox(criteria);
    seYear->setObjectName(QStringLiteral("seYear"));
    seYear->setRange(0, 2999);
    seYear->setValue(QDate::currentDate().year());
    cl->addWidget(seYear);
    cl->addWidget(new QLabel(QStringLiteral("Typ sprawozdania"), criteria));
    cmbTypes = new QComboBox(criteria);
    cmbTypes->setObjectName(QStringLiteral("cmbTypes"));
    // The position in this list is the kind number handed to OpenWasteSprList: 0 for every kind,
    // then 1, 2 and 3 as the add buttons pass them to AddExecute. Reordering the texts would make
    // the filter search for another kind.
    cmbTypes->addItems({QStringLiteral("Wszystkie"), QStringLiteral("Sprzęt elektryczny"),
                        QStringLiteral("Opłata za środowisko"), QStringLiteral("Kwartalne")});
    cmbTypes->setCurrentIndex(0);
    cl->addWidget(cmbTypes);
    auto *find = new QPushButton(QStringLiteral("Odśwież"), criteria);
    find->setObjectName(QStringLiteral("BtnRefresh"));
    cl->addWidget(find);
    cl->addStretch();
    root->addWidget(criteria);
    auto *head = new QLabel(QStringLiteral("  Lista sprawozdań"), this);
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    root->addWidget(head);
    gridList = new QTableView(this);
    gridList->setObjectName(QStringLiteral("gridList"));
    gridList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridList->setSelectionMode(QAbstractItemView::SingleSelection);
    gridList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridList->horizontalHeader()->setStretchLastSection(true);
    Model = new TSprListModel(this);
    Model->SetColumns(kFields, kTitles);
    Model->SetDataSet(m->QWasteSprList);
    gridList->setModel(Model);
    // The first four columns get a starting width; the fifth, the company, takes the remaining
    // space as the stretched last section.
    gridList->setColumnWidth(0, 60);
    gridList->setColumnWidth(1, 110);
    gridList->setColumnWidth(2, 160);
    gridList->setColumnWidth(3, 180);
    root->addWidget(gridList, 1);
    KeepListLayout(this, QStringLiteral("electrolist.ini"), QStringLiteral("FormElectroList\\"),
                   TPlacementKind::SizeAndLocation, {gridList});

    connect(actClose, &QAction::triggered, this, &QDialog::reject);
    // The number tells the direction: 0 first, 1 previous, 2 next, 3 last.
    connect(actFirst, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 0); });
    connect(actPrevious, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 1); });
    connect(actNext, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 2); });
    connect(actLast, &QAction::triggered, this, [this] { SprMoveGrid(gridList, 3); });
    connect(AkcRefresh, &QAction::triggered, this, &TFormWasteSprList::AkcRefreshExecute);
    connect(find, &QPushButton::clicked, this, &TFormWasteSprList::AkcRefreshExecute);
    connect(actSprAddElectr, &QAction::triggered, this, [this] { AddExecute(1); });
    connect(AkcSprAddPayment, &QAction::triggered, this, [this] { AddExecute(2); });
    connect(AkcSprAddQuartet, &QAction::triggered, this, [this] { AddExecute(3); });
    connect(actSprEdit, &QAction::triggered, this, &TFormWasteSprList::actSprEditExecute);
    connect(actSprDel, &QAction::triggered, this, &TFormWasteSprList::actSprDelExecute);
    connect(actSprPreview, &QAction::triggered, this, &TFormWasteSprList::actSprPreviewExecute);
    connect(actSprPrint, &QAction::triggered, this, &TFormWasteSprList::actSprPrintExecute);
    connect(gridList, &QTableView::doubleClicked, this, &TFormWasteSprList::actSprPreviewExecute);
    resize(1000, 540);
}

// ModuleWaste is a plain pointer that the module's own destructor sets to null, so the test covers
// a module that went away before this window.
TFormWasteSprList::~TFormWasteSprList()
{
    if (ModuleWaste)
        ModuleWaste->CloseWasteSprList();
}

// A window gets a show event again each time it reappears, for example after being hidden. The
// flag keeps the first query to the first showing, so a later one leaves the rows and the
// selection alone.
void TFormWasteSprList::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        AkcRefreshExecute();
    }
}

// The model is reloaded before the error is looked at, so after a failed query the grid follows
// the dataset's present state and the message comes over an up-to-date window. The selection moves
// to the first row whenever there are rows.
void TFormWasteSprList::AkcRefreshExecute()
{
    TModuleWaste *m = EnsureModuleWaste(m_options);
    m->OpenWasteSprList(seYear->value(), cmbTypes->currentIndex());
    Model->Reload();
    if (Model->rowCount() > 0)
        gridList->setCurrentIndex(Model->index(0, 0));
    if (!m->LastError.isEmpty())
        ShowWarning(QStringLiteral("Lista sprawozdań nie została odczytana: ") + m->LastError,
                    QApplication::applicationName());
}

// Warns the user itself when no row is chosen, so callers just return on false. Both outputs are
// zeroed first and stay 0 then. ID is not a column of the grid; Value reads it from the dataset by
// field name.
bool TFormWasteSprList::Current(int &Id, int &Typ) const
{
    Id = Typ = 0;
    if (ModuleWaste && ModuleWaste->QWasteSprList->Active() && gridList->currentIndex().isValid()) {
        const int row = gridList->currentIndex().row();
        const TDbValue id = Model->Value(row, QStringLiteral("ID")), typ = Model->Value(row, QStringLiteral("TYP"));
        Id = vykdb::Int(id);
        Typ = vykdb::Int(typ);
    }
    if (Id > 0)
        return true;
    // An action on no statement says so instead of doing nothing.
    ShowWarning(QStringLiteral("Wybierz sprawozdanie na liście."), QApplication::applicationName());
    return false;
}

// Create returns true when there is something new to show; a cancelled window leaves the list and
// its selection as they are.
void TFormWasteSprList::AddExecute(int Typ)
{
    const TWasteStatementKind *k = WasteStatementKind(Typ);
    if (k && k->Create && k->Create(this, m_options))
        AkcRefreshExecute();
}

void TFormWasteSprList::actSprEditExecute()
{
    int id = 0, typ = 0;
    if (!Current(id, typ))
        return;
    const TWasteStatementKind *k = WasteStatementKind(typ);
    if (k && k->Edit && k->Edit(this, m_options, id))
        AkcRefreshExecute();
}

void TFormWasteSprList::actSprDelExecute()
{
    int id = 0, typ = 0;
    if (!Current(id, typ))
        return;
    const TWasteStatementKind *k = WasteStatementKind(typ);
    // The question comes last in this chain, so nobody is asked to confirm a delete that the kind
    // does not offer.
    if (!k || !k->Delete || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    QString error;
    if (k->Delete(m_options, id, error))
        AkcRefreshExecute();
    else
        ShowWarning(QStringLiteral("Sprawozdanie nie zostało usunięte: ") + error, QApplication::applicationName());
}

void TFormWasteSprList::actSprPreviewExecute()
{
    int id = 0, typ = 0;
    if (!Current(id, typ))
        return;
    const TWasteStatementKind *k = WasteStatementKind(typ);
    if (!k || !k->Preview)
        return;
    // Events are processed once here so that the disabled button is painted before Preview takes
    // over the thread; the button is enabled again when Preview returns.
    actSprPreview->setEnabled(false);
    QApplication::processEvents();
    k->Preview(this, m_options, id);
    actSprPreview->setEnabled(true);
}

// Printing leaves the list as it is, so no result is looked at and nothing is read again.
void TFormWasteSprList::actSprPrintExecute()
{
    int id = 0, typ = 0;
    if (!Current(id, typ))
        return;
    const TWasteStatementKind *k = WasteStatementKind(typ);
    if (k && k->Print)
        k->Print(this, m_options, id);
}
