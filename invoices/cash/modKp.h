#pragma once
// Cash slips: KP (cash received, "Dowód wpłaty") and KW (cash paid, "Dowód wypłaty").
//
// TItemKpData is one slip with its lines (TItemKpLine); TModuleKp numbers slips, makes
// a new slip from weighings marked in the weighing list (priced by the database's one
// pricing routine, so a weighing costs the same on a slip and on an invoice), loads,
// stores and deletes slips and serves the slip list with its sum.
//
// Amounts are TDecimal, rounded by the station's money rules (grosze, halves away from
// zero). Lines marked deleted stay in the list until the slip is stored and count in
// no sum.
//
// Every operation of the module runs in its transaction and reports failure only
// through its result; it shows nothing. One instance, ModuleKp, created by the main
// window with the station options; main thread only.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"
#include "core/decimal/Decimal.h"

class TWeightOpt;

// Slip kinds.
enum TKpKind { kpReceipt = 0, kpPayment = 1 };

class TItemKpLine
{
public:
    void Assign(const TItemKpLine &source) { *this = source; }

    int Id = 0;                // ID; 0 for a new line
    int WeighingId = 0;        // ID_WAZENIA; 0 when not tied to a weighing
    QString WeighingNumber;    // not stored: appended to the description on saving
    int ProductId = 0;         // ID_PRODUKT
    int Tab4Id = 0;            // ID_TAB_4; not stored (the line editor's product filter)
    int InvoiceId = 0;         // ID_FAKTURY; 0 when not tied to an invoice
    QString InvoiceNumber;     // not stored
    QString Description;       // "Za co" (PRODUKT_DANE)
    QString Account;           // "Ma Konto" (MA_KONTO, 50)
    TDecimal Net;              // KWOTA_NETTO
    int VatRate = 0;           // VAT, an integer percent
    TDecimal VatValue;         // not stored; an invoice's VAT total
    TDecimal Gross;            // "Winien Kasa" (KWOTA)
    TDecimal UnitPrice;        // not stored; from a weighing or an invoice
    bool Deleted = false;      // USUNIETY
    int VatKind = 0;           // VAT_TYP: 0 the rate applies, 1 "zw", 2 "np"

    QString GetNetText() const;
    QString GetGrossText() const;
    // The unit price with the decimals it holds, empty when it is not above 0.
    QString GetUnitPriceText() const;
    // "zw", "np" or the rate with "%".
    QString GetVatRateText() const;
    // With rate 0 the carried invoice VAT (when above 0), else the rate of the net;
    // both rounded to grosze.
    TDecimal GetVatValue() const;
    QString GetVatValueText() const;
    // What is stored as PRODUKT_DANE: the description and ", Nr ważenia: N" when the
    // line carries a weighing number, cut to 500 characters.
    QString GetDescription() const;
    void SetVatValue(const TDecimal &value) { VatValue = value; }
};

class TItemKpData
{
public:
    TItemKpData() { Clear(); }
    TItemKpData(const TItemKpData &) = delete;
    TItemKpData &operator=(const TItemKpData &) = delete;

    int Id = 0;                // ID (NEW_ID after a save)
    QString Number;            // NR_KP / KP_NBR (25)
    int SellerId = 0;          // ID_FIRMA_LICENCJA
    QString SellerText;        // FIRMA_LICENCJA_DANE
    TDateTime IssueDate = 0;   // DATA_WYSTAWIENIA, set by the database
    int CustomerId = 0;        // ID_KLIENT
    QString CustomerText;      // KLIENT_DANE ("Od kogo" / "Komu")
    int UserId = 0;            // ID_USER_DODAL
    QString UserName;          // UZYTKOWNIK_DODAL
    std::vector<std::unique_ptr<TItemKpLine>> Lines;
    QString SellerLines[5];    // for printing (SplitSellerLines)
    QString CustomerLines[4];  // for printing (SplitCustomerLines)
    int PaymentType = 0;       // TYP_PLATNOSCI: 0 cash, 1 transfer
    int PaymentDays = 7;       // PLATNOSC_DNI
    int Kind = kpReceipt;      // TYP_KWITU
    int Currency = 0;          // ID_WALUTA

    void Clear();
    TItemKpLine *AddLine(const TItemKpLine &line);
    // The parts of a multi-line party text (split at CR, LF too, trimmed, empty ones
    // dropped), so the program's LF CR and an editor's CR LF read alike.
    static QStringList SplitPartyText(const QString &text);
    void SplitSellerLines();
    void SplitCustomerLines();
    // The gross amounts of the live lines.
    TDecimal GetSum() const;
    QString GetSumText() const;
    QString GetCurrencySymbol() const;
    QString GetPaymentText() const;
    // Empty for an unknown currency.
    QString GetAmountInWords() const;
    // The number's running number and year ("12/2024": 12 and 2024), 0 when a part is
    // not a number; without "/" the year is FallbackYear.
    static void SplitNumber(const QString &number, int FallbackYear, int &Lp, int &Year);
};

// The slip list's rows as the grid shows them: the kind as "KP"/"KW", the party on one
// line, the sum with 2 decimals.
class TKpListModel : public TDbGridModel
{
    Q_OBJECT
public:
    using TDbGridModel::TDbGridModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

class TModuleKp : public QObject
{
    Q_OBJECT
public:
    TModuleKp(QObject *owner, TWeightOpt *options);
    ~TModuleKp() override;

    TWeightOpt *Options() const { return m_options; }

    TDbTransaction *TransKpList;
    TDbQuery *QKpList;
    TKpListModel *DsKpList;
    TDbTransaction *TransKp;
    TDbStoredProc *ProcKpSave;     // KP_DANE_INSERT_UPDATE
    TDbStoredProc *ProcKpSaveLine; // KP_POZYCJE_INSERT_UPDATE
    TDbStoredProc *ProcNextKpNbr;  // KP_GENERUJ_NBR

    // Opens the slip list (newest first; Kind -1 both kinds, CustomerId 0 any, dates
    // 0 no bound) and stands on SelectId when it is listed. The sum of the listed
    // slips, from the database's day totals (folded first, FoldKpTotals); nullopt (the
    // list closed) after a database error.
    std::optional<TDecimal> OpenKpList(int SelectId, const QString &Number, TDateTime DateFrom, TDateTime DateTo,
                                       int CustomerId, int Kind);
    void CloseKpList();
    // The next free number of the kind, empty on failure.
    QString GetNextKpNumber(int Kind);
    // Clears the slip and fills it from the weighings; false after a database error
    // (the slip then holds what was read).
    bool FillFromWeighings(int Kind, int Currency, const QList<int> &WeighingIds, TItemKpData &Kp);
    // Clears the slip and reads it with its live lines; false after a database error.
    bool LoadKp(int Id, TItemKpData &Kp);
    // Stores the slip with its lines in one transaction: the slip's id (written into
    // it, and the new lines' ids into them), -1 when its kind holds the number that
    // year, 0 after a database error (nothing stored).
    int SaveKp(TItemKpData &Kp);
    // Marks the slip deleted; false when the database refused or failed.
    bool DeleteKp(int Id);

    // The database's text of the last failure, for the log and the operator.
    QString LastError;

    // Folds the rows the slips' writes added to the day totals since the last fold
    // (KP_DANE_SUMY_ZWIN), in a short transaction of its own; a failure changes no total.
    void FoldKpTotals();

private:
    TWeightOpt *m_options;
};

extern TModuleKp *ModuleKp;
// ModuleKp, created on first use (owned by the application) with the options.
TModuleKp *EnsureModuleKp(TWeightOpt *Options);
