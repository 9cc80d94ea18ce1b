// The pages of users and of the station's own enterprises with the ticket
// numbering, and the pages of invoices, the ERP links and plate recognition.
// The user and enterprise lists and their actions work on the database at once;
// the page switches kept in the settings have rows of the save table, and the
// settings shared by every station of the database are listed by
// SharedSettingChanges.
#include "core/vykResources.h"
#include "options/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykUtilsWidgets.h"
#include "exchange/vykConnectionMSSQL.h"
#include "options/OptionsPageBuilder.h"
#include "shell/vykWeightClasses.h"

namespace {

// Section name given to the rows for LoginAutUserID and ChooseCmp; the default enterprise row uses
// "Company" instead.
const QString P = QStringLiteral("Params");

// Searches all descendants of o by class and object name and gives null when nothing matches. The
// names set while the pages are built are therefore the link between widgets and handlers:
// renaming a widget means changing each lookup of that name too, since the compiler can't notice a
// mismatch.
template <typename T> T *Find(const QObject *o, const QString &name) { return o->findChild<T *>(name); }

// Makes a flat, table-like list: without root decoration no expand arrows are drawn, and the
// number of header labels sets the number of columns. The parent owns the list; the caller still
// has to put it in a layout.
QTreeWidget *List(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(columns);
    return l;
}

// Puts the button into the layout but connects nothing, so the object name is the handle by which
// other code reaches it. The layout need not belong to a widget yet, because the button already
// has its own parent.
QPushButton *Button(QWidget *parent, QLayout *layout, const QString &name, const QString &caption, bool enabled = true)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setEnabled(enabled);
    layout->addWidget(b);
    return b;
}

// Returns an empty page without a layout. The caller either hands it to the page builder's Begin
// or gives it a layout of its own, as the connection tab and the plate recognition tabs do.
QWidget *Tab(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *w = new QWidget(tabs);
    w->setObjectName(name);
    tabs->addTab(w, caption);
    return w;
}

} // namespace

// Builds the page from m_options, which may be null: the log-on switch then starts unchecked and
// the automatic user id is 0. Of everything on the page only that id gets a row in the save table;
// the log-on switch is picked up by SharedSettingChanges.
QWidget *TFormOptions::BuildPageUsers()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    l->addLayout(bar);
    Button(page, bar, QStringLiteral("AkcAddUser"), QStringLiteral("Dodaj"));
    Button(page, bar, QStringLiteral("AkcDelUser"), QStringLiteral("Usuń"));
    Button(page, bar, QStringLiteral("AkcEditUser"), QStringLiteral("Edytuj"));
    Button(page, bar, QStringLiteral("AkcChangePass"), QStringLiteral("Zmień hasło"));
    Button(page, bar, QStringLiteral("AkcUserAccessRights"), QStringLiteral("Uprawnienia"));
    // Log-on: the automatic user, and log-on by login and password.
    auto *login = new QToolButton(page);
    login->setObjectName(QStringLiteral("actLoginAutList"));
    login->setText(QStringLiteral("Logowanie"));
    login->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(login);
    menu->addAction(QStringLiteral("Ustaw automatyczne logowanie"))->setObjectName(QStringLiteral("actLoginAut"));
    menu->addAction(QStringLiteral("Anuluj automatyczne logowanie"))->setObjectName(QStringLiteral("actLoginAutCancel"));
    QAction *withLogin = menu->addAction(QStringLiteral("Login + Hasło"));
    withLogin->setObjectName(QStringLiteral("actLoginWithLogin"));
    withLogin->setCheckable(true);
    // This starting state is the one SharedSettingChanges later compares with
    // m_options->UserLogWithLogin, so an untouched switch reports no change.
    withLogin->setChecked(m_options && m_options->UserLogWithLogin);
    login->setMenu(menu);
    // The button itself carries the id of the automatic user, in its dynamic property "Tag". The
    // save row below reads it back from there, so whatever changes the automatic user has to
    // update this property.
    login->setProperty("Tag", m_options ? m_options->LoginAutUserID : 0);
    bar->addWidget(login);
    auto *signature = new QPushButton(QStringLiteral("Podpis"), page);
    signature->setObjectName(QStringLiteral("actUserSignotec"));
    // Starts both disabled and hidden; the picture label further down is hidden as well, so
    // neither takes room in the layout.
    signature->setEnabled(false);
    signature->hide();
    bar->addWidget(signature);
    bar->addStretch(1);
    auto *users = List(page, QStringLiteral("ListViewUsers"), {QStringLiteral("Imię"), QStringLiteral("Nazwisko"),
                                                              QStringLiteral("Status")});
    users->setProperty("Tag", 0);
    l->addWidget(users, 1);
    auto *picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("imgUserSignotec"));
    picture->hide();
    l->addWidget(picture);

    // The automatic log-on user: the id the list's action leaves on the button.
    TOptionRow aut{QString(), P, QStringLiteral("LoginAutUserID"), TOptionType::Integer, TOptionRule::Changed,
                   [o = m_options]() -> QVariant { return o ? QVariant(o->LoginAutUserID) : QVariant(); }};
    // The row compares two sources: the function passed above gives the id held in the options,
    // this one the id now on the button. It keeps a plain pointer to the button, so the row may be
    // read only while this page exists.
    aut.Value = [login]() -> QVariant { return login->property("Tag").toInt(); };
    m_saveTable.push_back(aut);
    return page;
}

