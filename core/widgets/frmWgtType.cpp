#include "core/widgets/frmWgtType.h"

#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWgtType, "vyk.weighingtypes")

namespace {

const QString kEmptyText = QStringLiteral(" - - - - - - ");

void setFontSize(QComboBox *combo, int size)
{
    QFont f = combo->font();
    f.setPointSize(size);
    combo->setFont(f);
}

} // namespace

TFrmWgtType::TFrmWgtType(QWidget *Owner, QWidget *Panel, const QString &Name)
    : QWidget(Panel ? Panel : Owner)
{
    setObjectName(Name);
    CmbWgtTypes = new QComboBox(this);
    CmbWgtTypes->setObjectName(QStringLiteral("CmbWgtTypes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CmbWgtTypes);
    if (Panel) {
        // Fills the panel.
        QLayout *panelLayout = Panel->layout();
        if (!panelLayout) {
            panelLayout = new QVBoxLayout(Panel);
            panelLayout->setContentsMargins(0, 0, 0, 0);
        }
        panelLayout->addWidget(this);
    }
    // The program-wide focus colours (light yellow while entered).
    InstallFocusColoring(Owner ? Owner->window() : window());
}

TFrmWgtType *TFrmWgtType::CreateForWeighing(QWidget *Owner, QWidget *Panel, bool WithEmpty)
{
    auto *f = new TFrmWgtType(Owner, Panel, QStringLiteral("nnWgtTypeC"));
    f->LoadTypes(false, WithEmpty, false, false, 0, false);
    return f;
}

TFrmWgtType *TFrmWgtType::CreateForContract(QWidget *Owner, QWidget *Panel, QWidget *ContractWindow)
{
    const QString name = (ContractWindow ? ContractWindow->objectName() : QString())
                         + (Panel ? Panel->objectName() : QString()) + QStringLiteral("nnWgtTypePzWz");
    auto *f = new TFrmWgtType(Owner, Panel, name);
    setFontSize(f->CmbWgtTypes, 8);
    // "All weighings" first: a contract that takes every type (the new contract's choice).
    f->LoadTypes(true, false, false, true, 0, false);
    return f;
}

TFrmWgtType *TFrmWgtType::CreateSmall(QWidget *Owner, QWidget *Panel, bool WithEmpty)
{
    auto *f = new TFrmWgtType(Owner, Panel, (Panel ? Panel->objectName() : QString()) + QStringLiteral("nnWgtTypeS"));
    setFontSize(f->CmbWgtTypes, 8);
    f->LoadTypes(false, WithEmpty, false, false, 0, false);
    return f;
}

TFrmWgtType *TFrmWgtType::CreateForReport(QWidget *Owner, QWidget *Panel, int ExtraId, bool WithBasicTypes)
{
    auto *f = new TFrmWgtType(Owner, Panel, (Panel ? Panel->objectName() : QString()) + QStringLiteral("nnWgtTypeR"));
    setFontSize(f->CmbWgtTypes, 8);
    f->LoadTypes(true, false, WithBasicTypes, false, ExtraId, false);
    return f;
}

void TFrmWgtType::LoadTypes(bool WithAll, bool WithEmpty, bool WithBasicTypes, bool OnlyFirstTwo, int ExtraId,
                            bool ShowNames)
{
    CmbWgtTypes->clear();
    m_entries.clear();
    // Fixed fragments only, in this order: the basic types and the extra id are offered
    // even when inactive; "ids 0 and 1" restricts the active types.
    QString sql = QStringLiteral("select id, nazwa, opis, pozycja from PR_TYPY_WAZEN_GET_ALL where (aktywny = 1) ");
    if (WithBasicTypes)
        sql += QStringLiteral(" or (id in (0, 1, 2, 3, 4)) ");
    else if (OnlyFirstTwo)
        sql += QStringLiteral(" and (id in (0, 1)) ");
    if (ExtraId > 0)
        sql += QStringLiteral(" or (id = :EXTRA_ID) ");

    if (WithEmpty) {
        m_entries.append({-2, kEmptyText, kEmptyText, 0});
        CmbWgtTypes->addItem(kEmptyText);
    }
    if (WithAll) {
        m_entries.append({-1, strtxtAllWgtForReport, QString(), WithEmpty ? 1 : 0});
        CmbWgtTypes->addItem(strtxtAllWgtForReport);
    }
    TDbTransaction trans;
    TDbQuery q;
    try {
        InitTransaction(&trans);
        if (!trans.Active())
            trans.StartTransaction();
        PrepareQuery(&q, &trans, sql);
        if (ExtraId > 0)
            q.ParamByName(QStringLiteral("EXTRA_ID")).SetAsInteger(ExtraId);
        q.Open();
        int index = int(m_entries.size());
        for (; !q.Eof(); q.Next()) {
            TWgtTypes_Rec r;
            r.Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            r.Name = q.FieldByName(QStringLiteral("NAZWA")).AsString();
            r.Description = q.FieldByName(QStringLiteral("OPIS")).AsString();
            r.ComboIndex = index++;
            m_entries.append(r);
            CmbWgtTypes->addItem(ShowNames ? r.Name : r.Description);
        }
        q.Close();
        trans.Commit();
        if (CmbWgtTypes->count() > 0)
            CmbWgtTypes->setCurrentIndex(0);
    } catch (const EDatabaseError &e) {
        qCWarning(lcWgtType) << "weighing types not read:" << e.Message;
        if (trans.Active())
            trans.Rollback();
    }
}

int TFrmWgtType::GetSelectedId() const
{
    const int i = CmbWgtTypes->currentIndex();
    return i >= 0 && i < m_entries.size() ? m_entries.at(i).Id : 0;
}

QString TFrmWgtType::GetSelectedDescription() const
{
    const int i = CmbWgtTypes->currentIndex();
    return i >= 0 && i < m_entries.size() ? m_entries.at(i).Description : QString();
}

void TFrmWgtType::SelectById(qint16 Id)
{
    for (const TWgtTypes_Rec &r : m_entries)
        if (r.Id == Id) {
            CmbWgtTypes->setCurrentIndex(r.ComboIndex);
            return;
        }
}

void TFrmWgtType::EnableCombo()
{
    CmbWgtTypes->setEnabled(true);
    CmbWgtTypes->setBackgroundRole(QPalette::Base);
}

void TFrmWgtType::DisableCombo()
{
    CmbWgtTypes->setEnabled(false);
    CmbWgtTypes->setBackgroundRole(QPalette::Button);
}

void TFrmWgtType::SetLargeFont() { setFontSize(CmbWgtTypes, 12); }

void TFrmWgtType::SetBold(bool Bold)
{
    QFont f = CmbWgtTypes->font();
    f.setBold(Bold);
    CmbWgtTypes->setFont(f);
}

// ---------------------------------------------------------------------------
// The weighing-type editor

TFormWgtType *FormWgtType = nullptr;

TFormWgtType::TFormWgtType(QWidget *Owner)
    : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormWgtType"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QApplication::applicationName());
    FormWgtType = this;

    LblInfoForm = new QLabel(QStringLiteral("Dodaj nowy typ ważenia"), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    LblInfoForm->setFont(bold);
    LblName = new QLabel(QStringLiteral("Nazwa"), this);
    LblName->setObjectName(QStringLiteral("LblName"));
    LblNote = new QLabel(QStringLiteral("Opis"), this);
    LblNote->setObjectName(QStringLiteral("LblNote"));
    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtNote = new QLineEdit(this);
    EdtNote->setObjectName(QStringLiteral("EdtNote"));
    // The type table's columns.
    EdtName->setMaxLength(25);
    EdtNote->setMaxLength(255);
    LblName->setBuddy(EdtName);
    LblNote->setBuddy(EdtNote);
    EdtName->installEventFilter(this);
    EdtNote->installEventFilter(this);

    AkcOk = new QAction(QStringLiteral("OK"), this);
    AkcOk->setObjectName(QStringLiteral("AkcOk"));
    connect(AkcOk, &QAction::triggered, this, &TFormWgtType::AkcOkExecute);
    AkcEdit = new QAction(QStringLiteral("OK"), this);
    AkcEdit->setObjectName(QStringLiteral("AkcEdit"));
    connect(AkcEdit, &QAction::triggered, this, &TFormWgtType::AkcEditExecute);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    AkcCancel->setObjectName(QStringLiteral("AkcCancel"));
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    addAction(AkcCancel);

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setAutoDefault(false);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);

    auto *form = new QFormLayout;
    form->addRow(LblName, EdtName);
    form->addRow(LblNote, EdtNote);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LblInfoForm);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);
    InstallFocusColoring(this);
    EdtName->setFocus();
}

