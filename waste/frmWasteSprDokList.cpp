/*
 * Lets the user pick a stored document and maintain the list it is picked from. ChooseSprDocument
 * opens the list window, which searches the module's dataset at once and copies the chosen row
 * into the caller's record only in OnOk. Adding and editing hand a local record to the line
 * window, which checks it and saves it through the module itself; the list then only repeats its
 * search. Deletion goes through the same SaveSprDok call with a flag set. Both windows hold
 * references to the records they get, so these must outlive them.
 */
#include "waste/frmWasteSprDokList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykDateEdits.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/GridSaveColumnHelper.h"
#include "core/widgets/frmWizard.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "waste/WasteSprWidgets.h"
#include "waste/modWaste.h"

QPointer<TFormWasteSprDokList> FormWasteSprDokList;
QPointer<TFormWasteSprDokLine> FormWasteSprDokLine;

// Doc is written only when a row is accepted, so after a cancel it still holds what the caller put
// in. The window is created inside the lambda, so RunSprWindow decides when that happens.
bool ChooseSprDocument(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options)
{
    return RunSprWindow(FormWasteSprDokList, [&] { return new TFormWasteSprDokList(Owner, Doc, Options); });
}

TFormWasteSprDokList::TFormWasteSprDokList(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options)
    : TSprDialog(Owner, "FormWasteSprDokList", QStringLiteral("Lista dokumentów / decyzji"),
                 QStringLiteral("  Lista dokumentów / decyzji")),
      m_doc(Doc), m_options(Options)
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // fn is generic because some actions pass a lambda and others a member function. The action is
    // returned so that a caller can go on setting it up, as the export does with its tooltip.
    auto act = [&](const char *name, const QString &caption, auto fn) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    act("actClose", QStringLiteral("Zamknij"), [this] { reject(); });
    act("actFirst", QStringLiteral("Pierwszy"), [this] { actMove(0); });
    act("actPrevious", QStringLiteral("Poprzedni"), [this] { actMove(1); });
    act("actNext", QStringLiteral("Następny"), [this] { actMove(2); });
    act("actLast", QStringLiteral("Ostatni"), [this] { actMove(3); });
    act("actDokAdd", QStringLiteral("Dodaj"), &TFormWasteSprDokList::actDokAddExecute);
    act("actDokEdit", QStringLiteral("Edytuj"), &TFormWasteSprDokList::actDokEditExecute);
    act("actDokDel", QStringLiteral("Usuń"), &TFormWasteSprDokList::actDokDelExecute);
    act("actDokExport", QStringLiteral("Eksport"), &TFormWasteSprDokList::actDokExportExecute)
        ->setToolTip(QStringLiteral("Eksport listy"));
    // Index 0 puts the toolbar above whatever the base dialog has already placed in Body.
    Body->insertWidget(0, bar);
    auto *box = new QGroupBox(QStringLiteral(" Kryteria wyszukiwania "), this);
    auto *bl = new QHBoxLayout(box);
    bl->addWidget(new QLabel(QStringLiteral("Wyszukaj tekst"), box));
    edtText = new QLineEdit(box);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setMaxLength(255);
    bl->addWidget(edtText, 1);
    auto *find = new QPushButton(QStringLiteral("Szukaj"), box);
    find->setObjectName(QStringLiteral("BtnFind"));
    bl->addWidget(find);
    Body->addWidget(box);
    connect(find, &QPushButton::clicked, this, &TFormWasteSprDokList::actDokSearchExecute);
    connect(edtText, &QLineEdit::returnPressed, this, &TFormWasteSprDokList::actDokSearchExecute);
    // The module has to exist before the model is given its QSprDokList dataset.
    TModuleWaste *module = EnsureModuleWaste(m_options);
    gridDok = new QTableView(this);
    gridDok->setObjectName(QStringLiteral("gridDok"));
    gridDok->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridDok->setSelectionMode(QAbstractItemView::SingleSelection);
    gridDok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Model = new TDbGridModel(this);
    Model->SetColumns({QStringLiteral("OPIS"), QStringLiteral("DATA_OD"), QStringLiteral("DATA_DO")},
                      {QStringLiteral("Opis"), QStringLiteral("Data od"), QStringLiteral("Data do")});
    Model->SetDataSet(module->QSprDokList);
    gridDok->setModel(Model);
    gridDok->setColumnWidth(0, 580);
    gridDok->setColumnWidth(1, 100);
    gridDok->setColumnWidth(2, 100);
    Body->addWidget(gridDok, 1);
    // A double click acts like the OK button: the window closes only if OnOk accepted the row.
    connect(gridDok, &QTableView::doubleClicked, this, [this] {
        if (OnOk())
            accept();
    });
    AddButtons();
    btnOk->setObjectName(QStringLiteral("BtnOk"));
    btnOk->setDefault(false);
    btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    resize(860, 480);
    // Size, place and the grid's columns are kept per workstation.
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormWasteSprDokList\\");
    m_storage->DefaultSection = QStringLiteral("General2");
    m_storage->Placement = TPlacementKind::SizeAndLocation;
    m_columns = std::make_unique<TGridSaveColumnHelper>(gridDok, m_storage);
    m_storage->SetWindowFileName(QStringLiteral("spr_dok_list.ini"));
    // The first search runs with an empty text, so the list is filled as soon as the window opens.
    // It comes last because it needs the model and the grid.
    actDokSearchExecute();
    edtText->setFocus();
}

