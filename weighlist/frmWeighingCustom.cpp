/*
 * Builds and runs the dialog in which an operator types in or corrects a weighing of a pallet or
 * belt scale. The constructor lays out the controls, reads a stored weighing into the caller's
 * item when the item has an id, and then fills the controls from that item. Ok runs the checks,
 * copies the controls back into the item and calls store(), which builds a weighing record and
 * either updates the stored row through the list module or registers a new weighing. The dialog
 * accepts only once store() has returned an id above zero.
 */
#include "weighlist/frmWeighingCustom.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykDateEdits.h"
#include "core/vykPlatform.h"
#include "core/modUser.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/frmWgtType.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "weighing/record/WeighingDbParams.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"
#include "weighlist/modWeighList.h"

QPointer<TFormWeighingCustom> FormWeighingCustom;

namespace {

// The parent owns the box. Its range starts at 0, so a negative mass cannot be typed, while a
// first mass left at 0 is turned down later by Validate().
QDoubleSpinBox *massEdit(QWidget *parent, const char *name)
{
    auto *s = new TDecimalSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, 9999999);
    s->setDecimals(2);
    s->setAlignment(Qt::AlignRight);
    return s;
}

void showDate(QDateEdit *d, QTimeEdit *t, const QDateTime &v)
{
    d->setDate(v.date());
    t->setTime(v.time());
}

TDateTime dateOf(const QDateEdit *d, const QTimeEdit *t)
{
    return QDateTimeToDelphi(QDateTime(d->date(), t->time()));
}

} // namespace

