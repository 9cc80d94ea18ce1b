#include "dictionaries/windows/frmCustomerAddOrEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/DictionaryEditorWindows.h"
#include "core/widgets/FormStorage.h"
#include "core/ModuleCommonDB.h"
#include "core/widgets/frameWeight.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frmGridSimple.h"
#include "dictionaries/windows/DictWindowHooks.h"
#include "shell/vykWeightClasses.h"

TFormCustomerAddOrEdit *TFormCustomerAddOrEdit::Create(QWidget *Owner, TWeightOpt *Options, bool Incidental)
{
    return new TFormCustomerAddOrEdit(Owner, Options, TMode::Add, Incidental, 0);
}

TFormCustomerAddOrEdit *TFormCustomerAddOrEdit::CreateForGrid(QWidget *Owner, TWeightOpt *Options)
{
    return new TFormCustomerAddOrEdit(Owner, Options, TMode::AddFromGrid, false, 0);
}

TFormCustomerAddOrEdit *TFormCustomerAddOrEdit::CreateForEdit(QWidget *Owner, TWeightOpt *Options, int Id)
{
    return new TFormCustomerAddOrEdit(Owner, Options, TMode::Edit, false, Id);
}

TFormCustomerAddOrEdit::TFormCustomerAddOrEdit(QWidget *Owner, TWeightOpt *Options, TMode Mode_, bool Incidental_,
                                               int Id)
    : QDialog(Owner), Mode(Mode_), Incidental(Incidental_), CustomerId(Id), m_options(Options)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormCustomerAddOrEdit"));
    FormCustomerAddOrEdit = this;
    EnsureModuleCustomer(Options);
    const QString name = Options && Options->CustomerTable ? Options->CustomerTable->Name : QString();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QFrame(this);
    header->setFixedHeight(54);
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, Qt::white);
    header->setPalette(hp);
    auto *hl = new QHBoxLayout(header);
    LblInfoForm = new QLabel(header);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    LblInfoForm->setFont(bold);
    hl->addSpacing(74);
    hl->addWidget(LblInfoForm, 1);
    layout->addWidget(header);

    auto *body = new QWidget(this);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(body);
    int row = 0;
    auto edit = [&](QLineEdit *&e, const char *objectName, const QString &caption, int maxLength,
                    QLabel **label = nullptr) {
        auto *l = new QLabel(caption, body);
        l->setFont(bold);
        e = new QLineEdit(body);
        e->setObjectName(QLatin1String(objectName));
        e->setMaxLength(maxLength);
        e->setMinimumWidth(300);
        e->installEventFilter(this);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        ++row;
        if (label)
            *label = l;
        m_chain << e;
        return e;
    };
    edit(EdtCode, "EdtCode", QStringLiteral("KOD"), 25);
    MakeUpperCaseInput(EdtCode);
    edit(edtName, "edtName", QStringLiteral("NAZWA"), 255, &lblName);
    edit(edtStreet, "edtStreet", QStringLiteral("ULICA"), 100);
    {
        auto *box = new QWidget(body);
        auto *bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        BtnAddressSel = new QPushButton(QStringLiteral("..."), box);
        BtnAddressSel->setObjectName(QStringLiteral("BtnAddressSel"));
        BtnAddressDel = new QPushButton(QStringLiteral("X"), box);
        BtnAddressDel->setObjectName(QStringLiteral("BtnAddressDel"));
        for (QPushButton *b : {BtnAddressSel, BtnAddressDel}) {
            b->setAutoDefault(false);
            b->setFixedWidth(30);
            bl->addWidget(b);
        }
        bl->addStretch(1);
        grid->addWidget(box, row - 1, 2);
    }
    edit(edtHouseNbr, "edtHouseNbr", QStringLiteral("NR DOMU"), 25);
    edit(edtLokNbr, "edtLokNbr", QStringLiteral("NR LOKALU"), 25);
    edit(edtPostCode, "edtPostCode", QStringLiteral("KOD POCZTOWY"), 50);
    edit(edtCity, "edtCity", QStringLiteral("MIEJSCOWOŚĆ"), 100);
    edit(edtNip, "edtNip", QStringLiteral("NIP/PESEL"), 255);
    edit(edtRegon, "edtRegon", QStringLiteral("REGON"), 25);
    edit(edtTel, "edtTel", QStringLiteral("TELEFON/FAKS"), 50);
    edit(edtEmail, "edtEmail", QStringLiteral("EMAIL"), 100);
    {
        pnlSk = new QWidget(body);
        auto *pl = new QHBoxLayout(pnlSk);
        pl->setContentsMargins(0, 0, 0, 0);
        auto *l = new QLabel(QStringLiteral("SK"), pnlSk);
        l->setFont(bold);
        l->setMinimumWidth(110);
        EdtSk = new QLineEdit(pnlSk);
        EdtSk->setObjectName(QStringLiteral("EdtSk"));
        EdtSk->setMaxLength(25);
        EdtSk->installEventFilter(this);
        pl->addWidget(l);
        pl->addWidget(EdtSk, 1);
        grid->addWidget(pnlSk, row++, 0, 1, 2);
    }
    {
        auto *l = new QLabel(QStringLiteral("TYP"), body);
        l->setFont(bold);
        cmbCustType = new QComboBox(body);
        cmbCustType->setObjectName(QStringLiteral("cmbCustType"));
        cmbCustType->addItems({QStringLiteral("- - -"), QStringLiteral("ODBIORCA"), QStringLiteral("DOSTAWCA")});
        grid->addWidget(l, row, 0);
        grid->addWidget(cmbCustType, row++, 1);
    }
    pnlStatement = new QWidget(body);
    chbStatement = new QCheckBox(QStringLiteral("Złożono oświadczenie"), pnlStatement);
    chbStatement->setObjectName(QStringLiteral("chbStatement"));
    (new QHBoxLayout(pnlStatement))->addWidget(chbStatement);
    grid->addWidget(pnlStatement, row++, 1);
    pnlBlocked = new QWidget(body);
    chbBlocked = new QCheckBox(QStringLiteral("Zablokowany"), pnlBlocked);
    chbBlocked->setObjectName(QStringLiteral("chbBlocked"));
    (new QHBoxLayout(pnlBlocked))->addWidget(chbBlocked);
    grid->addWidget(pnlBlocked, row++, 1);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("Ok"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    for (QPushButton *b : {BtnOK, BtnCancel}) {
        b->setFixedSize(75, 25);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TFormCustomerAddOrEdit::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAddressSel, &QPushButton::clicked, this, &TFormCustomerAddOrEdit::actAddressSelExecute);
    connect(BtnAddressDel, &QPushButton::clicked, this, &TFormCustomerAddOrEdit::actAddressDelExecute);

    CaptionText = FormatText(strtxtTable, {name});
    if (Mode == TMode::Edit) {
        LblInfoForm->setText(FormatText(strtxtEditRecToTable, {name}));
        ModuleCustomer->GetCustomer(Id, Stored, false);
        Stored.Id = Id;
        EdtCode->setText(Stored.Code);
        edtName->setText(Stored.Name);
        edtStreet->setText(Stored.Street);
        edtHouseNbr->setText(Stored.HouseNo);
        edtLokNbr->setText(Stored.FlatNo);
        edtPostCode->setText(Stored.PostCode);
        edtCity->setText(Stored.Town);
        edtNip->setText(Stored.NipOrIdNo);
        edtRegon->setText(Stored.Regon);
        edtTel->setText(Stored.Phone);
        edtEmail->setText(Stored.Email);
        EdtSk->setText(Stored.Sk);
        cmbCustType->setCurrentIndex(qBound(0, Stored.CustomerType, 2));
        chbStatement->setChecked(Stored.HasStatement);
        chbBlocked->setChecked(Stored.IsBlocked);
        Community.CommuneId = Stored.CommunityId;
        Community.ProvinceId = Stored.ProvinceId;
        Community.CommuneName = Stored.CommunityName;
        Community.ProvinceName = Stored.ProvinceName;
    } else {
        LblInfoForm->setText(FormatText(strtxtAddNewRecToTable, {name}));
        if (Options && Options->ElemAutoCode && !Incidental && ModuleCommonDB) {
            const int code = ModuleCommonDB->GenerateTableCode(0);
            if (code > 0)
                EdtCode->setText(QString::number(code));
        }
    }
    ApplyLayout();

    // The blocked mark needs the blocking right below the administrator level.
    if (CurrentUserOrDefault().Level > 1)
        chbBlocked->setEnabled(HasDictRight(1, 9, Options));
    InstallFocusColoring(this);
    resize(560, sizeHint().height());
    m_storage = new TFormStorage(this);
    m_storage->AppStoragePath = QStringLiteral("FormTabCst\\");
    m_storage->DefaultSection = QStringLiteral("General1");
    m_storage->Placement = TPlacementKind::Location;
    m_storage->SetWindowFileName(QStringLiteral("tabcstedt.ini"));
}

