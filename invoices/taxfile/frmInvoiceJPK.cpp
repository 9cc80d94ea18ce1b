/*
 * Collects the period, tax office, address details, purpose and currency for a tax file, then
 * loads the matching invoices, builds the XML and saves it. The generate action checks the
 * controls first, takes a snapshot of them through CurrentCriteria and hands it to BuildJpkFile,
 * which shows no message itself but reports through a TResultRec that the action turns into text.
 * County and community are not part of the criteria: BuildJpkFile reads them straight from their
 * edits. Settings are loaded at the end of the constructor, once the controls exist, and written
 * back in done().
 */
#include "invoices/taxfile/frmInvoiceJPK.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykConfig.h"
#include "core/vykResources.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "invoices/invoice/InvoiceListWidgets.h"
#include "invoices/taxfile/uJPKWriter.h"
#include "shell/vykWeightClasses.h"

QPointer<TFormInvoiceJPK> FormInvoiceJPK;

// BuildJpkFile calls this without testing it, so a replacement must be callable; an empty
// std::function would throw.
std::function<QDateTime()> TFormInvoiceJPK::Clock = [] { return QDateTime::currentDateTime(); };

// An empty answer means a cancel to BuildJpkFile. The proposed name comes without its extension,
// which is added here; the default suffix covers a name typed without one.
std::function<QString(QWidget *, const QString &)> TFormInvoiceJPK::SaveFileDialog = [](QWidget *Owner,
                                                                                      const QString &Proposed) {
    QFileDialog d(Owner, QStringLiteral("Zapisz JPK_FA jako"), QString(), QStringLiteral("XML (*.xml)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("xml"));
    d.setFileMode(QFileDialog::AnyFile);
    d.selectFile(Proposed + QStringLiteral(".xml"));
    return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
};

namespace {

const QString kSection = QStringLiteral("JpkParams");

QString title() { return QApplication::applicationName(); }

} // namespace

// The controls must all be created before loadSettings() runs near the end, because it fills them
// and then enables or disables the period fields.
TFormInvoiceJPK::TFormInvoiceJPK(QWidget *Owner, TWeightOpt *Options) : QDialog(Owner), m_options(Options)
{
    setObjectName(QStringLiteral("FormInvoiceJPK"));
    setWindowTitle(QStringLiteral("Generowanie JPK_FA"));
    // The dialog deletes itself after closing, so it has to be created with new, and a caller must
    // not touch it once exec() has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // A second window built directly leaves the first one registered; the destructor makes the
    // matching check before clearing the pointer.
    if (!FormInvoiceJPK)
        FormInvoiceJPK = this;

    actGenerateJPK = new QAction(QStringLiteral("Generuj JPK"), this);
    actCancel = new QAction(QStringLiteral("Zamknij"), this);

    auto *root = new QVBoxLayout(this);
    auto *header = new QLabel(QStringLiteral("GENEROWANIE PLIKU JPK"), this);
    header->setObjectName(QStringLiteral("lblGenerateJPK"));
    header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    root->addWidget(header);
    auto *type = new QLabel(QStringLiteral("Struktura JPK: faktury VAT (JPK_FA) wersja 1.0"), this);
    type->setObjectName(QStringLiteral("lblType"));
    root->addWidget(type);

    auto *period = new QGroupBox(this);
    auto *pg = new QGridLayout(period);
    radByDate = new QRadioButton(QStringLiteral("Zakres dat"), period);
    radByDate->setObjectName(QStringLiteral("radByDate"));
    DateFromTimePicker = NewDateEdit(period);
    DateFromTimePicker->setObjectName(QStringLiteral("DateFromTimePicker"));
    DateToTimePicker = NewDateEdit(period);
    DateToTimePicker->setObjectName(QStringLiteral("DateToTimePicker"));
    invlist::SetUpDateEdits({DateFromTimePicker, DateToTimePicker});
    radByMonth = new QRadioButton(QStringLiteral("Według miesiąca"), period);
    radByMonth->setObjectName(QStringLiteral("radByMonth"));
    CmbMonth = new QComboBox(period);
    CmbMonth->setObjectName(QStringLiteral("CmbMonth"));
    CmbMonth->addItems(invlist::MonthNames());
    CmbMonth->setMaxVisibleItems(12);
    JvSpinYear = new QSpinBox(period);
    JvSpinYear->setObjectName(QStringLiteral("JvSpinYear"));
    // setValue() clamps to this range, so a stored year of 1990 would show as 2000.
    JvSpinYear->setRange(2000, 3000);
    pg->addWidget(radByDate, 0, 0);
    pg->addWidget(new QLabel(QStringLiteral("od"), period), 0, 1);
    pg->addWidget(DateFromTimePicker, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("do"), period), 0, 3);
    pg->addWidget(DateToTimePicker, 0, 4);
    pg->addWidget(radByMonth, 1, 0);
    pg->addWidget(CmbMonth, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("rok"), period), 1, 3);
    pg->addWidget(JvSpinYear, 1, 4);
    root->addWidget(period);

    auto *info = new QGroupBox(QStringLiteral("Dodatkowe, wymagane informacje"), this);
    auto *form = new QFormLayout(info);
    edtTaxOfficeCode = new QLineEdit(info);
    edtTaxOfficeCode->setObjectName(QStringLiteral("edtTaxOfficeCode"));
    edtTaxOfficeCode->setMaxLength(4);
    // Shorter entries are let through while typing; actGenerateJPKExecute insists on exactly four
    // characters.
    edtTaxOfficeCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtTaxOfficeCode));
    edtCounty = new QLineEdit(info);
    edtCounty->setObjectName(QStringLiteral("edtCounty"));
    edtCounty->setMaxLength(255);
    edtCommunity = new QLineEdit(info);
    edtCommunity->setObjectName(QStringLiteral("edtCommunity"));
    edtCommunity->setMaxLength(255);
    cmbPurpose = new QComboBox(info);
    cmbPurpose->setObjectName(QStringLiteral("cmbPurpose"));
    cmbPurpose->addItems({QStringLiteral("Złożenie deklaracji po raz pierwszy"), QStringLiteral("Korekta deklaracji")});
    cmbPurpose->setCurrentIndex(0);
    cmbCurrency = new QComboBox(info);
    cmbCurrency->setObjectName(QStringLiteral("cmbCurrency"));
    // The order matters: the index becomes CurrencyIndex, which the invoice query compares with
    // ID_WALUTA. PLN is 0, which also matches invoices with no currency set, EUR is 1 and GBP is
    // 2.
    cmbCurrency->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("GBP")});
    // Starts with nothing selected and is not kept in the settings, so the operator has to pick a
    // currency each time the window opens.
    cmbCurrency->setCurrentIndex(-1);
    form->addRow(QStringLiteral("Kod Urzędu Skarbowego"), edtTaxOfficeCode);
    form->addRow(QStringLiteral("Powiat"), edtCounty);
    form->addRow(QStringLiteral("Gmina"), edtCommunity);
    form->addRow(QStringLiteral("Cel złożenia"), cmbPurpose);
    form->addRow(QStringLiteral("Waluta"), cmbCurrency);
    root->addWidget(info);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QAction *a : {actGenerateJPK, actCancel}) {
        auto *b = new QPushButton(a->text(), this);
        // Push buttons in a dialog are auto-default otherwise, and Enter in a field could then
        // press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(actGenerateJPK, &QAction::triggered, this, &TFormInvoiceJPK::actGenerateJPKExecute);
    connect(actCancel, &QAction::triggered, this, &QWidget::close);
    connect(radByDate, &QRadioButton::clicked, this, &TFormInvoiceJPK::radByDateClick);
    connect(radByMonth, &QRadioButton::clicked, this, &TFormInvoiceJPK::radByDateClick);
    edtTaxOfficeCode->installEventFilter(this);
    edtCounty->installEventFilter(this);
    loadSettings();
    InstallFocusColoring(this);
}