// Item is kept by pointer and written to, so it must outlive the dialog. Options may be null: then
// there is no company frame and no product picker. With no Module given and no ModuleWeighList
// either, the scale list stays empty and store() returns 0.
TFormWeighingCustom::TFormWeighingCustom(QWidget *Owner, TItemCustomWeighing *Item, TWeightOpt *Options,
                                         TModuleWeighList *Module)
    : QDialog(Owner), m_item(Item), m_options(Options), m_module(Module ? Module : ModuleWeighList)
{
    // The dialog deletes itself on closing, so it has to be created with new, and the caller reads
    // the result from the item, not from the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("FormWeighingCustom"));
    const bool belt = m_item->Kind == 2;
    // The item's kinds and the scale types of LoadScalesByKind() are numbered differently: kind 1
    // asks for type 3, kind 2 for type 4, and other kinds for type 0.
    const int scaleType = m_item->Kind == 1 ? 3 : belt ? 4 : 0;
    if (m_item->Kind == 1)
        setWindowTitle(strtxtScalePaletteCaption);
    else if (belt)
        setWindowTitle(strtxtScaleBeltCaption);

    auto *layout = new QVBoxLayout(this);
    LblInfoForm = new QLabel(QStringLiteral("Dodaj nowe ważenie..."), this);
    QFont bold = LblInfoForm->font();
    bold.setBold(true);
    LblInfoForm->setFont(bold);
    layout->addWidget(LblInfoForm);
    auto *pnlCmp = new QWidget(this);
    auto *cmpLayout = new QVBoxLayout(pnlCmp);
    cmpLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlCmp);
    auto *g = new QGridLayout;
    layout->addLayout(g);
    const QString unit = m_options ? m_options->GetKgUnitName() : QStringLiteral("kg");
    int row = 0;
    seMass = massEdit(this, "seMass");
    lblUnit = new QLabel(unit, this);
    g->addWidget(new QLabel(QStringLiteral("MASA"), this), row, 0);
    g->addWidget(seMass, row, 1);
    g->addWidget(lblUnit, row++, 2);
    edtProduct = new QLineEdit(this);
    edtProduct->setObjectName(QStringLiteral("edtProduct"));
    edtProduct->setReadOnly(true);
    BtnChange = new QPushButton(QStringLiteral("Zmień"), this);
    BtnChange->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("WYBRANY PRODUKT"), this), row, 0);
    g->addWidget(edtProduct, row, 1);
    g->addWidget(BtnChange, row++, 2);
    cmbScales = new QComboBox(this);
    cmbScales->setObjectName(QStringLiteral("cmbScales"));
    g->addWidget(new QLabel(QStringLiteral("NR WAGI"), this), row, 0);
    g->addWidget(cmbScales, row++, 1, 1, 2);
    PnlWgtTypes = new QWidget(this);
    PnlWgtTypes->setObjectName(QStringLiteral("PnlWgtTypes"));
    new QVBoxLayout(PnlWgtTypes);
    PnlWgtTypes->layout()->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("TYP WAŻENIA"), this), row, 0);
    g->addWidget(PnlWgtTypes, row++, 1, 1, 2);
    DT_From = NewDateEdit(this);
    DT_From->setDisplayFormat(FormatSettings().ShortDateFormat);
    DT_From->setCalendarPopup(true);
    DTH_From = new QTimeEdit(this);
    DTH_From->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g->addWidget(new QLabel(QStringLiteral("DATA WAŻENIA"), this), row, 0);
    g->addWidget(DT_From, row, 1);
    g->addWidget(DTH_From, row++, 2);
    // Built for both kinds and merely hidden for a pallet scale, so code that touches seMass2,
    // DT_From2 or DTH_From2 needs no null test.
    pnlBelt = new QWidget(this);
    auto *b = new QGridLayout(pnlBelt);
    b->setContentsMargins(0, 0, 0, 0);
    seMass2 = massEdit(pnlBelt, "seMass2");
    lblUnit2 = new QLabel(unit, pnlBelt);
    b->addWidget(new QLabel(QStringLiteral("MASA 2"), pnlBelt), 0, 0);
    b->addWidget(seMass2, 0, 1);
    b->addWidget(lblUnit2, 0, 2);
    DT_From2 = NewDateEdit(pnlBelt);
    DT_From2->setDisplayFormat(FormatSettings().ShortDateFormat);
    DT_From2->setCalendarPopup(true);
    DTH_From2 = new QTimeEdit(pnlBelt);
    DTH_From2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    b->addWidget(new QLabel(QStringLiteral("DATA WAŻENIA 2"), pnlBelt), 1, 0);
    b->addWidget(DT_From2, 1, 1);
    b->addWidget(DTH_From2, 1, 2);
    g->addWidget(pnlBelt, row++, 0, 1, 3);
    pnlBelt->setVisible(belt);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOK = new QPushButton(QStringLiteral("Ok"), this);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    // Without this, Enter in an input field would press one of these buttons and could save or
    // drop a half-typed weighing.
    for (QPushButton *x : {BtnOK, BtnCancel})
        x->setAutoDefault(false);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    // Has to come before the controls are filled below: loadStored() overwrites the item's fields
    // with the stored ones.
    if (m_item->WeighingId > 0) {
        loadStored();
        LblInfoForm->setText(FormatText(strtxtWeighingEditNbr, {m_item->WeighingNumber}));
    } else {
        LblInfoForm->setText(strtxtWeighingAddNbr);
    }
    edtProduct->setText(m_item->ProductName);
    SetSpinDecimal(seMass, m_item->Mass1);
    SetSpinDecimal(seMass2, m_item->Mass2);

    // The scales of the kind, as the database lists them.
    if (m_module)
        Scales = m_module->LoadScalesByKind(scaleType);
    for (const TScaleFromDB &s : Scales)
        cmbScales->addItem(s.Name, s.Id);
    const int at = cmbScales->findData(m_item->ScaleNo);
    // A new weighing whose scale is not in the list starts on the first one; a stored weighing
    // gets no selection, so that Validate() makes the operator choose. With scales 3 and 5 listed
    // and ScaleNo 7, a new item shows index 0 and a stored one -1.
    cmbScales->setCurrentIndex(at >= 0 ? at : (m_item->WeighingId <= 0 && !Scales.isEmpty() ? 0 : -1));

    WgtType = TFrmWgtType::CreateForWeighing(this, PnlWgtTypes, false);
    PnlWgtTypes->layout()->addWidget(WgtType);
    WgtType->SelectById(qint16(m_item->WeighingId > 0 ? m_item->ReceiptType : (m_options ? m_options->InOutDef : 0)));

    if (m_options) {
        FrameCmpLst1 = new TFrameCmpList(this, pnlCmp, QStringLiteral("FrameCmpLst1"), m_options);
        cmpLayout->addWidget(FrameCmpLst1);
        if (m_item->WeighingId > 0)
            FrameCmpLst1->SelectCompany(m_item->EnterpriseId);
        if (!m_options->ChooseCmp)
            FrameCmpLst1->DisableChoice();
    }
    const QDateTime now = QDateTime::currentDateTime();
    showDate(DT_From, DTH_From, m_item->WeighingId > 0 ? DelphiToQDateTime(m_item->Date1) : now);
    // A stored weighing without a second date holds 0, which would show as 30 December 1899, the
    // zero day of Delphi dates; the present moment is shown instead.
    showDate(DT_From2, DTH_From2,
             m_item->WeighingId > 0 && m_item->Date2 > 0 ? DelphiToQDateTime(m_item->Date2) : now);

    connect(BtnOK, &QPushButton::clicked, this, &TFormWeighingCustom::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnChange, &QPushButton::clicked, this, &TFormWeighingCustom::AkcProductChooseExecute);
    InstallFocusColoring(this);
    FormWeighingCustom = this;
}

