#include "waste/frmWasteSprDokList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/widgets/FormStorage.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "waste/modWaste.h"

QPointer<TFormWasteSprDokList> FormWasteSprDokList;
QPointer<TFormWasteSprDokLine> FormWasteSprDokLine;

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
    auto act = [&](const char *name, const QString &caption, auto fn) {
        QAction *a = bar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, fn);
    };
    auto move = [this](int where) { MoveSprRow(gridDok, where); };
    act("actClose", QStringLiteral("Zamknij"), [this] { reject(); });
    act("actFirst", QStringLiteral("Pierwszy"), [move] { move(0); });
    act("actPrevious", QStringLiteral("Poprzedni"), [move] { move(1); });
    act("actNext", QStringLiteral("Następny"), [move] { move(2); });
    act("actLast", QStringLiteral("Ostatni"), [move] { move(3); });
    act("actDokAdd", QStringLiteral("Dodaj"), &TFormWasteSprDokList::actDokAddExecute);
    act("actDokEdit", QStringLiteral("Edytuj"), &TFormWasteSprDokList::actDokEditExecute);
    act("actDokDel", QStringLiteral("Usuń"), &TFormWasteSprDokList::actDokDelExecute);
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
    gridDok = NewSprList(this, "gridDok", {{"Opis", 580}, {"Data od", 100}, {"Data do", 100}});
    Body->addWidget(gridDok, 1);
    connect(gridDok, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnOk())
            accept();
    });
    AddButtons();
    btnOk->setObjectName(QStringLiteral("BtnOk"));
    btnOk->setDefault(false);
    btnCancel->setObjectName(QStringLiteral("BtnCancel"));
    resize(860, 480);
    // Size and place of the window are kept per workstation.
    auto *storage = new TFormStorage(this);
    storage->AppStoragePath = QStringLiteral("FormWasteSprDokList\\");
    storage->DefaultSection = QStringLiteral("General2");
    storage->Placement = TPlacementKind::SizeAndLocation;
    storage->SetWindowFileName(QStringLiteral("spr_dok_list.ini"));
    actDokSearchExecute();
    edtText->setFocus();
}

TFormWasteSprDokList::~TFormWasteSprDokList() = default;

void TFormWasteSprDokList::actDokSearchExecute()
{
    gridDok->clear();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->LoadSprDocs(edtText->text().trimmed(), m_docs)) {
        ShowWarning(QStringLiteral("Nie można odczytać listy dokumentów: %1").arg(m->LastError), QString());
        return;
    }
    for (size_t i = 0; i < m_docs.size(); ++i) {
        const TWasteSprStoredDok &d = m_docs[i];
        AddSprRow(gridDok, nullptr,
                  {d.DocText, FormatDateRegional(d.DateFrom),
                   d.DateTo.isValid() ? FormatDateRegional(d.DateTo) : QString()},
                  int(i));
    }
    if (gridDok->topLevelItemCount() > 0) {
        gridDok->setCurrentItem(gridDok->topLevelItem(0));
        gridDok->topLevelItem(0)->setSelected(true);
    }
}

void TFormWasteSprDokList::actDokAddExecute()
{
    TWasteSprStoredDok d;
    if (RunSprWindow(FormWasteSprDokLine, [&] { return new TFormWasteSprDokLine(this, d, m_options); }))
        actDokSearchExecute();
}

void TFormWasteSprDokList::actDokEditExecute()
{
    const int row = SelectedSprRow(gridDok);
    if (row < 0 || row >= int(m_docs.size()))
        return;
    TWasteSprStoredDok d = m_docs[size_t(row)];
    if (RunSprWindow(FormWasteSprDokLine, [&] { return new TFormWasteSprDokLine(this, d, m_options); }))
        actDokSearchExecute();
}

void TFormWasteSprDokList::actDokDelExecute()
{
    const int row = SelectedSprRow(gridDok);
    if (row < 0 || row >= int(m_docs.size()) || !AskYesNo(QStringLiteral("Czy chcesz usunąć zaznaczoną pozycję?")))
        return;
    TWasteSprStoredDok d;
    d.DocId = m_docs[size_t(row)].DocId;
    d.Deleted = true;
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (m->SaveSprDok(d) > 0)
        actDokSearchExecute();
    else
        ShowWarning(QStringLiteral("Dokument nie został usunięty: %1").arg(m->LastError), QString());
}

bool TFormWasteSprDokList::OnOk()
{
    const int row = SelectedSprRow(gridDok);
    if (row < 0 || row >= int(m_docs.size()))
        return false;
    const TWasteSprStoredDok &d = m_docs[size_t(row)];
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
    dtpDateFrom = NewDateEdit(Doc.DateFrom.isValid() ? Doc.DateFrom : QDate::currentDate(), this);
    dtpDateFrom->setObjectName(QStringLiteral("dtpDateFrom"));
    dtpDateFrom->setCalendarPopup(true);
    chbDateTo = new QCheckBox(QStringLiteral("Data do"), this);
    chbDateTo->setObjectName(QStringLiteral("chbDateTo"));
    chbDateTo->setChecked(Doc.DateTo.isValid());
    dtpDateTo = NewDateEdit(Doc.DateTo.isValid() ? Doc.DateTo : QDate::currentDate(), this);
    dtpDateTo->setObjectName(QStringLiteral("dtpDateTo"));
    dtpDateTo->setCalendarPopup(true);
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

bool TFormWasteSprDokLine::OnOk()
{
    const QString text = memoDesc->toPlainText().trimmed();
    if (text.isEmpty()) {
        ShowWarning(QStringLiteral("Wpisz opis!"), QApplication::applicationName());
        memoDesc->setFocus();
        return false;
    }
    if (text.size() > 500) {
        ShowWarning(QStringLiteral("Opis może mieć najwyżej 500 znaków."), QApplication::applicationName());
        memoDesc->setFocus();
        return false;
    }
    m_doc.DocText = text;
    m_doc.DateFrom = dtpDateFrom->date();
    m_doc.DateTo = chbDateTo->isChecked() ? dtpDateTo->date() : QDate();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (m->SaveSprDok(m_doc) > 0)
        return true;
    ShowWarning(QStringLiteral("Dokument nie został zapisany: %1").arg(m->LastError), QString());
    return false;
}