// Joins two parts: the enterprise list with its buttons, laid out by hand, and below it the
// numbering settings, laid out by the page builder in a widget of their own. Most of the numbering
// fields are filled here directly from m_options, because their builder calls name no section or
// key.
QWidget *TFormOptions::BuildPageLicense()
{
    auto *page = new QWidget(this);
    auto *l = new QVBoxLayout(page);
    auto *group = new QGroupBox(QStringLiteral(" Dane teleadresowe licencjobiorcy "), page);
    group->setObjectName(QStringLiteral("gbLicence"));
    auto *gl = new QVBoxLayout(group);
    auto *bar = new QHBoxLayout;
    gl->addLayout(bar);
    // The four enterprise buttons start disabled, unlike those of the users page.
    Button(group, bar, QStringLiteral("AkcAddLic"), QStringLiteral("Dodaj"), false);
    Button(group, bar, QStringLiteral("AkcChangeLic"), QStringLiteral("Zmień"), false);
    Button(group, bar, QStringLiteral("AkcSetLic"), QStringLiteral("Licencja domyślna"), false);
    Button(group, bar, QStringLiteral("AkcDelLic"), QStringLiteral("Usuń"), false);
    bar->addStretch(1);
    gl->addWidget(List(group, QStringLiteral("ListViewLic"),
                       {QStringLiteral("Nazwa"), QStringLiteral("Adres"), QStringLiteral("Kod pocztowy, miejscowość"),
                        QStringLiteral("Tel."), QStringLiteral("Fax"), QStringLiteral("NIP")}),
                  1);
    l->addWidget(group, 1);

    auto *rest = new QWidget(page);
    l->addWidget(rest);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    using W = TWeightOpt;
    b.Begin(rest);
    b.Check(QStringLiteral("ChBoxChooseLic"), QStringLiteral("Możliwość wyboru firmy, na rzecz której będzie wykonywane ważenie"),
            P, QStringLiteral("ChooseCmp"), R::Changed, [](W &w) { return w.ChooseCmp; });
    // The position in this list is the stored value: 0 is NUMER/ROK, 3 is NUMER DLA TYPU/ROK and 6
    // is the daily number with the customer. SharedSettingChanges passes the index on as
    // FORMAT_NUM, so new formats belong at the end; inserting one earlier would change the meaning
    // of numbers already stored.
    b.Combo(QStringLiteral("cmbWgtNumFormat"), QStringLiteral("Format numeracji"),
            {QStringLiteral("NUMER/ROK"), QStringLiteral("NUMER DLA KLIENTA/ROK"),
             QStringLiteral("KOD/TYP/NUMER DLA KLIENTA/NUMER/ROK"), QStringLiteral("NUMER DLA TYPU/ROK"),
             QStringLiteral("NUMER/MIESIĄC/ROK"), QStringLiteral("TYP/NUMER/MIESIĄC/ROK"),
             QStringLiteral("NUMER/DZIEŃ/MIESIĄC/ROK/KLIENT")},
            QString(), QString(), R::FillOnly, nullptr)
        ->setCurrentIndex(m_options ? m_options->FormatNum : 0);
    b.Check(QStringLiteral("chbTicketNbrOnFirst"), QStringLiteral("Przypisz numer kwitu przy pierwszym ważeniu"), QString(),
            QString(), R::FillOnly, nullptr)
        ->setChecked(m_options && m_options->TicketNumOnFirst);
    auto *number = b.Edit(QStringLiteral("EdtTicketNbr"), QStringLiteral("Numer ważenia"), 10, QString(), QString(),
                          R::FillOnly, nullptr);
    // Three dots stand in the field until a number is put there, and Tag starts at -1 along with
    // them.
    number->setText(QStringLiteral("..."));
    number->setProperty("Tag", -1);
    // Accepts digits or exactly three dots, so the starting text passes as valid. "0042" and an
    // empty field are accepted too, "12a" can't be typed, and ".." counts only as an unfinished
    // entry.
    number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*|\\.\\.\\.")), number));
    auto *year = new QLabel(QStringLiteral("/ ...."), rest);
    year->setObjectName(QStringLiteral("LblYearTicketNbr"));
    b.Place(nullptr, year);
    b.Edit(QStringLiteral("edtNumFormatCust"), QStringLiteral("Kontrahent"), 0, QString(), QString(), R::FillOnly, nullptr)
        ->setReadOnly(true);
    b.Stretch();
    // The default enterprise, as the options hold it (the list's set-default action puts it there).
    TOptionRow cmp{QString(), QStringLiteral("Company"), QStringLiteral("CmpId"), TOptionType::Integer, R::Always, nullptr};
    // Reads the id from the options at the moment the row is evaluated, not from a widget, so a
    // default chosen after the page was built is still seen. The row has no function for a former
    // value, which the row of the automatic user does have.
    cmp.Value = [o = m_options]() -> QVariant { return o ? QVariant(o->CmpId) : QVariant(); };
    m_saveTable.push_back(cmp);
    return page;
}

