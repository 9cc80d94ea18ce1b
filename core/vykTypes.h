#pragma once
// Small record classes that carry data between the data modules, the windows and
// the device objects: an own enterprise, a weighing card, a product with its price
// data, the general picked item, an identifier-and-name pair, a picked tare, a
// commune, a weighing parameter and the parameters of the text and date prompts.
// None of them touches the database, a window or a device: readers and writers
// elsewhere fill and store them. Whoever creates one frees it; owning lists are
// std::vector<std::unique_ptr<T>>.
//
// Also here: the three value records that the shared reset routines of vykUtils
// clear (the minimum-tare result of the two-pass weighing, the transit record of
// the terminals and the result record of the invoice tax file export).

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

#include "core/decimal/Decimal.h"
#include "core/vykPlatform.h"

// An identifier with two texts, for combo boxes and lists. The reader of the active
// weighing types puts OPIS into Name and NAZWA into Description.
class TItemIdAndName
{
public:
    TItemIdAndName() = default;
    TItemIdAndName(int id, const QString &name, const QString &description = QString())
        : Id(id), Name(name), Description(description) {}
    void Assign(const TItemIdAndName &source);

    int Id = 0;
    QString Name;
    QString Description;
};

// An integer and a float (axle data of weighings).
class TItemIntAndDouble
{
public:
    TItemIntAndDouble(int intValue = 0, double floatValue = 0.0) : IntValue(intValue), FloatValue(floatValue) {}

    int IntValue = 0;
    double FloatValue = 0.0;
};

// The result of the tare-list picker.
class TTareItem
{
public:
    TDecimal Tare;           // kilograms
    QString VehicleNumber;   // registration number of the vehicle whose tare was picked
};

// Parameters and result of the one-line text prompt.
class TInputText
{
public:
    // The caption defaults to the translated description caption
    // (strtxtInputDescriptionCaption); until the texts are filled, "OPIS".
    TInputText();

    QString Text;           // initial text; on OK the trimmed typed text
    QString Caption;        // window caption and both labels of the prompt
    int MaxLength = 255;    // maximum number of characters of the edit
    bool UpperCase = false; // the edit turns typed letters to upper case
};

// Parameter and result of the date prompt.
class TInputDate
{
public:
    TDateTime Date = 0.0;
};

// A commune with its voivodeship.
class TCommunity
{
public:
    void Assign(const TCommunity &source);
    // "gm. <commune>, woj. <voivodeship>", or only the part that is not empty.
    QString GetDisplayText() const;

    int CommuneId = 0; // 0 for a commune not yet stored
    int ProvinceId = 0;
    QString CommuneName;
    QString ProvinceName;
};

// One extra parameter of a stored weighing (rows of WAZENIA_PARAMETRY_SELECT).
class TItemWgtParam
{
public:
    enum : quint8 { KindText = 0, KindInt = 1, KindFloat = 2 };
    // A number is stored exactly with up to this many decimals (NUMERIC(18, 6)), below
    // this magnitude; a reading beyond either is kept as its text.
    static constexpr int FloatDecimals = 6;
    static constexpr std::int64_t FloatLimit = 1000000000000; // 10^12

    void SetTextValue(const QString &value);
    void SetIntValue(int value);
    void SetFloatValue(const TDecimal &value);
    // Whether a number can be stored exactly as a float parameter.
    static bool FitsFloat(const TDecimal &value);
    // The value that Kind says holds, as text; numbers with the decimals they hold
    // (trailing zeros dropped) and the regional decimal separator; empty for an
    // unknown kind.
    QString GetValueText() const;
    // Takes the value columns of one row as the reader does: the text when it is not
    // null, else the integer, else the number (a TDecimal, or a double by its 15
    // significant digits); all null keeps kind 0 and empty text.
    void SetFromColumns(const QVariant &textValue, const QVariant &intValue, const QVariant &floatValue);

    int Id = 0;            // ID
    int WeighingId = 0;    // ID_WAZENIA
    QString Name;          // NAZWA
    int IntValue = 0;      // WARTOSC_INT
    TDecimal FloatValue;   // WARTOSC_FLOAT
    QString TextValue;     // WARTOSC_TEXT
    bool Deleted = false;  // written as USUNIETY 1 or 0
    quint8 Kind = KindText;
};