TFormInvoiceJPK::~TFormInvoiceJPK()
{
    if (FormInvoiceJPK == this)
        FormInvoiceJPK = nullptr;
}

// If a window is already open it is brought to the front, and the Owner and Options given here are
// ignored. Otherwise the call blocks until the new window closes.
void TFormInvoiceJPK::ShowModal(QWidget *Owner, TWeightOpt *Options)
{
    if (FormInvoiceJPK) {
        FormInvoiceJPK->raise();
        FormInvoiceJPK->activateWindow();
        return;
    }
    (new TFormInvoiceJPK(Owner, Options))->exec();
}

// Today's values are set first and stand when there is no AppConfig; with one, each is also the
// fallback for a missing key.
void TFormInvoiceJPK::loadSettings()
{
    const QDate today = QDate::currentDate();
    radByDate->setChecked(true);
    JvSpinYear->setValue(today.year());
    CmbMonth->setCurrentIndex(today.month() - 1);
    DateFromTimePicker->setDate(today);
    DateToTimePicker->setDate(today);
    if (AppConfig) {
        TConfig &c = *AppConfig;
        (c.ReadInteger(kSection, QStringLiteral("JpkByDateOrMonthly"), 1) == 1 ? radByDate : radByMonth)->setChecked(true);
        QString code = c.ReadString(kSection, QStringLiteral("TaxOfficeCode"), QString());
        // Takes off the mark added by saveSettings. It has to go before setText, since the edit
        // holds four characters: "_0202" would be cut to "_020".
        if (code.startsWith(QLatin1Char('_')))
            code.remove(0, 1);
        edtTaxOfficeCode->setText(code);
        edtCounty->setText(c.ReadString(kSection, QStringLiteral("County"), QString()));
        edtCommunity->setText(c.ReadString(kSection, QStringLiteral("Community"), QString()));
        // The month is stored as the zero-based combo index. Clamping keeps a damaged setting
        // selectable: 15 becomes 11 (December) and -1 becomes 0.
        CmbMonth->setCurrentIndex(std::clamp(c.ReadInteger(kSection, QStringLiteral("Month"), today.month() - 1), 0, 11));
        JvSpinYear->setValue(c.ReadInteger(kSection, QStringLiteral("Year"), today.year()));
        const QDate from = DelphiToQDateTime(c.ReadFloat(kSection, QStringLiteral("DateFrom"), NowDelphi())).date();
        const QDate to = DelphiToQDateTime(c.ReadFloat(kSection, QStringLiteral("DateTo"), NowDelphi())).date();
        // The start date is moved to the first of its month, while the end date returns as saved:
        // 17 to 25 March reopens as 1 to 25 March.
        DateFromTimePicker->setDate(QDate(from.year(), from.month(), 1));
        DateToTimePicker->setDate(to);
    }
    // setChecked() does not emit clicked(), so the period fields are brought in line with the
    // radio buttons by hand.
    radByDateClick();
}

