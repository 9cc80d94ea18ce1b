// The ticket, report and export pages of the settings window.
#include "options/frmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <QRegularExpressionValidator>

#include <cmath>

#include "core/vykPlatform.h"
#include "core/vykTypes.h"
#include "core/vykUtils.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "options/OptionsPageBuilder.h"
#include "shell/vykScaleOptions.h"
#include "shell/vykWeightClasses.h"

namespace {

// Looks a control up by object name and type anywhere below o. It returns null when the name is
// unknown or the child is of another type, so a renamed control still compiles and shows up only
// at run time. With duplicate names findChild returns a single match, which is why one combo
// further down is searched for inside its group box.
template <typename T> T *Find(const QObject *o, const char *name) { return o->findChild<T *>(QString::fromLatin1(name)); }
bool Ticked(const QObject *o, const char *name)
{
    // QAbstractButton covers both check boxes and radio buttons, so one helper serves both. A
    // control that is not found counts as unticked.
    auto *b = o->findChild<QAbstractButton *>(QString::fromLatin1(name));
    return b && b->isChecked();
}

// First half of the address of a stored value, the second being the key. Both constants are shared
// by several tabs, and kExport is used on the report page as well as on the export page.
const QString kReceipt = QStringLiteral("Receipt");
const QString kExport = QStringLiteral("Export");

// A radio button on a row of its own in the builder's column (the builder counts
// the rows: a row taken behind its back would be shared with the next control).
QRadioButton *Radio(TOptionsPageBuilder &b, const QString &name, const QString &caption)
{
    // Qt makes radio buttons with the same parent exclude one another. Two calls in a row take the
    // same host, so the pair needs no QButtonGroup; creating one of them under another parent
    // would let both be checked.
    auto *r = new QRadioButton(caption, b.Host());
    // The name is what Ticked and the connect helper search for later.
    r->setObjectName(name);
    b.Place(nullptr, r);
    return r;
}

} // namespace