TFormCustomerAddOrEdit::~TFormCustomerAddOrEdit()
{
    if (FormCustomerAddOrEdit == this)
        FormCustomerAddOrEdit = nullptr;
}

void TFormCustomerAddOrEdit::ApplyLayout()
{
    const bool sk = ModuleCustomer && ModuleCustomer->ShowSkColumn;
    if (Incidental) {
        EnableControls({EdtCode, edtTel, edtEmail}, false);
        for (QWidget *w : {pnlSk, pnlStatement, pnlBlocked})
            w->hide();
    } else {
        pnlSk->setVisible(sk);
        pnlStatement->setVisible(m_options && m_options->ReceiptStatementInfo);
        pnlBlocked->show();
    }
}

void TFormCustomerAddOrEdit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    setWindowTitle(CaptionText);
    if (m_options && m_options->UpperLtr)
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            MakeUpperCaseInput(edit);
    if (Mode == TMode::Edit || EdtCode->text().isEmpty())
        SafeSetFocus(EdtCode->isEnabled() ? static_cast<QWidget *>(EdtCode) : edtName);
    else
        SafeSetFocus(edtName);
}

bool TFormCustomerAddOrEdit::CheckInput()
{
    if (edtName->text().trimmed().isEmpty()) {
        ShowWarning(FormatText(strtxtEmptyField, {lblName->text()}), DictMessageCaption());
        SafeSetFocus(edtName);
        return true;
    }
    return false;
}