void TFormInvoiceJPK::saveSettings()
{
    if (!AppConfig)
        return;
    TConfig &c = *AppConfig;
    // 1 stands for the date range and 2 for the month; loading treats anything other than 1 as the
    // month.
    c.WriteInteger(kSection, QStringLiteral("JpkByDateOrMonthly"), radByDate->isChecked() ? 1 : 2);
    // The leading "_" keeps a code with leading zeros a text.
    QString code = edtTaxOfficeCode->text();
    // An empty code is stored as a lone "_", which loads as empty again.
    if (!code.startsWith(QLatin1Char('_')))
        code.prepend(QLatin1Char('_'));
    c.WriteString(kSection, QStringLiteral("TaxOfficeCode"), code);
    c.WriteString(kSection, QStringLiteral("County"), edtCounty->text());
    c.WriteString(kSection, QStringLiteral("Community"), edtCommunity->text());
    c.WriteInteger(kSection, QStringLiteral("Month"), CmbMonth->currentIndex());
    c.WriteInteger(kSection, QStringLiteral("Year"), JvSpinYear->value());
    c.WriteFloat(kSection, QStringLiteral("DateFrom"), QDateTimeToDelphi(QDateTime(DateFromTimePicker->date(), QTime(0, 0))));
    c.WriteFloat(kSection, QStringLiteral("DateTo"), QDateTimeToDelphi(QDateTime(DateToTimePicker->date(), QTime(0, 0))));
    c.Save();
}

// Accepting, rejecting and closing a visible dialog all arrive here, so one save covers them.
// Values are stored unchecked, even if no file was generated.
void TFormInvoiceJPK::done(int Result)
{
    // However the window ends (closed, Esc): the choices are the next generation's.
    saveSettings();
    QDialog::done(Result);
}

bool TFormInvoiceJPK::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The filter is installed on the office code and county edits, so a sender other than
            // the first is the county. Returning true keeps Enter from reaching the dialog.
            SafeSetFocus(Watched == edtTaxOfficeCode ? edtCounty : edtCommunity);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// Serves both radio buttons and loadSettings; it looks at the checked state, not at which button
// sent the click.
void TFormInvoiceJPK::radByDateClick()
{
    const bool byDate = radByDate->isChecked();
    EnableControls({DateFromTimePicker, DateToTimePicker}, byDate);
    EnableControls({CmbMonth, JvSpinYear}, !byDate);
}