// Builds the tabs top to bottom and adds the matching rows to m_saveTable along the way. No
// enabling rule runs here: the signals are connected at the end, after the initial setChecked
// calls, and PageTicketFilled applies the rules once the controls hold their values. The page is a
// child of the form, so the lookups made from the form find its controls.
QWidget *TFormOptions::BuildPageTicket()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageControlTicket"));
    l->addWidget(tabs);
    // One builder serves all the tabs of this page; Begin moves it to the next tab's widget, while
    // the rows keep going into the same table.
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    // The same table the builder writes to. Rows pushed by hand and rows added by the builder
    // therefore stand in call order, and t.back() right after a builder call is the row of that
    // call.
    TOptionTable &t = m_saveTable;

    // "Ustawienia podstawowe".
    auto *basic = new QWidget(tabs);
    basic->setObjectName(QStringLiteral("TabSheetTicket1"));
    b.Begin(basic);
    b.Check(QStringLiteral("ChBoxTicketIn"), QStringLiteral("Drukuj kwit wjazdowy"), kReceipt, QStringLiteral("PrintIn"),
            R::Changed, [](W &w) { return w.PrintIn; });
    b.Spin(QStringLiteral("SEdtCopiesIn"), QStringLiteral("Liczba kopii"), 1, 10, kReceipt, QStringLiteral("PrintInCopy"),
           R::Changed, [](W &w) { return w.PrintInCopy; });
    // The order of the entries matters: ChBoxTicketInClick treats index 0 as A5 and index 1 as A4.
    // A new format belongs at the end, or the handler has to change with it.
    b.Combo(QStringLiteral("CmbBoxPaperFormatIn"), QStringLiteral("Format papieru"), {QStringLiteral("A5"), QStringLiteral("A4")},
            kReceipt, QStringLiteral("PaperSizeIn"), R::Changed, [](W &w) { return w.PaperSizeIn; });
    // Two tickets per page can be chosen with A4 only; ChBoxTicketInClick sets this back to 1 and
    // locks it for A5.
    b.Spin(QStringLiteral("SEdtTicketPerPageIn"), QStringLiteral("Liczba kwitów na stronie"), 1, 2, kReceipt,
           QStringLiteral("TicketPerPageIn"), R::Changed, [](W &w) { return w.TicketPerPageIn; });
    b.Check(QStringLiteral("ChBoxTicketOut"), QStringLiteral("Drukuj kwit wyjazdowy"), kReceipt, QStringLiteral("PrintOut"),
            R::Changed, [](W &w) { return w.PrintOut; });
    b.Spin(QStringLiteral("SEdtCopiesOut"), QStringLiteral("Liczba kopii"), 1, 10, kReceipt, QStringLiteral("PrintOutCopy"),
           R::Changed, [](W &w) { return w.PrintOutCopy; });
    // Same order as the entry combo, and for the same reason: ChBoxTicketOutClick tests the index
    // and not the text.
    b.Combo(QStringLiteral("CmbBoxPaperFormatOut"), QStringLiteral("Format papieru"),
            {QStringLiteral("A5"), QStringLiteral("A4")}, kReceipt, QStringLiteral("PaperSizeOut"), R::Changed,
            [](W &w) { return w.PaperSizeOut; });
    b.Spin(QStringLiteral("SEdtTicketPerPageOut"), QStringLiteral("Liczba kwitów na stronie"), 1, 2, kReceipt,
           QStringLiteral("TicketPerPageOut"), R::Changed, [](W &w) { return w.TicketPerPageOut; });

    auto *graphic = Radio(b, QStringLiteral("RBtnGraphicPrintMode"),
                          QStringLiteral("Wydruk w trybie graficznym   (drukarki laserowe i atramentowe)"));
    auto *text = Radio(b, QStringLiteral("RBtnTextPrintMode"),
                       QStringLiteral("Wydruk w trybie tekstowym   (drukarki igłowe)"));
    (TicketPrintSettings.IsGraphicMode ? graphic : text)->setChecked(true);
    {
        // A pair of radio buttons has no single control to name, so the control name stays empty
        // and Value computes what is stored. Asking the graphic button is enough because the two
        // exclude each other: checked gives "graphic", otherwise "txt".
        TOptionRow mode{QString(), kReceipt, QStringLiteral("PrintMode"), TOptionType::String, R::Always, nullptr};
        mode.Value = [graphic] { return QVariant(graphic->isChecked() ? QStringLiteral("graphic") : QStringLiteral("txt")); };
        t.push_back(mode);
    }
    // The combo gets no section or key of its own, since a plain row would store the index in
    // graphic mode too. The hand-made row below does the saving.
    auto *charset = b.Combo(QStringLiteral("CmbBoxCharset"), QStringLiteral("Kodowanie znaków"),
                            {QStringLiteral("Mazovia (CP 620)"), QStringLiteral("Latin 2 (ISO-8859-2)"),
                             QStringLiteral("IBM (CP 852)"), QStringLiteral("Brak polskich liter")},
                            QString(), QString(), R::FillOnly, nullptr);
    // The stored number is the position in the list above, so 2 selects "IBM (CP 852)". Reordering
    // the entries would change the meaning of values already stored. In graphic mode the stored
    // number is not shown.
    if (!TicketPrintSettings.IsGraphicMode)
        charset->setCurrentIndex(TicketPrintSettings.PrintCharSet);
    {
        // Written on every save, but only in text mode.
        TOptionRow cs{QString(), kReceipt, QStringLiteral("PrintCharSet"), TOptionType::Index, R::Always, nullptr};
        // An empty QVariant stands for "nothing to write". With the text button checked and the
        // third entry chosen the value is 2; with the graphic button checked it is empty, whatever
        // the combo shows.
        cs.Value = [text, charset] { return text->isChecked() ? QVariant(charset->currentIndex()) : QVariant(); };
        t.push_back(cs);
    }
    // The current value comes from the global TicketPrintSettings and not from the options object,
    // hence the unnamed parameter. The left margin and the internal fonts box below work the same
    // way.
    b.Combo(QStringLiteral("CmbBoxFontType"), QStringLiteral("Rodzaj czcionki"),
            {QStringLiteral("Domyślna"), QStringLiteral("Normalna"), QStringLiteral("Zagęszczona")}, kReceipt,
            QStringLiteral("FontType"), R::Changed, [](W &) { return TicketPrintSettings.FontType; });
    // Eleven entries, "0" to "10", so the index equals the number of characters: index 7 is the
    // entry "7". Starting the loop at another number would break that match.
    QStringList margins;
    for (int i = 0; i <= 10; ++i)
        margins << QString::number(i);
    b.Combo(QStringLiteral("CmbBoxLeftMargin"), QStringLiteral("Lewy margines (liczba znaków)"), margins, kReceipt,
            QStringLiteral("LeftMargin"), R::Changed, [](W &) { return TicketPrintSettings.LeftMargin; });
    b.Check(QStringLiteral("ChBoxPrint_ToLpt"), QStringLiteral("Używaj czcionek wewnętrznych"), kReceipt,
            QStringLiteral("RawMode"), R::Changed, [](W &) { return TicketPrintSettings.RawMode; });
    b.Check(QStringLiteral("ChBoxPrintAutomaticly"), QStringLiteral("Automatycznie drukuj kwit po zakończonym ważeniu"),
            kReceipt, QStringLiteral("PrintAuto"), R::Changed, [](W &w) { return w.PrintAuto; });
    b.Check(QStringLiteral("ChBoxPrinterDefault"), QStringLiteral("Drukuj kwity ważenia na drukarce domyślnej"), kReceipt,
            QStringLiteral("PrintToDefault"), R::Changed, [](W &w) { return w.PrintToDefault; });
    // The printers are listed once, while the page is built. The combo has no key here because the
    // row below stores it in a different way.
    auto *printers = b.Combo(QStringLiteral("CmbPrinterList"), QStringLiteral("Wskaż drukarkę kwitów"),
                             QPrinterInfo::availablePrinterNames(), QString(), QString(), R::FillOnly, nullptr);
    // Stored as the printer's name and not as an index, because the list depends on what is
    // installed and a position could point to another printer next time. Without an options object
    // the row yields an empty value.
    t.push_back({QStringLiteral("CmbPrinterList"), kReceipt, QStringLiteral("PrinterName"), TOptionType::ComboText,
                 R::Always, [o = m_options] { return o ? QVariant(o->PrinterName) : QVariant(); }});
    printers->setObjectName(QStringLiteral("CmbPrinterList"));
    // LastLabel refers to the label of the combo just added, so this has to come before the next
    // labelled control. ChBoxPrinterDefaultClick finds the label by this name and hands it to
    // DefaultPrinterRule together with the combo.
    b.LastLabel()->setObjectName(QStringLiteral("LblChoosePrinter"));
    b.Combo(QStringLiteral("cmbReceiptESC"), QStringLiteral("Polecenie ESC"),
            {QStringLiteral("Brak"), QStringLiteral("Epson Generic"), QStringLiteral("HP Generic"),
             QStringLiteral("IBM Generic")},
            kReceipt, QStringLiteral("MatrixESC"), R::Always, [](W &w) { return w.MatrixESC; });
    b.Check(QStringLiteral("chbReceiptOEM"), QStringLiteral("Strona kodowa OEM"), kReceipt, QStringLiteral("MatrixOEM"),
            R::Always, [](W &w) { return w.MatrixOEM; });
    b.Check(QStringLiteral("chbReceiptGraphicSym"), QStringLiteral("Symulowanie grafiki"), kReceipt,
            QStringLiteral("MatrixGraphic"), R::Always, [](W &w) { return w.MatrixGraphic; });
    b.Check(QStringLiteral("chbReceiptEop"), QStringLiteral("Polecenie końca strony"), kReceipt, QStringLiteral("MatrixEOP"),
            R::Always, [](W &w) { return w.MatrixEOP; });
    // The group box is named because RBtnTextPrintModeClick switches it along with the four boxes
    // inside it.
    b.Group(QStringLiteral("gbReceiptFont"), QStringLiteral("Czcionka"));
    b.Check(QStringLiteral("chbReceiptFont12cpi"), QStringLiteral("12 cpi"), kReceipt, QStringLiteral("MatrixFont12cpi"),
            R::Always, [](W &w) { return w.MatrixFont12cpi; });
    b.Check(QStringLiteral("chbReceiptFont15cpi"), QStringLiteral("15 cpi"), kReceipt, QStringLiteral("MatrixFont15cpi"),
            R::Always, [](W &w) { return w.MatrixFont15cpi; });
    b.Check(QStringLiteral("chbReceiptFontWide"), QStringLiteral("Szeroka"), kReceipt, QStringLiteral("MatrixFontWide"),
            R::Always, [](W &w) { return w.MatrixFontWide; });
    b.Check(QStringLiteral("chbReceiptFontCondensed"), QStringLiteral("Zagęszczona"), kReceipt,
            QStringLiteral("MatrixFontCondensed"), R::Always, [](W &w) { return w.MatrixFontCondensed; });
    b.EndGroup();
    b.Stretch();
    tabs->addTab(basic, QStringLiteral("Ustawienia podstawowe"));

    // "Ustawienia dodatkowe": logo, other settings, PDF and mail, safety notes.
    auto *more = new QTabWidget(tabs);
    more->setObjectName(QStringLiteral("TabSheetTicket2"));
    auto *logo = new QWidget(more);
    logo->setObjectName(QStringLiteral("tsReceiptLogo"));
    b.Begin(logo);
    b.Check(QStringLiteral("ChBoxLogoActive"), QStringLiteral("Drukuj logo na kwicie ważenia"), kReceipt,
            QStringLiteral("TicketWithLogo"), R::Changed, [](W &w) { return w.TicketWithLogo; });
    b.Stretch();
    more->addTab(logo, QStringLiteral("Logo"));

    auto *other = new QWidget(more);
    other->setObjectName(QStringLiteral("tsReceiptOther"));
    b.Begin(other);
    b.Group(QStringLiteral("gbReceiptSettings"), QStringLiteral(" Ustawienia kwitu "));
    // Plain yes/no settings that differ just in name, caption, key, field and rule. A pointer to
    // member says which bool is read, so a new setting of this kind needs one more line here. The
    // key may differ from the field: "90Degree" belongs to Degree90, as a C++ name cannot start
    // with a digit.
    struct
    {
        const char *Name, *Caption, *Key;
        bool W::*Field;
        TOptionRule Rule;
    } const checks[] = {
        {"chbReceiptCustAddress", "Kontrahent z adresem", "WithCustAddress", &W::WithCustAddress, R::Always},
        {"chbReceiptCustNip", "Kontrahent z NIP", "WithCustNip", &W::WithCustNip, R::Always},
        {"chbReceiptProductCode", "Produkt z kodem", "WithProductCode", &W::WithProductCode, R::Always},
        {"chbReceiptFieldsCode", "Dodatkowe pola z kodem", "WithFieldCode", &W::WithFieldCode, R::Always},
        {"chbReceiptAlibi", "Z numerem Alibi", "WithAlibi", &W::WithAlibi, R::Always},
        {"chbReceiptAlibiInfo", "Z informacją o Alibi", "WithAlibiInfo", &W::WithAlibiInfo, R::Always},
        {"chbReceipt90", "Obrót o 90°", "90Degree", &W::Degree90, R::Always},
        {"chbReceiptDeclNetto", "Netto - Masa deklarowana", "DeclNetto", &W::DeclNetto, R::Always},
        {"chbReceiptBeforeWeighing", "Możliwość podglądu kwitu przed ważeniem", "IsWeightCustomPreview",
         &W::IsWeightCustomPreview, R::Changed},
        {"chbReceiptStatementInfo", "Z informacją \"Złożono oświadczenie\"", "ReceiptStatementInfo",
         &W::ReceiptStatementInfo, R::Always},
        {"chbReceiptIsPhoto", "Drukuj zdjęcia z kamer", "IsPhoto", &W::IsPhoto, R::Changed},
        {"chbBlockWgtEditAfterPrint", "Zablokuj edycję ważenia po wydruku", "BlockWgtEditAfterPrint",
         &W::BlockWgtEditAfterPrint, R::Changed},
    };
    for (const auto &c : checks) {
        // The lambda outlives this function inside the save table, while checks is a local array.
        // Copying the member pointer and capturing the copy keeps the lambda from referring to an
        // array that is gone.
        bool W::*field = c.Field;
        // The captions contain Polish letters and the degree sign, so they are read as UTF-8.
        // Names and keys are plain ASCII, for which Latin-1 is enough.
        b.Check(QString::fromLatin1(c.Name), QString::fromUtf8(c.Caption), kReceipt, QString::fromLatin1(c.Key), c.Rule,
                [field](W &w) { return w.*field; });
    }
    b.Check(QStringLiteral("chbReceiptTitleChange"), QStringLiteral("Zmień tytuł na"), kReceipt,
            QStringLiteral("ReceiptTitleChanged"), R::Always, [](W &w) { return w.ReceiptTitleChanged; });
    b.Edit(QStringLiteral("edtReceiptTitle"), QString(), 255, kReceipt, QStringLiteral("ReceiptTitle"), R::Always,
           [](W &w) { return w.ReceiptTitle; });
    b.FixedOff(QStringLiteral("chbReceiptBoxSumOnly"), QStringLiteral("Suma opakowań bez szczegółów"), kReceipt,
               QStringLiteral("BoxSumOnly"));
    // Changes the rule of the row that the FixedOff call just added, so nothing that adds a row
    // may come between the two statements.
    t.back().Rule = R::Always;
    b.FixedOff(QStringLiteral("chbReceiptDirtyNoDetails"), QStringLiteral("Zanieczyszczenia bez szczegółów"));
    b.EndGroup();
    b.Group(QStringLiteral("gbFooter"), QStringLiteral(" Tekst stopki kwitu ważenia (max. 250 znaków) "));
    // Each footer line needs two rows because the text shown differs from the text stored: a
    // fill-only row brings in the company's text, and a second one saves the edited text with the
    // marker in front.
    for (int n = 1; n <= 4; ++n) {
        // The limit applies to the typed text. The marker adds five characters on saving, so a
        // full line of 250 is stored as 255.
        QLineEdit *e = b.Edit(QStringLiteral("edtFooter%1").arg(n), QString(), 250, QString(), QString(), R::FillOnly, nullptr);
        const QString key = QStringLiteral("HeaderText%1").arg(n);
        // The company record holds the lines without the stored marker.
        t.push_back({e->objectName(), QString(), QString(), TOptionType::String, R::FillOnly, [n]() -> QVariant {
                         // OwnerCompany is checked when the row is used, not when the page is
                         // built, so a company set in between is picked up. Without one the row
                         // yields an empty value.
                         if (!OwnerCompany)
                             return QVariant();
                         // The position in this array must match the number in the control's name:
                         // n runs from 1 to 4, so edtFooter3 reads lines[2], which is HeaderText3.
                         // A fifth footer line needs a fifth entry here as well as a higher loop
                         // limit.
                         const QString *lines[] = {&OwnerCompany->HeaderText1, &OwnerCompany->HeaderText2,
                                                   &OwnerCompany->HeaderText3, &OwnerCompany->HeaderText4};
                         return *lines[n - 1];
                     }});
        TOptionRow footer{QString(), kReceipt, key, TOptionType::String, R::Always, nullptr};
        // The marker is put in front even when the field is empty, so a cleared line is stored as
        // the bare marker and not as an empty string. The text is taken from the edit at the
        // moment the value is asked for.
        footer.Value = [e] { return QVariant(QStringLiteral("@vyk@") + e->text()); };
        t.push_back(footer);
    }
    b.EndGroup();
    b.Stretch();
    more->addTab(other, QStringLiteral("Pozostałe"));

    auto *pdf = new QWidget(more);
    pdf->setObjectName(QStringLiteral("tsReceiptExport"));
    b.Begin(pdf);
    b.Group(QStringLiteral("gbPdf"), QStringLiteral(" Generowanie plików PDF "));
    b.Edit(QStringLiteral("dirEdtReceiptPdfFolder"), QStringLiteral("Ścieżka do katalogu"), 255, kReceipt,
           QStringLiteral("PdfFolder"), R::Always, [](W &w) { return w.PdfFolder; });
    b.Check(QStringLiteral("chbReceiptPdfAutoGen1"), QStringLiteral("Generuj plik pdf po 1 ważeniu"), kReceipt,
            QStringLiteral("PdfAutoGen1"), R::Always, [](W &w) { return w.PdfAutoGen1; });
    b.Check(QStringLiteral("chbReceiptPdfAutoGen2"), QStringLiteral("Generuj plik pdf po 2 ważeniu"), kReceipt,
            QStringLiteral("PdfAutoGen2"), R::Always, [](W &w) { return w.PdfAutoGen2; });
    b.Check(QStringLiteral("chbReceiptPdfWeighList"), QStringLiteral("Obsługa z okna listy ważeń"), kReceipt,
            QStringLiteral("PdfIsWeighList"), R::Always, [](W &w) { return w.PdfIsWeighList; });
    b.EndGroup();
    b.Group(QStringLiteral("gbPdfMail"), QStringLiteral(" Wysyłanie plików PDF "));
    b.Check(QStringLiteral("chbReceiptEmailCust"), QStringLiteral("Wyślij kwit na adres email kontrahenta"), kReceipt,
            QStringLiteral("ReceiptIsSendCustomer"), R::Changed, [](W &w) { return w.ReceiptIsSendCustomer; });
    b.Check(QStringLiteral("chbReceiptEmailAdress"), QStringLiteral("Wyślij kwit na poniższy adres"), kReceipt,
            QStringLiteral("ReceiptIsSendEmail"), R::Changed, [](W &w) { return w.ReceiptIsSendEmail; });
    b.Check(QStringLiteral("chbReceiptEmailBcc"), QStringLiteral("Kopia ukryta"), kReceipt, QStringLiteral("ReceiptIsBccEmail"),
            R::Changed, [](W &w) { return w.ReceiptIsBccEmail; });
    b.Edit(QStringLiteral("edtReceiptEmailAddress"), QString(), 255, kReceipt, QStringLiteral("ReceiptSendEmail"), R::Changed,
           [](W &w) { return w.ReceiptSendEmail; });
    b.Edit(QStringLiteral("edtReceiptEmailHost"), QStringLiteral("Host"), 255, kReceipt, QStringLiteral("ReceiptEmailHost"),
           R::Changed, [](W &w) { return w.ReceiptEmailHost; });
    auto *port = b.Edit(QStringLiteral("edtReceiptEmailPort"), QStringLiteral("Port"), 5, kReceipt,
                        QStringLiteral("ReceiptEmailPort"), R::Changed, [](W &w) { return w.ReceiptEmailPort; });
    // Lets digits through and nothing else; the star also accepts an empty field, so the port can
    // be cleared. The validator belongs to the edit and is deleted with it.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), port));
    b.Edit(QStringLiteral("edtReceiptEmailUser"), QStringLiteral("Od kogo (email)"), 255, kReceipt,
           QStringLiteral("ReceiptEmailUser"), R::Changed, [](W &w) { return w.ReceiptEmailUser; });
    auto *password = b.Edit(QStringLiteral("edtReceiptEmailPassword"), QStringLiteral("Hasło"), 100, kReceipt,
                            QStringLiteral("ReceiptEmailPassword"), R::Changed, [](W &w) { return w.ReceiptEmailPassword; });
    // Hides the typed characters on screen and has no effect on what is saved; the row type set
    // next deals with the stored form.
    password->setEchoMode(QLineEdit::Password);
    // Edit added an ordinary text row, and this turns it into a scrambled one. It must directly
    // follow that call: after another control, back() would be a different row and the password
    // would keep the plain type.
    t.back().Type = TOptionType::Scrambled;
    b.EndGroup();
    b.Stretch();
    more->addTab(pdf, QStringLiteral("Eksport kwitów"));

    auto *bhp = new QWidget(more);
    bhp->setObjectName(QStringLiteral("tabTicketBhp"));
    b.Begin(bhp);
    b.Check(QStringLiteral("chbTicketBhpFile"), QStringLiteral("Plik"), kReceipt, QStringLiteral("Bhp"), R::Changed,
            [](W &w) { return w.Bhp; });
    b.Edit(QStringLiteral("edtTicketBhpFile"), QString(), 255, kReceipt, QStringLiteral("BhpFile"), R::Changed,
           [](W &w) { return w.BhpFile; });
    b.Stretch();
    more->addTab(bhp, QStringLiteral("BHP"));
    tabs->addTab(more, QStringLiteral("Ustawienia dodatkowe"));
    tabs->setCurrentIndex(0);

    // Connects a button's toggled signal to a rule method that takes no arguments; the new state
    // is dropped because the rules read it again through Ticked. A name that is not found is
    // skipped without a message.
    auto on = [this](const char *name, void (TFormOptions::*rule)()) {
        if (auto *box = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            connect(box, &QAbstractButton::toggled, this, [this, rule] { (this->*rule)(); });
    };
    on("ChBoxTicketIn", &TFormOptions::ChBoxTicketInClick);
    on("ChBoxTicketOut", &TFormOptions::ChBoxTicketOutClick);
    // One of the two radio buttons is enough: choosing the graphic one unchecks this one, which
    // emits toggled too.
    on("RBtnTextPrintMode", &TFormOptions::RBtnTextPrintModeClick);
    on("ChBoxPrinterDefault", &TFormOptions::ChBoxPrinterDefaultClick);
    on("chbReceiptTitleChange", &TFormOptions::chbReceiptTitleChangeClick);
    on("chbReceiptEmailAdress", &TFormOptions::chbReceiptEmailAdressClick);
    // Whether two tickets fit on a page depends on the paper, so a change of format has to run the
    // rules as well. Both are run for either combo, which does no harm because each one works its
    // result out afresh from its own controls.
    for (const char *n : {"CmbBoxPaperFormatIn", "CmbBoxPaperFormatOut"})
        connect(Find<QComboBox>(this, n), qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
            ChBoxTicketInClick();
            ChBoxTicketOutClick();
        });
    return page;
}