// A product of dictionary one with its price and document data.
class TItemPrice
{
public:
    void Clear() { *this = TItemPrice(); }

    int WasteId = 0;            // id_odpadu
    int ProductId = 0;          // set by the caller (ID_PRODUKT in price lists)
    QString Pkwiu;              // pkwiu
    QString Code;               // kod
    QString ProductNumber;      // numer_produktu
    QString Name;               // WARTOSC
    TDecimal UnitPrice;         // cena_jedn, per kilogram
    int VatRate = 0;            // stawka_vat (percent)
    int VatType = 0;            // vat_typ
    QString InvoiceName;        // WARTOSC_DLA_FV
    TDecimal PieceMass;         // masa_1_sztuki
    QString InvoiceDescription; // OPIS_DLA_FV
    TDecimal DirtKg;            // ZANIECZYSZCZENIE_KG
    TDecimal DirtPercent;       // ZANIECZYSZCZENIE_PROC
    bool ReverseCharge = false; // odwr_obciaz above 0
    int ProductType = 0;        // TYP
    int OperationType = 0;      // TYP_OPERACJI
    TDecimal Density;           // GESTOSC
    QString Description;        // OPIS
    QString Marking;            // OZNACZENIE
    QString NormNumber;         // NR_NORMY
    QString CertBodyNumber;     // NR_JEDN_CERT
    QString CertificateNumber;  // NR_CERTYFIKATU
    TDateTime RecipeDate = 0;   // DATA_RECEPTURY
};

// One of the station's own enterprises: the seller heading receipts, invoices and
// waste documents.
class TLicenceItem
{
public:
    void Assign(const TLicenceItem &source) { *this = source; }
    // Street and house number, with "/flat" when there is a flat number.
    QString GetStreetText() const;
    QString GetPostCodeCity() const;
    // The short name when there is one, else the full name.
    QString GetDisplayName() const;
    // "phone/fax", or whichever of the two is not empty.
    QString GetPhoneFax() const;
    // True when none of the four receipt header lines has any text.
    bool IsPrintHeaderEmpty() const;

    int Id = 0;               // ID (ID_LICENCJA in PR_CMP_GET_LIC)
    QString CompanyName;      // nazwa_firmy
    QString ShortName;        // krotka_nazwa
    QString Street;           // ulica
    QString HouseNumber;      // nr_domu
    QString FlatNumber;       // nr_lokalu
    QString PostCode;         // kod_pocz
    QString City;             // miejscowosc
    QString Phone;            // tel
    QString Fax;              // fax
    QString Bank;             // bank
    QString Province;         // wojewodztwo
    QString Account;          // konto
    QString Nip;              // nip
    QString Regon;            // regon
    int CompanyCount = 0;     // Ilosc_firm (PR_CMP_GET_LIC only)
    QString HeaderText1;      // receipt lines from the station ini, section Receipt
    QString HeaderText2;
    QString HeaderText3;
    QString HeaderText4;
    QString PrintLine1;       // wydruk_linia_1 .. wydruk_linia_5
    QString PrintLine2;
    QString PrintLine3;
    QString PrintLine4;
    QString PrintLine5;
    bool PrintEnabled = false; // WYDRUK_WLACZONY 1 or more
};

// A weighing card and the data set assigned to it.
class TCardRec
{
public:
    static constexpr int TabCount = 11;
    static constexpr int InfoCount = 8;
    static constexpr int TerminalFieldCount = 13;

    // Every field 0, false or empty, except the terminal-field flags, which all become
    // true: a card without terminal rows has every field active.
    void Clear() { *this = TCardRec(); }
    // Copies every field; IsMaster and the three mode flags only when copyModes.
    void Assign(const TCardRec &source, bool copyModes);
    bool HasNoMode() const { return !SingleMode && !DoubleMode && !TareMode; }
    bool IsSingleOnly() const { return SingleMode && !DoubleMode && !TareMode; }
    bool IsDoubleOnly() const { return DoubleMode && !SingleMode && !TareMode; }
    bool IsTareOnly() const { return TareMode && !SingleMode && !DoubleMode; }

