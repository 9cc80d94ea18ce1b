/*
 * Builds the modal editor for one slip line: the caller's TItemKpLine is copied into the fields on
 * opening and most of it is written back in actOkExecute. Signals tie the amounts together: a
 * change of net or rate recomputes gross, a change of gross recomputes net, and a VAT kind other
 * than "-" forces the rate to 0, which again ends in gross. An event filter steers Enter and Esc
 * through the fields in m_order. The line is held by pointer and not owned, so it has to outlive
 * the window.
 */
#include "invoices/cash/frmKpLine.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include "core/widgets/vykDecimalSpinBox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/cash/modKp.h"
#include "invoices/invoice/frmInvoiceLine.h"
#include "invoices/model/uInvoice.h"
#include "shell/vykWeightClasses.h"

using namespace DecimalLiterals;

QPointer<TFormKpLine> FormKpLine;

namespace {

// Net and gross share this setup so that both hold two decimals, the same 2 that is passed to
// GrossFromNet and NetFromGross. The range starts at 0, so a negative amount cannot be typed.
TDecimalSpinBox *moneySpin(QWidget *parent, const char *name)
{
    auto *s = new TDecimalSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setDecimals(2);
    s->setRange(0, 999999999);
    s->setAlignment(Qt::AlignRight);
    s->setLocale(StationLocale());
    return s;
}

TDecimal spinValue(const TDecimalSpinBox *s) { return s->DecimalValue(); }

} // namespace

// The invoice line editor's product picker: one picker of dictionary table one.
std::function<bool(QWidget *, TWeightOpt *, TSimpleItem &)> &TFormKpLine::ProductPicker()
{
    // Returns the invoice editor's own function object by reference, so replacing it through
    // either class replaces it for both.
    return TFormInvoiceLine::ProductPicker();
}

