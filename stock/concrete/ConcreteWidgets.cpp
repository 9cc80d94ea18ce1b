#include "stock/concrete/ConcreteWidgets.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykDbModel.h"
#include "core/vykResources.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"

namespace concrete {

TPickers &Pickers()
{
    static TPickers pickers = [] {
        TPickers p;
        p.Customer = [](QWidget *Owner, TWeightOpt *Options, QLineEdit *Edit) {
            if (FormCustomerGrid)
                return false;
            QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForFind(Owner, Edit, Options);
            if (!w)
                return false;
            const bool ok = w->exec() == QDialog::Accepted;
            if (w)
                delete w.data();
            return ok;
        };
        p.Tab = [](QWidget *Owner, TWeightOpt *Options, int Table, QLineEdit *Edit) {
            if (FormTabGrid || !Options || Table < 1 || Table > TWeightOpt::DictionaryTableCount)
                return false;
            QPointer<TFormTabGrid> w =
                TFormTabGrid::CreateForEdit(Owner, Options, Options->DictionaryTables[size_t(Table - 1)].get(), Edit, false);
            if (!w)
                return false;
            const bool ok = w->exec() == QDialog::Accepted;
            if (w)
                delete w.data();
            return ok;
        };
        p.Products = [](QWidget *Owner, TWeightOpt *Options, QList<TSimpleItem> &Chosen) {
            if (FormTabGrid || !Options)
                return false;
            TElemFilterItem filter;
            QPointer<TFormTabGrid> w =
                TFormTabGrid::CreateForFilter(Owner, Options, Options->DictionaryTables[0].get(), &Chosen, &filter);
            if (!w)
                return false;
            const bool ok = w->exec() == QDialog::Accepted;
            if (w)
                delete w.data();
            return ok;
        };
        p.CustomerFilter = [](QWidget *Owner, TWeightOpt *Options, TInvoiceAddress &Party) {
            if (FormCustomerGrid)
                return false;
            QPointer<TFormCustomerGrid> w = TFormCustomerGrid::CreateForInvoiceAddress(Owner, &Party, Options);
            if (!w)
                return false;
            const bool ok = w->exec() == QDialog::Accepted;
            if (w)
                delete w.data();
            return ok;
        };
        p.Input = [](QWidget *Owner, const QString &Caption, QString &Text) {
            bool ok = false;
            const QString t = QInputDialog::getText(Owner, Caption, QString(), QLineEdit::Normal, Text, &ok);
            if (ok)
                Text = t;
            return ok;
        };
        return p;
    }();
    return pickers;
}

QPushButton *Button(QWidget *Parent, const char *Name, const QString &Text)
{
    auto *b = new QPushButton(Text, Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *PickedEdit(QWidget *Parent, const char *Name, int MinimumWidth)
{
    auto *e = new QLineEdit(Parent);
    e->setObjectName(QString::fromLatin1(Name));
    e->setReadOnly(true);
    e->setMaxLength(255);
    e->setMinimumWidth(MinimumWidth);
    e->setProperty("Tag", 0);
    return e;
}

QPushButton *ActionButton(QWidget *Parent, QAction *Action, const char *Name)
{
    QPushButton *b = Button(Parent, Name, Action->text());
    QObject::connect(b, &QPushButton::clicked, Action, &QAction::trigger);
    return b;
}

void Warn(const QString &Text) { ShowWarning(Text, QApplication::applicationName()); }

void WarnDbFailure(const QString &What, const QString &Reason)
{
    Warn(Reason.trimmed().isEmpty() ? What : What + QStringLiteral("\n") + Reason.trimmed());
}

bool RowChosen(int Id)
{
    if (Id > 0)
        return true;
    Warn(strtxtKpDetail_03);
    return false;
}

int TagOf(const QLineEdit *Edit) { return Edit ? Edit->property("Tag").toInt() : 0; }

void SetTag(QLineEdit *Edit, int Id, const QString &Text)
{
    Edit->setProperty("Tag", Id);
    Edit->setText(Text);
}

QString TabName(const TWeightOpt *Options, int n, const QString &Fallback)
{
    const TCnfTable *t = Options && n >= 1 && n <= TWeightOpt::DictionaryTableCount
                             ? Options->DictionaryTables[size_t(n - 1)].get()
                             : nullptr;
    return t && !t->Name.isEmpty() ? t->Name : Fallback;
}

QDateTime StartOfDay(const QDate &Day) { return QDateTime(Day, QTime(0, 0)); }
QDateTime EndOfDay(const QDate &Day) { return QDateTime(Day, QTime(23, 59, 59, 999)); }

void MoveGrid(QTableView *Grid, int Row, bool Last)
{
    QAbstractItemModel *m = Grid->model();
    if (!m)
        return;
    if (Last) {
        while (m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        Row = m->rowCount() - 1;
    }
    if (Row >= 0 && Row < m->rowCount())
        Grid->selectRow(Row);
}

void ExportGrid(QWidget *Owner, QTableView *Grid)
{
    auto *model = qobject_cast<TDbGridModel *>(Grid->model());
    if (!model || !model->DataSet() || !model->DataSet()->Active())
        return;
    Grid->setEnabled(false);
    ExecuteExportWizard(Owner, model);
    Grid->setEnabled(true);
}

TListWindow::TListWindow(QWidget *Owner, TWeightOpt *Options, TDbGridModel *Model, const QString &GridName)
    : QDialog(Owner), m_options(Options), m_model(Model)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto action = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    actClose = action("Zamknij");
    actFirst = action("Pierwszy");
    actPrevious = action("Poprzedni");
    actNext = action("Następny");
    actLast = action("Ostatni");
    actAdd = action("Dodaj");
    actEdit = action("Edytuj");
    actDel = action("Usuń");
    actExport = action("Eksport danych");
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {actClose, actFirst, actPrevious, actNext, actLast, actAdd, actEdit, actDel, actExport})
        ToolBar->addAction(a);
    Criteria = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    Grid = new QTableView(this);
    Grid->setObjectName(GridName);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setModel(Model);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ToolBar);
    main->addWidget(Criteria);
    main->addWidget(Grid, 1);

    connect(actClose, &QAction::triggered, this, &QDialog::close);
    connect(actFirst, &QAction::triggered, this, [this] { MoveGrid(Grid, 0); });
    connect(actPrevious, &QAction::triggered, this, [this] { MoveGrid(Grid, Grid->currentIndex().row() - 1); });
    connect(actNext, &QAction::triggered, this, [this] { MoveGrid(Grid, Grid->currentIndex().row() + 1); });
    connect(actLast, &QAction::triggered, this, [this] { MoveGrid(Grid, 0, true); });
    connect(actExport, &QAction::triggered, this, [this] { ExportGrid(this, Grid); });
    connect(Grid, &QTableView::doubleClicked, actEdit, &QAction::trigger);
}

TListWindow::~TListWindow() { m_columns.reset(); }

void TListWindow::KeepPosition(const QString &FileName, const QString &StoragePath)
{
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = StoragePath;
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(Grid, m_storage);
    m_storage->SetWindowFileName(FileName);
}

bool TListWindow::ListOpen() const { return m_model && m_model->DataSet() && m_model->DataSet()->Active(); }

int TListWindow::CurrentId() const
{
    if (!ListOpen() || m_model->rowCount() == 0)
        return 0;
    const int row = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    return m_model->Value(row, QStringLiteral("ID")).AsInteger();
}

} // namespace concrete