// The column helper is released while the grid and its dataset are still there, and only then is
// the dataset closed. ModuleWaste is tested because it can disappear before the window does.
TFormWasteSprDokList::~TFormWasteSprDokList()
{
    m_columns.reset();
    if (ModuleWaste)
        ModuleWaste->CloseSprDokList();
}

// Returns -1 when no usable row is current. The range check covers an index that no longer fits
// the model: with 3 rows left, an index at row 5 also gives -1.
int TFormWasteSprDokList::currentRow() const
{
    const QModelIndex at = gridDok->currentIndex();
    return at.isValid() && at.row() < Model->rowCount() ? at.row() : -1;
}

// Builds a separate record from the grid row, so changing the result does not change the list.
// Callers check the row with currentRow() first.
TWasteSprStoredDok TFormWasteSprDokList::DocAt(int Row) const { return SprDokOfRow(*Model, Row); }

void TFormWasteSprDokList::actMove(int Where) { SprMoveGrid(gridDok, Where); }

// The grid's rows through the export wizard, the grid held still meanwhile.
void TFormWasteSprDokList::actDokExportExecute()
{
    if (!ModuleWaste || !ModuleWaste->QSprDokList->Active())
        return;
    gridDok->setEnabled(false);
    ExecuteExportWizard(this, Model);
    gridDok->setEnabled(true);
}

// Reloads the model even after a failed query, so the grid matches the dataset, and only then
// reports the error. On success the first row is selected, which also holds after an edit: the
// edited row does not stay current.
void TFormWasteSprDokList::actDokSearchExecute()
{
    TModuleWaste *m = EnsureModuleWaste(m_options);
    m->OpenSprDokList(edtText->text().trimmed());
    Model->Reload();
    if (!m->LastError.isEmpty()) {
        ShowWarning(QStringLiteral("Nie można odczytać listy dokumentów: %1").arg(m->LastError), QString());
        return;
    }
    if (Model->rowCount() > 0)
        gridDok->selectRow(0);
}

void TFormWasteSprDokList::actDokAddExecute()
{
    TWasteSprStoredDok d;
    // The line window has already saved the record when it is accepted, so nothing is left to do
    // here but read the list again.
    if (RunSprWindow(FormWasteSprDokLine, [&] { return new TFormWasteSprDokLine(this, d, m_options); }))
        actDokSearchExecute();
}

void TFormWasteSprDokList::actDokEditExecute()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The line window edits this copy. The grid shows the change only after the new search, and a
    // cancelled edit leaves it untouched.
    TWasteSprStoredDok d = DocAt(row);
    if (RunSprWindow(FormWasteSprDokLine, [&] { return new TFormWasteSprDokLine(this, d, m_options); }))
        actDokSearchExecute();
}

void TFormWasteSprDokList::actDokDelExecute()
{
    const int row = currentRow();
    if (row < 0 || DocAt(row).DocId <= 0 || !AskYesNo(strtxtDelConfirmQuestion))
        return;
    // Deletion needs just the id and the flag, so a fresh record is sent instead of the whole row.
    TWasteSprStoredDok d;
    d.DocId = DocAt(row).DocId;
    d.Deleted = true;
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // SaveSprDok reports success with a value above 0; otherwise the reason is in the module's
    // LastError.
    if (m->SaveSprDok(d) > 0)
        actDokSearchExecute();
    else
        ShowWarning(QStringLiteral("Dokument nie został usunięty: %1").arg(m->LastError), QString());
}

