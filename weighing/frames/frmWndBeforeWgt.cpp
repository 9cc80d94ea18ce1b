/*
 * Asks the operator to confirm a weighing, showing its details with a mass that follows the scale.
 * The constructor copies the record, fills the rows that stay fixed for the weighing kind and
 * passes the first mass to ShowMass. Later calls of ShowMass rewrite only the live mass and the
 * net worked out from it. The dialog result carries the answer, and FormWndBeforeWgt names the
 * latest window while it exists.
 */
#include "weighing/frames/frmWndBeforeWgt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "weighing/record/WeighingItem.h"

QPointer<TFormWndBeforeWgt> FormWndBeforeWgt;

namespace {

QLabel *valueLabel(QWidget *parent, const char *name, int pointSize, bool bold)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace

TFormWndBeforeWgt::TFormWndBeforeWgt(QWidget *Owner, bool Modal, const TWeighingItem *Record, TWeightOpt *Options)
    : QDialog(Owner)
    , m_options(Options)
    , m_modalFlag(Modal)
    , m_record(std::make_unique<TWeighingItem>(Options))
{
    setObjectName(QStringLiteral("FormWndBeforeWgt"));
    // Qt deletes the window once it closes, also at the end of exec(), so it must be created with
    // new, and the caller may use exec()'s result but not the window afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("INFORMACJE O WAŻENIU"));
    if (Record)
        m_record->Assign(*Record);

    auto *layout = new QVBoxLayout(this);
    LblInfoForm = valueLabel(this, "LblInfoForm", 14, true);
    LblInfoForm->setText(QStringLiteral("POTWIERDZENIE DANYCH WAŻENIA"));
    LblInfoForm->setAlignment(Qt::AlignCenter);
    layout->addWidget(LblInfoForm);

    auto *grid = new QGridLayout;
    lblWgtTypeValue = valueLabel(this, "lblWgtTypeValue", 12, true);
    lblCarNbr = valueLabel(this, "lblCarNbr", 16, true);
    lblScaleName = valueLabel(this, "lblScaleName", 12, false);
    lblWgt1Caption = valueLabel(this, "lblWgt1Caption", 12, false);
    lblWgt1Value = valueLabel(this, "lblWgt1Value", 16, true);
    lblWgt2Caption = valueLabel(this, "lblWgt2Caption", 12, false);
    lblWgt2Value = valueLabel(this, "lblWgt2Value", 16, true);
    lblNetCaption = valueLabel(this, "lblNetCaption", 12, false);
    lblNetValue = valueLabel(this, "lblNetValue", 16, true);
    for (QLabel *v : {lblWgt1Value, lblWgt2Value, lblNetValue})
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblWgtTypeValue, 0, 0, 1, 2);
    grid->addWidget(lblCarNbr, 1, 0, 1, 2);
    grid->addWidget(lblScaleName, 2, 0, 1, 2);
    grid->addWidget(lblWgt1Caption, 3, 0);
    grid->addWidget(lblWgt1Value, 3, 1);
    grid->addWidget(lblWgt2Caption, 4, 0);
    grid->addWidget(lblWgt2Value, 4, 1);
    grid->addWidget(lblNetCaption, 5, 0);
    grid->addWidget(lblNetValue, 5, 1);
    layout->addLayout(grid);
    lblInfo1 = valueLabel(this, "lblInfo1", 10, false);
    lblInfo1->setWordWrap(true);
    layout->addWidget(lblInfo1);

