#pragma once
// The customers' data module: the customer list, the drop-down customer picker of
// the weighing window and the simple address picker (all three over
// PR_SZUKAJ_KONTRAHENTA), the province and community lists, and the procedures that
// store, read, delete and card-check a customer and edit a community. It also owns
// the sort clause routines every sortable grid uses.
//
// One instance, ModuleCustomer, created at start-up (or by the first window that
// needs it); main thread only.

#include <QObject>
#include <QString>

#include "core/vykDb.h"
#include "core/vykTypes.h"
#include "dictionaries/dictData.h"
#include "dictionaries/uCompanyAddress.h"

class TWeightOpt;

// The full customer record, as PR_POBIERZ_KLIENTA gives it.
class TCustomerItem
{
public:
    int Id = 0;
    QString Code;
    QString Name;
    QString Street;
    QString HouseNo;
    QString FlatNo;
    QString PostCode;
    QString Town;
    QString NipOrIdNo;
    QString Regon;
    QString Phone;
    QString Email;
    QString Sk;
    QString ProvinceName;
    QString CommunityName;
    QString RegisterNo;
    int ActivityPlaceId = 0;
    int ProvinceId = 0;
    int CommunityId = 0;
    int CustomerType = 0;
    bool HasStatement = false;
    bool IsBlocked = false;
    int DocTypeId = 0;
    QString DocType;
    QString DocSeries;
    QString DocNumber;
    QString DocIssuer;
    QString BankName;
    QString AccountNo;
    TDateTime DocDate = 0;
    QString County;
    QString RegNo;
    // Composed by the database when the customer is stored.
    QString Address;       // ADRES
    QString PostCodeTown;  // KOD_POCZTOWY
};

// What SaveCustomer stores (the editor's fields, in the procedure's terms).
struct TCustomerSave
{
    int Id = 0; // 0 adds
    int ActivityPlaceId = 0;
    int CustomerType = 0;
    QString Code;
    QString Name;
    QString Street;
    QString HouseNo;
    QString FlatNo;
    QString PostCode;
    QString Town;
    QString NipOrIdNo;
    QString Phone;
    QString Email;
    QString Regon;
    QString Sk;
    QString RegisterNo;
    const TCommunity *Community = nullptr; // may be absent
    bool HasStatement = false;
    bool IsBlocked = false;
    int DocTypeId = 0;
    QString DocType;
    QString DocSeries;
    QString DocNumber;
    QString DocIssuer;
    QString BankName;
    QString AccountNo;
    TDateTime DocDate = 0;
    QString County;
    QString RegNo;
};

class TModuleCustomer : public QObject
{
    Q_OBJECT
public:
    TModuleCustomer(QObject *owner, TWeightOpt *options);
    ~TModuleCustomer() override;

    TDictQuery Customer;        // QCustomer / DSCustomer in TransCustomer
    TDictQuery CustomerCmbGrid; // QCustomerCmbGrid / DSCustomerCmbGrid
    TDictQuery CustSimple;      // QCustSimple / DsCustSimple
    TDbTransaction *TransProvinceList;
    TDbQuery *QProvinceList;
    TDictDataSource *DsProvinceList;
    TDbQuery *QCommunityList; // follows the current province
    TDictDataSource *DsCommunityList;
    TDbTransaction *TransOperation;
    TDbTransaction *TransCommunity;

    TWeightOpt *Options() const { return m_options; }

    void SearchCustomers(const QString &Text, const QString &OrderBy, int GoToId, const TElemFilterItem *Filter);
    void SearchCmbGrid(const QString &Text, const QString &Plate);
    void SearchSimple(const QString &Text);
    void CloseSimpleSearch();
    void OpenProvinces(const QString &Text, int ProvinceId, int CommunityId, bool ProvinceOnly);
    void CloseProvinces();

    // The stored customer's id; -1 a duplicate code, -2 an empty code while codes are
    // obligatory, 0 a database error.
    int SaveCustomer(const TCustomerSave &c);
    // Fills the item; the code (ByCode) or the name, empty after an error.
    QString GetCustomer(int Id, TCustomerItem &Item, bool ByCode);
    // True when deleted; a refusal shows why (with the name) and gives false.
    bool DeleteCustomer(int Id, const QString &Name);
    // False only when the database says the customer has no card; true after an error.
    bool HasCard(int Id);
    // The community's id, -1 a duplicate name in the province, 0 a refusal or error.
    int SaveCommunity(const TCommunity &Community, bool Delete);
    // The party's place-of-activity block from the customer record PlaceId (after a copy
    // of its own block when CopyOwn); the place's address text, empty without a record.
    // A database error is rolled back and swallowed: the block keeps what was set.
    QString LoadActivityPlace(int PlaceId, TCompanyAddress &Party, bool CopyOwn);
    void ApplyOptions(TWeightOpt *Options);
    // Whether the SK column is offered (no station setting yet; off).
    bool ShowSkColumn = false;

    // Sorting of any grid query. ApplyOrderBy takes a clause made by
    // GetOrderByClause: it keeps the query's text as written, takes off a trailing
    // ";" and an earlier ORDER BY tail, and adds the clause only when it names a field
    // of the query itself (anything else leaves the query unsorted). The query must be
    // closed. False when the clause was refused.
    static bool ApplyOrderBy(TDbQuery *Query, const QString &Clause);
    // "ORDER BY (FIELD) <collation> ASC|DESC" for a field of the dataset; the direction
    // alternates through Tag (0 gives ascending and sets 1, else descending and 0).
    // Empty for a field the dataset does not have.
    static QString GetOrderByClause(const TDbDataSet *DataSet, const QString &FieldName, int &Tag);
    static QString GetCollation() { return QStringLiteral("collate unicode_pl_ci"); }
    // The query text without its sort tail (and without a trailing ";").
    static QString BaseSql(const QString &Sql);

Q_SIGNALS:
    // A refused delete, with the message shown (tests and windows listen).
    void DeleteRefused(const QString &Message);

private:
    TWeightOpt *m_options;
    TDbStoredProc *ProcAddCustomer;
    TDbStoredProc *ProcGetCustomer;
    TDbStoredProc *ProcDelCustomer;
    TDbStoredProc *ProcCheckCard;
    TDbStoredProc *ProcCommunity;
    void openCommunities();
    bool m_provinceOnly = false;
    QString m_provinceText;
};

extern TModuleCustomer *ModuleCustomer;
// ModuleCustomer, created (owned by the application) when there is none.
TModuleCustomer *EnsureModuleCustomer(TWeightOpt *options);
