#pragma once
// The half-yearly statement of a collector of used electrical and electronic
// equipment: the masses collected from households and from other users and the mass
// handed over to a processing plant, per kind of equipment, the kinds grouped by the
// groups of equipment of the e-waste act. Masses are kilograms with one decimal.
// Also the address and the preparing person that the quarterly statement shares.
#include <QString>

#include <vector>

#include "core/vykTypes.h"
#include "core/decimal/Decimal.h"

// The address of an installation or of the places where equipment is collected.
class TWasteElectroAddress
{
public:
    QString City;        // miejscowosc
    QString PostCode;    // kod_pocztowy
    QString Street;      // ulica
    QString HouseNumber; // nr_domu
    QString FlatNumber;  // nr_lokalu

    void Assign(const TWasteElectroAddress &Source) { *this = Source; }
    // The text printed as the name and address of each installation.
    QString GetCity() const { return City; }
};

// The person who prepares a statement.
class TWasteElectroPerson
{
public:
    QString FirstName;
    QString LastName;
    QString Email;
    QString Phone;
    QString Fax;

    void Assign(const TWasteElectroPerson &Source) { *this = Source; }
    QString GetFullName() const { return (FirstName + QLatin1Char(' ') + LastName).trimmed(); }
};

// One kind of equipment of the statement.
class TWasteElectroItem
{
public:
    int Id = 0;          // 0 while not stored
    int CatalogueId = 0; // the kind's entry of the catalogue of used equipment (id_tab_1)
    int WasteId = 0;     // id_odpad
    QString Code;
    QString Name;
    int GroupId = 0;     // id_odpad_parent
    QString GroupCode;
    QString GroupName;
    int GroupOrder = 0;
    bool Deleted = false;
    int Order = 0;
    TDecimal MassHouseholds;  // kg
    TDecimal MassOther;       // kg
    TDecimal MassTransferred; // kg

    void Assign(const TWasteElectroItem &Source) { *this = Source; }
    // "(code)  name", or the name alone without a code.
    QString GetDisplayText() const;
};

// One group of equipment with its kinds.
class TWasteElectroGroupItem
{
public:
    int Id = 0;
    QString Code;
    QString Name;
    bool Deleted = false; // its last kind was deleted
    int Order = 0;
    std::vector<TWasteElectroItem> Items;

    void Assign(const TWasteElectroGroupItem &Source) { *this = Source; }
    // Sets the id and the group id of every kind.
    void SetId(int Value);
    QString GetDisplayText() const;
    // The display texts of the live kinds, one a line.
    QString GetItemsText() const;
    TDecimal GetMassHouseholds() const;
    TDecimal GetMassOther() const;
    TDecimal GetMassTransferred() const;
    // One decimal.
    QString GetMassHouseholdsText() const;
    QString GetMassOtherText() const;
    QString GetMassTransferredText() const;
    int LiveCount() const;
};

class TWasteElectro
{
public:
    // The current year and half-year.
    TWasteElectro();

    int Id = 0;
    int Year = 0;
    int HalfYear = 1;
    int CompanyId = 0;
    TLicenceItem Company; // for printing
    QString RegistryNumber;
    bool Deleted = false;
    TWasteElectroAddress Address;
    TWasteElectroPerson Person;
    std::vector<TWasteElectroGroupItem> Groups;
    // Stored kinds that a fill from weighings replaced: the next save marks them
    // deleted, so the statement does not keep them beside the new ones.
    std::vector<TWasteElectroItem> Replaced;

    void Assign(const TWasteElectro &Source) { *this = Source; }
    // Adds a kind to the tree (a copy): into the live group of its group id, its masses
    // added to a live kind of the same catalogue entry or inserted in kind order, the
    // group made in group order when there is none. A kind of the tree that the caller
    // marked deleted marks its group deleted when no live kind is left in it.
    void AddItem(const TWasteElectroItem &Item);
    // The live groups.
    int LiveGroupCount() const;
};

// One kind of the catalogue of used equipment with its group.
struct TUsedEquipmentEntry
{
    int Id = 0;
    QString Code;
    QString Name;      // WARTOSC
    QString GroupCode; // KOD_PARENT
    QString GroupName; // NAZWA_PARENT
    int WasteId = 0;   // ID_ODPADU
    int GroupId = 0;   // ID_PARENT
    int Order = 0;
    int GroupOrder = 0;
};

// The header last typed into a new statement, kept for the running program only: a
// new quarterly or electrical-equipment statement starts from it.
struct TStatementHeader
{
    QString RegistryNumber, Addressee, City, PostCode, Street, HouseNumber, FlatNumber, Email, Phone, Fax;
};
TStatementHeader &RememberedStatementHeader();

// Kilograms with one decimal, the way the statement shows them.
QString ElectroMassText(const TDecimal &Kg);
