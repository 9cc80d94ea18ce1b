/*
 * Edits the header of one wagon set held by the caller in a TCompositionItem. The constructor
 * copies the item into the fields, the pick buttons open the dictionary grids on a read-only
 * field, and AkcOkExecute gathers everything and passes it to ModuleComposition->SaveComposition.
 * Customer, product and dictionary-2 values travel as ids in the "Tag" property of their line
 * edits, beside the text shown. The item's id, name, description and date are written back after a
 * successful save, so Cancel leaves it as it was.
 */
#include "stock/wagonsets/frmCompAddEdit.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/widgets/vykDateEdits.h"
#include "core/vykResources.h"
#include "dictionaries/windows/frmCustomerGrid.h"
#include "dictionaries/windows/frmTabGrid.h"
#include "shell/vykWeightClasses.h"
#include "stock/wagonsets/WagonSetWidgets.h"
#include "stock/wagonsets/modComposition.h"
#include "weighing/sidewin/SideCommon.h"

// A QPointer, so it turns null by itself when the dialog is destroyed.
QPointer<TFormAddOrEditComp> FormAddOrEditComp;

// The item is borrowed and must outlive the dialog. An id of 0 or less, or a null item, opens it
// as a new set; a positive id fills the fields from the item.
TFormAddOrEditComp::TFormAddOrEditComp(QWidget *Owner, TWeightOpt *Options, TCompositionItem *Item)
    : QDialog(Owner), m_options(Options), m_item(Item)
{
    FormAddOrEditComp = this;
    setObjectName(QStringLiteral("FormAddOrEditComp"));
    setWindowTitle(QStringLiteral("SKŁAD WAGONÓW"));
    auto *main = new QVBoxLayout(this);
    LblInfoForm = new QLabel(QStringLiteral("Dodaj nowy skład"), this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont f = LblInfoForm->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    LblInfoForm->setFont(f);
    main->addWidget(LblInfoForm);

    auto *g = new QGridLayout;
    main->addLayout(g);
    // Every field starts with "Tag" 0, meaning no dictionary entry. The name and description never
    // get another value; in the read-only fields it holds the id that OK stores.
    auto edit = [this](const char *name, int max, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(max);
        e->setReadOnly(readOnly);
        e->setProperty("Tag", 0);
        e->setMinimumWidth(320);
        return e;
    };
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this a focused pick button would become the dialog's default and take Enter; so
        // Enter stays with OK.
        b->setAutoDefault(false);
        return b;
    };
    LblName = new QLabel(QStringLiteral("NAZWA SKŁADU"), this);
    LblName->setObjectName(QStringLiteral("LblName"));
    EdtName = edit("EdtName", 50, false);
    g->addWidget(LblName, 0, 0);
    g->addWidget(EdtName, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("DATA UTWORZENIA"), this), 1, 0);
    DT_Create = NewDateEdit(this);
    DT_Create->setObjectName(QStringLiteral("DT_Create"));
    DT_Create->setCalendarPopup(true);
    DTH_Create = new QTimeEdit(this);
    DTH_Create->setObjectName(QStringLiteral("DTH_Create"));
    DTH_Create->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *dates = new QHBoxLayout;
    dates->addWidget(DT_Create);
    dates->addWidget(DTH_Create);
    dates->addStretch(1);
    g->addLayout(dates, 1, 1, 1, 3);

    const QString customer = Options && Options->CustomerTable ? Options->CustomerTable->Name : QString();
    lblCustomer = new QLabel(customer, this);
    lblCustomer->setObjectName(QStringLiteral("lblCustomer"));
    EdtCustomer = edit("EdtCustomer", 255, true);
    BtnCustomer = button("BtnCustomer", QStringLiteral("Wybierz"));
    BtnCustomerClear = button("BtnCustomerClear", QStringLiteral("Usuń"));
    g->addWidget(lblCustomer, 2, 0);
    g->addWidget(EdtCustomer, 2, 1);
    g->addWidget(BtnCustomer, 2, 2);
    g->addWidget(BtnCustomerClear, 2, 3);

    // Tables are numbered from 1 and the array from 0: tabName(2) reads DictionaryTables[1]. A
    // table that is not set gives an empty caption.
    auto tabName = [Options](int n) {
        const TCnfTable *t = Options ? Options->DictionaryTables[size_t(n - 1)].get() : nullptr;
        return t ? t->Name : QString();
    };
    lblTab1 = new QLabel(tabName(1), this);
    lblTab1->setObjectName(QStringLiteral("lblTab1"));
    edtTab1 = edit("edtTab1", 255, true);
    BtnTab1 = button("BtnTab1", QStringLiteral("Wybierz"));
    BtnTab1Clear = button("BtnTab1Clear", QStringLiteral("Usuń"));
    g->addWidget(lblTab1, 3, 0);
    g->addWidget(edtTab1, 3, 1);
    g->addWidget(BtnTab1, 3, 2);
    g->addWidget(BtnTab1Clear, 3, 3);
    lblTab2 = new QLabel(tabName(2), this);
    lblTab2->setObjectName(QStringLiteral("lblTab2"));
    edtTab2 = edit("edtTab2", 255, true);
    BtnTab2 = button("BtnTab2", QStringLiteral("Wybierz"));
    BtnTab2Clear = button("BtnTab2Clear", QStringLiteral("Usuń"));
    g->addWidget(lblTab2, 4, 0);
    g->addWidget(edtTab2, 4, 1);
    g->addWidget(BtnTab2, 4, 2);
    g->addWidget(BtnTab2Clear, 4, 3);
    lblDescription = new QLabel(QStringLiteral("OPIS"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    edtDescription = edit("edtDescription", 250, false);
    g->addWidget(lblDescription, 5, 0);
    g->addWidget(edtDescription, 5, 1, 1, 3);
    // Without dictionary 2 its row goes and the description takes its place.
    const bool tab2 = Options && Options->DictionaryTables[1] && Options->DictionaryTables[1]->Active;
    // The widgets are hidden and not left out, so the pointers stay valid and the code below can
    // use them without a test.
    for (QWidget *w : std::initializer_list<QWidget *>{lblTab2, edtTab2, BtnTab2, BtnTab2Clear})
        w->setVisible(tab2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    main->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, &TFormAddOrEditComp::AkcOkExecute);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnCustomer, &QPushButton::clicked, this, &TFormAddOrEditComp::ChooseCustomer);
    connect(BtnTab1, &QPushButton::clicked, this, [this] { ChooseTab(1); });
    connect(BtnTab2, &QPushButton::clicked, this, [this] { ChooseTab(2); });
    // Text and "Tag" are cleared together; with the text alone cleared, OK would still store the
    // old id.
    for (auto [b, e] : {std::pair{BtnCustomerClear, EdtCustomer}, {BtnTab1Clear, edtTab1}, {BtnTab2Clear, edtTab2}})
        connect(b, &QPushButton::clicked, this, [e = e] {
            e->clear();
            e->setProperty("Tag", 0);
        });

    const QDateTime now = QDateTime::currentDateTime();
    if (!m_item || m_item->Id <= 0) {
        DT_Create->setDate(now.date());
        DTH_Create->setTime(now.time());
    } else {
        LblInfoForm->setText(strtxtCompAddEdit_01);
        EdtName->setText(m_item->Name);
        // A stored set without a valid creation date is offered the present moment, and OK then
        // saves that.
        const QDateTime c = m_item->CreatedAt.isValid() ? m_item->CreatedAt : now;
        DT_Create->setDate(c.date());
        DTH_Create->setTime(c.time());
        EdtCustomer->setText(m_item->Customer.Name);
        EdtCustomer->setProperty("Tag", m_item->Customer.Id);
        edtTab1->setText(m_item->Product.Name);
        edtTab1->setProperty("Tag", m_item->Product.Id);
        edtTab2->setText(m_item->Tab2.Name);
        // With dictionary 2 inactive the id is taken as 0, in line with AkcOkExecute, which also
        // passes 0 for a hidden row.
        edtTab2->setProperty("Tag", tab2 ? m_item->Tab2.Id : 0);
        edtDescription->setText(m_item->Description);
    }
}

