/*
 * Empties, copies and reads apart the address texts of a card's party. The two copying methods
 * mirror each other: one flattens line breaks into ", " when the own block fills the place, the
 * other turns ", " back into line breaks. The getters store nothing; they cut town, house, flat,
 * phone and fax out of the free texts on each call, going by the first digit, letter or slash.
 */
#include "dictionaries/uCompanyAddress.h"

namespace {

// Leading and trailing blanks and control characters off.
QString Trim(const QString &s)
{
    // The kept range is half open, [b, e). For a text of blanks only, b reaches e, the second loop
    // stops at once and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

qsizetype FirstDigit(const QString &s)
{
    // Only ASCII 0 to 9 count; digits of other scripts are passed over, as they would not be with
    // isDigit().
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.at(i) >= QLatin1Char('0') && s.at(i) <= QLatin1Char('9'))
            return i;
    return -1;
}

} // namespace

void TCompanyAddress::ClearOwnData()
{
    Id = 0;
    CommunityId = 0;
    Code.clear();
    Name.clear();
    Address.clear();
    PostCode.clear();
    Nip.clear();
    Regon.clear();
    Phone.clear();
    Email.clear();
    RegistryNumber.clear();
}

void TCompanyAddress::ClearCustomerData()
{
    ExtraCommunities.clear();
    // Cleared here as well as with the own data, so emptying just the place also drops the party's
    // community.
    CommunityId = 0;
    CustomerId = 0;
    CustomerAddress.clear();
    CustomerPostCode.clear();
    CustomerProvince.clear();
    CustomerCommunity.clear();
    CustomerPhone.clear();
    CustomerRegon.clear();
    CustomerNip.clear();
    CustomerEmail.clear();
}

void TCompanyAddress::Clear()
{
    ClearOwnData();
    ClearCustomerData();
}

void TCompanyAddress::FillCustomerFromOwn()
{
    // A place with its own customer record is kept. CustomerId stays below 1 after the copy, so a
    // later call copies the own block afresh.
    if (CustomerId >= 1)
        return;
    CustomerAddress = Trim(Address).replace(QLatin1Char('\n'), QStringLiteral(", "));
    CustomerPostCode = PostCode;
    CustomerProvince = Province;
    CustomerCommunity = Community;
    CustomerPhone = Phone;
    CustomerRegon = Regon;
    CustomerNip = Nip;
    CustomerEmail = Email;
}

void TCompanyAddress::AssignOwnFromCustomer(const TCompanyAddress &Other)
{
    // Code, Name, CommunityId and RegistryNumber are not touched: the caller keeps or sets them.
    Id = Other.CustomerId;
    Address = Trim(Other.CustomerAddress).replace(QStringLiteral(", "), QStringLiteral("\n"));
    PostCode = Other.CustomerPostCode;
    Province = Other.CustomerProvince;
    Community = Other.CustomerCommunity;
    Phone = Other.CustomerPhone;
    Regon = Other.CustomerRegon;
    Nip = Other.CustomerNip;
    Email = Other.CustomerEmail;
}

QString TCompanyAddress::GetCustomerAddressText() const
{
    const QString a = Trim(CustomerAddress);
    const QString p = Trim(CustomerPostCode);
    if (!a.isEmpty() && !p.isEmpty())
        return a + QStringLiteral(", ") + p;
    return a.isEmpty() ? p : a;
}

QString TCompanyAddress::GetCustomerAddressWithProvince() const
{
    const QString t = GetCustomerAddressText();
    const QString v = Trim(CustomerProvince);
    if (!t.isEmpty() && !v.isEmpty())
        return t + QStringLiteral("\nwoj. ") + v;
    if (!t.isEmpty())
        return t;
    return v.isEmpty() ? QString() : QStringLiteral("woj. ") + v;
}

bool TCompanyAddress::IsStreetAddress() const
{
    const QString a = Address.toLower();
    for (const char *m : {"ul.", "ulica", "al.", "aleja", "os.", "osiedle", "pl.", "plac"})
        if (a.contains(QLatin1String(m)))
            return true;
    return false;
}

QString TCompanyAddress::GetTown() const
{
    if (IsStreetAddress()) {
        // With a street in the address, the town is read from the post code text, from its first
        // letter on: "00-001 Warszawa" gives "Warszawa".
        for (qsizetype i = 0; i < PostCode.size(); ++i)
            if (PostCode.at(i).isLetter())
                return Trim(PostCode.mid(i));
        return Trim(PostCode);
    }
    // Without a street, the address itself starts with the town: "Zalesie 12/3" gives "Zalesie".
    const qsizetype d = FirstDigit(Address);
    return Trim(d < 0 ? Address : Address.left(d));
}

QString TCompanyAddress::GetHouseNumber() const
{
    const qsizetype slash = Address.indexOf(QLatin1Char('/'));
    const qsizetype end = slash < 0 ? Address.size() : slash; // one past the last character
    const qsizetype start = FirstDigit(Address);
    // "Zalesie 12/3" has its first digit at 8 and the slash at 10, so two characters, "12", are
    // taken. No digit, or a slash before the first one, gives an empty text.
    if (start < 0 || end <= start)
        return QString();
    return Trim(Address.mid(start, end - start));
}

QString TCompanyAddress::GetFlatNumber() const
{
    const qsizetype slash = Address.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : Trim(Address.mid(slash + 1));
}

QString TCompanyAddress::GetPhone() const
{
    const qsizetype slash = Phone.indexOf(QLatin1Char('/'));
    return slash < 0 ? Phone : Trim(Phone.left(slash));
}

QString TCompanyAddress::GetFax() const
{
    const qsizetype slash = Phone.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : Trim(Phone.mid(slash + 1));
}