// Returning false keeps the window open without a message, as happens with an empty list or a row
// that has no positive id. Only the four fields below are copied; anything else in the caller's
// record stays as it was.
bool TFormWasteSprDokList::OnOk()
{
    const int row = currentRow();
    if (row < 0 || DocAt(row).DocId <= 0)
        return false;
    const TWasteSprStoredDok d = DocAt(row);
    m_doc.DocId = d.DocId;
    m_doc.DocText = d.DocText;
    m_doc.DateFrom = d.DateFrom;
    m_doc.DateTo = d.DateTo;
    return true;
}

TFormWasteSprDokLine::TFormWasteSprDokLine(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options)
    : TSprDialog(Owner, "FormWasteSprDokLine", QStringLiteral("Pozycja dokumentu"), QStringLiteral("POZYCJA DOKUMENTU")),
      m_doc(Doc), m_options(Options)
{
    memoDesc = new QPlainTextEdit(Doc.DocText, this);
    memoDesc->setObjectName(QStringLiteral("memoDesc"));
    // A new record has no valid dates, so the editors start from today.
    dtpDateFrom = NewDateEdit(Doc.DateFrom.isValid() ? Doc.DateFrom : QDate::currentDate(), this);
    dtpDateFrom->setObjectName(QStringLiteral("dtpDateFrom"));
    dtpDateFrom->setCalendarPopup(true);
    chbDateTo = new QCheckBox(QStringLiteral("Data do"), this);
    chbDateTo->setObjectName(QStringLiteral("chbDateTo"));
    // The check box tells whether there is an end date at all; the date editor cannot show "none"
    // by itself.
    chbDateTo->setChecked(Doc.DateTo.isValid());
    dtpDateTo = NewDateEdit(Doc.DateTo.isValid() ? Doc.DateTo : QDate::currentDate(), this);
    dtpDateTo->setObjectName(QStringLiteral("dtpDateTo"));
    dtpDateTo->setCalendarPopup(true);
    // The box was set before toggled is connected, so the first enabled state must be given by
    // hand.
    dtpDateTo->setEnabled(chbDateTo->isChecked());
    Fields->addRow(QStringLiteral("Opis"), memoDesc);
    Fields->addRow(QStringLiteral("Data od"), dtpDateFrom);
    Fields->addRow(chbDateTo, dtpDateTo);
    connect(chbDateTo, &QCheckBox::toggled, dtpDateTo, &QWidget::setEnabled);
    AddButtons();
    btnOk->setObjectName(QStringLiteral("BtnOK"));
    btnOk->setDefault(false);
    btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    resize(520, 320);
    // Placed in the form's rows, the dates take the station's format again.
    for (QDateEdit *d : {dtpDateFrom, dtpDateTo})
        UseStationDateFormat(d);
}

TFormWasteSprDokLine::~TFormWasteSprDokLine() = default;

// Checks the text, fills the record and saves it; the window closes only after a successful save.
// The record's DocId is not touched here, so the id it came with goes on to SaveSprDok.
bool TFormWasteSprDokLine::OnOk()
{
    const QString text = memoDesc->toPlainText().trimmed();
    if (text.isEmpty()) {
        ShowWarning(QStringLiteral("Wpisz opis!"), QApplication::applicationName());
        memoDesc->setFocus();
        return false;
    }
    // The length is measured after trimming: 500 characters pass, 501 are refused.
    if (text.size() > 500) {
        ShowWarning(QStringLiteral("Opis może mieć najwyżej 500 znaków."), QApplication::applicationName());
        memoDesc->setFocus();
        return false;
    }
    // The record is filled before saving, so it keeps the new values even if the save fails. The
    // window then stays open and a second try overwrites them.
    m_doc.DocText = text;
    m_doc.DateFrom = dtpDateFrom->date();
    // An invalid QDate stands for no end date, and the constructor reads it back the same way. The
    // date still visible in the disabled editor is ignored.
    m_doc.DateTo = chbDateTo->isChecked() ? dtpDateTo->date() : QDate();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (m->SaveSprDok(m_doc) > 0)
        return true;
    ShowWarning(QStringLiteral("Dokument nie został zapisany: %1").arg(m->LastError), QString());
    return false;
}
