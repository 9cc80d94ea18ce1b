#pragma once
// Writes the invoice tax file: one XML document of the published JPK_FA (1) structure
// of the Polish tax administration, UTF-8, without indentation. The root element "JPK"
// declares the prefix "etd" for the schema's elementary type definitions and the
// schema's own namespace as the default one; the sections follow in the schema's order
// (Naglowek, Podmiot1, the invoices, FakturaCtrl, StawkiPodatku, the invoice lines,
// FakturaWierszCtrl). Amounts carry two decimals, quantities six, always with a point.
//
// A required value that is missing stops the building at once: nothing is written.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "core/vykTypes.h"
#include "invoices/taxfile/uJPK.h"

namespace jpk {
inline constexpr const char *NamespaceUri = "http://jpk.mf.gov.pl/wzor/2016/03/09/03095/";
inline constexpr const char *EtdNamespaceUri = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
} // namespace jpk

class TJpkWriter
{
public:
    static constexpr int ControlCharacterCode = -4;
    static constexpr int WriteErrorCode = -5;
    // The document of the invoices, made at Created (local time). False when a required
    // value is missing: Result then holds Code -1 (the enterprise) or -3 (an invoice,
    // its number in Value) with the check's text in Message, and Xml is empty. A value
    // holding a control character (which XML cannot carry) gives ControlCharacterCode,
    // a writer error WriteErrorCode, each with its text.
    static bool Build(const TJPKCriteria &Criteria, const TItemJPK &Jpk, const QString &County,
                      const QString &Community, const QDateTime &Created, QByteArray &Xml, TResultRec &Result);
    // "JPK_FA-EUR-KOREKTA-2024-03-01-2024-03-31" (the save dialog adds ".xml").
    static QString ProposedFileName(const TJPKCriteria &Criteria);
    // 1234.5 -> "1234.50", -0.5 -> "-0.50".
    static QString Amount(const TDecimal &Value);
    static QString Quantity(const TDecimal &Value);
    // A NIP as the file takes it: without dashes and blanks.
    static QString Nip(const QString &Text);
    // The refusal of a value of the own enterprise that is missing: Message, then
    // where it is entered (Narzędzia → Ustawienia, page "Licencja", "Zmień", the field
    // named Field).
    static QString EnterpriseFieldMissing(const QString &Message, const QString &Field);
};
