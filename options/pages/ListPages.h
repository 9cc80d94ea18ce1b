#pragma once
// The pages of the settings window that keep database lists: users (with the
// automatic login), the station's own enterprises (with the ticket numbering),
// the weighing types and the waste card types and statuses. Their list actions
// work on the database at once and are not undone by Cancel; what the pages
// choose for the station (the automatic-login user, the default enterprise,
// the default and container weighing types) stays in the window until OK.
//
// Each page is a small object owned by the window, placed on the controls the
// window built (and adding the lists and buttons it lacks); the window finds
// them with findChild.
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

#include "core/vykTypes.h"
#include "dictionaries/cManagerDictionary.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormOptions;
class TStationOptionsAdapter;
class TSharedDictionaryList;
class TWeightOpt;

// Places the list pages on the window (called once, from its construction).
void AttachListPages(TFormOptions &Form, TWeightOpt *Options);
// The invoice page's units list (named "InvoiceUnits"); null without that page.
TSharedDictionaryList *AttachInvoiceUnits(TFormOptions &Form);

// The first selected row of a list, or null.
QTreeWidgetItem *SelectedListRow(const QTreeWidget *List);

// ---------------------------------------------------------------------------
// Users, rights and the automatic login.
class TUsersPage : public QObject
{
    Q_OBJECT
public:
    TUsersPage(TFormOptions &Form, TWeightOpt *Options);
    ~TUsersPage() override;

    void RefreshUserList();
    void AkcAddUserExecute();
    void AkcEditUserExecute();
    void ListViewUsersDblClick();
    void AkcChangePassExecute();
    void AkcDelUserExecute();
    void AkcUserAccessRightsExecute();
    void actLoginAutExecute();
    void actLoginAutCancelExecute();
    // The user logged in automatically (0: none), as the window holds it until OK.
    int AutoLoginUserId() const;

    QTreeWidget *ListViewUsers = nullptr;
    QToolButton *actLoginAutList = nullptr;
    QAction *actLoginAut = nullptr;
    QAction *actLoginAutCancel = nullptr;
    QAction *actLoginWithLogin = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SetAutoLoginUserId(int Id);
    TFormOptions &m_form;
    TWeightOpt *m_options;
    std::unique_ptr<TStationOptionsAdapter> m_rights;
    bool m_filled = false;
};

// ---------------------------------------------------------------------------
// The station's own enterprises and the counter of ticket numbers.
class TEnterprisesPage : public QObject
{
    Q_OBJECT
public:
    TEnterprisesPage(TFormOptions &Form, TWeightOpt *Options);

    void RefreshEnterpriseList();
    void ApplyDefaultEnterprise();
    void AkcAddLicExecute();
    void AkcChangeLicExecute();
    void AkcSetLicExecute();
    void AkcDelLicExecute();
    void cmbWgtNumFormatChange();
    void AkcLicCustSelectExecute();
    void AkcLicCustClearExecute();
    void AkcRefreshTicketNbrExecute();
    void AkcChangeTicketNbrExecute();
    // Reads the counter of the row under the format's key into the display.
    void ListViewLicSelectItem(QTreeWidgetItem *Item, bool Selected);
    // The counter of one key: true when read (Counter, Year set).
    static bool LoadTicketNumber(int EnterpriseId, int CustomerId, int Day, int Month, int &Counter, int &Year);
    static bool SaveTicketNumber(int EnterpriseId, int Counter, int CustomerId, int Day, int Month);

    // The key under which the chosen format counts: customer, month and day (0: none).
    struct TCounterKey
    {
        bool Counted = false; // false: the format has no counter this page shows
        int CustomerId = 0;
        int Month = 0;
        int Day = 0;
    };
    TCounterKey CounterKey() const;
    int DefaultEnterpriseId() const;