// Compares the widgets with the values still held in m_options, so it has to run before the new
// values are copied there; afterwards nothing would differ. Each entry holds a name, a text, a
// number and a flag, and only the part that suits the setting is filled. For the photo folder, a
// changed DirEdtVideo only triggers the entry, while its text comes from PhotoFolderSetting().
QList<TFormOptions::TSharedSetting> TFormOptions::SharedSettingChanges() const
{
    QList<TSharedSetting> out;
    // Without options there is nothing to compare with, so the list stays empty.
    if (!m_options)
        return out;
    // Each widget is tested for null before use, so a setting whose page has not been built is
    // left out of the list.
    auto *withLogin = findChild<QAction *>(QStringLiteral("actLoginWithLogin"));
    if (withLogin && withLogin->isChecked() != m_options->UserLogWithLogin)
        out.push_back({QStringLiteral("USERLOG_WITH_LOGIN"), QString(), withLogin->isChecked() ? 1 : 0, false});
    // With FormatNum 0 and the third format chosen, the entry is FORMAT_NUM with the number 2.
    auto *format = findChild<QComboBox *>(QStringLiteral("cmbWgtNumFormat"));
    if (format && format->currentIndex() != m_options->FormatNum)
        out.push_back({QStringLiteral("FORMAT_NUM"), QString(), format->currentIndex(), false});
    // This switch travels in the flag field with the number left at 0, whereas USERLOG_WITH_LOGIN
    // above is sent as the number 1 or 0. Whoever consumes the list has to keep the two forms
    // apart.
    auto *first = findChild<QCheckBox *>(QStringLiteral("chbTicketNbrOnFirst"));
    if (first && first->isChecked() != m_options->TicketNumOnFirst)
        out.push_back({QStringLiteral("TICKET_NUM_ON_FIRST"), QString(), 0, first->isChecked()});
    // The text is compared exactly as typed, so a difference in letter case or a trailing slash
    // already counts as a change.
    if (auto *gate = findChild<QLineEdit *>(QStringLiteral("edtGatePhotoFolder")))
        if (gate->text() != m_options->GatePhotoFolder)
            out.push_back({QStringLiteral("GATE_PHOTO_FOLDER"), gate->text(), 0, false});
    // The shared photo folder follows the station's camera folder.
    if (auto *video = findChild<QLineEdit *>(QStringLiteral("DirEdtVideo")))
        if (video->text() != m_options->VideoFolder)
            out.push_back({QStringLiteral("ZDJECIA_SCIEZKA"), PhotoFolderSetting(), 0, false});
    return out;
}

// ---------------------------------------------------------------------------
// Pages without a tree node, and plate recognition.