    auto *buttons = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setMinimumHeight(40);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setMinimumHeight(40);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFormWndBeforeWgt::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &TFormWndBeforeWgt::AkcCancelExecute);
    BtnOk->setDefault(true);
    resize(420, 320);

    const TWeighingItem &r = *m_record;
    lblWgtTypeValue->setText(r.WeighingTypeText);
    lblCarNbr->setText(r.CarNumber);
    lblScaleName->setText(r.ScaleName);
    lblWgt1Value->clear();
    lblWgt2Value->clear();
    lblNetValue->clear();
    lblInfo1->clear();
    // A first weighing has one mass: no second weighing and no net yet to confirm.
    const bool first = r.WeighingKind == TWeighingItem::KindFirst;
    for (QLabel *l : {lblWgt2Caption, lblWgt2Value, lblNetCaption, lblNetValue})
        l->setVisible(!first);
    // The live mass goes to row 2 for a second weighing and to row 1 otherwise, so only the other
    // row is filled here: the entry mass in row 1, or the vehicle's tare in row 2. An unknown kind
    // leaves both empty.
    switch (r.WeighingKind) {
    case TWeighingItem::KindFirst:
    case TWeighingItem::KindSecond:
        lblWgt1Caption->setText(strtxtFormWndBeforeWgt01);
        lblWgt2Caption->setText(strtxtFormWndBeforeWgt02);
        lblNetCaption->setText(strtxtFormWndBeforeWgt03);
        if (r.WeighingKind == TWeighingItem::KindSecond)
            lblWgt1Value->setText(massText(r.EntryMass));
        break;
    case TWeighingItem::KindSingle:
        lblWgt1Caption->setText(strtxtFormWndBeforeWgt04);
        lblWgt2Caption->setText(strtxtFormWndBeforeWgt05);
        lblNetCaption->setText(strtxtFormWndBeforeWgt03);
        lblWgt2Value->setText(massText(r.VehicleTare));
        if (r.VehicleTare > 0 && r.TareDate > 0)
            lblInfo1->setText(FormatText(strtxtTareFromDBInfo,
                                         {DelphiToQDateTime(r.TareDate).date().toString(FormatSettings().ShortDateFormat)}));
        break;
    default: break;
    }
    // Modes 1 and 2 take the typed mass from the record. In the other modes, without options there
    // is no reading to take, so the window opens with the no-reading text.
    const bool manual = r.MeasureMode == 1 || r.MeasureMode == 2;
    // The window shows a live reading: the typed mass joins it as the reading it stands for.
    ShowMass(manual ? r.PresetMass.ToDouble() : (m_options ? m_options->CurrentMass : NoReadingMass));
    // A later window takes this pointer over; QPointer turns null by itself when the window it
    // names is destroyed.
    FormWndBeforeWgt = this;
}

// Defined here because unique_ptr needs the full TWeighingItem to delete it, and the header only
// declares that class.
TFormWndBeforeWgt::~TFormWndBeforeWgt() = default;

QString TFormWndBeforeWgt::NoReadingText() { return QStringLiteral("brak odczytu wagi"); }

QString TFormWndBeforeWgt::massText(double Mass) const
{
    if (!m_options)
        return FormatFloatRegional(Mass);
    return m_options->FormatMassWithUnit(-1, Mass);
}

QString TFormWndBeforeWgt::massText(const TDecimal &Mass) const
{
    if (!m_options) {
        const TDecimal shown = Mass.Normalized();
        return shown.Format(shown.Decimals());
    }
    return m_options->FormatMassWithUnit(-1, Mass);
}

// Only values at or below -10000 count as no reading; an ordinary negative mass such as -20 is
// shown and enters the net.
void TFormWndBeforeWgt::ShowMass(double Mass)
{
    const TWeighingItem &r = *m_record;
    QLabel *massLabel = r.WeighingKind == TWeighingItem::KindSecond ? lblWgt2Value : lblWgt1Value;
    if (r.WeighingKind < TWeighingItem::KindFirst || r.WeighingKind > TWeighingItem::KindSingle)
        return;
    // Without a valid reading nothing is computed: no mass and no net to confirm.
    if (Mass <= NoReadingMass) {
        massLabel->setText(NoReadingText());
        lblNetValue->clear();
        // Put back to -1 so that ShownNet does not go on giving the net of an earlier reading.
        m_net = -1;
        return;
    }
    massLabel->setText(massText(Mass));
    if (r.WeighingKind == TWeighingItem::KindFirst)
        return;
    // The net is the difference whichever mass is larger: 9500 in and 24500 out gives 15000, and
    // so does the reverse. A single weighing with a tare of 0 makes the whole reading the net.
    const double other = (r.WeighingKind == TWeighingItem::KindSecond ? r.EntryMass : r.VehicleTare).ToDouble();
    m_net = RoundMoney2(std::abs(other - Mass));
    lblNetValue->setText(massText(m_net));
}

// Without the modal flag close() ends in QDialog's reject, so OK then only dismisses the window
// and the result is not Accepted.
void TFormWndBeforeWgt::AkcOkExecute()
{
    if (m_modalFlag)
        accept();
    else
        close();
}

void TFormWndBeforeWgt::AkcCancelExecute() { reject(); }