TFormKpLine::TFormKpLine(QWidget *Owner, TWeightOpt *Options, TItemKpLine *Line)
    : QDialog(Owner), m_line(Line), m_options(Options)
{
    FormKpLine = this;
    setObjectName(QStringLiteral("FormKpLine"));
    setWindowTitle(QStringLiteral("Pozycja kwitu"));
    setAttribute(Qt::WA_DeleteOnClose);

    edtProductName = new QLineEdit(this);
    edtProductName->setObjectName(QStringLiteral("edtProductName"));
    edtProductName->setMaxLength(255);
    edtAccount = new QLineEdit(this);
    edtAccount->setObjectName(QStringLiteral("edtAccount"));
    edtAccount->setMaxLength(50);
    seValueNet = moneySpin(this, "seValueNet");
    sePrice = moneySpin(this, "sePrice");
    seVat = new QSpinBox(this);
    seVat->setObjectName(QStringLiteral("seVat"));
    seVat->setRange(0, 100);
    cmbVatType = new QComboBox(this);
    cmbVatType->setObjectName(QStringLiteral("cmbVatType"));
    // The position in this list is the stored value: actOkExecute writes the index to VatKind and
    // the constructor reads it back (0 "-", 1 "zw", 2 "np"). Reordering the entries would change
    // the meaning of saved lines.
    cmbVatType->addItems({QStringLiteral("-"), QStringLiteral("zw"), QStringLiteral("np")});
    // Beside the rate: "-" a rate as typed, "zw" exempt, "np" not subject.
    cmbVatType->setToolTip(QStringLiteral("Rodzaj VAT: - stawka, zw zwolniony, np nie podlega"));

    actProductChoose = new QAction(QStringLiteral("WYBIERZ"), this);
    actProductChoose->setToolTip(QStringLiteral("Wybierz towar z listy"));
    actOk = new QAction(QStringLiteral("Ok"), this);
    actCancel = new QAction(QStringLiteral("Anuluj"), this);
    BtnProduct = new QPushButton(actProductChoose->text(), this);
    BtnProduct->setObjectName(QStringLiteral("BtnProduct"));
    BtnProduct->setToolTip(actProductChoose->toolTip());
    BtnOK = new QPushButton(actOk->text(), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(actCancel->text(), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // With auto-default on, QDialog would let Enter press one of these buttons; Enter is handled
    // in eventFilter instead.
    for (QPushButton *b : {BtnProduct, BtnOK, BtnCancel})
        b->setAutoDefault(false);

    auto *grid = new QGridLayout;
    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    int row = 0;
    grid->addWidget(label("Nazwa"), row, 0);
    grid->addWidget(edtProductName, row, 1, 1, 2);
    grid->addWidget(BtnProduct, row++, 3);
    grid->addWidget(label("Kwota netto"), row, 0);
    grid->addWidget(seValueNet, row++, 1);
    grid->addWidget(label("VAT [%]"), row, 0);
    grid->addWidget(seVat, row, 1);
    grid->addWidget(cmbVatType, row++, 2);
    grid->addWidget(label("Kwota brutto"), row, 0);
    grid->addWidget(sePrice, row++, 1);
    grid->addWidget(label("Konto"), row, 0);
    grid->addWidget(edtAccount, row++, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);

    // The line as it stands; nothing is recomputed while the window is filled.
    edtProductName->setText(Line->Description);
    seVat->setValue(Line->VatRate);
    seValueNet->SetDecimalValue(Line->Net);
    sePrice->SetDecimalValue(Line->Gross);
    edtAccount->setText(Line->Account);
    // A kind outside 0 to 2 cannot be shown, so a stored 5 appears as "-" and is written back as 0
    // on OK.
    cmbVatType->setCurrentIndex(Line->VatKind >= 0 && Line->VatKind <= 2 ? Line->VatKind : 0);
    {
        const QSignalBlocker detached(seVat);
        // Run once by hand so that a stored "zw" or "np" opens with the rate at 0 and locked,
        // while net and gross stay as stored.
        cmbVatTypeChange();
    }

    // Connected only after the fields are filled. Earlier, setting the net would recompute gross,
    // and setting the gross would recompute net, so a stored pair that differs by a rounding would
    // change just by being opened.
    connect(seValueNet, &TDecimalSpinBox::valueChanged, this, &TFormKpLine::OnValueNetChange);
    connect(seVat, &QSpinBox::valueChanged, this, &TFormKpLine::OnValueNetChange);
    connect(sePrice, &TDecimalSpinBox::valueChanged, this, &TFormKpLine::OnPriceChange);
    connect(cmbVatType, &QComboBox::currentIndexChanged, this, &TFormKpLine::cmbVatTypeChange);
    connect(actOk, &QAction::triggered, this, &TFormKpLine::actOkExecute);
    connect(actCancel, &QAction::triggered, this, &QDialog::reject);
    connect(actProductChoose, &QAction::triggered, this, &TFormKpLine::actProductChooseExecute);
    connect(BtnOK, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(BtnCancel, &QPushButton::clicked, actCancel, &QAction::trigger);
    connect(BtnProduct, &QPushButton::clicked, actProductChoose, &QAction::trigger);

    // The path of Enter and Tab. cmbVatType, BtnProduct and BtnCancel are not in it, so Enter
    // steps over them and their keys do not pass through eventFilter.
    m_order = {edtProductName, seValueNet, seVat, sePrice, edtAccount, BtnOK};
    for (QWidget *w : m_order)
        w->installEventFilter(this);
    for (int i = 0; i + 1 < m_order.size(); ++i)
        setTabOrder(m_order[i], m_order[i + 1]);
    InstallFocusColoring(this);
    edtProductName->setFocus();
}

TFormKpLine::~TFormKpLine()
{
    if (FormKpLine == this)
        FormKpLine = nullptr;
}

// Forcing the rate to 0 fires OnValueNetChange through seVat: net 100.00 with gross 123.00 becomes
// 100.00 gross on "zw". Going back to "-" unlocks the rate but leaves it at 0, to be typed again.
void TFormKpLine::cmbVatTypeChange()
{
    if (cmbVatType->currentIndex() != 0)
        seVat->setValue(0);
    seVat->setEnabled(cmbVatType->currentIndex() == 0);
}

// Serves both net and rate, so a new rate keeps the net: at net 100.00, going from 23 to 8 moves
// gross from 123.00 to 108.00.
void TFormKpLine::OnValueNetChange()
{
    const QSignalBlocker detached(sePrice);
    const TDecimal net = spinValue(seValueNet);
    sePrice->SetDecimalValue(GrossFromNet(net, seVat->value(), 2));
}

void TFormKpLine::OnPriceChange()
{
    // Without the block the new net would recompute the gross just typed. At 23%, gross 0.03 gives
    // net 0.02, and 0.02 gives back 0.02, so the operator could not enter 0.03.
    const QSignalBlocker detached(seValueNet);
    const TDecimal gross = spinValue(sePrice);
    seValueNet->SetDecimalValue(NetFromGross(gross, seVat->value(), 2));
}

void TFormKpLine::actProductChooseExecute()
{
    TSimpleItem item;
    item.Id = m_line->ProductId;
    item.RefId = m_line->Tab4Id;
    item.Name = edtProductName->text();
    if (!ProductPicker()(this, m_options, item))
        return;
    m_line->ProductId = item.Id;
    // The invoice name wins over the plain name when it is not blank. The outer trim below drops
    // the space left by a blank code, and the field cuts the result at 255 characters.
    const QString name = item.InvoiceName.trimmed().isEmpty() ? item.Name.trimmed() : item.InvoiceName.trimmed();
    edtProductName->setText((item.Code.trimmed() + QLatin1Char(' ') + name).trimmed());
}

void TFormKpLine::actOkExecute()
{
    // Checked before anything is written, so a refused OK leaves the line's fields as they were.
    if (edtProductName->text().trimmed().isEmpty()) {
        ShowWarning(strtxtKpDetail_05, QApplication::applicationName());
        SafeSetFocus(edtProductName);
        return;
    }
    m_line->Description = edtProductName->text().trimmed();
    // The ties are dropped on each accepted OK, even when no field was changed.
    m_line->WeighingId = 0;
    m_line->InvoiceId = 0;
    m_line->InvoiceNumber.clear();
    m_line->Net = spinValue(seValueNet);
    m_line->VatRate = seVat->value();
    m_line->Gross = spinValue(sePrice);
    m_line->Account = edtAccount->text().trimmed();
    m_line->VatKind = cmbVatType->currentIndex();
    accept();
}

bool TFormKpLine::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        auto *w = qobject_cast<QWidget *>(Watched);
        // BtnOK has auto-default off and would not react to Enter by itself, so the action is
        // triggered here.
        if (w == BtnOK && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            actOk->trigger();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int i = int(m_order.indexOf(w));
            // Tries the following widgets until SafeSetFocus succeeds on one, so a field that
            // refuses focus is passed over. The key is consumed even if none accepts it.
            for (int j = i + 1; i >= 0 && j < m_order.size(); ++j)
                if (SafeSetFocus(m_order[j]))
                    break;
            return true;
        }
        // Swallowed in the fields; on BtnOK the key goes on to QDialog, which rejects the window.
        if (key == Qt::Key_Escape && w != BtnOK)
            return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