TFormAddOrEditComp::~TFormAddOrEditComp()
{
    // Compared first, because a newer dialog may already have registered itself in the global.
    if (FormAddOrEditComp == this)
        FormAddOrEditComp = nullptr;
}

void TFormAddOrEditComp::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Only the two typed fields are switched to capitals; the others are read-only and show names
    // as the dictionary has them.
    if (m_options && m_options->UpperLtr)
        for (QLineEdit *e : {EdtName, edtDescription})
            wagonsets::SetUpperCaseEntry(e);
    EdtName->setFocus();
}

void TFormAddOrEditComp::ChooseCustomer()
{
    // One customer grid at a time: while one is open anywhere, the button does nothing.
    if (FormCustomerGrid)
        return;
    // EdtCustomer is handed over as the target field. The QPointer shows whether the grid was
    // already destroyed during exec, so that it is not deleted twice.
    QPointer<TFormCustomerGrid> grid = TFormCustomerGrid::CreateForFind(this, EdtCustomer, m_options);
    if (!grid)
        return;
    grid->exec();
    if (grid)
        delete grid.data();
}

void TFormAddOrEditComp::ChooseTab(int Table)
{
    // Rejects everything but tables 1 and 2, which keeps the index Table - 1 within 0 and 1 and
    // the choice of field below correct.
    if (FormTabGrid || !m_options || Table < 1 || Table > 2)
        return;
    QPointer<TFormTabGrid> grid = TFormTabGrid::CreateForEdit(
        this, m_options, m_options->DictionaryTables[size_t(Table - 1)].get(), Table == 1 ? edtTab1 : edtTab2, false);
    if (!grid)
        return;
    grid->exec();
    if (grid)
        delete grid.data();
}

