/*
 * Reads one enterprise row of LICENCJA into an invoice address, judges whether it can head a
 * document and writes it out as a slip's seller block. Loading and judging are separate steps:
 * LoadOwnSeller tells only whether a row was found, so a seller it returns may still lack a NIP or
 * an address, and SellerIncompleteText has to be asked before a document relies on it.
 */
#include "invoices/invoice/OwnSeller.h"

#include <QHash>
#include <QStringList>

#include "core/ModuleDataBase.h"
#include "core/ModuleDispacher.h"
#include "core/vykDb.h"
#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "core/vykTypes.h"
#include "shell/vykWeightClasses.h"

// The table holds pointers to the text variables, not copies, so a text changed after the first
// call is still returned in its current form. An unknown key finds a null pointer and gives an
// empty string.
QString OwnSellerText(const QString &Key)
{
    // The station's text tables hold them (the interface language, Polish for a text
    // a language lacks).
    static const QHash<QString, const QString *> texts = {
        {QStringLiteral("SellerNone"), &strtxtOwnSellerNone},
        {QStringLiteral("SellerIncomplete"), &strtxtOwnSellerIncomplete},
        {QStringLiteral("SellerMissingName"), &strtxtOwnSellerMissingName},
        {QStringLiteral("SellerMissingNip"), &strtxtOwnSellerMissingNip},
        {QStringLiteral("SellerMissingAddress"), &strtxtOwnSellerMissingAddress},
    };
    const QString *text = texts.value(Key);
    return text ? *text : QString();
}

bool LoadOwnSeller(TWeightOpt *Options, int EnterpriseId, TInvoiceAddress &Seller)
{
    Seller.Clear();
    if (!ModuleDataBase)
        return false;
    // In the query for no given enterprise this id only steers the order: with CmpId 3, row 3
    // sorts as 0 and the others as 1, so it comes first if it has a name, and otherwise the lowest
    // named ID wins.
    const int preferred = EnterpriseId > 0 ? EnterpriseId : (Options ? Options->CmpId : 0);
    TDbTransaction t;
    TDbQuery q;
    InitTransaction(&t);
    const auto outcome = RunDbOperation(&t, false, [&] {
        // The asked enterprise alone; for none, the default first, then any with a name.
        PrepareQuery(&q, &t,
                     EnterpriseId > 0
                         ? QStringLiteral("select first 1 ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP, BANK, KONTO "
                                          "from LICENCJA where ID = :ID")
                         : QStringLiteral("select first 1 ID, NAZWA_FIRMY, ADRES, KOD_POCZTOWY, NIP, BANK, KONTO "
                                          "from LICENCJA where TRIM(COALESCE(NAZWA_FIRMY, '')) <> '' "
                                          "order by IIF(ID = :ID, 0, 1), ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(preferred);
        q.Open();
        if (!q.Eof()) {
            Seller.Id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            Seller.Name = q.FieldByName(QStringLiteral("NAZWA_FIRMY")).AsString().trimmed();
            Seller.Street = q.FieldByName(QStringLiteral("ADRES")).AsString().trimmed();
            Seller.PostTown = q.FieldByName(QStringLiteral("KOD_POCZTOWY")).AsString().trimmed();
            Seller.Nip = q.FieldByName(QStringLiteral("NIP")).AsString().trimmed();
            Seller.BankName = q.FieldByName(QStringLiteral("BANK")).AsString().trimmed();
            Seller.Account = q.FieldByName(QStringLiteral("KONTO")).AsString().trimmed();
        }
        q.Close();
        return true;
    });
    // The failure may come after some fields were filled, so Seller is cleared again and no
    // half-read enterprise reaches the caller.
    if (outcome.Failed) {
        q.Close();
        Seller.Clear();
        return false;
    }
    return Seller.Id > 0;
}

QString SellerIncompleteText(const TInvoiceAddress &Seller)
{
    if (Seller.Id <= 0 && Seller.Name.trimmed().isEmpty())
        return OwnSellerText(QStringLiteral("SellerNone"));
    QStringList missing;
    if (Seller.Name.trimmed().isEmpty())
        missing << OwnSellerText(QStringLiteral("SellerMissingName"));
    if (Seller.Nip.trimmed().isEmpty())
        missing << OwnSellerText(QStringLiteral("SellerMissingNip"));
    // Street or post town alone is enough to count as an address.
    if (Seller.Street.trimmed().isEmpty() && Seller.PostTown.trimmed().isEmpty())
        missing << OwnSellerText(QStringLiteral("SellerMissingAddress"));
    if (missing.isEmpty())
        return QString();
    // A blank enterprise (the database's empty first row) is no enterprise at all.
    if (missing.size() == 3)
        return OwnSellerText(QStringLiteral("SellerNone"));
    return FormatText(OwnSellerText(QStringLiteral("SellerIncomplete")), {missing.join(QStringLiteral(", "))});
}

// Blank parts are skipped and leave no empty line: a seller without a street gives the name, the
// post town and the NIP line, three lines in all.
QString SellerSlipText(const TInvoiceAddress &Seller)
{
    QStringList lines;
    for (const QString &p : {Seller.Name, Seller.Street, Seller.PostTown})
        if (!p.trimmed().isEmpty())
            lines << p.trimmed();
    if (!Seller.Nip.trimmed().isEmpty())
        lines << strtxtNIP + QStringLiteral(": ") + Seller.Nip.trimmed();
    return lines.join(QStringLiteral("\r\n"));
}