// Builds the page like the ticket page, with two parts made by hand: the print mode pair and the
// hour beside its check box. The rule for the hour and the folder first runs from
// PageTicketFilled.
QWidget *TFormOptions::BuildPageReport()
{
    auto *page = new QWidget(this);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    b.Begin(page);
    b.Group(QStringLiteral("gbReportKind"), QStringLiteral(" Rodzaj wydruku "));
    auto *graphic = Radio(b, QStringLiteral("rbReportGraphic"), QStringLiteral("Wydruk w trybie graficznym"));
    auto *matrix = Radio(b, QStringLiteral("rbReportMatrix"), QStringLiteral("Wydruk w trybie tekstowym"));
    // With no options object, or with a mode other than 0 or 1, neither button is checked. The row
    // below then gives 0, the same as for graphic.
    if (m_options && m_options->PrintMode == 0)
        graphic->setChecked(true);
    else if (m_options && m_options->PrintMode == 1)
        matrix->setChecked(true);
    // The key has the same name as the one on the ticket page but lies in another section and
    // holds a number: 1 for text mode, 0 otherwise, not "graphic" or "txt".
    TOptionRow mode{QString(), QStringLiteral("Report"), QStringLiteral("PrintMode"), TOptionType::Integer, R::Always, nullptr};
    mode.Value = [matrix] { return QVariant(matrix->isChecked() ? 1 : 0); };
    m_saveTable.push_back(mode);
    b.EndGroup();
    b.Group(QStringLiteral("gbDaily"), QStringLiteral(" Raport dzienny "));
    b.Check(QStringLiteral("chbExportDailyActive"), QStringLiteral("Aktywuj raport dzienny"), kExport,
            QStringLiteral("ExportDailyActive"), R::Changed, [](W &w) { return w.ExportDailyActive; });
    auto *at = b.Check(QStringLiteral("chbExportDaily"), QStringLiteral("Eksportuj raport z ważeń o godz. "), kExport,
                       QStringLiteral("ExportDailyEnabled"), R::Changed, [](W &w) { return w.ExportDailyEnabled; });
    // The group box is found by the name given to Group above, and its layout is used straight
    // away, so the two names must stay the same.
    QWidget *daily = page->findChild<QGroupBox *>(QStringLiteral("gbDaily"));
    auto *hour = new QTimeEdit(daily);
    hour->setObjectName(QStringLiteral("dtpExportDailyHour"));
    hour->setDisplayFormat(QStringLiteral("HH:mm"));
    // The hour stands beside its box: the box keeps the first column only.
    if (auto *grid = qobject_cast<QGridLayout *>(daily->layout())) {
        // The check box was the last control added, so the last row of the grid is its row. This
        // block must therefore stay between that Check and the next builder call. The box is taken
        // out first because it is put back in column 0 alone, leaving column 1 for the hour.
        const int row = grid->rowCount() - 1;
        grid->removeWidget(at);
        grid->addWidget(at, row, 0);
        grid->addWidget(hour, row, 1, Qt::AlignLeft);
    }
    // Days as a floating-point number, with the time of day as the fraction. Without options it is
    // 0, which shows as 00:00.
    const TDateTime held = m_options ? m_options->ExportDailyTime : 0;
    hour->setTime(DelphiToQDateTime(held).time());
    // The picker holds a date and a time; only its time of day changes here.
    TOptionRow time{QString(), kExport, QStringLiteral("ExportDailyTime"), TOptionType::Float, R::Changed,
                    [held] { return QVariant(held); }};
    // Joins the stored day to the chosen time. With 45000.25 held (06:00) and 18:30 picked, the
    // day part is 45000 and the time is 66600000 / 86400000 = 0.7708, giving about 45000.7708.
    // Dropping the floor would add the new time to the old one. The held value is a copy made
    // while the page was built.
    time.Value = [hour, held] {
        const double day = std::floor(held);
        return QVariant(day + hour->time().msecsSinceStartOfDay() / 86400000.0);
    };
    m_saveTable.push_back(time);
    b.Edit(QStringLiteral("edtDirExportDaily"),
           QStringLiteral("Ścieżka do katalogu, do którego będą eksportowane pliki"), 255, kExport,
           QStringLiteral("ExportDailyFolderPath"), R::Changed, [](W &w) { return w.ExportDailyFolderPath; });
    b.EndGroup();
    b.Stretch();
    connect(Find<QCheckBox>(page, "chbExportDaily"), &QCheckBox::toggled, this, [this] { chbExportDailyClick(); });
    return page;
}

