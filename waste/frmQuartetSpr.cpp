/*
 * Builds the window in which a quarterly waste statement is edited, together with the small modal
 * editors for its lines. The window works on the caller's statement object: the constructor copies
 * it into the controls, FillLists redraws the lists from its vectors, and each line row carries an
 * index and a kind that lead back to the element behind it. Line editors write into that object as
 * soon as their Ok is accepted, while the header fields wait for ReadControls, which runs before a
 * save or a preview. Removing a line sets its Deleted mark, so the vectors keep their order and
 * the stored indices stay valid.
 */
#include "waste/frmQuartetSpr.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/widgets/ScrollingPanel.h"
#include "core/modUser.h"
#include "core/widgets/vykDecimalSpinBox.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "dictionaries/frameCmpList.h"
#include "waste/WastePickers.h"
#include "waste/EnvSprWidgets.h"
#include "waste/WasteSprWidgets.h"
#include "waste/modWaste.h"

// Set by the constructor to the window being built. As a QPointer it turns null by itself when the
// window is destroyed, so nothing here resets it.
QPointer<TFormQuartetSpr> FormQuartetSpr;
// The line editor now open, shared by the four editor classes. EditorFrame sets it, RunEditor
// tests it as a lock, and destroying the editor clears it.
QPointer<QDialog> FormWasteSprQLine;

namespace {

const QString kDeleteQuestion = QStringLiteral("Czy chcesz usunąć wybraną pozycję?");
// This index counts deleted lines too, so it differs from the number in the first column once a
// line above has been removed.
constexpr int kLineRole = Qt::UserRole;     // index of the line in its list
// The two group headings of the biodegradable list carry -1 here, which marks them as rows without
// a line behind them.
constexpr int kKindRole = Qt::UserRole + 1; // the line's kind (1..5); 0 for owners

// Megagrams to three decimals (levels: percent to two), exact in and out.
TDecimalSpinBox *MassSpin(QWidget *parent, const char *name, int decimals = 3, int max = 9999999)
{
    return NewSprDecimal(parent, name, decimals, max);
}

QTreeWidget *List(QWidget *parent, const char *name, const QStringList &columns)
{
    // The "Lp." column is put in front of the caller's columns, so every row added to such a list
    // has to start with its running number, as FillLists does.
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setHeaderLabels(QStringList{QStringLiteral("Lp.")} + columns);
    t->setRootIsDecorated(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->header()->setStretchLastSection(true);
    return t;
}

// The count of decimals comes from the normalized value itself, so a mass is shown with the
// decimals it has and not padded to the three of the editors.
QString MassText(const TDecimal &Mg) { return Mg.Normalized().Format(Mg.Normalized().Decimals()); }
// The two-character line end has to be replaced first; the other way round its carriage return
// would stay in the text. "A\r\nB" and "A\nB" both become "A, B". The parameter is a copy, so the
// stored text keeps its lines.
QString OneLine(QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral(", ")).replace(QLatin1Char('\n'), QStringLiteral(", ")); }

// The editors' frame: caption, heading, the body, "Ok" and "Anuluj".
QVBoxLayout *EditorFrame(QDialog *d, QPushButton *&ok)
{
    d->setWindowTitle(QStringLiteral("Pozycja dokumentu"));
    auto *root = new QVBoxLayout(d);
    root->addWidget(SprHeading(d, QStringLiteral("POZYCJA DOKUMENTU")));
    auto *body = new QVBoxLayout;
    root->addLayout(body, 1);
    auto *buttons = new QDialogButtonBox(d);
    // Ok is handed back unconnected, because each editor has to write its values to the item
    // before it accepts. An editor that does not connect this button has an Ok that does nothing;
    // Cancel is complete as it stands.
    ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    root->addWidget(buttons);
    // Takes the lock that RunEditor tests. An editor built without EditorFrame would not be
    // counted as open.
    FormWasteSprQLine = d;
    return body;
}

// Opens an editor modally, one at a time; true on OK.
template <typename Editor, typename... Args> bool RunEditor(QWidget *owner, Args &&...args)
{
    // A second request while an editor is open is answered like a cancel, so the callers leave the
    // statement and the lists alone.
    if (FormWasteSprQLine)
        return false;
    // The editor lives on the stack and is gone on return, which also releases the lock. It holds
    // the pointers passed in Args, so the edited item must stay in place until exec returns; by
    // then an accepted editor has already written to it.
    Editor e(owner, std::forward<Args>(args)...);
    return e.exec() == QDialog::Accepted;
}

// The product choice of the line editors: code and name read-only, "WYBIERZ".
QPushButton *ProductRow(QDialog *d, QFormLayout *f, QLineEdit *&code, QLineEdit *&name)
{
    // Both edits are read-only so that code and name change together with the product id, through
    // ChooseProduct. The button is returned unconnected, since the id belongs to the editor that
    // calls this.
    code = SprEdit(d, "edtProductCode", 25);
    name = SprEdit(d, "edtProductName", 255);
    code->setReadOnly(true);
    name->setReadOnly(true);
    auto *choose = new QPushButton(QStringLiteral("WYBIERZ"), d);
    choose->setObjectName(QStringLiteral("BtnChoose"));
    auto *row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(choose);
    f->addRow(QStringLiteral("Kod towaru"), row);
    f->addRow(QStringLiteral("Nazwa towaru"), name);
    return choose;
}

bool ChooseProduct(QWidget *owner, TWeightOpt *options, int &id, QLineEdit *code, QLineEdit *name)
{
    // The picker starts from the present product. When no picker is installed, or it returns
    // false, the id and both edits keep their values, so the click handlers can ignore the result.
    TSimpleItem item;
    item.Id = id;
    item.Code = code->text();
    item.Name = name->text();
    if (!WastePickers().TableItem || !WastePickers().TableItem(owner, item, 1, options))
        return false;
    id = item.Id;
    code->setText(item.Code);
    name->setText(item.Name);
    return true;
}

} // namespace

// ---- the statement window -----------------------------------------------------------

