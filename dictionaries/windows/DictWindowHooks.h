#pragma once
// What the dictionary windows need of windows that later subsystems build: whether
// the weighing window or the wagon-sets window is open, the choice targets of the
// manual weighing entry and of the stored-weighing editor, the dictionary import and
// a product's price list. Each later subsystem sets its hook when it starts; until
// then the hooks answer "not open" / "nobody" and the controls they serve are hidden.
//
// Also the current user's rights of one category, as every dictionary window asks
// them: service and administrator users (levels 0 and 1) hold every right; the
// others read their stored rights once per window.

#include "core/vykTestSeam.h"
#include "core/vykStationSlot.h"
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;
class TWeightOpt;

// What a list's "Import" hands the import of the data exchange: the table (1 the
// customers, 2 + index for dictionary tables 1 to 11), its name, and the grid's
// visible columns in grid order (title, field name).
struct TDictImportRequest
{
    int TargetKind = 0;
    QString TableName;
    QList<QPair<QString, QString>> Columns;
};

struct TDictWindowHooks
{
    // The dictionary import (file choice, preview, import); true when it ran to the
    // preview, after which the list reloads. Empty: the lists offer no "Import".
    TStationSlot<std::function<bool(QWidget *Owner, const TDictImportRequest &Request)>> ImportDictionary{
        "DictWindowHooks.ImportDictionary"};
    TStationSlot<std::function<bool()>> WeighingWindowOpen{"DictWindowHooks.WeighingWindowOpen"};
    TStationSlot<std::function<bool()>> CompositionWindowOpen{"DictWindowHooks.CompositionWindowOpen"};
    // Told of a window asked for that nobody registered (besides the log). Tests
    // put their own collector here.
    TTestSeam<void(const QString &Text)> Notice;
    // The price list of a stored product (id, name, VAT rate), kept by the invoices;
    // null: the product editor offers none.
    TStationSlot<std::function<void(QWidget *Owner, TWeightOpt *Options, int ProductId, const QString &Name,
                                    int VatRate)>>
        ProductPriceList{"DictWindowHooks.ProductPriceList"};
};
TDictWindowHooks &DictWindowHooks();

// True while the weighing window is open and the wagon-sets window is not: then a
// record added from the weighing window goes into its lookup field.
bool WeighingLookupWanted();

// Opens the window registered under Name (the window registry of the shell); a
// control that calls it is shown only when the window is registered, so nobody
// registering it is only logged (Caption names the control). True when a window
// was opened.
bool OpenOtherWindow(const QString &Name, const QString &Caption, QWidget *Owner);

// The rights of the current user in one category.
struct TDictRights
{
    bool CanAdd = true;
    bool CanEdit = true;
    bool CanDelete = true;
    bool CodeOnly = false; // right type 13 (customers)
    bool CanImport = true; // levels 0 and 1 only
};
class TWeightOpt;
TDictRights LoadDictRights(int Category, TWeightOpt *Options);
// One right of the current user (levels 0 and 1 hold every right).
bool HasDictRight(int Category, int RightType, TWeightOpt *Options);

// A record chosen in a dictionary list for the open weighing entry windows (the
// manual weighing entry, the stored-weighing editor).
struct TTabChoice
{
    int TabIndex = 0; // 0..10
    int Id = 0;
    QString Code;
    QString Value;
    int WasteId = 0;      // tab one
    double Density = 0;   // tab one
    double DirtKg = 0;    // tab one, kilograms
    double DirtPercent = 0;
    int ParentId = 0;     // tabs three and four
    QString ParentValue;
};
// The weighing entry windows answer true when they took the choice; the first that
// does ends the call. Registered by those windows while they are open.
using TTabChoiceTarget = std::function<bool(const TTabChoice &Choice)>;
std::vector<TTabChoiceTarget> &TabChoiceTargets();
bool DeliverTabChoice(const TTabChoice &Choice);

// The caption of the windows' message boxes: the application title.
QString DictMessageCaption();

// A customer chosen in the customer list for the weighing windows' customer memo:
// the memo's lines and the customer's id.
using TCustomerMemoTarget = std::function<bool(const QStringList &Lines, int Id)>;
std::vector<TCustomerMemoTarget> &CustomerMemoTargets();

// A one-off customer taken by the weighing window into its current part.
struct TIncidentalCustomer
{
    QString Code;
    QString Name;
    QString Address;      // street, house and flat numbers as one line
    QString PostCodeTown; // postcode, a blank and the town, trimmed
    QString TaxId;
    QString Regon;
};
// Set by the weighing window while it is open; true when it took the customer.
using TIncidentalTarget = std::function<bool(const TIncidentalCustomer &Customer)>;
TIncidentalTarget &IncidentalCustomerTarget();