TJPKCriteria TFormInvoiceJPK::CurrentCriteria() const
{
    TJPKCriteria c;
    c.TaxOfficeCode = edtTaxOfficeCode->text().trimmed();
    // The combo order gives the value: a first submission is 1, a correction is 2.
    c.Purpose = cmbPurpose->currentIndex() + 1;
    c.CurrencyIndex = cmbCurrency->currentIndex();
    c.CurrencyCode = c.CurrencyIndex >= 0 ? cmbCurrency->currentText() : QString();
    QDate from, to;
    if (radByDate->isChecked()) {
        from = DateFromTimePicker->date();
        to = DateToTimePicker->date();
    } else {
        from = QDate(JvSpinYear->value(), CmbMonth->currentIndex() + 1, 1);
        // For February 2024 this is 1 February plus 28 days, the 29th.
        to = from.addDays(from.daysInMonth() - 1);
    }
    c.DateFrom = QDateTimeToDelphi(QDateTime(from, QTime(0, 0)));
    // The query compares moments with BETWEEN, so the end reaches the last millisecond of the day;
    // midnight would drop invoices issued later that day.
    c.DateTo = QDateTimeToDelphi(QDateTime(to, QTime(23, 59, 59, 999)));
    return c;
}

// The checks run in order and the first failure stops the generation, with a warning and the focus
// on the field concerned.
void TFormInvoiceJPK::actGenerateJPKExecute()
{
    auto refuse = [this](const QString &text, QWidget *focus) {
        ShowWarning(text, title());
        SafeSetFocus(focus);
    };
    if (edtTaxOfficeCode->text().trimmed().size() != 4)
        return refuse(strtxtInvoiceJPK_001, edtTaxOfficeCode);
    if (edtCounty->text().trimmed().isEmpty())
        return refuse(strtxtInvoiceJPK_002, edtCounty);
    if (edtCommunity->text().trimmed().isEmpty())
        return refuse(strtxtInvoiceJPK_003, edtCommunity);
    // Equal dates pass as a one-day period. A month cannot be reversed, so the test is skipped for
    // it.
    if (radByDate->isChecked() && DateFromTimePicker->date() > DateToTimePicker->date())
        return refuse(strtxtInvoiceJPK_004, DateFromTimePicker);
    // One file, one currency: the file's amounts are in the currency it names.
    if (cmbCurrency->currentIndex() < 0)
        return refuse(strtxtInvoiceJPK_020, cmbCurrency);
    // Without success, code 0 means no invoices were found. Code -2, a cancelled save dialog,
    // matches no branch below and so ends silently.
    TResultRec result;
    BuildJpkFile(CurrentCriteria(), result);
    if (result.Success)
        ShowInfo(strtxtInvoiceJPK_007, title());
    else if (result.Code == 0)
        ShowInfo(strtxtInvoiceJPK_005, title());
    else if (result.Code == -1)
        ShowError(FormatText(strtxtInvoiceJPK_006, {result.Message}), true);
    else if (result.Code == -3)
        ShowError(FormatText(strtxtInvoiceJPK_017, {result.Value.toString(), result.Message}), true);
    else if (result.Code == TJpkWriter::ControlCharacterCode || result.Code == TJpkWriter::WriteErrorCode)
        ShowError(result.Message, true);
}

int TFormInvoiceJPK::LoadJpkData(const TJPKCriteria &Criteria, TItemJPK &Jpk, QString *Error)
{
    Jpk.Invoices.clear();
    if (OwnerCompany)
        Jpk.SetEnterprise(*OwnerCompany);
    // Without options, product names are loaded without their codes.
    return LoadJpkInvoices(Criteria, Jpk, m_options && m_options->InvoiceProductWithCode, Error);
}

// The path is asked for after the document has been built, so the operator sees no save dialog
// when there is nothing to write or the build fails.
void TFormInvoiceJPK::BuildJpkFile(const TJPKCriteria &Criteria, TResultRec &Result)
{
    // Clears whatever the caller's record held; the return for zero invoices relies on this, as it
    // sets no code of its own.
    Result = TResultRec();
    TItemJPK jpk;
    QString error;
    const int count = LoadJpkData(Criteria, jpk, &error);
    if (count < 0) {
        // A read that failed part way writes no file: it would leave invoices out.
        Result.Code = -1;
        Result.Message = FormatText(strtxtInvoiceReadError, {error});
        return;
    }
    if (count == 0)
        return;
    QByteArray xml;
    // On failure the writer has been given Result to describe the reason, so it is passed on
    // untouched.
    if (!TJpkWriter::Build(Criteria, jpk, edtCounty->text(), edtCommunity->text(), Clock(), xml, Result))
        return;
    const QString path = SaveFileDialog ? SaveFileDialog(this, TJpkWriter::ProposedFileName(Criteria)) : QString();
    if (path.isEmpty()) {
        Result.Code = -2;
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves an existing file at that path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        Result.Code = -1;
        Result.Message = strtxtInvoiceJPK_015;
        return;
    }
    Result.Success = true;
}