    int Id = 0;                   // below 1: no card
    QString DataSetId;            // ID_ZESTAWU
    int CustomerId = 0;           // ID_KLIENT
    QString CardNumber;           // NR_KARTY_ZBL
    QString PlateNumber;          // NR_REJESTRACYJNY
    QString TrailerNumber;        // NR_NACZEPY
    QString CustomerCode;         // KOD_FIRMY
    QString CustomerName;         // NAZWA_FIRMY
    QString CustomerAddress;      // ADRES
    QString CustomerPostCode;     // KOD_POCZTOWY
    QString CustomerTaxId;        // NIP_NR_DOWODU
    std::array<int, TabCount> TabId{};          // ID_TAB_1 .. ID_TAB_11 (index 0 is table one)
    std::array<QString, TabCount> TabCode;      // KOD_TAB_1 .. KOD_TAB_11
    std::array<QString, TabCount> TabValue;     // tab_wartosc_1 .. tab_wartosc_11
    std::array<QString, InfoCount> Info;        // info_1 .. info_8
    int ReceiptIssue = 0;         // PRZYJECIE_WYDANIE
    bool SingleMode = false;      // WAZENIE_POJEDYNCZE
    bool DoubleMode = false;      // WAZENIE_PODWOJNE
    bool TareMode = false;        // TAROWANIE
    bool NoTerminalWeighing = false; // BRAK_WAZ_TERMINAL
    int Minutes = 0;              // MINUT
    int CompanyId = 0;            // ID_FIRMA_LICENCJA
    int TransitId = 0;            // ID_TRANZYT
    int WeighingId = 0;           // ID_WAZENIA
    bool IsMaster = false;        // IS_MASTER
    TDecimal DirtKg;              // ZANIECZYSZCZENIE_KG
    TDecimal DirtPercent;         // ZANIECZYSZCZENIE_PROC
    int AxleTypeId = 0;           // id_osie_typy (NULL when below 1)
    int WasteId = 0;              // ID_ODPADU
    TDecimal DeclaredNet;         // NETTO_DEKLAROWANE
    bool SingleUse = false;       // JEDNORAZOWA
    int MySqlId = 0;              // ID_MYSQL
    TDecimal MinMass;             // MASA_MIN
    // Per terminal field: 0..5 for the field codes 0 to 5, 6..10 for 101 to 105,
    // 11 for 1002, 12 for 1001.
    std::array<bool, TerminalFieldCount> TerminalFields = AllFieldsActive();
    TDateTime ActiveFrom = 0;     // AKTYWNA_OD
    TDateTime ActiveTo = 0;       // AKTYWNA_DO
    TDecimal Density;             // GESTOSC

private:
    static constexpr std::array<bool, TerminalFieldCount> AllFieldsActive()
    {
        std::array<bool, TerminalFieldCount> a{};
        for (bool &b : a)
            b = true;
        return a;
    }
};

// The general item every picker window returns. Which column goes into which field
// depends on the list that fills it; the names follow the product pick.
class TSimpleItem
{
public:
    void Clear() { *this = TSimpleItem(); }
    void Assign(const TSimpleItem &source) { *this = source; }

    int Id = 0;
    QString Name;
    QString InvoiceName;
    QString Code;
    QString Pkwiu;
    QString Marking;
    TDecimal Price;     // a unit price per kilogram, exact
    int VatRate = 0;
    int WasteId = 0;
    int Discount = 0;
    int RefId = 0;
    bool Flag = false;
    int LinkId = 0;
    TDecimal LimitFrom; // kilograms
    TDecimal LimitTo;   // kilograms; 0: no upper limit
    QString Description;
    QString Nip;
    int WeighingTypeId = 0;
    int StoreId = 0;    // 0 or less: none
    int CurrencyId = 0;
    int VatType = 0;
    bool ReverseCharge = false;
    QString ExtraText;
};

// A party of a document: the seller, buyer or receiver of an invoice, and the customer
// of contracts, discounts, wagon sets, concrete orders and environmental statements.
// A farmer selling on an RR invoice is identified by an identity document.
class TInvoiceAddress
{
public:
    void Clear() { *this = TInvoiceAddress(); }
    void Assign(const TInvoiceAddress &source) { *this = source; }

