#pragma once
// The records of a customer's production-report web service (production and
// energy readings, temporary goods-issue documents, stock transfers) and the XML
// they are sent as: document style, each record an element of its type's name in
// the service namespace, its properties elements of their own names. An optional
// property is written only once it was set (to an empty text too); the others are
// always written. Nothing in the station calls the service yet.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "core/decimal/Decimal.h"

class QXmlStreamWriter;

// The service namespace (and base of the SOAP actions) of the customer's service.
extern const char *const ProductionReportNamespace;

// A text property written only after it was set.
class TOptionalText
{
public:
    void Set(const QString &Value) { m_value = Value; }
    bool IsSet() const { return m_value.has_value(); }
    QString Value() const { return m_value.value_or(QString()); }

private:
    std::optional<QString> m_value;
};

struct Wydobycie_naglowek
{
    TOptionalText GUID, Id_Zakladu, Godzina_Od, Godzina_Do;
    QDateTime Data_Odczytu;
};

struct Wydobycie_pozycje
{
    int Linia = 0;
    TOptionalText Id_Urzadzenia, Nazwa_Urzadzenia, Id_Wyrobu, Nazwa_Wyrobu;
    TDecimal Waga, Zuzycie_Energii; // xs:decimal, written with every decimal they hold
};

struct Zuzycie_energii_naglowek
{
    TOptionalText GUID, Id_Zakladu, Godzina_Od, Godzina_Do;
    QDateTime Data_Odczytu;
};

struct Zuzycie_energii_pozycje
{
    int Linia = 0;
    TOptionalText Id_Urzadzenia, Nazwa_Urzadzenia;
    TDecimal Zuzycie_Energii;
};

struct WZ_tymczasowy
{
    TOptionalText GUID;
    int DeliveryID = 0;
    TOptionalText DeliveryLoc;
    QDateTime DeliveryDate;
    TOptionalText DeliveryBP, DeliveryAddrId;
    double DeliveryWeight = 0;
    TOptionalText DeliveryDriver, DeliveryRegNum, DeliveryComment;
    int DeliverySlpCode = 0;
    TOptionalText DeliveryFromWhs;
};

struct WZ_tymczasowy_linie
{
    int RowNo = 0;
    TOptionalText ItemId;
    double ItemQty = 0;
};

struct MM
{
    TOptionalText GUID;
    int StockTransferID = 0;
    TOptionalText StockTransferLoc;
    QDateTime StockTransfDate;
    TOptionalText StockTransferToWhs, StockTransferFromWhs, StockTransfyDriver, StockTransfRegNum, StockTransfComment;
    int StockTransfSlpCode = 0;
};

struct MM_linie
{
    int RowNo = 0;
    TOptionalText ItemId;
    double ItemQty = 0;
};

using ArrayOfWydobycie_pozycje = QList<Wydobycie_pozycje>;
using ArrayOfZuzycie_energii_pozycje = QList<Zuzycie_energii_pozycje>;
using ArrayOfWZ_tymczasowy_linie = QList<WZ_tymczasowy_linie>;
using ArrayOfMM_linie = QList<MM_linie>;

// Each record as the element Name (by default its type's name), in the service
// namespace the writer has declared.
void WriteRecord(QXmlStreamWriter &W, const Wydobycie_naglowek &R, const QString &Name = QStringLiteral("Wydobycie_naglowek"));
void WriteRecord(QXmlStreamWriter &W, const Wydobycie_pozycje &R, const QString &Name = QStringLiteral("Wydobycie_pozycje"));
void WriteRecord(QXmlStreamWriter &W, const Zuzycie_energii_naglowek &R,
                 const QString &Name = QStringLiteral("Zuzycie_energii_naglowek"));
void WriteRecord(QXmlStreamWriter &W, const Zuzycie_energii_pozycje &R,
                 const QString &Name = QStringLiteral("Zuzycie_energii_pozycje"));
void WriteRecord(QXmlStreamWriter &W, const WZ_tymczasowy &R, const QString &Name = QStringLiteral("WZ_tymczasowy"));
void WriteRecord(QXmlStreamWriter &W, const WZ_tymczasowy_linie &R,
                 const QString &Name = QStringLiteral("WZ_tymczasowy_linie"));
void WriteRecord(QXmlStreamWriter &W, const MM &R, const QString &Name = QStringLiteral("MM"));
void WriteRecord(QXmlStreamWriter &W, const MM_linie &R, const QString &Name = QStringLiteral("MM_linie"));

// The body of one call of the service interface ProductionReportSoap: the
// operation's element with its parameters header and lines, in a SOAP 1.1
// envelope, UTF-8.
QByteArray WydobycieRequest(const Wydobycie_naglowek &Header, const ArrayOfWydobycie_pozycje &Lines);
QByteArray EnergiaRequest(const Zuzycie_energii_naglowek &Header, const ArrayOfZuzycie_energii_pozycje &Lines);
QByteArray DeliveryRequest(const WZ_tymczasowy &Header, const ArrayOfWZ_tymczasowy_linie &Lines);
QByteArray StockTransferRequest(const MM &Header, const ArrayOfMM_linie &Lines);
// The SOAP action of an operation: the namespace, "/" and the operation's name.
QString ProductionReportSoapAction(const QString &Operation);