TCustomerSave TFormCustomerAddOrEdit::SaveFromFields() const
{
    TCustomerSave c;
    c.Id = Mode == TMode::Edit ? CustomerId : 0;
    c.ActivityPlaceId = Stored.ActivityPlaceId;
    c.CustomerType = cmbCustType->currentIndex();
    c.Code = EdtCode->text().trimmed();
    c.Name = edtName->text().trimmed();
    c.Street = edtStreet->text().trimmed();
    c.HouseNo = edtHouseNbr->text().trimmed();
    c.FlatNo = edtLokNbr->text().trimmed();
    c.PostCode = edtPostCode->text().trimmed();
    c.Town = edtCity->text().trimmed();
    c.NipOrIdNo = edtNip->text().trimmed();
    c.Phone = edtTel->text().trimmed();
    c.Email = edtEmail->text().trimmed();
    c.Regon = edtRegon->text().trimmed();
    c.Sk = EdtSk->text().trimmed();
    c.RegisterNo = Stored.RegisterNo.trimmed();
    c.Community = &Community;
    c.HasStatement = chbStatement->isChecked();
    c.IsBlocked = chbBlocked->isChecked();
    // The fields the window does not show go back as stored.
    c.DocTypeId = Stored.DocTypeId;
    c.DocType = Stored.DocType.trimmed();
    c.DocSeries = Stored.DocSeries.trimmed();
    c.DocNumber = Stored.DocNumber.trimmed();
    c.DocIssuer = Stored.DocIssuer.trimmed();
    c.BankName = Stored.BankName.trimmed();
    c.AccountNo = Stored.AccountNo.trimmed();
    c.DocDate = Stored.DocDate;
    c.County = Stored.County.trimmed();
    c.RegNo = Stored.RegNo.trimmed();
    return c;
}