    QTreeWidget *ListViewLic = nullptr;
    QComboBox *cmbWgtNumFormat = nullptr;
    QLineEdit *EdtTicketNbr = nullptr;
    QLabel *LblYearTicketNbr = nullptr;
    QLineEdit *edtNumFormatCust = nullptr;
    QPushButton *btnNumFormatCustSelect = nullptr;
    QPushButton *btnNumFormatCustClear = nullptr;
    QPushButton *BitBtn1 = nullptr; // reads the counter again
    QPushButton *BitBtn2 = nullptr; // writes a new counter

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SetDefaultEnterprise(int Id);
    void ShowCompanyInMainWindow();
    void RestoreHeldEnterprise();
    TFormOptions &m_form;
    TWeightOpt *m_options;
    int m_heldCompanyId = 0;
};

// ---------------------------------------------------------------------------
// Weighing types, with the container and logger type choices they feed.
class TWeighingTypesPage : public QObject
{
    Q_OBJECT
public:
    TWeighingTypesPage(TFormOptions &Form, TWeightOpt *Options);

    void RefreshWeighingTypes();
    void FillContainerWgtTypes();
    void FillLoggerWgtTypes();
    void AkcAddWgtTypesExecute();
    void AkcChangeWgtTypesExecute();
    void AkcDelWgtTypesExecute();
    void AkcDefaultWgtTypesExecute();
    void SetActive(bool Active);
    void AkcWgtTypesDefaultExecute();
    void CmbBoxCointainerListChange(int Index);
    void cmbLoggerWeighTypeChange(int Index);
    static bool RestoreWeighingTypeName(int Id);

    int DefaultTypeId() const { return m_defaultTypeId; }
    bool ListRead() const;

    QTreeWidget *LV_WgtTypes = nullptr;
    QToolButton *BtnWgtT_Add = nullptr;
    QMenu *MnPopWgtTypes = nullptr;
    QComboBox *CmbBoxCointainerList = nullptr;
    QComboBox *cmbLoggerWeighType = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TFormOptions &m_form;
    TWeightOpt *m_options;
    int m_defaultTypeId = 0;
    QVector<int> m_containerIds;
    QList<TSimpleItem> m_typeItems;
};

// ---------------------------------------------------------------------------
// A list view with check boxes over the shared-dictionary elements of one type.
// Check marks change only through the actions; a click on one is set back.
class TSharedDictionaryList : public QObject
{
    Q_OBJECT
public:
    struct TMember
    {
        int ElementType = 0;
        int TextLength = 0;
        bool CodeIsCaption = false; // the row shows the code, the name beside it; new texts go to both
    };
    TSharedDictionaryList(QTreeWidget *List, const TMember &Member, QObject *Owner);

    // Rereads the elements; selects the row of SelectId (0: none).
    void Refresh(int SelectId);
    void Add();
    void Edit();
    void SetActive(bool Active);
    // Add, Edit, a separator, Active and Inactive on Menu, named Prefix + "Add" and so on.
    void AddActions(QMenu *Menu, const QString &Prefix);
    // Built-in elements (id up to this) keep their text.
    static constexpr int kBuiltInLastId = 300;
    const TDictionaryItems &Items() const { return m_items; }

    QTreeWidget *List = nullptr;

private:
    void ItemChecked(QTreeWidgetItem *Item, int Column);
    const TDictionaryItem *SelectedItem() const;
    void Saved(int Id, const QString &Failure);
    TMember m_member;
    TDictionaryItems m_items;
    bool m_settingBack = false;
};

// ---------------------------------------------------------------------------
// Waste transfer card types and card statuses.
class TWasteListsPage : public QObject
{
    Q_OBJECT
public:
    TWasteListsPage(TFormOptions &Form);

    void RefreshKpoCardTypes();
    void AkcAddKPO_TypeExecute();
    void AkcEditKPO_TypeExecute();
    void AkcDelKPO_TypeExecute();

    QTreeWidget *LV_KPO_CardType = nullptr;
    QTreeWidget *lvKPOStatusList = nullptr;
    QToolButton *actKPOStatusPm = nullptr;
    TSharedDictionaryList *Statuses = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TFormOptions &m_form;
    bool m_typesRead = false;
};