QWidget *TFormOptions::BuildPageInvoices()
{
    // The page is a child of the form from the start, which lets the lookups through the form at
    // the end of this method find its widgets. All its fields use FillOnly with an empty section
    // and key. Which controls are enabled is not settled here but by the click handlers, run from
    // OtherPagesFilled.
    auto *page = new QWidget(this);
    auto *pl = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageCtrlInvoices"));
    pl->addWidget(tabs);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    const QString none;
    // The builder is captured by reference, so a box lands in whichever tab or group was begun
    // last and the order of the calls is the order on screen. Captions are decoded as UTF-8
    // because they hold Polish letters: read as Latin-1, "ł" would turn into two characters. The
    // names are plain ASCII.
    auto check = [&](const char *name, const char *caption) {
        return b.Check(QString::fromLatin1(name), QString::fromUtf8(caption), none, none, R::FillOnly, nullptr);
    };

    auto *main = Tab(tabs, QStringLiteral("tsInvoiceMain"), QStringLiteral("Ustawienia ogólne"));
    b.Begin(main);
    check("chbInvoiceEnabled", "Włącz obsługę faktur");
    check("chbInvoiceShowAfterWeighing", "Po wykonaniu ważenia wyświetl okno obsługi faktur");
    check("chbInvoiceMg", "Wartości w [Mg]");
    check("chbInvoiceProdWithCode", "Produkt z kodem");
    check("chbInvoiceCustWithCode", "Kontrahent z kodem");
    check("chbInvoiceIsAuthor", "Kto wystawił fakturę");
    check("chbInvoiceFiltering", "Filtruj elementy dla faktury zbiorczej");
    b.Combo(QStringLiteral("cmbInvoiceNumbering"), QStringLiteral("Typ numerowania faktur"),
            {QStringLiteral("NUMER/ROK"), QStringLiteral("NUMER/MIESIĄC/ROK"), QStringLiteral("NUMER/TYP/ROK")}, none, none,
            R::FillOnly, nullptr);
    // Starts at the top of its range, five decimal places at most and one at least.
    b.Spin(QStringLiteral("seInvoicePriceAccuracy"), QStringLiteral("Dokładność ceny jednostkowej"), 1, 5, none, none,
           R::FillOnly, nullptr)
        ->setValue(5);
    auto *units = new QPushButton(QStringLiteral("Jednostki"), main);
    units->setObjectName(QStringLiteral("AkcInvoiceJmPm"));
    b.Place(nullptr, units);
    b.Place(nullptr, List(main, QStringLiteral("lvInvoicesJm"), {QStringLiteral("Aktywny / Nazwa"), QStringLiteral("Opis")}));

    auto *printing = Tab(tabs, QStringLiteral("tsInvoicePrinting"), QStringLiteral("Drukowanie"));
    // From here on the builder fills the printing tab; the general tab gets nothing more.
    b.Begin(printing);
    check("chbInvoiceDefaultPrinter", "Drukuj fakturę na drukarce domyślnej");
    auto *printerLabel = new QLabel(QStringLiteral("Wskaż drukarkę faktur"), printing);
    printerLabel->setObjectName(QStringLiteral("lblInvoicePrinter"));
    auto *printer = new QComboBox(printing);
    printer->setObjectName(QStringLiteral("cmbInvoicePrinter"));
    // The printers are read once, while the page is built, so one installed later shows up only
    // when the page is built again. With no printer at all the index is -1 and the current text is
    // empty.
    printer->addItems(QPrinterInfo::availablePrinterNames());
    printer->setCurrentIndex(printer->count() > 0 ? 0 : -1);
    b.Place(printerLabel, printer);
    b.Spin(QStringLiteral("EdtInvoiceCopy"), QStringLiteral("Liczba kopii"), 1, 5, none, none, R::FillOnly, nullptr);
    b.Combo(QStringLiteral("cmbInvoiceFormat"), QStringLiteral("Format"),
            {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("---")}, none, none, R::FillOnly, nullptr);
    check("chbInvoiceNoPreview", "Automatycznie drukuj fakturę po jej utworzeniu");
    check("chbInvoiceRotate90", "Obrót o 90°");
    // The two radio buttons exclude each other because they share a parent widget. Placing them in
    // different groups would let both be checked at once.
    auto *graphic = new QRadioButton(QStringLiteral("Wydruk w trybie graficznym"), printing);
    graphic->setObjectName(QStringLiteral("rbInvoicePrintGraphic"));
    graphic->setChecked(true);
    auto *text = new QRadioButton(QStringLiteral("Wydruk w trybie tekstowym   (drukarki igłowe)"), printing);
    text->setObjectName(QStringLiteral("rbInvoicePrintText"));
    b.Place(nullptr, graphic);
    b.Place(nullptr, text);
    // What follows up to EndGroup belongs to the dot-matrix settings, which
    // rbInvoicePrintTextClick enables in text mode only.
    b.Group(QStringLiteral("pnlInvoiceMatrix"), QString());
    auto *escLabel = new QLabel(QStringLiteral("Polecenie ESC"), printing);
    escLabel->setObjectName(QStringLiteral("lblInvoiceMatrixESC"));
    auto *esc = new QComboBox(printing);
    esc->setObjectName(QStringLiteral("cmbInvoiceMatrixESC"));
    esc->addItems({QStringLiteral("None"), QStringLiteral("Epson Generic"), QStringLiteral("HP Generic"),
                   QStringLiteral("IBM Generic")});
    b.Place(escLabel, esc);
    check("chbInvoiceMatrixOEM", "Strona kodowa OEM");
    check("chbInvoiceMatrixGraphic", "Symulowanie grafiki");
    check("chbInvoiceMatrixEOP", "Polecenie końca strony");
    b.EndGroup();
    b.Group(QStringLiteral("gbInvoiceCustom"), QStringLiteral("Niestandardowy wydruk faktury"));
    // Both fields are read-only: the user can select and copy the text, but only code can set it.
    for (const char *n : {"edtInvoiceCustom", "edtInvoiceCorCustom"})
        b.Edit(QString::fromLatin1(n), QString(), 0, none, none, R::FillOnly, nullptr)->setReadOnly(true);
    auto *customBar = new QHBoxLayout;
    // std::pair turns both literals into const char pointers, so all entries have one type even
    // though the strings differ in length. The bar has no widget yet; the buttons are created
    // under the tab and move to customHost when setLayout installs the bar there.
    for (const auto &[name, caption] : {std::pair{"actInvoiceCustomAdd", "Wczytaj fakturę"}, std::pair{"actInvoiceCustomDel", "Usuń"},
                                        std::pair{"actInvoiceCorCustomAdd", "Wczytaj korektę"},
                                        std::pair{"actInvoiceCorCustomDel", "Usuń"}})
        Button(printing, customBar, QString::fromLatin1(name), QString::fromUtf8(caption));
    auto *customHost = new QWidget(printing);
    customHost->setLayout(customBar);
    // The host widget lets the whole row of buttons be placed as a single item.
    b.Place(nullptr, customHost);
    b.EndGroup();
    b.Group(QStringLiteral("gbInvoiceFooter"), QStringLiteral(" Stopka faktury "));
    b.Edit(QStringLiteral("edtInvoiceFooter1"), QString(), 255, none, none, R::FillOnly, nullptr);
    b.Edit(QStringLiteral("edtInvoiceFooter2"), QString(), 255, none, none, R::FillOnly, nullptr);
    b.EndGroup();
    b.Stretch();
    tabs->setCurrentIndex(0);

    // Connected last, when all the widgets exist: the handlers use what they look up without
    // testing for null, so none may fire halfway through the building.
    connect(Find<QCheckBox>(this, QStringLiteral("chbInvoiceDefaultPrinter")), &QCheckBox::toggled, this,
            [this] { chbInvoiceDefaultPrinterClick(); });
    // One connection is enough for the pair, since toggled is emitted on checking and on
    // unchecking, and choosing the graphic mode unchecks this button.
    connect(text, &QRadioButton::toggled, this, [this] { rbInvoicePrintTextClick(); });
    return page;
}

