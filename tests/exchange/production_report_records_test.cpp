// The production-report service's records as XML: optional properties only once
// set (an empty text too), the others always; exact decimals; the calls' envelopes.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "exchange/ProductionReportRecords.h"

namespace {

// The child elements of the first element of that name: name -> text.
QList<QPair<QString, QString>> childrenOf(const QByteArray &xml, const QString &element)
{
    QXmlStreamReader r(xml);
    QList<QPair<QString, QString>> out;
    int depth = -1;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (depth < 0 && r.name() == element) {
                depth = 0;
                continue;
            }
            if (depth == 0) {
                EXPECT_EQ(r.namespaceUri(), QLatin1String(ProductionReportNamespace));
                const QString name = r.name().toString();
                out << qMakePair(name, r.readElementText(QXmlStreamReader::IncludeChildElements));
            }
        } else if (t == QXmlStreamReader::EndElement && depth == 0 && r.name() == element) {
            break;
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return out;
}

QStringList names(const QList<QPair<QString, QString>> &c)
{
    QStringList n;
    for (const auto &p : c)
        n << p.first;
    return n;
}

TEST(ProductionReportRecords, OptionalPropertiesAreWrittenOnlyOnceSet)
{
    Wydobycie_pozycje line;
    line.Linia = 3;
    line.Waga = TDecimal::FromString(QStringLiteral("12500.250"));
    line.Id_Wyrobu.Set(QStringLiteral("W-7"));
    line.Id_Urzadzenia.Set(QString()); // set to empty: still written
    Wydobycie_naglowek head;
    head.Data_Odczytu = QDateTime(QDate(2024, 5, 6), QTime(7, 30));
    head.Id_Zakladu.Set(QStringLiteral("Z1 & Z2"));
    const QByteArray xml = WydobycieRequest(head, {line});
    const auto h = childrenOf(xml, QStringLiteral("header"));
    EXPECT_EQ(names(h), (QStringList{"Id_Zakladu", "Data_Odczytu"}));
    EXPECT_EQ(h[0].second, QStringLiteral("Z1 & Z2"));
    EXPECT_EQ(h[1].second, QStringLiteral("2024-05-06T07:30:00"));
    const auto l = childrenOf(xml, QStringLiteral("Wydobycie_pozycje"));
    EXPECT_EQ(names(l), (QStringList{"Linia", "Id_Urzadzenia", "Id_Wyrobu", "Waga", "Zuzycie_Energii"}));
    EXPECT_EQ(l[1].second, QString());
    EXPECT_EQ(l[3].second, QStringLiteral("12500.250")); // exact, as many decimals as it holds
    EXPECT_EQ(l[4].second, QStringLiteral("0"));
    EXPECT_EQ(names(childrenOf(xml, QStringLiteral("Wydobycie"))), (QStringList{"header", "lines"}));
}

TEST(ProductionReportRecords, EveryOperationHasItsEnvelopeAndAction)
{
    WZ_tymczasowy wz;
    wz.DeliveryID = 15;
    wz.DeliveryWeight = 24.5;
    wz.DeliveryRegNum.Set(QStringLiteral("PO 12345"));
    WZ_tymczasowy_linie wl;
    wl.RowNo = 1;
    wl.ItemQty = 24.5;
    const auto d = childrenOf(DeliveryRequest(wz, {wl, wl}), QStringLiteral("header"));
    EXPECT_EQ(names(d), (QStringList{"DeliveryID", "DeliveryDate", "DeliveryWeight", "DeliveryRegNum", "DeliverySlpCode"}));
    EXPECT_EQ(names(childrenOf(DeliveryRequest(wz, {wl, wl}), QStringLiteral("lines"))),
              (QStringList{"WZ_tymczasowy_linie", "WZ_tymczasowy_linie"}));
    MM mm;
    mm.StockTransferID = 2;
    mm.StockTransfyDriver.Set(QStringLiteral("Jan"));
    EXPECT_EQ(names(childrenOf(StockTransferRequest(mm, {MM_linie{}}), QStringLiteral("header"))),
              (QStringList{"StockTransferID", "StockTransfDate", "StockTransfyDriver", "StockTransfSlpCode"}));
    Zuzycie_energii_pozycje e;
    e.Zuzycie_Energii = TDecimal::FromDouble(0.1 + 0.2);
    EXPECT_EQ(childrenOf(EnergiaRequest({}, {e}), QStringLiteral("Zuzycie_energii_pozycje")).last().second,
              QStringLiteral("0.3"));
    EXPECT_EQ(ProductionReportSoapAction(QStringLiteral("Energia")), QString::fromLatin1(ProductionReportNamespace) +
                                                                          QStringLiteral("Energia"));
}

} // namespace
