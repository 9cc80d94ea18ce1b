#pragma once
// The records of the national invoice tax file (JPK_FA, version 1): the operator's
// criteria, the reporting enterprise with the file's table of rates, the VAT invoices
// of the period with their lines, and the sums the file's elements carry; and their
// reading from the station database (the invoices, their lines, the differences of the
// corrections from FV_POBIERZ_DO_JPK) and the enterprise record.
//
// Amounts are exact decimals; a rounded sum is rounded to grosze half away from zero.

#include <QString>

#include <memory>
#include <vector>

#include "core/vykPlatform.h"
#include "core/decimal/Decimal.h"

class TLicenceItem;

class TJPKCriteria
{
public:
    TDateTime DateFrom = 0;   // the first moment of the period
    TDateTime DateTo = 0;     // its last moment
    QString TaxOfficeCode;    // 4 digits
    int Purpose = 1;          // 1 first submission, 2 correction
    int CurrencyIndex = -1;   // 0 PLN, 1 EUR, 2 GBP; -1 none
    QString CurrencyCode;     // "PLN", "EUR", "GBP"; empty for none
};

// VAT kinds of an invoice line.
enum TJpkVatType { jvtTaxed = 0, jvtExempt = 1, jvtNotSubject = 2 };

class TItemJpkFvPos
{
public:
    QString Name;
    TDecimal Quantity;
    QString UnitName;
    TDecimal UnitPrice; // net
    TDecimal NetValue;
    TDecimal VatValue;
    TDecimal GrossValue;
    int VatRate = 0;       // percent
    int ReverseCharge = 0; // 1 reverse charge
    int VatType = jvtTaxed;

    // The rounded unit price plus the rounded VAT on it.
    TDecimal GetUnitPriceGross() const;
};

class TItemJpkFV
{
public:
    TDateTime InvoiceDate = 0;
    TDateTime SaleDate = 0;
    TDateTime CorrectedDate = 0;
    QString Number;
    QString CorrectedNumber;
    QString BuyerName;
    QString BuyerAddress;  // street line
    QString BuyerPostTown; // postal code and town
    QString BuyerNip;
    QString SellerName;
    QString SellerAddress;
    QString SellerPostTown;
    QString SellerNip;
    bool IsCorrection = false;
    QString CorrectionReason;
    QString ExemptionBasis;
    std::vector<std::unique_ptr<TItemJpkFvPos>> Lines;

    // Net and VAT of the ordinary-rate lines of one rate (no reverse charge), rounded.
    TDecimal GetNetByRate(int Rate) const;
    TDecimal GetVatByRate(int Rate) const;
    TDecimal GetNetBasic() const;     // 22 % and 23 %, each rate's sum rounded
    TDecimal GetVatBasic() const;
    TDecimal GetNetReduced1() const;  // 7 % and 8 %
    TDecimal GetVatReduced1() const;
    TDecimal GetNetReduced2() const;  // 5 %
    TDecimal GetVatReduced2() const;
    TDecimal GetNetReverseCharge() const;
    TDecimal GetNetNotSubject() const;
    TDecimal GetNetZeroRate() const;  // 0 % of the ordinary kind, reverse charge or not
    TDecimal GetNetExempt() const;    // not rounded
    TDecimal GetGross() const;        // not rounded
    bool HasReverseCharge() const;
    bool HasExemption() const;
    QString GetBuyerAddressText() const;
    QString GetSellerAddressText() const;
};

class TItemJPK
{
public:
    QString Nip;
    QString FullName;
    QString Regon;
    QString Province;
    QString Street;
    QString HouseNo;
    QString FlatNo;
    QString City;
    QString PostCode;
    const int Rate1 = 23, Rate2 = 8, Rate3 = 5, Rate4 = 0, Rate5 = 0;
    std::vector<std::unique_ptr<TItemJpkFV>> Invoices;

    // Copies the enterprise fields, each trimmed.
    void SetEnterprise(const TLicenceItem &Owner);
    TDecimal GetInvoicesGross() const;
    TDecimal GetLinesNet() const;
    int GetLineCount() const;
};

// Reads the invoices of the criteria's period in its currency into Jpk (emptied first):
// the number of invoices read. A database error leaves Jpk empty, puts the database's
// text into Error and answers -1: a file is never written from a part of the period.
// ProductWithCode puts the product code before each line's name.
int LoadJpkInvoices(const TJPKCriteria &Criteria, TItemJPK &Jpk, bool ProductWithCode, QString *Error = nullptr);
