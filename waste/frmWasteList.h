#pragma once
// The waste classification ("Klasyfikacja odpadów"): the catalogue as a flat list or a
// tree of groups, subgroups, codes and hand-made sub-waste codes, beside the products
// that carry a waste code (the waste offered while weighing). The operator moves
// chosen codes into the products, removes products, and in the tree adds, renames and
// deletes sub-waste codes (TFormAddSubWaste). Works on the database with its own
// transactions. One at a time (FormWasteList), shown modally.
#include <QDialog>
#include <QMetaType>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TWeightOpt;

// One catalogue entry of the lists.
struct TWasteItem
{
    int Id = 0;
    int IdParent = 0;
    int Order = 0;
    QString Code;
    QString Name;
    int Hazardous = 0;
    int Level = 0; // 0 group, 1 subgroup, 2 code, 3 hand-made sub-waste
    bool UsedEquipment = false;
};
Q_DECLARE_METATYPE(TWasteItem)

// The level of an entry read from the database.
int WasteItemLevel(int IdParent, bool UsedEquipment, const QString &Code);

class TFormWasteList : public QDialog
{
    Q_OBJECT
public:
    TFormWasteList(QWidget *Owner, TWeightOpt *Options);
    // The product editor's import: no station options.
    static TFormWasteList *CreateForProduct(QWidget *Owner);
    ~TFormWasteList() override;

    void AkcReloadExecute();
    void AkcProductRefreshExecute();
    void AkcMoveExecute();
    void AkcDelExecute();
    void AkcWasteAddExecute();
    void AkcWasteEditExecute();
    void AkcWasteDelExecute();
    void TabSetChange(int Index);
    static TWasteItem ItemOf(const QTreeWidgetItem *Node);

    QTabBar *TabSet = nullptr;
    QTreeWidget *GridList = nullptr, *TreeList = nullptr, *TreeProduct = nullptr;
    QToolBar *ToolBar = nullptr;
    QCheckBox *chbWasteCodeWithStar = nullptr;
    QAction *AkcClose, *AkcMove, *AkcDel, *AkcProductRefresh, *AkcWasteAdd, *AkcWasteEdit, *AkcWasteDel, *AkcReload;
    // How many products the last move added (tests read it).
    int LastMoved = 0;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QTreeWidgetItem *addNode(QTreeWidget *Tree, QTreeWidgetItem *Parent, const TWasteItem &Item);
    void fillChildren(QTreeWidgetItem *Node);
    bool m_shown = false;
    TWeightOpt *m_options;
};

class TFormAddSubWaste : public QDialog
{
    Q_OBJECT
public:
    // A new sub-waste below Entry (a waste code).
    TFormAddSubWaste(QWidget *Owner, QTreeWidgetItem *Node, QTreeWidget *Tree, const TWasteItem &Entry);
    // Editing the sub-waste Entry whose parent has ParentCode.
    TFormAddSubWaste(QWidget *Owner, QTreeWidgetItem *Node, QTreeWidget *Tree, const TWasteItem &Entry,
                     const QString &ParentCode);
    ~TFormAddSubWaste() override;

    void AkcOkAddExecute();
    void AkcOkEditExecute();
    static const QStringList &Letters();

    QLabel *LblGroupName = nullptr, *LblWasteCodePrefix = nullptr;
    QComboBox *CmbBox = nullptr;
    QLineEdit *EdtWasteName = nullptr;

private:
    void build(bool Edit);
    QTreeWidgetItem *m_node;
    QTreeWidget *m_tree;
    TWasteItem m_entry;
    QString m_prefix;
};

extern QPointer<TFormWasteList> FormWasteList;
extern QPointer<TFormAddSubWaste> FormAddSubWaste;
