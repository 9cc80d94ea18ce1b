/*
 * Asks for a store name and hands it to ModuleStore, either as a new store or as the new name of
 * an existing one. The constructor builds the common window but leaves the OK button unconnected;
 * CreateAdd or CreateRename then connects it to its own action, which decides what OK does. Both
 * actions close the dialog only on success, and otherwise warn and return the focus to the name.
 */
#include "stock/store/frmAddOrEditStock.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/vykResources.h"
#include "core/widgets/vykUtilsWidgets.h"
#include "stock/store/StockWidgets.h"
#include "stock/store/modStore.h"
#include "stock/store/vykStore.h"

QPointer<TFormAddOrEditStock> FormAddOrEditStock;

TFormAddOrEditStock::TFormAddOrEditStock(QWidget *Owner) : QDialog(Owner)
{
    FormAddOrEditStock = this;
    setObjectName(QStringLiteral("FormAddOrEditStock"));
    setWindowTitle(QStringLiteral("Magazyn"));
    setAttribute(Qt::WA_DeleteOnClose);

    ImgAdd = new QLabel(this);
    ImgAdd->setPixmap(style()->standardIcon(QStyle::SP_FileDialogNewFolder).pixmap(32));
    ImgEdit = new QLabel(this);
    ImgEdit->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32));
    ImgEdit->hide();
    LblInfoForm = new QLabel(this);
    LblInfoForm->setObjectName(QStringLiteral("LblInfoForm"));
    QFont f = LblInfoForm->font();
    f.setBold(true);
    LblInfoForm->setFont(f);
    EdtStockName = new QLineEdit(this);
    EdtStockName->setObjectName(QStringLiteral("EdtStockName"));
    EdtStockName->setMaxLength(50);
    EdtStockName->setMinimumWidth(320);

    AkcOkTab = new QAction(QStringLiteral("Ok"), this);
    AkcEditTab = new QAction(QStringLiteral("Ok"), this);
    AkcCancel = new QAction(QStringLiteral("Anuluj"), this);
    // A shortcut works only when its action belongs to a widget, hence the addAction below. Escape
    // and the Cancel button thus take the same path.
    AkcCancel->setShortcut(Qt::Key_Escape);
    addAction(AkcCancel);
    BtnOk = new QPushButton(QStringLiteral("Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Qt would otherwise let Enter press a button by itself; here Enter in the name goes through
    // m_enter alone.
    for (QPushButton *b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);

    auto *head = new QHBoxLayout;
    head->addWidget(ImgAdd);
    head->addWidget(ImgEdit);
    head->addWidget(LblInfoForm, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(new QLabel(QStringLiteral("NAZWA MAGAZYNU"), this));
    main->addWidget(EdtStockName);
    main->addStretch(1);
    main->addLayout(buttons);

    connect(AkcOkTab, &QAction::triggered, this, &TFormAddOrEditStock::AkcOkTabExecute);
    connect(AkcEditTab, &QAction::triggered, this, &TFormAddOrEditStock::AkcEditTabExecute);
    connect(AkcCancel, &QAction::triggered, this, &QDialog::reject);
    connect(BtnCancel, &QPushButton::clicked, AkcCancel, &QAction::trigger);
    m_enter = new TEnterChain(this);
    // Enter in the name accepts it, as the OK button does.
    m_enter->Link(EdtStockName, BtnOk, true);
    InstallFocusColoring(this);
    EdtStockName->setFocus();
}

// Clears the global only while it still names this dialog, so that a newer one is not forgotten.
TFormAddOrEditStock::~TFormAddOrEditStock()
{
    if (FormAddOrEditStock == this)
        FormAddOrEditStock = nullptr;
}

TFormAddOrEditStock *TFormAddOrEditStock::CreateAdd(QWidget *Owner)
{
    auto *w = new TFormAddOrEditStock(Owner);
    w->LblInfoForm->setText(strtxtAddStore);
    connect(w->BtnOk, &QPushButton::clicked, w->AkcOkTab, &QAction::trigger);
    return w;
}

// Node is kept, not copied or owned: it must outlive the dialog, because OK writes the new name
// into it. With a null Node the name starts empty and OK does nothing.
TFormAddOrEditStock *TFormAddOrEditStock::CreateRename(QWidget *Owner, TStoreItem *Node)
{
    auto *w = new TFormAddOrEditStock(Owner);
    w->m_node = Node;
    w->EdtStockName->setText(Node ? Node->Caption : QString());
    w->ImgAdd->hide();
    w->ImgEdit->show();
    w->LblInfoForm->setText(strtxtEditStore);
    connect(w->BtnOk, &QPushButton::clicked, w->AkcEditTab, &QAction::trigger);
    return w;
}

// Surrounding blanks are dropped before the name is sent, so " Plac " is stored as "Plac".
void TFormAddOrEditStock::AkcOkTabExecute()
{
    const QString name = EdtStockName->text().trimmed();
    if (!ModuleStore)
        return;
    int id = 0;
    int result = 0;
    // False is a database error, told with its message. Only after a true result do id and result
    // mean anything: result 1, or no positive id, is a name already taken, while result 0 with id
    // 7 is a new store.
    if (!ModuleStore->AddStore(name, id, result)) {
        ShowWarning(FormatText(strtxtStockAddFailed, {ModuleStore->LastError}), QApplication::applicationName());
        SafeSetFocus(EdtStockName);
        return;
    }
    if (result == 1 || id <= 0) {
        ShowWarning(strtxtStockExists, QApplication::applicationName());
        SafeSetFocus(EdtStockName);
        return;
    }
    // Filled before accept(), so that whatever reacts to the acceptance finds both values ready.
    ResultId = id;
    ResultName = name;
    accept();
}

void TFormAddOrEditStock::AkcEditTabExecute()
{
    const QString name = EdtStockName->text().trimmed();
    if (!ModuleStore || !m_node)
        return;
    ModuleStore->LastError.clear();
    // In a stores-tree node ProductId carries the store's id. A result of 0 refuses the name and
    // leaves the node as it was.
    if (ModuleStore->RenameStore(m_node->ProductId, name) == 0) {
        ShowWarning(strtxtStockExists, QApplication::applicationName());
        SafeSetFocus(EdtStockName);
        return;
    }
    // The tree's node is changed only once the database has taken the name, and both its texts
    // together, so that they do not drift apart.
    m_node->Caption = name;
    m_node->StoreName = name;
    accept();
}