// Builds two tabs: the general export settings and the grain analysis. On the second one just the
// station's switches are made here, while the tab widget for the analysers is created empty.
QWidget *TFormOptions::BuildPageExport()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageControl2"));
    l->addWidget(tabs);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    auto *main = new QWidget(tabs);
    main->setObjectName(QStringLiteral("tsExportMain"));
    b.Begin(main);
    b.Group(QStringLiteral("gbExportWgt"), QStringLiteral(" Eksport ważenia do pliku "));
    b.Check(QStringLiteral("ChBoxExportWgt"), QStringLiteral("Automatyczny eksport danych po ważeniu"), kExport,
            QStringLiteral("ExportWgtToFile"), R::Changed, [](W &w) { return w.ExportWgtToFile; });
    b.Edit(QStringLiteral("DirEdtExport"), QStringLiteral("Ścieżka do katalogu, do którego będą eksportowane ważenia"), 255,
           kExport, QStringLiteral("PathToExportFolder"), R::Always, [](W &w) { return w.PathToExportFolder; });
    // One box per scale, numbered from 1 while the Scales array starts at 0: box 1 reads
    // Scales[0]. The first box carries the whole caption and the following ones show just their
    // number, so they read as a list. A scale that is not set up counts as not exported.
    for (int n = 1; n <= TWeightOpt::ScaleCount; ++n)
        b.Check(QStringLiteral("ChBoxExportWgt%1").arg(n),
                (n == 1 ? QStringLiteral("Eksportuj ważenia wagi nr: ") : QString()) + QString::number(n), kExport,
                QStringLiteral("ExportWgt_Nbr%1").arg(n), R::Always,
                [n](W &w) { return w.Scales[size_t(n - 1)] && w.Scales[size_t(n - 1)]->ExportWgt; });
    b.Check(QStringLiteral("ChBoxExportWgtWeighList"), QStringLiteral("Obsługa eksportu z listy ważeń"), kExport,
            QStringLiteral("ExportWgtToFileWeighList"), R::Changed, [](W &w) { return w.ExportWgtToFileWeighList; });
    b.Combo(QStringLiteral("cmbExportFileFormat"), QStringLiteral("Format pliku"),
            {QStringLiteral("Plik tekstowy [1] (*.txt)"), QStringLiteral("Plik tekstowy [2] (CP852) (*.txt)"),
             QStringLiteral("Optima (*.xml)")},
            kExport, QStringLiteral("ExportWgtToFileFormat"), R::Changed, [](W &w) { return w.ExportWgtToFileFormat; });
    b.EndGroup();
    b.Group(QStringLiteral("gbOuter"), QStringLiteral(" Eksport/Import z innego oddziału "));
    b.Check(QStringLiteral("chbCanImportOuter"), QStringLiteral("Zezwól na import ważeń z innego oddziału "), kExport,
            QStringLiteral("ImportCanOuter"), R::Changed, [](W &w) { return w.ImportCanOuter; });
    b.Check(QStringLiteral("chbCanExportOuter"), QStringLiteral("Zezwól na eksport ważeń do innego oddziału "), kExport,
            QStringLiteral("ExportCanOuter"), R::Changed, [](W &w) { return w.ExportCanOuter; });
    b.EndGroup();
    b.Stretch();
    tabs->addTab(main, QStringLiteral("Ustawienia ogólne"));

    // The grain analysis: the station's switches here, the analysers themselves on
    // pgcGrain (one tab each, with their add, delete and move actions: AttachGrainFrames).
    const QString kGrain = QStringLiteral("Analizatory");
    auto *grain = new QWidget(tabs);
    grain->setObjectName(QStringLiteral("tabGrain"));
    auto *gl = new QVBoxLayout(grain);
    // The switches get a widget of their own, so that the builder lays out just this upper part
    // and the analysers' tabs can sit below it in the outer layout.
    auto *settings = new QWidget(grain);
    gl->addWidget(settings);
    b.Begin(settings);
    b.Group(QStringLiteral("gbGrainImport"), QStringLiteral(" Import danych z analizy ziarna "));
    // GrainManager may be null, so the readers on this tab test it first and fall back to off, to
    // the first process type or to an empty folder.
    b.Check(QStringLiteral("chbIsGrainActive"), QStringLiteral("Aktywny"), kGrain, QStringLiteral("GrainIsActive"),
            R::Changed, [](W &w) { return w.GrainManager && w.GrainManager->GrainIsActive; });
    b.Check(QStringLiteral("chbGrainIsFirst"), QStringLiteral("Pierwsze ważenie"), kGrain, QStringLiteral("GrainIsFirst"),
            R::Changed, [](W &w) { return w.GrainManager && w.GrainManager->GrainIsFirst; });
    b.Check(QStringLiteral("chbGrainIsSecond"), QStringLiteral("Drugie ważenie"), kGrain,
            QStringLiteral("GrainIsSecond"), R::Changed,
            [](W &w) { return w.GrainManager && w.GrainManager->GrainIsSecond; });
    b.Combo(QStringLiteral("cmbGrainProcessType"), QStringLiteral("Typ procesu"),
            {QStringLiteral("Wybór analizatora"), QStringLiteral("Kolejka")}, kGrain, QStringLiteral("GrainProcessType"),
            R::Changed, [](W &w) { return w.GrainManager ? w.GrainManager->GrainProcessType : 0; });
    // Each analyser's frame has a kind combo of the same name: the row names this one.
    m_saveTable.back().Control = QStringLiteral("gbGrainImport/cmbGrainProcessType");
    b.Check(QStringLiteral("chbGrainIsLog"), QStringLiteral("Logowanie"), kGrain, QStringLiteral("IsLogEnabled"),
            R::Changed, [](W &w) { return w.GrainManager && w.GrainManager->IsLogEnabled; });
    b.Edit(QStringLiteral("edtGrainLogPath"), QString(), 255, kGrain, QStringLiteral("LogFolder"), R::Changed,
           [](W &w) { return w.GrainManager ? w.GrainManager->LogFolder : QString(); });
    b.EndGroup();
    auto *analysers = new QTabWidget(grain);
    analysers->setObjectName(QStringLiteral("pgcGrain"));
    // The stretch factor gives the spare height to the analysers and leaves the switches at their
    // natural size.
    gl->addWidget(analysers, 1);
    tabs->addTab(grain, QStringLiteral("Analiza ziarna"));
    // Both boxes share one rule, because the log folder depends on the two of them together.
    for (const char *n : {"chbIsGrainActive", "chbGrainIsLog"})
        connect(Find<QCheckBox>(page, n), &QCheckBox::toggled, this, [this] { chbIsGrainActiveClick(); });
    return page;
}

