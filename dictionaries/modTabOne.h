#pragma once
// The products' data module (dictionary table one): the product grid, the product
// picker under the weighing window's product field and the simple product list (all
// over PR_TAB1_SZUKAJ), the procedures that store a product with its recipe lines,
// delete it and read it, the certification value lists, the default VAT rates, and
// one product's price list.
//
// One instance, ModuleTabOne; main thread only.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "core/decimal/Decimal.h"
#include "core/vykDb.h"
#include "core/vykTypes.h"
#include "dictionaries/dictData.h"

class TWeightOpt;
class TModuleCommonDB;

// One line of a composite product's recipe.
struct TRecipeLine
{
    int Id = 0;       // the component product (ID_TAB_1_RECEPT)
    QString Code;     // RECEPT_KOD
    QString Name;     // RECEPT_WARTOSC
    int LineId = 0;   // the stored line (ID); 0 for a line not stored yet
    TDecimal Percent; // WARTOSC_PROC
    bool Deleted = false;
};
using TRecipeLines = std::vector<TRecipeLine>;

// What SaveProduct stores.
struct TProductSave
{
    int Id = 0; // 0 adds
    QString Code;
    QString Name;
    QString Pkwiu;
    QString Number;
    QString InvoiceName;
    QString InvoiceDescription;
    TDecimal UnitPrice;   // per kilogram or per piece, 5 decimals
    TDecimal PieceMass;   // kg
    TDecimal DirtKg;
    TDecimal DirtPercent;
    TDecimal Density;
    int ProductType = 0; // 0 simple, 1 composite
    int VatRate = 0;
    int VatType = 0;
    int OperationType = 0; // below 1: none
    bool IsWaste = false;
    bool ReverseCharge = false;
    QString Description;
    QString Marking;
    QString NormNumber;
    QString CertBodyNumber;
    QString CertificateNumber;
    TDateTime RecipeDate = 0; // 0 or less: none
};

class TModuleTabOne : public QObject
{
    Q_OBJECT
public:
    TModuleTabOne(QObject *owner, TWeightOpt *options);
    ~TModuleTabOne() override;

    TDictQuery Tab;        // QTab / DSTab in TransQuery
    TDictQuery CmbGrid;    // QCmbGrid / DSForCmbGrid in TransCmbGrid
    TDictQuery ProdSimple; // qProdSimple / dsProdSimple in transProdSimple
    TDictQuery PriceList;  // QPriceList / DsPriceList in TransPriceList
    TDbTransaction *TransOperation;

    TWeightOpt *Options() const { return m_options; }
    // The station's settings the module reads (the price list's texts too).
    void SetOptions(TWeightOpt *options);
    // The settings routines for the default VAT rates (ModuleCommonDB when none).
    TModuleCommonDB *CommonDB = nullptr;

    void HidePriceColumns();
    void SearchTab(const QString &Text, const QString &OrderBy, const TElemFilterItem *Filter);
    void SearchCmbGrid(int CustomerId, int TabFourId, const QString &Text, const QString &Plate);
    void SearchSimple(const QString &Text);
    void CloseSimpleSearch();

    // The product's id; -1 a duplicate code, -2 an empty code while codes are
    // obligatory (nothing stored), 0 a database error (nothing stored). WasteId gets
    // the product's waste-catalogue entry.
    int SaveProduct(const TProductSave &p, TRecipeLines *Lines, int &WasteId);
    // Writes the lines in the caller's transaction; a database error goes to the caller.
    bool SaveRecipeLines(int ProductId, const TRecipeLines &Lines, TDbTransaction *Transaction);
    bool DeleteProduct(int Id);
    void GetProduct(int Id, TItemPrice &Item);
    void GetCodeAndValue(int Id, QString &Code, QString &Name);
    void GetRecipeLines(int Id, TRecipeLines &Lines);
    void GetNormValues(int Kind, QStringList &Values);
    int GetDefaultVatRate();
    int GetDefaultVatRateRR();

    // Price list.
    void OpenPriceList(int ProductId, int EntryId, int CurrencyId, bool AllPrices);
    void ClosePriceList();
    // The stored entry's id (also put into Item.Id); 0 after a failure.
    int SavePrice(TSimpleItem &Item);
    bool DeletePrice(int Id);

private:
    TWeightOpt *m_options;
    TDbStoredProc *ProcAddNew;
    TDbStoredProc *ProcDel;
    TDbStoredProc *ProcGetValueByID;
};

extern TModuleTabOne *ModuleTabOne;
TModuleTabOne *EnsureModuleTabOne(TWeightOpt *options);