void TFormAddOrEditComp::AkcOkExecute()
{
    if (!m_item || !ModuleComposition)
        return;
    // Trimmed before the test, so a name of nothing but spaces counts as empty and the focus goes
    // back to it.
    const QString name = EdtName->text().trimmed();
    if (name.isEmpty()) {
        sidewin::Warn(FormatText(strtxtEmptyField, {LblName->text()}));
        EdtName->setFocus();
        return;
    }
    const QDateTime created(DT_Create->date(), DTH_Create->time());
    // A new set starts open; an edited one keeps the status it has, which is passed on unchanged
    // below.
    if (m_item->Id <= 0)
        m_item->Status = TCompositionItem::StatusOpen;
    // isVisibleTo asks whether the field would show with the dialog, so the answer does not depend
    // on the dialog itself being on screen; isVisible would be false in a dialog not yet shown.
    const bool tab2 = edtTab2->isVisibleTo(this);
    const int id = ModuleComposition->SaveComposition(
        m_item->Id, name, edtDescription->text().trimmed(), EdtCustomer->property("Tag").toInt(),
        edtTab1->property("Tag").toInt(), tab2 ? edtTab2->property("Tag").toInt() : 0, m_item->Status, created, false,
        false);
    // Three outcomes: a positive result is the id of the stored set, and the item is brought up to
    // date before the dialog closes; -1 means the name is taken; anything else is a failure
    // explained by LastError. In the last two cases the dialog stays open.
    if (id > 0) {
        m_item->Id = id;
        m_item->Name = name;
        m_item->Description = edtDescription->text().trimmed();
        m_item->CreatedAt = created;
        accept();
    } else if (id == -1) {
        sidewin::Warn(FormatText(strtxtComposition_07, {name}));
        EdtName->setFocus();
    } else {
        // Refused by the database: said, and the window keeps what was typed.
        const QString reason = ModuleComposition->LastError.trimmed();
        sidewin::Warn(reason.isEmpty() ? QStringLiteral("Skład nie został zapisany.")
                                       : QStringLiteral("Skład nie został zapisany.\n") + reason);
    }
}