QString TFormCustomerAddOrEdit::IncidentalAddress(const QString &Street, const QString &House, const QString &Flat)
{
    const QString s = Street.trimmed(), h = House.trimmed(), f = Flat.trimmed();
    if (!s.isEmpty() && !h.isEmpty() && !f.isEmpty())
        return s + QLatin1Char(' ') + h + QLatin1Char('/') + f;
    if (!s.isEmpty() && !h.isEmpty())
        return s + QLatin1Char(' ') + h;
    if (!s.isEmpty() && !f.isEmpty())
        return s + QLatin1Char(' ') + f;
    if (!h.isEmpty() && !f.isEmpty())
        return h + QLatin1Char('/') + f;
    return (Street + QLatin1Char(' ') + House + QLatin1Char(' ') + Flat).trimmed();
}

void TFormCustomerAddOrEdit::takeIncidental()
{
    if (!WeighingLookupWanted() || !IncidentalCustomerTarget())
        return; // no weighing to take it: the window stays open
    TIncidentalCustomer c;
    c.Code = EdtCode->text().trimmed();
    c.Name = edtName->text().trimmed();
    c.Address = IncidentalAddress(edtStreet->text(), edtHouseNbr->text(), edtLokNbr->text());
    c.PostCodeTown = (edtPostCode->text() + QLatin1Char(' ') + edtCity->text()).trimmed();
    c.TaxId = edtNip->text().trimmed();
    c.Regon = edtRegon->text().trimmed();
    if (!IncidentalCustomerTarget()(c))
        return;
    TFrmWeight *frame = m_options && m_options->CustomerTable ? m_options->CustomerTable->LookupFrame : nullptr;
    if (frame) {
        frame->SetValue(1, 0, c.Name, c.Code, 0, 0);
        if (frame->NextControl)
            SafeSetFocus(frame->NextControl);
    }
    accept();
}

void TFormCustomerAddOrEdit::AkcOkExecute()
{
    if (CheckInput())
        return;
    if (Incidental) {
        takeIncidental();
        return;
    }
    const TCustomerSave c = SaveFromFields();
    const int id = ModuleCustomer ? ModuleCustomer->SaveCustomer(c) : 0;
    if (id < 1) {
        if (id == -1)
            ShowWarning(strtxtCustomeCodeExists, DictMessageCaption());
        else if (id == -2)
            ShowWarning(strtxtEmptyCodeErr, DictMessageCaption());
        SafeSetFocus(EdtCode);
        return;
    }
    SavedId = id;
    // Only a customer added from the weighing window becomes its choice.
    TFrmWeight *frame = m_options && m_options->CustomerTable ? m_options->CustomerTable->LookupFrame : nullptr;
    if (Mode == TMode::Add && frame && WeighingLookupWanted())
        frame->SetValue(id, 0, c.Name, c.Code, 0, 0);
    RefreshQuery(ModuleCustomer->Customer.Query, id);
    accept();
}

void TFormCustomerAddOrEdit::actAddressSelExecute()
{
    TSimpleItem item;
    if (FormCustGridSimple)
        return;
    auto *picker = new TFormCustGridSimple(this, m_options, &item);
    picker->setWindowTitle(QStringLiteral("Adres"));
    if (picker->exec() != QDialog::Accepted || item.Id <= 0)
        return;
    TCustomerItem other;
    ModuleCustomer->GetCustomer(item.Id, other, false);
    edtStreet->setText(other.Street);
    edtHouseNbr->setText(other.HouseNo);
    edtLokNbr->setText(other.FlatNo);
    edtPostCode->setText(other.PostCode);
    edtCity->setText(other.Town);
    SafeSetFocus(edtNip);
}

void TFormCustomerAddOrEdit::actAddressDelExecute()
{
    for (QLineEdit *e : {edtStreet, edtHouseNbr, edtLokNbr, edtPostCode, edtCity})
        e->clear();
}

bool TFormCustomerAddOrEdit::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto *w = qobject_cast<QWidget *>(o);
            const int i = m_chain.indexOf(w);
            if (w == EdtSk || i < 0) {
                SafeSetFocus(BtnOK);
            } else {
                bool moved = false;
                for (int j = i + 1; j < m_chain.size() && !moved; ++j)
                    moved = SafeSetFocus(m_chain[j]);
                if (!moved && !SafeSetFocus(EdtSk))
                    SafeSetFocus(BtnOK);
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