// Applies the main grain switch to the controls that depend on it. Ticks and texts are left as
// they are, so switching grain analysis off and on again brings back the same settings.
void TFormOptions::chbIsGrainActiveClick()
{
    const bool on = Ticked(this, "chbIsGrainActive");
    for (const char *n : {"chbGrainIsFirst", "chbGrainIsSecond", "chbGrainIsLog"})
        if (auto *w = Find<QWidget>(this, n))
            w->setEnabled(on);
    // Searches inside the group box first. The analysers' frames hold combos of the same name, and
    // a search from the whole form could disable one of those instead.
    if (auto *box = findChild<QWidget *>(QStringLiteral("gbGrainImport")))
        if (auto *c = box->findChild<QComboBox *>(QStringLiteral("cmbGrainProcessType")))
            c->setEnabled(on);
    // Both conditions are needed: a disabled logging box keeps its tick, so with logging ticked
    // and grain analysis off the folder field would otherwise stay open for editing.
    EnableControls({Find<QWidget>(this, "edtGrainLogPath")}, on && Ticked(this, "chbGrainIsLog"));
    // The analyser list actions (when the analysers are shown) follow the switch too.
    for (const char *n : {"actGrainAdd", "actGrainDel", "actGrainLeft", "actGrainRight"})
        if (auto *a = findChild<QAction *>(QString::fromLatin1(n)))
            a->setEnabled(on);
}