void TFormOptions::chbInvoiceDefaultPrinterClick()
{
    // Hands the state of the box, the printer label and the printer list to DefaultPrinterRule,
    // which decides how they depend on each other. The invoice page must have been built before
    // this runs.
    DefaultPrinterRule(Find<QCheckBox>(this, QStringLiteral("chbInvoiceDefaultPrinter"))->isChecked(),
                       Find<QWidget>(this, QStringLiteral("lblInvoicePrinter")),
                       Find<QComboBox>(this, QStringLiteral("cmbInvoicePrinter")));
}

void TFormOptions::rbInvoicePrintTextClick()
{
    const bool text = Find<QRadioButton>(this, QStringLiteral("rbInvoicePrintText"))->isChecked();
    // The names cover a label, a combo box and check boxes, so they are looked up as plain
    // QWidget, which matches every widget class.
    for (const char *n : {"lblInvoiceMatrixESC", "cmbInvoiceMatrixESC", "chbInvoiceMatrixOEM", "chbInvoiceMatrixGraphic",
                          "chbInvoiceMatrixEOP"})
        EnableControls({Find<QWidget>(this, QString::fromLatin1(n))}, text);
}

QWidget *TFormOptions::BuildPageAxapta()
{
    // The production and archive connections are built by the same lambda and differ by a name
    // suffix, empty or "Arch"; testErpConnection depends on that pairing. As on the invoice page,
    // the fields carry no section or key, and the enabled states wait for OtherPagesFilled.
    auto *page = new QWidget(this);
    auto *pl = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageCtrlAxapta"));
    pl->addWidget(tabs);
    TOptionsPageBuilder b(m_saveTable, m_options);
    using R = TOptionRule;
    const QString none;
    // Masked fields show dots in place of the text. It is used for user names as well as
    // passwords; text() still returns the real content.
    auto edit = [&](const QString &name, const char *caption, bool masked = false) {
        auto *e = b.Edit(name, QString::fromUtf8(caption), 100, none, none, R::FillOnly, nullptr);
        if (masked)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    // The last two labels read as one sentence: the caller supplies its first half and the fixed
    // label ends it, so line1 has to be worded to run on into that ending.
    auto note = [&](QWidget *host, const char *line1) {
        auto *warn = new QLabel(QStringLiteral("UWAGA"), host);
        warn->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
        b.Place(nullptr, warn);
        b.Place(nullptr, new QLabel(QString::fromUtf8(line1), host));
        b.Place(nullptr, new QLabel(QStringLiteral("działać dopiero po zamknięciu i ponownym uruchomieniu programu."), host));
    };
    // The connection groups: production and archive.
    auto connection = [&](QWidget *host, const QString &suffix, const QString &caption) {
        // The suffix is appended to the name of every widget in the group. With "Arch" the server
        // field becomes edtAxaptaServerArch, so both groups can live in one form and still be
        // found separately.
        b.Group(QStringLiteral("gbAxapta") + suffix, caption);
        edit(QStringLiteral("edtAxaptaServer") + suffix, "Serwer");
        edit(QStringLiteral("edtAxaptaDatabase") + suffix, "Baza danych");
        edit(QStringLiteral("edtAxaptaUser") + suffix, "Użytkownik", true);
        edit(QStringLiteral("edtAxaptaPass") + suffix, "Hasło", true);
        b.Check(QStringLiteral("chbAxaptaWndAuth") + suffix, QStringLiteral("Windows Authentication"), none, none,
                R::FillOnly, nullptr);
        auto *test = new QPushButton(QStringLiteral("Test połączenia"), host);
        test->setObjectName(QStringLiteral("BtnTestMSSQL") + suffix);
        // The slot is chosen once, while the page is built: an empty suffix gives the first test
        // action, any other suffix the second.
        connect(test, &QPushButton::clicked, this, suffix.isEmpty() ? &TFormOptions::actAxaptaTestConnection1Execute
                                                                    : &TFormOptions::actAxaptaTestConnection2Execute);
        b.Place(nullptr, test);
        b.EndGroup();
    };
    auto *db = Tab(tabs, QStringLiteral("tsAxaptaDB"), QStringLiteral("Parametry połączenia"));
    // This tab has a layout of its own because it stacks two things: the production group on top
    // and, below it, a nested set of tabs that takes the remaining height.
    auto *dl = new QVBoxLayout(db);
    auto *prod = new QWidget(db);
    dl->addWidget(prod);
    b.Begin(prod);
    connection(prod, QString(), QStringLiteral(" BAZA PROD "));
    auto *inner = new QTabWidget(db);
    inner->setObjectName(QStringLiteral("PageControl2"));
    dl->addWidget(inner, 1);
    auto *arch = Tab(inner, QStringLiteral("TabSheetBazaArch"), QStringLiteral("Baza archiwum"));
    // Moves the builder to the archive tab. The lambdas above hold the builder by reference, so
    // their next calls follow it there.
    b.Begin(arch);
    connection(arch, QStringLiteral("Arch"), QStringLiteral(" BAZA ARCHIWUM "));
    // Comes after the connection group has been closed, so the branch field sits below the archive
    // box and not inside it.
    edit(QStringLiteral("edtAxaptaOddzial"), "Identyfikator oddziału");
    note(arch, "Wszelkie zmiany w parametrach połączeniowych z bazą danych będą");
    b.Stretch();
    auto *subiekt = Tab(inner, QStringLiteral("TabSheetSubiektUser"), QStringLiteral("Subiekt"));
    b.Begin(subiekt);
    note(subiekt, "Wszelkie zmiany w parametrach połączeniowych z bazą danych będą");
    b.Group(QStringLiteral("gbSubiektUser"), QStringLiteral(" Użytkownik Subiekt "));
    edit(QStringLiteral("edtSubiektUserName"), "Użytkownik", true);
    edit(QStringLiteral("EdtSubiektUserPass"), "Hasło ", true);
    b.EndGroup();
    b.Check(QStringLiteral("chbSubiektCratePZ"), QStringLiteral("Twórz dokumenty PZ/WZ w subiekcie"), none, none,
            R::FillOnly, nullptr);
    b.Combo(QStringLiteral("cmbSubiektPrint"), QStringLiteral("Drukowanie z systemu Subiekt"),
            {QStringLiteral("Brak"), QStringLiteral("Drukuj (pokaż UI)"), QStringLiteral("Drukuj (bez UI)")}, none, none,
            R::FillOnly, nullptr);
    b.Stretch();
    auto *mass = Tab(inner, QStringLiteral("tsMsSqlMassSaver"), QStringLiteral("Aktualizacja masy"));
    b.Begin(mass);
    b.Group(QStringLiteral("gbMassUpdate"), QStringLiteral(" Parametry "));
    b.Check(QStringLiteral("chbMassUpdate"), QStringLiteral("Włącz aktualizację masy"), none, none, R::FillOnly, nullptr);
    b.Spin(QStringLiteral("edtMassUpdateSeconds"), QStringLiteral("Aktualizacja masy co [s]"), 1, 9999, none, none,
           R::FillOnly, nullptr);
    b.Spin(QStringLiteral("edtMassUpdateGreater"), QStringLiteral("Aktualizacja gdy masa większa niż [kg]"), 0, 999999, none,
           none, R::FillOnly, nullptr);
    b.EndGroup();
    b.Stretch();
    inner->setCurrentIndex(0);

    auto *optima = Tab(tabs, QStringLiteral("tsOptimaAPI"), QStringLiteral("OPTIMA"));
    b.Begin(optima);
    note(optima, "Wszelkie zmiany w parametrach połączeniowych z interfejsem API");
    b.Check(QStringLiteral("chbOptimaAPI"), QStringLiteral("Połączenie z Optimą przy pomocy interfejsu API"), none, none,
            R::FillOnly, nullptr);
    b.Group(QStringLiteral("gbOptimaAPI"), QStringLiteral(" Dane do połączenia API "));
    edit(QStringLiteral("edtOptimaCompany"), "Firma");
    // The usual installation folder is preset as real text, not as a hint, so it is what the field
    // returns until something else is filled in.
    edit(QStringLiteral("edtOptimaDir"), "Katalog w którym zainstalowana jest Optima")
        ->setText(QStringLiteral("C:\\Program Files (x86)\\Comarch ERP Optima"));
    edit(QStringLiteral("edtOptimaAccount"), "Kod rachunku");
    b.EndGroup();
    b.Stretch();
    // Index 1 is the OPTIMA tab, because it was added second; a tab inserted before it would shift
    // that number. Hiding leaves its widgets in place, so chbOptimaAPIClick can still find them.
    tabs->setTabVisible(1, false);
    tabs->setCurrentIndex(0);

    for (const char *n : {"chbAxaptaWndAuth", "chbSubiektCratePZ"})
        connect(Find<QCheckBox>(this, QString::fromLatin1(n)), &QCheckBox::toggled, this, [this] { chbAxaptaWndAuthClick(); });
    connect(Find<QCheckBox>(this, QStringLiteral("chbAxaptaWndAuthArch")), &QCheckBox::toggled, this,
            [this] { chbAxaptaWndAuthArchClick(); });
    connect(Find<QCheckBox>(this, QStringLiteral("chbMassUpdate")), &QCheckBox::toggled, this, [this] { chbMassUpdateClick(); });
    connect(Find<QCheckBox>(this, QStringLiteral("chbOptimaAPI")), &QCheckBox::toggled, this, [this] { chbOptimaAPIClick(); });
    return page;
}

void TFormOptions::chbAxaptaWndAuthClick()
{
    // Windows authentication uses the account of the logged-on user, so the name and password are
    // only disabled. Their text stays and is there again when the box is cleared.
    const bool windows = Find<QCheckBox>(this, QStringLiteral("chbAxaptaWndAuth"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("edtAxaptaUser")), Find<QWidget>(this, QStringLiteral("edtAxaptaPass"))},
                   !windows);
}

