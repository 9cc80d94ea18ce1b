#include "exchange/ProductionReportRecords.h"

#include <QXmlStreamWriter>


const char *const ProductionReportNamespace = "http://tempuri.org/";

namespace {

const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString ns() { return QString::fromLatin1(ProductionReportNamespace); }

void text(QXmlStreamWriter &w, const char *name, const QString &value)
{
    w.writeTextElement(ns(), QString::fromLatin1(name), value);
}
void optional(QXmlStreamWriter &w, const char *name, const TOptionalText &value)
{
    if (value.IsSet())
        text(w, name, value.Value());
}
void integer(QXmlStreamWriter &w, const char *name, int value) { text(w, name, QString::number(value)); }
void dateTime(QXmlStreamWriter &w, const char *name, const QDateTime &value)
{
    text(w, name, value.isValid() ? value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QStringLiteral("0001-01-01T00:00:00"));
}
void decimal(QXmlStreamWriter &w, const char *name, const TDecimal &value) { text(w, name, value.ToString()); }
void xsDouble(QXmlStreamWriter &w, const char *name, double value) { text(w, name, QString::number(value, 'g', 17)); }

// The headers of the two readings and the lines of the two documents are alike.
template <typename Header>
void readingHeader(QXmlStreamWriter &w, const Header &r, const QString &name)
{
    w.writeStartElement(ns(), name);
    optional(w, "GUID", r.GUID);
    optional(w, "Id_Zakladu", r.Id_Zakladu);
    dateTime(w, "Data_Odczytu", r.Data_Odczytu);
    optional(w, "Godzina_Od", r.Godzina_Od);
    optional(w, "Godzina_Do", r.Godzina_Do);
    w.writeEndElement();
}

template <typename Line>
void documentLine(QXmlStreamWriter &w, const Line &r, const QString &name)
{
    w.writeStartElement(ns(), name);
    integer(w, "RowNo", r.RowNo);
    optional(w, "ItemId", r.ItemId);
    xsDouble(w, "ItemQty", r.ItemQty);
    w.writeEndElement();
}

template <typename Header, typename Line>
QByteArray request(const char *operation, const Header &header, const QList<Line> &lines, const QString &lineType)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kSoapNs, QStringLiteral("soap"));
    w.writeDefaultNamespace(ns());
    w.writeStartElement(kSoapNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapNs, QStringLiteral("Body"));
    w.writeStartElement(ns(), QString::fromLatin1(operation));
    WriteRecord(w, header, QStringLiteral("header"));
    w.writeStartElement(ns(), QStringLiteral("lines"));
    for (const Line &l : lines)
        WriteRecord(w, l, lineType);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace

void WriteRecord(QXmlStreamWriter &w, const Wydobycie_naglowek &r, const QString &name) { readingHeader(w, r, name); }

void WriteRecord(QXmlStreamWriter &w, const Wydobycie_pozycje &r, const QString &name)
{
    w.writeStartElement(ns(), name);
    integer(w, "Linia", r.Linia);
    optional(w, "Id_Urzadzenia", r.Id_Urzadzenia);
    optional(w, "Nazwa_Urzadzenia", r.Nazwa_Urzadzenia);
    optional(w, "Id_Wyrobu", r.Id_Wyrobu);
    optional(w, "Nazwa_Wyrobu", r.Nazwa_Wyrobu);
    decimal(w, "Waga", r.Waga);
    decimal(w, "Zuzycie_Energii", r.Zuzycie_Energii);
    w.writeEndElement();
}

void WriteRecord(QXmlStreamWriter &w, const Zuzycie_energii_naglowek &r, const QString &name)
{
    readingHeader(w, r, name);
}

void WriteRecord(QXmlStreamWriter &w, const Zuzycie_energii_pozycje &r, const QString &name)
{
    w.writeStartElement(ns(), name);
    integer(w, "Linia", r.Linia);
    optional(w, "Id_Urzadzenia", r.Id_Urzadzenia);
    optional(w, "Nazwa_Urzadzenia", r.Nazwa_Urzadzenia);
    decimal(w, "Zuzycie_Energii", r.Zuzycie_Energii);
    w.writeEndElement();
}

void WriteRecord(QXmlStreamWriter &w, const WZ_tymczasowy &r, const QString &name)
{
    w.writeStartElement(ns(), name);
    optional(w, "GUID", r.GUID);
    integer(w, "DeliveryID", r.DeliveryID);
    optional(w, "DeliveryLoc", r.DeliveryLoc);
    dateTime(w, "DeliveryDate", r.DeliveryDate);
    optional(w, "DeliveryBP", r.DeliveryBP);
    optional(w, "DeliveryAddrId", r.DeliveryAddrId);
    xsDouble(w, "DeliveryWeight", r.DeliveryWeight);
    optional(w, "DeliveryDriver", r.DeliveryDriver);
    optional(w, "DeliveryRegNum", r.DeliveryRegNum);
    optional(w, "DeliveryComment", r.DeliveryComment);
    integer(w, "DeliverySlpCode", r.DeliverySlpCode);
    optional(w, "DeliveryFromWhs", r.DeliveryFromWhs);
    w.writeEndElement();
}

void WriteRecord(QXmlStreamWriter &w, const WZ_tymczasowy_linie &r, const QString &name) { documentLine(w, r, name); }

void WriteRecord(QXmlStreamWriter &w, const MM &r, const QString &name)
{
    w.writeStartElement(ns(), name);
    optional(w, "GUID", r.GUID);
    integer(w, "StockTransferID", r.StockTransferID);
    optional(w, "StockTransferLoc", r.StockTransferLoc);
    dateTime(w, "StockTransfDate", r.StockTransfDate);
    optional(w, "StockTransferToWhs", r.StockTransferToWhs);
    optional(w, "StockTransferFromWhs", r.StockTransferFromWhs);
    optional(w, "StockTransfyDriver", r.StockTransfyDriver);
    optional(w, "StockTransfRegNum", r.StockTransfRegNum);
    optional(w, "StockTransfComment", r.StockTransfComment);
    integer(w, "StockTransfSlpCode", r.StockTransfSlpCode);
    w.writeEndElement();
}

void WriteRecord(QXmlStreamWriter &w, const MM_linie &r, const QString &name) { documentLine(w, r, name); }

QByteArray WydobycieRequest(const Wydobycie_naglowek &Header, const ArrayOfWydobycie_pozycje &Lines)
{
    return request("Wydobycie", Header, Lines, QStringLiteral("Wydobycie_pozycje"));
}
QByteArray EnergiaRequest(const Zuzycie_energii_naglowek &Header, const ArrayOfZuzycie_energii_pozycje &Lines)
{
    return request("Energia", Header, Lines, QStringLiteral("Zuzycie_energii_pozycje"));
}
QByteArray DeliveryRequest(const WZ_tymczasowy &Header, const ArrayOfWZ_tymczasowy_linie &Lines)
{
    return request("Delivery", Header, Lines, QStringLiteral("WZ_tymczasowy_linie"));
}
QByteArray StockTransferRequest(const MM &Header, const ArrayOfMM_linie &Lines)
{
    return request("StockTransfer", Header, Lines, QStringLiteral("MM_linie"));
}

QString ProductionReportSoapAction(const QString &Operation)
{
    QString base = ns();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QLatin1Char('/') + Operation;
}