// Brings the dependent controls into line after the values have been filled in. The rules are
// called directly because toggled is emitted on a change alone: a box that starts off and is
// filled with off sends nothing. Despite the name, it also covers the report and export pages.
void TFormOptions::PageTicketFilled()
{
    ChBoxTicketInClick();
    ChBoxTicketOutClick();
    RBtnTextPrintModeClick();
    ChBoxPrinterDefaultClick();
    chbReceiptTitleChangeClick();
    chbReceiptEmailAdressClick();
    chbExportDailyClick();
    chbIsGrainActiveClick();
    // The printer: the stored one when installed, the first when none is stored.
    if (auto *printers = Find<QComboBox>(this, "CmbPrinterList"); printers && m_options && !Ticked(this, "ChBoxPrinterDefault")) {
        // An empty list gives index -1, meaning no selection. A stored printer that is no longer
        // installed ends the same way, since findText returns -1 for it; the first printer is not
        // put in its place, so the user can see that the stored one is gone. The match is exact,
        // including case.
        if (m_options->PrinterName.isEmpty())
            printers->setCurrentIndex(printers->count() > 0 ? 0 : -1);
        else
            printers->setCurrentIndex(printers->findText(m_options->PrinterName, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

// Keeps the entry ticket's controls consistent: paper and copies follow the print box, while
// tickets per page also needs A4. The page must have been built before this runs, as the combo and
// the spin box are used directly.
void TFormOptions::ChBoxTicketInClick()
{
    const bool on = Ticked(this, "ChBoxTicketIn");
    EnableControls({Find<QWidget>(this, "CmbBoxPaperFormatIn"), Find<QWidget>(this, "SEdtCopiesIn")}, on);
    auto *paper = Find<QComboBox>(this, "CmbBoxPaperFormatIn");
    auto *perPage = Find<QSpinBox>(this, "SEdtTicketPerPageIn");
    // A5 holds one ticket, so a 2 left over from A4 goes back to 1. Returning to A4 unlocks the
    // field but does not restore the 2. The m_filled test keeps this from overwriting a value
    // while the controls are still being filled.
    if (paper->currentIndex() == 0 && m_filled)
        perPage->setValue(1);
    EnableControls({perPage}, on && paper->currentIndex() == 1);
}

// The same rule for the exit ticket, working on its own set of controls; a change to one of the
// two methods usually belongs in the other.
void TFormOptions::ChBoxTicketOutClick()
{
    const bool on = Ticked(this, "ChBoxTicketOut");
    EnableControls({Find<QWidget>(this, "CmbBoxPaperFormatOut"), Find<QWidget>(this, "SEdtCopiesOut")}, on);
    auto *paper = Find<QComboBox>(this, "CmbBoxPaperFormatOut");
    auto *perPage = Find<QSpinBox>(this, "SEdtTicketPerPageOut");
    if (paper->currentIndex() == 0 && m_filled)
        perPage->setValue(1);
    EnableControls({perPage}, on && paper->currentIndex() == 1);
}

// Opens the matrix printer settings in text mode and locks them in graphic mode, without clearing
// them.
void TFormOptions::RBtnTextPrintModeClick()
{
    const bool text = Ticked(this, "RBtnTextPrintMode");
    // The font boxes are listed besides their group because Qt keeps a child that was disabled on
    // its own disabled when the parent is enabled again. Having been locked one by one, they must
    // be unlocked one by one.
    for (const char *n : {"cmbReceiptESC", "chbReceiptOEM", "chbReceiptGraphicSym", "chbReceiptEop", "gbReceiptFont",
                          "chbReceiptFont12cpi", "chbReceiptFont15cpi", "chbReceiptFontWide", "chbReceiptFontCondensed"})
        if (auto *w = Find<QWidget>(this, n))
            w->setEnabled(text);
}

// Passes the tick, the label and the combo on to DefaultPrinterRule. PageTicketFilled calls this
// before it selects the stored printer, and makes that selection just when the box is unticked.
void TFormOptions::ChBoxPrinterDefaultClick()
{
    DefaultPrinterRule(Ticked(this, "ChBoxPrinterDefault"), Find<QWidget>(this, "LblChoosePrinter"),
                       Find<QComboBox>(this, "CmbPrinterList"));
}

void TFormOptions::chbReceiptTitleChangeClick()
{
    EnableControls({Find<QWidget>(this, "edtReceiptTitle")}, Ticked(this, "chbReceiptTitleChange"));
}

// Governs the fixed address alone. Sending to the customer and the blind copy have their own boxes
// and stay usable either way.
void TFormOptions::chbReceiptEmailAdressClick()
{
    EnableControls({Find<QWidget>(this, "edtReceiptEmailAddress")}, Ticked(this, "chbReceiptEmailAdress"));
}

// The hour and the folder can be edited just while the timed export is on. Disabling the picker
// does not clear it, so the save row still reads the same time from it.
void TFormOptions::chbExportDailyClick()
{
    const bool on = Ticked(this, "chbExportDaily");
    EnableControls({Find<QWidget>(this, "dtpExportDailyHour"), Find<QWidget>(this, "edtDirExportDaily")}, on);
}