void TFormOptions::chbAxaptaWndAuthArchClick()
{
    // The same rule for the archive connection, whose box is independent of the production one.
    const bool windows = Find<QCheckBox>(this, QStringLiteral("chbAxaptaWndAuthArch"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("edtAxaptaUserArch")),
                    Find<QWidget>(this, QStringLiteral("edtAxaptaPassArch"))},
                   !windows);
}

// Tests the connection with what is typed in the fields now, whether or not it has been saved. The
// call returns at once and the outcome arrives in the callback; a disabled button means that a
// test of this connection is already running, so a second call does nothing.
void TFormOptions::testErpConnection(bool Archive)
{
    const QString suffix = Archive ? QStringLiteral("Arch") : QString();
    auto *button = Find<QPushButton>(this, QStringLiteral("BtnTestMSSQL") + suffix);
    if (!button || !button->isEnabled())
        return;
    TSqlServerLogin l;
    l.Server = Find<QLineEdit>(this, QStringLiteral("edtAxaptaServer") + suffix)->text().trimmed();
    l.Database = Find<QLineEdit>(this, QStringLiteral("edtAxaptaDatabase") + suffix)->text().trimmed();
    l.WindowsAuthentication = Find<QCheckBox>(this, QStringLiteral("chbAxaptaWndAuth") + suffix)->isChecked();
    // With Windows authentication the name and password stay at their defaults in l, even if the
    // disabled fields still hold text.
    if (!l.WindowsAuthentication) {
        l.UserName = Find<QLineEdit>(this, QStringLiteral("edtAxaptaUser") + suffix)->text().trimmed();
        l.Password = Find<QLineEdit>(this, QStringLiteral("edtAxaptaPass") + suffix)->text().trimmed();
    }
    // The login may wait for its time-out: the window stays live meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    button->setEnabled(false);
    // Counts the tests under way. Each connection locks only its own button, so the production and
    // archive tests can overlap and the count can reach 2.
    ++m_erpTests;
    // The form may be closed while the login is still waiting. These pointers become null when
    // their objects are destroyed, so the callback can notice it, which a captured this could not
    // do.
    QPointer<TFormOptions> self(this);
    QPointer<QPushButton> b(button);
    const bool windows = l.WindowsAuthentication;
    // The callback touches widgets and the cursor, so it has to be run in the GUI thread.
    TSqlServerConnection::TestConnectionAsync(l, [self, b, windows](bool Connected, const QString &) {
        // Override cursors form a stack, so each test must take off the one it put on. This comes
        // before the check of self, otherwise closing the form during a test would leave the wait
        // cursor on for the whole application.
        QApplication::restoreOverrideCursor();
        if (!self)
            return;
        // The count and the button are restored before any message appears, so the form is already
        // out of its testing state while the user reads the result.
        --self->m_erpTests;
        if (b)
            b->setEnabled(true);
        // A failed login with Windows authentication gets an additional explanation after the
        // general message; a login by name and password gets the general message alone.
        if (Connected)
            ShowInfo(QStringLiteral("Połączenie zostało poprawnie nawiązane"), QApplication::applicationName());
        else
            ShowError(windows ? QStringLiteral("Brak połączenia z bazą danych!\n\n") + strtxtMSSQLWindowsAuthNotAvailable
                              : QStringLiteral("Brak połączenia z bazą danych!"),
                      true);
        // The listener is optional and is told the result last, after the message.
        if (self->ErpTestDone)
            self->ErpTestDone(Connected);
    });
}