TFormWeighingCustom::~TFormWeighingCustom()
{
    // A window opened later may have registered itself in the meantime; its entry must stay.
    if (FormWeighingCustom == this)
        FormWeighingCustom = nullptr;
}

// Copies the stored row into the item. If no row has the id, the item keeps what the caller put
// there.
void TFormWeighingCustom::loadStored()
{
    TDbTransaction t;
    InitTransaction(&t);
    RunDbOperation(&t, false, [&] {
        TDbQuery q;
        PrepareQuery(&q, &t, QStringLiteral("select NR_WAZENIA, ID_FIRMA_LICENCJA, TYP_KWITU, ID_TAB_1, WARTOSC1, NR_WAGI,"
                                            " CIEZAR_WJAZD, CIEZAR_WYJAZD, DATA_WJAZD, DATA_WYJAZD, ID_MAGAZYN1,"
                                            " ID_MAGAZYN2 from WAZENIA where ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(m_item->WeighingId);
        q.Open();
        if (!q.Eof()) {
            m_item->WeighingNumber = wdb::outText(&q, QStringLiteral("NR_WAZENIA"));
            m_item->EnterpriseId = wdb::outInt(&q, QStringLiteral("ID_FIRMA_LICENCJA"));
            m_item->ReceiptType = wdb::outInt(&q, QStringLiteral("TYP_KWITU"));
            m_item->ProductId = wdb::outInt(&q, QStringLiteral("ID_TAB_1"));
            m_item->ProductName = wdb::outText(&q, QStringLiteral("WARTOSC1"));
            m_item->ScaleNo = wdb::outInt(&q, QStringLiteral("NR_WAGI"));
            m_item->Mass1 = wdb::outDecimal(&q, QStringLiteral("CIEZAR_WJAZD"));
            m_item->Mass2 = wdb::outDecimal(&q, QStringLiteral("CIEZAR_WYJAZD"));
            m_item->Date1 = wdb::outDate(&q, QStringLiteral("DATA_WJAZD"));
            m_item->Date2 = wdb::outDate(&q, QStringLiteral("DATA_WYJAZD"));
            m_item->StoreId1 = wdb::outInt(&q, QStringLiteral("ID_MAGAZYN1"));
            m_item->StoreId2 = wdb::outInt(&q, QStringLiteral("ID_MAGAZYN2"));
        }
        q.Close();
        return true;
    });
}

void TFormWeighingCustom::AkcProductChooseExecute()
{
    if (!m_options)
        return;
    // The picker works on a copy, so cancelling it leaves the product as it was. An accepted
    // choice goes into the item at once, before Ok, because Validate() and store() read the
    // product from there and not from the read-only field.
    TSimpleItem item;
    item.Id = m_item->ProductId;
    item.Name = m_item->ProductName;
    auto *picker = TFormTabGrid::CreateForItem(this, m_options, m_options->DictionaryTables[0].get(), &item);
    if (picker->exec() != QDialog::Accepted)
        return;
    m_item->ProductId = item.Id;
    m_item->ProductName = item.Name;
    edtProduct->setText(item.Name);
}

// Stops at the first problem found. Focus may be null when only the text is wanted.
QString TFormWeighingCustom::Validate(QWidget **Focus) const
{
    auto fail = [Focus](QWidget *w, const QString &t) {
        if (Focus)
            *Focus = w;
        return t;
    };
    if (cmbScales->currentIndex() < 0)
        return fail(cmbScales, strtxtChooseScale);
    if (m_item->ProductId <= 0)
        return fail(BtnChange, strtxtChooseProduct);
    if (SpinDecimal(seMass) <= 0)
        return fail(seMass, strtxtChooseMass);
    // Equality passes in both tests: 1200.00 and then 1200.00 is accepted, 1200.00 and then
    // 1199.99 is not, and an end at the same moment as the start is allowed.
    if (m_item->Kind == 2) {
        if (SpinDecimal(seMass2) < SpinDecimal(seMass))
            return fail(seMass, strtxtMassIncorrectForBelt);
        if (QDateTime(DT_From->date(), DTH_From->time()) > QDateTime(DT_From2->date(), DTH_From2->time()))
            return fail(DT_From, strtxtDateTimeIncorrectForBelt);
    }
    if (!WgtType || WgtType->CmbWgtTypes->currentIndex() < 0)
        return fail(WgtType ? static_cast<QWidget *>(WgtType->CmbWgtTypes) : nullptr, strtxtChooseTypeWeighing);
    return QString();
}

bool TFormWeighingCustom::AkcOkExecute()
{
    QWidget *focus = nullptr;
    const QString problem = Validate(&focus);
    if (!problem.isEmpty()) {
        ShowWarning(problem, QApplication::applicationName());
        if (focus)
            SafeSetFocus(focus);
        return false;
    }
    // From here on the item carries the typed values, even if the save then fails. WeighingId
    // stays untouched until success, so another Ok repeats the same kind of save, new or edit.
    m_item->EnterpriseId = FrameCmpLst1 ? FrameCmpLst1->GetSelectedCompanyId() : m_item->EnterpriseId;
    m_item->ScaleNo = cmbScales->currentData().toInt();
    m_item->ReceiptType = WgtType ? WgtType->GetSelectedId() : 0;
    m_item->Date1 = dateOf(DT_From, DTH_From);
    m_item->Mass1 = SpinDecimal(seMass);
    if (m_item->Kind == 2) {
        m_item->Mass2 = SpinDecimal(seMass2);
        m_item->Date2 = dateOf(DT_From2, DTH_From2);
    } else {
        // Drops a second mass or date that loadStored() may have brought in, so a single weighing
        // is not passed on with leftovers.
        m_item->Mass2 = 0;
        m_item->Date2 = 0;
    }
    const int id = store();
    if (id <= 0) {
        // Nothing was kept: the operator sees why and keeps what was typed.
        ShowWarning(FormatText(strtxtWeighListEditNotSaved, {m_module ? m_module->LastError : QString()}),
                    QApplication::applicationName());
        return false;
    }
    m_item->WeighingId = id;
    accept();
    return true;
}

// Returns the id of the stored weighing, or 0 when nothing was stored. The record r carries the
// weighing for both ways; the request q is needed only for a new one.
int TFormWeighingCustom::store()
{
    if (!m_module)
        return 0;
    const bool belt = m_item->Kind == 2;
    TWeighingItem r(m_options);
    r.Clear(true);
    const TDecimal mass1 = m_item->Mass1;
    const TDecimal mass2 = m_item->Mass2;
    r.EntryMass = mass1;
    r.ExitMass = mass2;
    r.EntryDate = m_item->Date1;
    r.ExitDate = m_item->Date2;
    r.CarNumber = NoValueText;
    r.CompanyId = m_item->EnterpriseId;
    r.WeighingTypeId = m_item->ReceiptType;
    r.ScaleDbId = m_item->ScaleNo;
    r.StationName = m_options && !m_options->CompStationName.isEmpty() ? m_options->CompStationName
                                                                        : QHostInfo::localHostName();
    r.WeighingKind = belt ? TWeighingItem::KindSecond : TWeighingItem::KindSingle;
    r.ScaleKind = belt ? QStringLiteral("B") : QStringLiteral("L");
    r.AddPart();
    TWeighingSingleItem &p = *r.Parts.back();
    if (m_options)
        p.InitCustomerAndTabOneTitles(*m_options);
    p.Id = m_item->WeighingId > 0 ? m_item->WeighingId : 0;
    p.Number = m_item->WeighingNumber;
    p.CustomerId = 1;
    p.CustomerName = NoValueText;
    // The product travels as dictionary entry 1 of the record's only part, matching ID_TAB_1 and
    // WARTOSC1 that loadStored() reads.
    p.Tab(1).TabId = m_item->ProductId;
    p.Tab(1).TabValue = m_item->ProductName;
    p.WasteId = 0;
    const int user = CurrentUserOrDefault().Id;

    // An edit goes by the part's id. The alibi number 0 is not handed to the database, since
    // updateWeighing() passes on only numbers from 1, and a pallet weighing has tare 0.
    if (m_item->WeighingId > 0)
        return belt ? m_module->UpdateDoubleWeighing(r, 0, mass1, mass2, user, m_item->ReceiptType)
                    : m_module->UpdateSingleWeighing(r, 0, mass1, 0, user, m_item->ReceiptType);

    TWeighingRequest q;
    q.Manual = true;
    q.Stable = true;
    q.CompanyId = m_item->EnterpriseId;
    // ScaleNumber is the position in the combo box counted from 1, ScaleDbId the database id: the
    // third scale with id 12 gives 3 and 12.
    q.ScaleNumber = cmbScales->currentIndex() + 1;
    q.ScaleDbId = m_item->ScaleNo;
    q.ScaleKindLetter = r.ScaleKind;
    q.StationName = r.StationName;
    q.AlibiNumber = -1;
    q.CarNumber = NoValueText;
    q.UserId = user;
    q.WeighingTypeId = m_item->ReceiptType;
    TModuleDoubleWeight *dw = m_module->WeighingModule();
    m_module->LastError.clear();
    if (!belt) {
        q.Mass = mass1.ToDouble(); // the request's gross, as a reading; the record holds it exactly
        q.Net = mass1;
        const TWeighingStoreResult s = dw->DoSingleWeighing(r, q);
        m_module->LastError = s.Reason;
        return s.Stored ? s.Id : 0;
    }
    q.Mass = mass1.ToDouble();
    // A belt weighing needs two registrations with the same record and request; only the mass
    // changes between them. The first result is kept because its id is needed to withdraw the
    // start if the second fails.
    const TWeighingStoreResult first = dw->DoFirstWeighing(r, q);
    if (!first.Stored) {
        m_module->LastError = first.Reason;
        return 0;
    }
    q.Mass = mass2.ToDouble();
    const TWeighingStoreResult second = dw->DoSecondWeighing(r, q);
    if (second.Stored)
        return second.Id;
    // The start alone is no belt weighing: it does not stay behind as a vehicle in
    // transit.
    m_module->LastError = second.Reason;
    m_module->WithdrawOpenWeighing(first.Id);
    return 0;
}
