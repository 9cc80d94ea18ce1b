#pragma once
// "Magazyn": adds a store or renames one. A name that another store has is refused
// with the dialog left open; so is a database error, which is told with its message
// (nothing was added then, and the dialog must not look as if a store was).
//
// At most one exists (FormAddOrEditStock); shown modally; frees itself when closed.
#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class TEnterChain;
class TStoreItem;

class TFormAddOrEditStock : public QDialog
{
    Q_OBJECT
public:
    // Adding: on OK ResultId and ResultName hold the new store.
    static TFormAddOrEditStock *CreateAdd(QWidget *Owner);
    // Renaming the store of a stores-tree node: on OK its Caption (and StoreName) take
    // the new name.
    static TFormAddOrEditStock *CreateRename(QWidget *Owner, TStoreItem *Node);
    ~TFormAddOrEditStock() override;

    QLineEdit *EdtStockName;
    QLabel *LblInfoForm, *ImgAdd, *ImgEdit;
    QPushButton *BtnOk, *BtnCancel;
    QAction *AkcOkTab, *AkcEditTab, *AkcCancel;

    int ResultId = 0;
    QString ResultName;

    void AkcOkTabExecute();
    void AkcEditTabExecute();

private:
    explicit TFormAddOrEditStock(QWidget *Owner);
    TStoreItem *m_node = nullptr;
    TEnterChain *m_enter;
};

extern QPointer<TFormAddOrEditStock> FormAddOrEditStock;