void TFormOptions::chbMassUpdateClick()
{
    // The interval and the mass threshold can be edited only while the mass update is switched on;
    // switching it off keeps their values.
    const bool on = Find<QCheckBox>(this, QStringLiteral("chbMassUpdate"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("edtMassUpdateSeconds")),
                    Find<QWidget>(this, QStringLiteral("edtMassUpdateGreater"))},
                   on);
}

void TFormOptions::chbOptimaAPIClick()
{
    // The company, folder and account fields follow the box. The handler also runs while the
    // OPTIMA tab is hidden, so these widgets must exist even then.
    const bool on = Find<QCheckBox>(this, QStringLiteral("chbOptimaAPI"))->isChecked();
    EnableControls({Find<QWidget>(this, QStringLiteral("edtOptimaCompany")), Find<QWidget>(this, QStringLiteral("edtOptimaDir")),
                    Find<QWidget>(this, QStringLiteral("edtOptimaAccount"))},
                   on);
}

QWidget *TFormOptions::BuildPageANPR()
{
    auto *page = new QWidget(this);
    auto *pl = new QVBoxLayout(page);
    auto *tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("PageCtrlAnpr"));
    pl->addWidget(tabs);
    // Each pass makes one module tab with an empty panel; for n = 1 these are tabAnpr1, captioned
    // "Moduł 1", and pnlAnpr1. The number is part of the names, so code that looks up a panel has
    // to count from 1.
    for (int n = 1; n <= 2; ++n) {
        auto *tab = Tab(tabs, QStringLiteral("tabAnpr%1").arg(n), QStringLiteral("Moduł %1").arg(n));
        auto *tl = new QVBoxLayout(tab);
        auto *panel = new QWidget(tab);
        panel->setObjectName(QStringLiteral("pnlAnpr%1").arg(n));
        // The layout installs itself on the panel and is owned by it, so the pointer need not be
        // kept. Widgets for the module can be added through panel->layout().
        new QVBoxLayout(panel);
        tl->addWidget(panel, 1);
    }
    tabs->setCurrentIndex(0);
    return page;
}

// Brings the dependent controls in line once the pages hold their values. Filling alone is not
// enough, because toggled is emitted only when a state changes: if chbMassUpdate starts unchecked
// and is filled as unchecked, no signal comes and its spin boxes would stay enabled. Both the
// invoice page and the ERP page must have been built, as the handlers look up their widgets
// without testing for null.
void TFormOptions::OtherPagesFilled()
{
    chbInvoiceDefaultPrinterClick();
    rbInvoicePrintTextClick();
    chbAxaptaWndAuthClick();
    chbAxaptaWndAuthArchClick();
    chbMassUpdateClick();
    chbOptimaAPIClick();
}