    int Id = 0;           // customer id (ID_KLIENT, ID_ODBIORCA) or own enterprise (ID_SPRZEDAWCA); 0 none
    QString Code;         // KLIENT_KOD
    QString Name;         // ..._NAZWA
    QString Street;       // ..._ADRES: street line
    QString PostTown;     // ..._POCZTA: post code and town
    QString Nip;          // ..._NIP; a farmer's PESEL or NIP
    QString BankName;     // SPRZEDAWCA_BANK, NAZWA_BANKU
    QString Account;      // SPRZEDAWCA_KONTO, NUMER_KONTA
    QString ShortName;    // the customer's SK field (KLIENT_SK)
    int IdDocKind = 0;    // TYP_DOKUMENTU_ID: 0 identity card, 1 passport, other: IdDocKindText
    QString IdDocKindText; // TYP_DOKUMENTU
    QString IdDocSeries;  // SERIA_DOKUMENTU
    QString IdDocNumber;  // NUMER_DOKUMENTU
    TDateTime IdDocDate = 0; // DATA_DOKUMENTU; 0 none
    QString IdDocIssuer;  // WYDAWCA_DOKUMENTU
};

// The minimum-tare result of the two-pass weighing (PR_POBIERZ_WARTOSC_TARY).
// A tare of -10000 means none.
struct TMinTareRec
{
    int Tag = 0;
    TDecimal MinTare = -10000;  // TARA_MIN, kilograms
    TDecimal MeterTare = -10000; // tara_miernik
    TDateTime TareDate = 0;    // data_tarowania
    TDateTime MeterDate = 0;   // data_miernik
    int DsdNumber = 0;         // dsd_nbr
};

// The transit record of a vehicle at an unattended-weighing device; a value record
// copied whole between the terminal logic and the devices.
struct TTranzytRec
{
    static constexpr int TabCount = 11;
    static constexpr int InfoCount = 8;

    int FromFirstWeighing = 0;   // 1 when filled from an open first weighing
    int FirstWeighingId = 0;
    int EnterpriseId = 1;        // ID_FIRMA_LICENCJA; 1 when cleared
    QString EnterpriseShortName;
    TDateTime EntryDate = 0;     // DATA_WJAZD
    int WeighingKind = 0;        // RODZ_WAZENIA
    int ScaleNumber = 0;         // NR_WAGI
    QString Station;             // NR_STANOWISKA_WAGOWEGO
    QString Plate;
    QString Trailer;             // NR_NACZEPY
    TDecimal EntryMass;          // CIEZAR_WJAZD, kg
    int CustomerWeighingId = 0;  // ID_KLIENT_WAZENIE
    int CustomerId = 0;          // ID_KLIENT
    std::array<int, TabCount> TabWeighingId{}; // ID_TAB_n_WAZENIE
    std::array<int, TabCount> TabId{};         // ID_TAB_n (-1: used but no record)
    QString CustomerName;        // NAZWA_FIRMY
    QString CustomerTerminalName;
    std::array<QString, TabCount> TabValue;
    std::array<QString, TabCount> TabTerminalName;
    QString CustomerTerminalNumber;
    QString Tab1TerminalNumber;
    std::array<QString, TabCount> TabTitle; // TYTUL1 .. TYTUL11
    std::array<int, InfoCount> InfoId{};    // ID_INFO1 .. ID_INFO8
    std::array<QString, InfoCount> InfoValue;
    bool MultiWeighing = false;
    int WeighingTypeId = 0;
    QString WeighingTypeName;    // OPIS
    bool DirtPresent = false;
    TDecimal DirtPercent;
    TDecimal DirtKg;
    QString ScaleKindLetter;     // RODZAJ_WAGI
    qint16 AxleCount = 0;        // LICZBA_OSI
    TDecimal DeclaredMass;
    int Permit = 0;              // zezwolenie
    int WasteId = 0;             // ID_TAB_1_ODPAD / card ID_ODPADU
};

// The result record of the invoice tax file export.
struct TResultRec
{
    int Code = 0;
    QVariant Value;   // the number of the invoice at fault; null when cleared
    QString Message;
    bool Success = false;
};
