#pragma once
// Access rights of operators. A right is one action (its type: adding, editing,
// deleting ...) on one kind of record (its category: customers, a dictionary table,
// weighings ...), stored per user in UPRAWNIENIA. Only users whose Level is above 1
// are subject to rights: windows ask HasRight only for them and allow everything to
// administrators and service users.
//
// Categories 13, 15, 20 and 21 are listed only where the station keeps packages, stock,
// cash slips or invoices; 19 and 23 are never put into a user's list, so HasRight
// refuses them to every operator.
//
// TFormAccessRights is the window in which an administrator ticks one user's rights.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class IStationTableSettings;
class QAction;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// What the rights need of the station options: the customer table's and the
// dictionary tables' names and in-use flags, and the packages, cash slip and stock options.
class IAccessRightsOptions
{
public:
    virtual ~IAccessRightsOptions() = default;
    virtual const IStationTableSettings *TableSettings() const = 0;
    virtual bool PackagesEnabled() const = 0;
    virtual bool CashDocsEnabled() const { return false; }
    virtual bool StockEnabled() const { return false; }
    virtual bool InvoicesEnabled() const { return false; }
};

class TAccessRight
{
public:
    int Id = 0;        // the stored row's ID, 0 until read
    int RightType = 0; // TYP_UPRAWNIENIA
    bool Access = false;
};

class TCategoryAR
{
public:
    // The category with its fixed rights, all refused except history preview (7) of
    // weighings (14).
    explicit TCategoryAR(int Id);
    int Id;
    QString Caption;
    std::vector<std::unique_ptr<TAccessRight>> Rights;
    TAccessRight *FindRight(int RightType) const;
    // The right types a category holds, in list order.
    static QList<int> RightTypesOf(int CategoryId);
};

using TCategoryList = std::vector<std::unique_ptr<TCategoryAR>>;

class TUserAccessRight
{
public:
    int UserId = 0;
    QString Caption; // the user's first and last name
    TCategoryList Categories;

    // Without options: 1..12, 22, 14, 16, 17, 13 with empty captions. With options:
    // 1 (the customer table's name), n+1 for each dictionary table n in use, 22, 14,
    // 16, 17, and 13 when the packages option is on.
    static void BuildCategories(TCategoryList &List, const IAccessRightsOptions *Options);
    // Rebuilds the categories and reads the stored rights of UserId.
    void Load(const IAccessRightsOptions *Options);
    // Every right of every listed category, all or nothing; false for UserId 0 or less.
    bool Save();
    // The defaults of a new user over the fixed category list, all or nothing.
    static bool SaveDefaultRights(int UserId);
    TCategoryAR *FindCategory(int Id) const;
    bool HasRight(int CategoryId, int RightType) const;

    // Granted to a new user: every type but 6, 8, 9, 10, 11, 12 and 13.
    static bool DefaultAccess(int RightType);
    // The item text of a right type in the rights window (type 13 has none).
    static QString RightTypeCaption(int RightType);

private:
    static bool saveList(const TCategoryList &List, int UserId, bool Defaults);
};

class TFormAccessRights : public QDialog
{
    Q_OBJECT
public:
    TFormAccessRights(QWidget *Owner, int UserId, const IAccessRightsOptions *Options, const QString &Caption);
    ~TFormAccessRights() override;

    QLabel *LblInfoForm;
    QTreeWidget *lvAccessRights;
    QAction *AkcOk;
    QAction *AkcCancel;
    QAction *AkcTickAll;
    QAction *AkcUnTickAll;

    // The options dialog's way in: shows the one rights window (FormAccessRights)
    // modally for the user and frees it when it closes; the dialog's result.
    static int ShowForUser(QWidget *Owner, int UserId, const IAccessRightsOptions *Options, const QString &Caption);

    TUserAccessRight *Rights() const { return m_rights.get(); }
    // The item bound to a right (null when none).
    TAccessRight *RightOfItem(QTreeWidgetItem *Item) const { return m_bound.value(Item, nullptr); }

    void FillList();
    void AddCategoryGroup(TCategoryAR *Category);
    void CheckAll(bool Checked);

public Q_SLOTS:
    void AkcOkExecute();
    void AkcCancelExecute();
    void AkcTickAllExecute() { CheckAll(true); }
    void AkcUnTickAllExecute() { CheckAll(false); }

private:
    const IAccessRightsOptions *m_options;
    std::unique_ptr<TUserAccessRight> m_rights;
    QHash<QTreeWidgetItem *, TAccessRight *> m_bound;
    void lvAccessRightsItemChecked(QTreeWidgetItem *Item, int Column);
};

// The options dialog's one open rights window, or null.
extern TFormAccessRights *FormAccessRights;