TFormWgtType::~TFormWgtType()
{
    if (FormWgtType == this)
        FormWgtType = nullptr;
}

TFormWgtType *TFormWgtType::CreateForAdd(QWidget *Owner)
{
    auto *f = new TFormWgtType(Owner);
    connect(f->BtnOk, &QPushButton::clicked, f->AkcOk, &QAction::trigger);
    return f;
}

TFormWgtType *TFormWgtType::CreateForEdit(QWidget *Owner, int Id, const QString &Name, const QString &Description)
{
    auto *f = new TFormWgtType(Owner);
    connect(f->BtnOk, &QPushButton::clicked, f->AkcEdit, &QAction::trigger);
    f->m_id = Id;
    f->EdtName->setText(Name);
    f->EdtNote->setText(Description);
    const QString header = strtxtWgtTypeEdit;
    f->LblInfoForm->setText(header.isEmpty() ? QStringLiteral("Edit type of weighing") : header);
    return f;
}

bool TFormWgtType::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress && (Watched == EdtName || Watched == EdtNote)) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Watched == EdtName)
                EdtNote->setFocus();
            else
                BtnOk->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            AkcCancel->trigger();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

bool TFormWgtType::ValidateInput()
{
    if (EdtName->text().trimmed().isEmpty()) {
        ShowWarning(FormatText(strtxtEmptyField, {LblName->text()}), QApplication::applicationName());
        EdtName->setFocus();
        return false;
    }
    return true;
}

void TFormWgtType::AkcOkExecute()
{
    if (!ValidateInput() || !ModuleUser)
        return;
    // A refusal keeps the window open; the module has logged its reason.
    if (ModuleUser->AddWeighingType(EdtName->text().trimmed(), EdtNote->text().trimmed()))
        accept();
}

void TFormWgtType::AkcEditExecute()
{
    if (!ValidateInput() || !ModuleUser)
        return;
    if (ModuleUser->EditWeighingType(m_id, EdtName->text().trimmed(), EdtNote->text().trimmed()))
        accept();
}
