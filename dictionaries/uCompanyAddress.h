#pragma once
// A party of a waste card: the sender, transporter, receiver and destination place of
// a waste transfer card, the holder and the place of a waste record card, and the
// default parties of the waste settings. It carries two address blocks: the party's
// own (from its customer record) and its place of activity (the customer record that
// is the place where it carries on its activity, or a copy of the own block when it
// has none). A record card of a community also keeps the community and the further
// communities it covers.
//
// Also the waste a card is about (TWasteSimple), which the products' picker fills.
//
// The customer picker and the customer module fill it (they sit below the waste
// library), the waste cards' loaders and windows read and write it.
#include <QString>

#include <vector>

#include "core/vykTypes.h"

class TCompanyAddress
{
public:
    TCompanyAddress() { Clear(); }
    void Assign(const TCompanyAddress &Source) { *this = Source; }

    // Id, CommunityId 0; code, name, address, post code, NIP, REGON, phone, e-mail and
    // registry number empty. Community and Province keep their values.
    void ClearOwnData();
    // Further communities, community id, place id and the eight place texts emptied.
    void ClearCustomerData();
    void Clear();
    // Only while CustomerId is below 1: the place block becomes a copy of the own block,
    // the address on one line (line breaks become ", ").
    void FillCustomerFromOwn();
    // The other party's place of activity becomes this party's own block (the KEO card
    // takes a holder's place so); its ", " become line breaks.
    void AssignOwnFromCustomer(const TCompanyAddress &Other);

    // The place's address and post code joined by ", ", or whichever is given.
    QString GetCustomerAddressText() const;
    // The same, a line break and "woj. " with the place's province when given.
    QString GetCustomerAddressWithProvince() const;
    // The own address names a street ("ul.", "al.", "os.", "pl." ...).
    bool IsStreetAddress() const;
    QString GetTown() const;
    QString GetHouseNumber() const;
    QString GetFlatNumber() const;
    QString GetPhone() const;
    QString GetFax() const;

    // Further communities of a community card (id and name).
    std::vector<TItemIdAndName> ExtraCommunities;
    int Id = 0;
    QString Code;
    QString Name;
    QString Address; // may hold line breaks
    QString PostCode;
    QString Nip;
    QString Regon;
    QString Phone; // "phone / fax"
    QString Community;
    QString Province;
    QString Email;
    int CustomerId = 0;
    QString CustomerAddress;
    QString CustomerPostCode;
    QString CustomerProvince;
    QString CustomerCommunity;
    QString CustomerPhone;
    QString CustomerRegon;
    QString CustomerNip;
    QString CustomerEmail;
    int CommunityId = 0;
    QString RegistryNumber;
};

// The waste of a card: a product of dictionary table 1 that carries a waste code.
class TWasteSimple
{
public:
    void Assign(const TWasteSimple &Source) { *this = Source; }
    int Id = 0;
    QString Code;
    QString Name;
    bool Hazardous = false;
};