TFormQuartetSpr::TFormQuartetSpr(QWidget *Owner, TWasteQuartet *Statement, TWeightOpt *Options)
    : QDialog(Owner), m_statement(Statement), m_options(Options), m_new(Statement->Id == 0)
{
    // The initializer list has already read Statement->Id, so Statement must not be null, and it
    // has to live as long as the window is in use. An Id of 0 makes the statement a new one; m_new
    // then decides where the header comes from and whether it is remembered.
    FormQuartetSpr = this;
    setObjectName(QStringLiteral("FormQuartetSpr"));
    setWindowTitle(QStringLiteral("Sprawozdanie"));
    auto *root = new QVBoxLayout(this);
    root->addWidget(SprHeading(this, QStringLiteral("Dane dla sprawozdania")));
    PageControl = new QTabWidget(this);
    root->addWidget(PageControl, 1);

    // "Dane ogólne"
    auto *general = new QWidget(PageControl);
    // Each page scrolls on a small screen; the buttons below stay in view.
    PageControl->addTab(ScrollingPanel(general, PageControl, QSize(1180, 540)), QStringLiteral("Dane ogólne"));
    auto *gl = new QGridLayout(general);
    auto *period = new QGroupBox(QStringLiteral("Rok i kwartał"), general);
    auto *pl = new QHBoxLayout(period);
    seYear = new QSpinBox(period);
    seYear->setObjectName(QStringLiteral("seYear"));
    // The spin box clamps to its range, so a stored year of 1999 would show as 2000 and be read
    // back as 2000. The quarter is held to 1 to 4 in the same way.
    seYear->setRange(2000, 9999);
    seQuartet = new QSpinBox(period);
    seQuartet->setObjectName(QStringLiteral("seQuartet"));
    seQuartet->setRange(1, 4);
    pl->addWidget(seYear);
    pl->addWidget(seQuartet);
    gl->addWidget(period, 0, 0);
    auto *dateBox = new QGroupBox(QStringLiteral("Data sprawozdania"), general);
    auto *dl = new QHBoxLayout(dateBox);
    dtpSprDate = NewDateEdit(dateBox);
    dtpSprDate->setObjectName(QStringLiteral("dtpSprDate"));
    dtpSprDate->setCalendarPopup(true);
    dl->addWidget(dtpSprDate);
    gl->addWidget(dateBox, 0, 1);
    auto *addressee = new QGroupBox(QStringLiteral("Adresat"), general);
    auto *al = new QVBoxLayout(addressee);
    memoAdresat = new QPlainTextEdit(addressee);
    memoAdresat->setObjectName(QStringLiteral("memoAdresat"));
    memoAdresat->setMaximumHeight(70);
    al->addWidget(memoAdresat);
    gl->addWidget(addressee, 1, 0, 1, 2);
    auto *cmp = new QGroupBox(general);
    auto *cl = new QFormLayout(cmp);
    auto *PnlCmp = new QWidget(cmp);
    PnlCmp->setObjectName(QStringLiteral("PnlCmp"));
    // The layout installs itself on the panel and is owned by it, hence no variable; it is fetched
    // through layout() below. It must exist before the company frame is added.
    new QVBoxLayout(PnlCmp);
    PnlCmp->layout()->setContentsMargins(0, 0, 0, 0);
    FrameCmp = TFrameCmpList::CreateCompact(this, PnlCmp, QStringLiteral("FrameCmpLst1FormQuartetSpr"), Options);
    PnlCmp->layout()->addWidget(FrameCmp);
    // The enterprise the statement is made for.
    cl->addRow(QStringLiteral("Przedsiębiorstwo"), PnlCmp);
    // A bundle of the header's edits. The registry edit and the two groups are made through it
    // first, and the members are copied from it after that, once the pointers are filled. The
    // bundle itself is kept in m_edits at the end, so that ReadControls and RememberHeader can
    // read the same edits.
    TSprHeaderEdits h;
    edtRejNbr = h.RegistryEdit(cmp);
    cl->addRow(QStringLiteral("Nr rejestrowy"), edtRejNbr);
    gl->addWidget(cmp, 2, 0, 1, 2);
    gl->addWidget(h.AddressGroup(general, QStringLiteral(" Adres instalacji  ")), 3, 0);
    QGroupBox *person = h.PersonGroup(general);
    edtCity = h.City;
    edtPostCode = h.PostCode;
    edtStreet = h.Street;
    edtHomeNbr = h.HomeNbr;
    edtLokNbr = h.LokNbr;
    edtUserName = h.UserName;
    edtUserMail = h.UserMail;
    edtUserTel = h.UserTel;
    edtUserFax = h.UserFax;
    gl->addWidget(person, 3, 1);

    // Adds a row of three buttons under a list and names them from the prefix: "BtnOwner" gives
    // BtnOwnerAdd, BtnOwnerEdit and BtnOwnerDel. The counter n walks the suffixes in step with the
    // captions, so both lists must keep the same order. The three slots need one common type,
    // because the pairs form a single initializer list.
    auto buttonsFor = [this](QWidget *parent, QBoxLayout *l, const char *prefix, auto add, auto edit, auto del) {
        auto *row = new QHBoxLayout;
        int n = 0;
        for (auto [caption, slot] : {std::pair{QStringLiteral("Dodaj"), add}, std::pair{QStringLiteral("Edytuj"), edit},
                                     std::pair{QStringLiteral("Usuń"), del}}) {
            auto *b = new QPushButton(caption, parent);
            b->setObjectName(QLatin1String(prefix) + QStringList{QStringLiteral("Add"), QStringLiteral("Edit"),
                                                                 QStringLiteral("Del")}[n++]);
            connect(b, &QPushButton::clicked, this, slot);
            row->addWidget(b);
        }
        row->addStretch();
        l->addLayout(row);
        return row;
    };

    auto *owners = new QGroupBox(QStringLiteral(" Właściciele nieruchomości "), general);
    auto *ol = new QVBoxLayout(owners);
    lvOwnerLine = List(owners, "lvOwnerLine",
                       {QStringLiteral("Imię i nazwisko lub nazwa właściciela"), QStringLiteral("Adres nieruchomości")});
    ol->addWidget(lvOwnerLine);
    buttonsFor(owners, ol, "BtnOwner", &TFormQuartetSpr::actOwnerAddExecute, &TFormQuartetSpr::actOwnerEditExecute,
               &TFormQuartetSpr::actOwnerDelExecute);
    auto *counts = new QFormLayout;
    seOwnerNbr = new QSpinBox(owners);
    seOwnerNbr->setObjectName(QStringLiteral("seOwnerNbr"));
    seOwnerNbr->setRange(0, 9999);
    seAttachmentNbr = new QSpinBox(owners);
    seAttachmentNbr->setObjectName(QStringLiteral("seAttachmentNbr"));
    seAttachmentNbr->setRange(0, 9999);
    counts->addRow(QStringLiteral("Liczba właścicieli, od których zostały odebrane odpady komunalne"), seOwnerNbr);
    counts->addRow(QStringLiteral("Liczba stron załączników"), seAttachmentNbr);
    ol->addLayout(counts);
    gl->addWidget(owners, 4, 0, 1, 2);

    // "Lista odpadów I"
    const QStringList lineColumns{QStringLiteral("Kod i nazwa odpadu"), QStringLiteral("Masa odpadów"),
                                  QStringLiteral("Sposób zagospodarowania")};
    auto *page1 = new QWidget(PageControl);
    PageControl->addTab(ScrollingPanel(page1, PageControl, QSize(1180, 540)), QStringLiteral("Lista odpadów I"));
    auto *p1 = new QVBoxLayout(page1);
    auto *mainBox = new QGroupBox(QStringLiteral(" Rodzaje odpadów komunalnych i sposób ich zagospodarowania "), page1);
    auto *ml = new QVBoxLayout(mainBox);
    lvWasteMain = List(mainBox, "lvWasteMain", lineColumns);
    ml->addWidget(lvWasteMain);
    buttonsFor(mainBox, ml, "BtnWasteMain", &TFormQuartetSpr::actWasteMainAddExecute,
               &TFormQuartetSpr::actWasteMainEditExecute, &TFormQuartetSpr::actWasteMainDelExecute);
    p1->addWidget(mainBox);
    auto *box200301 = new QGroupBox(QStringLiteral(" Odpad 20 03 01 "), page1);
    auto *l200301 = new QVBoxLayout(box200301);
    // Built by hand and not through List, since its two fixed rows have no running number. The
    // position of a row matters: 0 is the urban one and 1 the rural one.
    lv200301 = new QTreeWidget(box200301);
    lv200301->setObjectName(QStringLiteral("lv200301"));
    lv200301->setRootIsDecorated(false);
    lv200301->setHeaderLabels({QStringLiteral("Odebrano z"), QStringLiteral("Masa całkowita [Mg]"),
                               QStringLiteral("Poddano składowaniu [Mg]"), QStringLiteral("Poddano innym procesom [Mg]")});
    lv200301->setMaximumHeight(90);
    l200301->addWidget(lv200301);
    auto *edit200301 = new QPushButton(QStringLiteral("Edytuj"), box200301);
    edit200301->setObjectName(QStringLiteral("Btn200301Edit"));
    connect(edit200301, &QPushButton::clicked, this, &TFormQuartetSpr::actWaste203001Execute);
    l200301->addWidget(edit200301, 0, Qt::AlignLeft);
    p1->addWidget(box200301);
    auto *bioBox = new QGroupBox(QStringLiteral(" Odpady komunalne ulegające biodegradacji "), page1);
    auto *bl = new QVBoxLayout(bioBox);
    lvWasteBio = List(bioBox, "lvWasteBio", lineColumns);
    // List turns the expanding arrows off; this tree needs them back for its two group headings.
    lvWasteBio->setRootIsDecorated(true);
    bl->addWidget(lvWasteBio);
    QHBoxLayout *bioRow = buttonsFor(bioBox, bl, "BtnBioKom", &TFormQuartetSpr::actBioKomAddStoredExecute,
                                     &TFormQuartetSpr::actBioKomEditExecute, &TFormQuartetSpr::actBioKomDelExecute);
    // "Dodaj" offers the two groups.
    if (auto *add = bioBox->findChild<QPushButton *>(QStringLiteral("BtnBioKomAdd"))) {
        // buttonsFor has already tied the button to the "stored" action. Without this disconnect a
        // click could start that action besides opening the menu. The button is found by its
        // made-up name, so a change of the "BtnBioKom" prefix above must be repeated in the
        // search.
        add->disconnect(this);
        auto *pmBioKomAdd = new QMenu(add);
        pmBioKomAdd->setObjectName(QStringLiteral("pmBioKomAdd"));
        pmBioKomAdd->addAction(QStringLiteral("Przekazane do składowania na składowisku"), this,
                               &TFormQuartetSpr::actBioKomAddStoredExecute);
        pmBioKomAdd->addAction(QStringLiteral("Nieprzekazane do składowania na składowisku"), this,
                               &TFormQuartetSpr::actBioKomAddNotStoredExecute);
        add->setMenu(pmBioKomAdd);
    }
    Q_UNUSED(bioRow);
    auto *levelRow = new QFormLayout;
    seBioKomLevel = MassSpin(bioBox, "seBioKomLevel", 2, 100);
    levelRow->addRow(QStringLiteral("Osiągnięty poziom ograniczenia masy odpadów [%]"), seBioKomLevel);
    bl->addLayout(levelRow);
    p1->addWidget(bioBox);

    // "Lista odpadów II"
    auto *page2 = new QWidget(PageControl);
    PageControl->addTab(ScrollingPanel(page2, PageControl, QSize(1180, 540)), QStringLiteral("Lista odpadów II"));
    auto *p2 = new QVBoxLayout(page2);
    const QStringList recColumns{QStringLiteral("Kod i nazwa odpadu"), QStringLiteral("Masa odpadów [Mg]"),
                                 QStringLiteral("Poddano recyklingowi [Mg]"), QStringLiteral("Ponowne użycie [Mg]")};
    auto *paperBox = new QGroupBox(
        QStringLiteral(" Papier, metale, tworzywa sztuczne i szkło "), page2);
    auto *pal = new QVBoxLayout(paperBox);
    lvRecPaper = List(paperBox, "lvRecPaper", recColumns);
    pal->addWidget(lvRecPaper);
    buttonsFor(paperBox, pal, "BtnRecPaper", &TFormQuartetSpr::actRecPaperAddExecute,
               &TFormQuartetSpr::actRecPaperEditExecute, &TFormQuartetSpr::actRecPaperDelExecute);
    auto *pf = new QFormLayout;
    seRecPaperLevel = MassSpin(paperBox, "seRecPaperLevel", 2, 100);
    pf->addRow(QStringLiteral("Osiągnięty poziom recyklingu"), seRecPaperLevel);
    pal->addLayout(pf);
    p2->addWidget(paperBox);
    auto *otherBox = new QGroupBox(QStringLiteral(" Odpady budowlane i rozbiórkowe "), page2);
    auto *otl = new QVBoxLayout(otherBox);
    lvRecOther = List(otherBox, "lvRecOther", recColumns + QStringList{QStringLiteral("Odzysk innymi metodami [Mg]")});
    otl->addWidget(lvRecOther);
    buttonsFor(otherBox, otl, "BtnRecOther", &TFormQuartetSpr::actRecOtherAddExecute,
               &TFormQuartetSpr::actRecOtherEditExecute, &TFormQuartetSpr::actRecOtherDelExecute);
    auto *of = new QFormLayout;
    seRecOtherLevel = MassSpin(otherBox, "seRecOtherLevel", 2, 100);
    of->addRow(QStringLiteral("Osiągnięty poziom recyklingu"), seRecOtherLevel);
    otl->addLayout(of);
    p2->addWidget(otherBox);

    // A double click runs the same slot as the "Edytuj" button. The slots take no item and work on
    // the list's current row instead.
    connect(lvOwnerLine, &QTreeWidget::itemDoubleClicked, this, &TFormQuartetSpr::actOwnerEditExecute);
    connect(lvWasteMain, &QTreeWidget::itemDoubleClicked, this, &TFormQuartetSpr::actWasteMainEditExecute);
    connect(lv200301, &QTreeWidget::itemDoubleClicked, this, &TFormQuartetSpr::actWaste203001Execute);
    connect(lvWasteBio, &QTreeWidget::itemDoubleClicked, this, &TFormQuartetSpr::actBioKomEditExecute);
    connect(lvRecPaper, &QTreeWidget::itemDoubleClicked, this, &TFormQuartetSpr::actRecPaperEditExecute);
    connect(lvRecOther, &QTreeWidget::itemDoubleClicked, this, &TFormQuartetSpr::actRecOtherEditExecute);

    auto *buttons = new QHBoxLayout;
    auto *preview = new QPushButton(QStringLiteral("Podgląd wydruku sprawozdania"), this);
    preview->setObjectName(QStringLiteral("BtnPreview"));
    auto *save = new QPushButton(QStringLiteral("Zapisz sprawozdanie"), this);
    save->setObjectName(QStringLiteral("BtnOk"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    // Preview and save read the controls into the statement first; cancel does not, so header
    // fields typed since the last reading are dropped. Lines accepted in an editor are in the
    // statement object already.
    connect(preview, &QPushButton::clicked, this, &TFormQuartetSpr::AkcPreviewExecute);
    connect(save, &QPushButton::clicked, this, &TFormQuartetSpr::actOkExecute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Filling.
    PageControl->setCurrentIndex(0);
    // Filling comes after every control has been built, because FillLists touches all six lists
    // and the setters rely on the ranges given above.
    TWasteQuartet &s = *m_statement;
    // A stored statement stays with the enterprise it was filed for.
    if (!m_new && s.CompanyId > 0)
        FrameCmp->SelectCompany(s.CompanyId);
    // A statement is filed for a quarter that has ended: a new one offers the last
    // ended quarter (in January the fourth of the year before).
    const QDate today = QDate::currentDate();
    // Integer division gives the number of quarters already over this year: February gives 1 / 3 =
    // 0, May gives 4 / 3 = 1 and December gives 11 / 3 = 3. Zero stands for the fourth quarter of
    // the year before.
    const int ended = (today.month() - 1) / 3;
    // Year and quarter are tested apart, so a statement that brings just one of them keeps it and
    // gets the other from the calendar.
    seYear->setValue(s.Year > 0 ? s.Year : ended == 0 ? today.year() - 1 : today.year());
    seQuartet->setValue(s.Quarter > 0 ? s.Quarter : ended == 0 ? 4 : ended);
    // The person's first and last name are those of the current user, for a stored statement as
    // well as for a new one, and they are written to the statement at once. The other contact data
    // come from the header chosen below.
    const TUser &user = CurrentUserOrDefault();
    s.Person.FirstName = user.FirstName;
    s.Person.LastName = user.LastName;
    m_edits = h;
    if (m_new) {
        dtpSprDate->setDate(QDate::currentDate());
        // A new statement starts with the header left by the previous new one, see RememberHeader;
        // a stored one shows its own registry number, address, person and addressee.
        h.Show(RememberedStatementHeader());
        memoAdresat->setPlainText(RememberedStatementHeader().Addressee);
    } else {
        // A stored statement without a valid date offers today's, because the date edit always
        // holds some date and ReadControls takes it over.
        dtpSprDate->setDate(s.StatementDate.isValid() ? s.StatementDate.date() : QDate::currentDate());
        h.Show(SprHeaderOf(s.RegistryNumber, s.Address, s.Person));
        memoAdresat->setPlainText(s.Addressee);
    }
    // Set after Show, so the name displayed is the one put in s.Person above, whichever header was
    // loaded.
    edtUserName->setText(s.Person.GetFullName());
    seOwnerNbr->setValue(s.OwnerCount);
    seAttachmentNbr->setValue(s.AttachmentPageCount);
    seBioKomLevel->SetDecimalValue(s.BioReductionLevel);
    seRecPaperLevel->SetDecimalValue(s.PaperRecyclingLevel);
    seRecOtherLevel->SetDecimalValue(s.BuildingRecyclingLevel);
    FillLists();
    resize(900, 660);
    // Placed in its page, the date takes the station's format again.
    UseStationDateFormat(dtpSprDate);
}

TFormQuartetSpr::~TFormQuartetSpr()
{
    // Remembering here covers every way of closing the window, cancel included. The edits can
    // still be read: child widgets are deleted by the base class destructor, which runs after this
    // body.
    RememberHeader();
}

void TFormQuartetSpr::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
}

void TFormQuartetSpr::RememberHeader()
{
    // Editing a stored statement must not change what the next new one is offered, so only a new
    // statement's header is kept.
    if (!m_new || !edtRejNbr)
        return;
    TStatementHeader h = m_edits.Read();
    // The addressee has its own memo outside the bundle of edits, so it is added to the header by
    // hand. The constructor likewise shows it apart from h.Show.
    h.Addressee = memoAdresat->toPlainText().trimmed();
    // The function returns a reference to the shared header, so this assignment is what the next
    // window for a new statement will find.
    RememberedStatementHeader() = h;
}

void TFormQuartetSpr::ReadControls()
{
    // The values go straight into the caller's statement and stay there even if the save that
    // follows fails. The line vectors are not touched, since the editors keep them up to date. A
    // new header control has to be added both here and in the constructor's filling.
    TWasteQuartet &s = *m_statement;
    s.Year = seYear->value();
    s.Quarter = seQuartet->value();
    // The control gives a date alone; the time is fixed at midnight.
    s.StatementDate = QDateTime(dtpSprDate->date(), QTime(0, 0));
    s.CompanyId = FrameCmp ? FrameCmp->GetSelectedCompanyId() : 0;
    SprApplyHeader(m_edits.Read(), s.RegistryNumber, s.Address, s.Person);
    s.Addressee = memoAdresat->toPlainText();
    s.OwnerCount = seOwnerNbr->value();
    s.AttachmentPageCount = seAttachmentNbr->value();
    s.BioReductionLevel = seBioKomLevel->DecimalValue();
    s.PaperRecyclingLevel = seRecPaperLevel->DecimalValue();
    s.BuildingRecyclingLevel = seRecOtherLevel->DecimalValue();
}

void TFormQuartetSpr::FillLists()
{
    // The lists are emptied and rebuilt as a whole, so any row pointer taken earlier is dead after
    // this call and the current row is lost.
    const TWasteQuartet &s = *m_statement;
    lvOwnerLine->clear();
    int n = 0;
    // The number shown and the index stored part ways at a deleted entry. With three householders
    // and the second deleted, the rows read 1 and 2 while they carry the indices 0 and 2.
    for (size_t i = 0; i < s.HouseHolders.size(); ++i) {
        const TWasteQuartetHouseHolder &h = s.HouseHolders[i];
        if (h.Deleted)
            continue;
        auto *row = new QTreeWidgetItem(lvOwnerLine, {QString::number(++n), OneLine(h.Name), OneLine(h.Address)});
        row->setData(0, kLineRole, int(i));
        row->setData(0, kKindRole, 0);
    }
    // Draws one vector of lines. The texts must follow the columns set in the constructor: number,
    // waste and mass, then either the process code or the recycled and reused masses, with the
    // other recovery last. When parent is given the rows go under it and list is not used.
    auto fill = [](QTreeWidget *list, QTreeWidgetItem *parent, const std::vector<TWasteQuartetLine> &lines, int kind,
                   bool rec, bool other) {
        // The count is local to one call, so each of the two biodegradable groups is numbered from
        // 1.
        int k = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TWasteQuartetLine &l = lines[i];
            if (l.Deleted)
                continue;
            QStringList texts{QString::number(++k), l.GetDisplayText(), MassText(l.MassCollected)};
            if (rec) {
                texts << MassText(l.MassRecycled) << MassText(l.MassReused);
                if (other)
                    texts << MassText(l.MassOtherRecovery);
            } else {
                texts << l.ProcessCode;
            }
            auto *row = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(list, texts);
            row->setData(0, kLineRole, int(i));
            row->setData(0, kKindRole, kind);
        }
    };
    lvWasteMain->clear();
    fill(lvWasteMain, nullptr, s.MainLines, TWasteQuartet::Main, false, false);
    lvWasteBio->clear();
    // The headings are made anew each time because clear removed them, and they are shown even
    // when their group is empty.
    auto *g0 = new QTreeWidgetItem(lvWasteBio, {QStringLiteral("Przekazane do składowania na składowisku odpadów")});
    auto *g1 = new QTreeWidgetItem(lvWasteBio, {QStringLiteral("Nieprzekazane do składowania na składowisku odpadów")});
    for (QTreeWidgetItem *g : {g0, g1}) {
        g->setFirstColumnSpanned(true);
        // The headings are given no line index, which therefore reads as 0. The kind alone tells
        // them from the first line of a group.
        g->setData(0, kKindRole, -1);
    }
    fill(lvWasteBio, g0, s.BioStoredLines, TWasteQuartet::BioStored, false, false);
    fill(lvWasteBio, g1, s.BioNotStoredLines, TWasteQuartet::BioNotStored, false, false);
    // Rebuilt groups start collapsed, so they are opened after they have been filled.
    lvWasteBio->expandAll();
    lvRecPaper->clear();
    fill(lvRecPaper, nullptr, s.PaperRecLines, TWasteQuartet::PaperRec, true, false);
    lvRecOther->clear();
    fill(lvRecOther, nullptr, s.BuildingRecLines, TWasteQuartet::BuildingRec, true, true);
    lv200301->clear();
    // The order of these two rows is a rule: actWaste203001Execute passes the row's position on,
    // and the editor takes 0 as the urban masses and anything else as the rural ones.
    new QTreeWidgetItem(lv200301, {QStringLiteral("Z obszarów miejskich"), MassText(s.UrbanCollected),
                                   MassText(s.UrbanLandfilled), MassText(s.UrbanOtherProcessed)});
    new QTreeWidgetItem(lv200301, {QStringLiteral("Z obszarów wiejskich"), MassText(s.RuralCollected),
                                   MassText(s.RuralLandfilled), MassText(s.RuralOtherProcessed)});
}

void TFormQuartetSpr::actOkExecute()
{
    ReadControls();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    // A result above 0 counts as saved and closes the window. Otherwise the window stays open,
    // with the typed values both in the controls and in the statement.
    if (m->SaveQuartet(*m_statement) > 0) {
        accept();
        return;
    }
    // A failed save keeps everything typed and says why.
    ShowWarning(m->LastError.isEmpty() ? QStringLiteral("Sprawozdanie nie zostało zapisane.")
                                       : QStringLiteral("Sprawozdanie nie zostało zapisane: %1").arg(m->LastError),
                windowTitle());
}

void TFormQuartetSpr::AkcPreviewExecute()
{
    // Reading the controls first makes the preview show what is on the screen, saved or not.
    // Nothing is saved by this method itself.
    ReadControls();
    TModuleWaste *m = EnsureModuleWaste(m_options);
    if (!m->PrintQuartet(*m_statement, true, false))
        ShowWarning(m->LastError, windowTitle());
}

TWasteQuartetLine *TFormQuartetSpr::CurrentLine(QTreeWidget *List, int *Kind) const
{
    // Leads from the current row back to its line by kind and index. Null means that no row is
    // current, that the row has no list of lines behind it, or that the index lies outside the
    // vector. The pointer goes straight into the vector and may dangle after the next push_back,
    // so it is to be used at once and not kept.
    QTreeWidgetItem *row = List->currentItem();
    if (!row)
        return nullptr;
    const int kind = row->data(0, kKindRole).toInt();
    // This is the lookup that has to turn a group heading away: its index of 0 would pass the
    // range test as soon as the vector holds a line.
    std::vector<TWasteQuartetLine> *lines = m_statement->Lines(kind);
    const int i = row->data(0, kLineRole).toInt();
    if (!lines || i < 0 || i >= int(lines->size()))
        return nullptr;
    if (Kind)
        *Kind = kind;
    return &(*lines)[size_t(i)];
}

void TFormQuartetSpr::AddLine(int Kind, bool WithProcess, bool Rec, bool OtherRecovery)
{
    // The editor fills a local line that is appended on Ok alone, so a cancelled entry leaves
    // nothing behind. Appending keeps the indices of the earlier lines. WithProcess counts only
    // when Rec is false, and OtherRecovery only when it is true.
    TWasteQuartetLine line;
    const bool ok = Rec ? RunEditor<TFormWasteSprQRecLine>(this, OtherRecovery, &line, m_options)
                        : RunEditor<TFormWasteSprQMainLine>(this, WithProcess, &line, m_options);
    if (!ok)
        return;
    // The result of Lines is used without a test, so Kind must be one of the five kinds that have
    // a vector.
    m_statement->Lines(Kind)->push_back(line);
    FillLists();
}

void TFormQuartetSpr::EditLine(QTreeWidget *List, bool Rec, bool OtherRecovery)
{
    // The editor gets the line itself and not a copy. That works because the editors write to
    // their item in actOkExecute only, so a cancel leaves the line as it was.
    int kind = 0;
    TWasteQuartetLine *line = CurrentLine(List, &kind);
    if (!line) {
        AskToChooseSprRow();
        return;
    }
    // The kind is taken from the row because one tree holds both biodegradable groups: a line
    // under the second heading offers a process, one under the first does not. The choice must
    // agree with the WithProcess flag of the matching add handlers.
    const bool withProcess = kind == TWasteQuartet::Main || kind == TWasteQuartet::BioNotStored;
    const bool ok = Rec ? RunEditor<TFormWasteSprQRecLine>(this, OtherRecovery, line, m_options)
                        : RunEditor<TFormWasteSprQMainLine>(this, withProcess, line, m_options);
    if (ok)
        FillLists();
}

void TFormQuartetSpr::DeleteLine(QTreeWidget *List)
{
    TWasteQuartetLine *line = CurrentLine(List);
    if (!line) {
        AskToChooseSprRow();
        return;
    }
    if (!AskYesNo(kDeleteQuestion))
        return;
    // The line is marked and not erased, so it remains in the statement handed to SaveQuartet
    // while FillLists skips it. Erasing would also shift the indices of the lines after it.
    line->Deleted = true;
    FillLists();
}

void TFormQuartetSpr::actOwnerAddExecute()
{
    // The householder counterpart of AddLine, needed because these entries are of another type and
    // have a vector of their own.
    TWasteQuartetHouseHolder h;
    if (!RunEditor<TFormWasteSprQOwnerLine>(this, &h, m_options))
        return;
    m_statement->HouseHolders.push_back(h);
    FillLists();
}

namespace {

// The householder line of the list's current row; -1 after asking for one.
int chosenOwner(const QTreeWidget *List, size_t Count)
{
    const QTreeWidgetItem *row = List->currentItem();
    // Without a current row the index becomes -1 and falls through to the message, as does an
    // index beyond Count. Callers need only test for a negative result.
    const int i = row ? row->data(0, kLineRole).toInt() : -1;
    if (i >= 0 && size_t(i) < Count)
        return i;
    AskToChooseSprRow();
    return -1;
}

} // namespace

void TFormQuartetSpr::actOwnerEditExecute()
{
    const int i = chosenOwner(lvOwnerLine, m_statement->HouseHolders.size());
    if (i < 0)
        return;
    // The editor holds a pointer into the vector, so nothing may be added to HouseHolders while it
    // is open.
    if (RunEditor<TFormWasteSprQOwnerLine>(this, &m_statement->HouseHolders[size_t(i)], m_options))
        FillLists();
}

void TFormQuartetSpr::actOwnerDelExecute()
{
    const int i = chosenOwner(lvOwnerLine, m_statement->HouseHolders.size());
    // The index is tested first, so the operator is not asked to confirm a removal when no row was
    // chosen.
    if (i < 0 || !AskYesNo(kDeleteQuestion))
        return;
    m_statement->HouseHolders[size_t(i)].Deleted = true;
    FillLists();
}

// These handlers tie each list to its kind and flags. The Rec and OtherRecovery flags have to be
// the same in the add and edit handlers of one list, and to match the columns FillLists draws for
// it; otherwise an editor would offer other masses than the list shows.
void TFormQuartetSpr::actWasteMainAddExecute() { AddLine(TWasteQuartet::Main, true, false, false); }
void TFormQuartetSpr::actWasteMainEditExecute() { EditLine(lvWasteMain, false, false); }
void TFormQuartetSpr::actWasteMainDelExecute() { DeleteLine(lvWasteMain); }
// Stored biodegradable lines are entered without a process, so their last column stays empty. The
// not stored ones ask for it.
void TFormQuartetSpr::actBioKomAddStoredExecute() { AddLine(TWasteQuartet::BioStored, false, false, false); }
void TFormQuartetSpr::actBioKomAddNotStoredExecute() { AddLine(TWasteQuartet::BioNotStored, true, false, false); }
// One handler serves both groups, since EditLine reads the kind from the row.
void TFormQuartetSpr::actBioKomEditExecute() { EditLine(lvWasteBio, false, false); }
void TFormQuartetSpr::actBioKomDelExecute() { DeleteLine(lvWasteBio); }
void TFormQuartetSpr::actRecPaperAddExecute() { AddLine(TWasteQuartet::PaperRec, false, true, false); }
void TFormQuartetSpr::actRecPaperEditExecute() { EditLine(lvRecPaper, true, false); }
void TFormQuartetSpr::actRecPaperDelExecute() { DeleteLine(lvRecPaper); }
// The building waste is the one list that records recovery by other methods, hence both flags
// true.
void TFormQuartetSpr::actRecOtherAddExecute() { AddLine(TWasteQuartet::BuildingRec, false, true, true); }
void TFormQuartetSpr::actRecOtherEditExecute() { EditLine(lvRecOther, true, true); }
void TFormQuartetSpr::actRecOtherDelExecute() { DeleteLine(lvRecOther); }

void TFormQuartetSpr::actWaste203001Execute()
{
    QTreeWidgetItem *row = lv200301->currentItem();
    if (!row)
        return;
    // The editor works on the statement itself, as these masses are plain fields and not lines of
    // a vector. The row is read before the editor opens; FillLists then deletes it, so it must not
    // be used afterwards.
    if (RunEditor<TFormWasteSprQ200301Line>(this, row->text(0), lv200301->indexOfTopLevelItem(row), m_statement,
                                            m_options))
        FillLists();
}

// ---- editors ------------------------------------------------------------------------

TFormWasteSprQOwnerLine::TFormWasteSprQOwnerLine(QWidget *Owner, TWasteQuartetHouseHolder *Item, TWeightOpt *)
    : QDialog(Owner), m_item(Item)
{
    setObjectName(QStringLiteral("FormWasteSprQOwnerLine"));
    QPushButton *ok = nullptr;
    QVBoxLayout *body = EditorFrame(this, ok);
    body->addWidget(new QLabel(QStringLiteral("Imię i nazwisko lub nazwa właściciela"), this));
    // The memo starts from the stored text with its line breaks; OneLine joins them just for the
    // list.
    memoOwnerName = new QPlainTextEdit(Item->Name, this);
    memoOwnerName->setObjectName(QStringLiteral("memoOwnerName"));
    body->addWidget(memoOwnerName);
    body->addWidget(new QLabel(QStringLiteral("Adres nieruchomości"), this));
    memoOwnerAddress = new QPlainTextEdit(Item->Address, this);
    memoOwnerAddress->setObjectName(QStringLiteral("memoOwnerAddress"));
    body->addWidget(memoOwnerAddress);
    connect(ok, &QPushButton::clicked, this, &TFormWasteSprQOwnerLine::actOkExecute);
}

void TFormWasteSprQOwnerLine::actOkExecute()
{
    // Nothing is written before Ok. Spaces and line breaks around the texts are cut off, and an
    // empty name or address is accepted.
    m_item->Name = memoOwnerName->toPlainText().trimmed();
    m_item->Address = memoOwnerAddress->toPlainText().trimmed();
    accept();
}

TFormWasteSprQMainLine::TFormWasteSprQMainLine(QWidget *Owner, bool WithProcess, TWasteQuartetLine *Item,
                                               TWeightOpt *Options)
    : QDialog(Owner), m_item(Item), m_options(Options)
{
    setObjectName(QStringLiteral("FormWasteSprQMainLine"));
    QPushButton *ok = nullptr;
    QVBoxLayout *body = EditorFrame(this, ok);
    auto *f = new QFormLayout;
    body->addLayout(f);
    QPushButton *choose = ProductRow(this, f, edtProductCode, edtProductName);
    seMass = MassSpin(this, "seMass");
    f->addRow(QStringLiteral("Masa [Mg]"), seMass);
    // The box is made even when the line takes no process. It is then left empty and hidden, and
    // actOkExecute tells the two cases apart by its visibility.
    CmbBoxOdzysk = new QComboBox(this);
    CmbBoxOdzysk->setObjectName(QStringLiteral("CmbBoxOdzysk"));
    auto *processLabel = new QLabel(QStringLiteral("Sposób zagospodarowania"), this);
    f->addRow(processLabel, CmbBoxOdzysk);
    if (WithProcess) {
        TDefaultValues values;
        EnsureModuleWaste(Options)->LoadProcessCatalogues(values);
        // A line without a process keeps none until the operator chooses one.
        CmbBoxOdzysk->addItem(QStringLiteral("- - -"), 0);
        // Each entry carries two values: the id that addItem stores under Qt::UserRole, and the
        // code under the next role. The first entry has id 0 and no code, which is how a line
        // without a process is stored.
        CmbBoxOdzysk->setItemData(0, QString(), Qt::UserRole + 1);
        for (const TProcesPrzetw &p : values.RecoveryProcesses) {
            CmbBoxOdzysk->addItem(p.Code + QStringLiteral("   ") + p.Description, p.Id);
            CmbBoxOdzysk->setItemData(CmbBoxOdzysk->count() - 1, p.Code, Qt::UserRole + 1);
        }
        // A line with process id 0 finds the first entry. An id missing from the catalogue gives
        // -1 and falls back to that entry too, so pressing Ok then stores the line without a
        // process.
        const int at = CmbBoxOdzysk->findData(Item->ProcessId);
        CmbBoxOdzysk->setCurrentIndex(at >= 0 ? at : 0);
    } else {
        // The label is hidden together with the box, or it would stand alone in the form.
        CmbBoxOdzysk->setVisible(false);
        processLabel->setVisible(false);
    }
    ProductId = Item->ProductId;
    edtProductCode->setText(Item->Code);
    edtProductName->setText(Item->Name);
    seMass->SetDecimalValue(Item->MassCollected);
    connect(choose, &QPushButton::clicked, this, &TFormWasteSprQMainLine::BtnChooseClick);
    connect(ok, &QPushButton::clicked, this, &TFormWasteSprQMainLine::actOkExecute);
}

// The id is passed by reference and changes together with the two edits. It is held in the editor
// until Ok, so cancelling the editor leaves the line's product alone.
void TFormWasteSprQMainLine::BtnChooseClick() { ChooseProduct(this, m_options, ProductId, edtProductCode, edtProductName); }

void TFormWasteSprQMainLine::actOkExecute()
{
    // A line must have a product: with an id of 0, Ok writes nothing and the editor stays open.
    if (ProductId == 0)
        return;
    // Cleared first, so a line whose editor shows no process box ends up without one, whatever it
    // held before.
    m_item->ProcessId = 0;
    m_item->ProcessCode.clear();
    // isVisibleTo asks whether the box would show when the dialog does. It therefore reflects the
    // setVisible(false) of the constructor and not whether the dialog itself is on screen at this
    // moment.
    if (CmbBoxOdzysk->isVisibleTo(this) && CmbBoxOdzysk->currentIndex() >= 0) {
        m_item->ProcessId = CmbBoxOdzysk->currentData().toInt();
        m_item->ProcessCode = CmbBoxOdzysk->currentData(Qt::UserRole + 1).toString();
    }
    m_item->ProductId = ProductId;
    m_item->Code = edtProductCode->text();
    m_item->Name = edtProductName->text();
    m_item->MassCollected = seMass->DecimalValue();
    accept();
}

TFormWasteSprQ200301Line::TFormWasteSprQ200301Line(QWidget *Owner, const QString &Caption, int Row,
                                                   TWasteQuartet *Statement, TWeightOpt *)
    : QDialog(Owner), m_row(Row), m_statement(Statement)
{
    setObjectName(QStringLiteral("FormWasteSprQ200301Line"));
    QPushButton *ok = nullptr;
    QVBoxLayout *body = EditorFrame(this, ok);
    auto *f = new QFormLayout;
    body->addLayout(f);
    edtName = SprEdit(this, "edtName", 255);
    edtName->setReadOnly(true);
    edtName->setText(Caption);
    seMassSum = MassSpin(this, "seMassSum");
    seMassSklad = MassSpin(this, "seMassSklad");
    seMassProcess = MassSpin(this, "seMassProcess");
    f->addRow(edtName);
    f->addRow(QStringLiteral("Masa całkowita [Mg]"), seMassSum);
    f->addRow(QStringLiteral("Poddano składowaniu [Mg]"), seMassSklad);
    f->addRow(QStringLiteral("Poddano innym procesom [Mg]"), seMassProcess);
    // The same test on the row is repeated in actOkExecute; the two must agree, or masses read
    // from one area would be written to the other.
    const bool urban = Row == 0;
    seMassSum->SetDecimalValue(urban ? Statement->UrbanCollected : Statement->RuralCollected);
    seMassSklad->SetDecimalValue(urban ? Statement->UrbanLandfilled : Statement->RuralLandfilled);
    seMassProcess->SetDecimalValue(urban ? Statement->UrbanOtherProcessed : Statement->RuralOtherProcessed);
    connect(ok, &QPushButton::clicked, this, &TFormWasteSprQ200301Line::actOkExecute);
}

void TFormWasteSprQ200301Line::actOkExecute()
{
    TWasteQuartet &s = *m_statement;
    // The three masses are read as typed. The total is a value of its own and is not worked out
    // from the two parts.
    const TDecimal a = seMassSum->DecimalValue(), b = seMassSklad->DecimalValue(), c = seMassProcess->DecimalValue();
    if (m_row == 0) {
        s.UrbanCollected = a;
        s.UrbanLandfilled = b;
        s.UrbanOtherProcessed = c;
    } else {
        s.RuralCollected = a;
        s.RuralLandfilled = b;
        s.RuralOtherProcessed = c;
    }
    accept();
}

TFormWasteSprQRecLine::TFormWasteSprQRecLine(QWidget *Owner, bool WithOtherRecovery, TWasteQuartetLine *Item,
                                             TWeightOpt *Options)
    : QDialog(Owner), m_item(Item), m_options(Options)
{
    setObjectName(QStringLiteral("FormWasteSprQRecLine"));
    QPushButton *ok = nullptr;
    QVBoxLayout *body = EditorFrame(this, ok);
    auto *f = new QFormLayout;
    body->addLayout(f);
    QPushButton *choose = ProductRow(this, f, edtProductCode, edtProductName);
    seMass = MassSpin(this, "seMass");
    seMassRec = MassSpin(this, "seMassRec");
    seMassReuse = MassSpin(this, "seMassReuse");
    seMassOther = MassSpin(this, "seMassOther");
    f->addRow(QStringLiteral("Masa odebranych [Mg]"), seMass);
    f->addRow(QStringLiteral("Poddano recyklingowi [Mg]"), seMassRec);
    f->addRow(QStringLiteral("Ponowne użycie [Mg]"), seMassReuse);
    auto *otherLabel = new QLabel(QStringLiteral("Odzysk innymi metodami [Mg]"), this);
    f->addRow(otherLabel, seMassOther);
    // The field is hidden but still exists, so the code below can set and read it without a null
    // test.
    if (!WithOtherRecovery) {
        seMassOther->setVisible(false);
        otherLabel->setVisible(false);
    }
    ProductId = Item->ProductId;
    edtProductCode->setText(Item->Code);
    edtProductName->setText(Item->Name);
    seMass->SetDecimalValue(Item->MassCollected);
    seMassRec->SetDecimalValue(Item->MassRecycled);
    seMassReuse->SetDecimalValue(Item->MassReused);
    // A list without other recovery starts this field from an empty TDecimal, so a value the line
    // might hold is not carried along unseen.
    seMassOther->SetDecimalValue(WithOtherRecovery ? Item->MassOtherRecovery : TDecimal());
    connect(choose, &QPushButton::clicked, this, &TFormWasteSprQRecLine::BtnChooseClick);
    connect(ok, &QPushButton::clicked, this, &TFormWasteSprQRecLine::actOkExecute);
}

void TFormWasteSprQRecLine::BtnChooseClick() { ChooseProduct(this, m_options, ProductId, edtProductCode, edtProductName); }

void TFormWasteSprQRecLine::actOkExecute()
{
    // The same rule as for the main lines: no product, no write, and the editor stays open.
    if (ProductId == 0)
        return;
    m_item->ProductId = ProductId;
    m_item->Code = edtProductCode->text();
    m_item->Name = edtProductName->text();
    m_item->MassCollected = seMass->DecimalValue();
    m_item->MassRecycled = seMassRec->DecimalValue();
    m_item->MassReused = seMassReuse->DecimalValue();
    // A hidden field writes an empty TDecimal, so for the paper, metal, plastic and glass list
    // this mass is reset on each Ok.
    m_item->MassOtherRecovery = seMassOther->isVisibleTo(this) ? seMassOther->DecimalValue() : TDecimal();
    accept();
}
