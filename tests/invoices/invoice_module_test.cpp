// The invoice data module over a real station database, with weighings stored by
// the weighing module: invoices built from weighings (grouping, tables, tonnes,
// pieces), the one pricing routine, numbering per series, storing and editing with
// the weighing links kept in step, refusals (a number the series holds, a weighing on
// another invoice), a save failing midway, corrections, deletion, discounts, the
// invoice list and the VAT register.

#include <gtest/gtest.h>

#include <QDate>

#include "core/vykDbUtils.h"
#include "core/vykPlatform.h"
#include "invoices/invoice/cServiceInvoicePrint.h"
#include "invoices/invoice/modInvoice.h"
#include "invoices/support/InvoicesFixture.h"
#include "weighing/record/modDoubleWeight.h"

using namespace DecimalLiterals;

class InvoiceModule : public InvoicesDbTest
{
protected:
    // A new invoice built from the weighings, numbered and named as the editor does.
    std::unique_ptr<TInvoice> FromWeighings(const QList<int> &ids, bool group = true, int table = 0,
                                            int currency = curPLN, int docKind = dkVat)
    {
        auto inv = std::make_unique<TInvoice>();
        inv->CurrencyId = currency;
        inv->DocKind = docKind;
        for (int id : ids)
            inv->AddWeighingId(id);
        EXPECT_GT(invoices->FillFromWeighings(*inv, group, table, 0), 0) << invoices->LastError.toStdString();
        inv->Number = inv->BuildNumberText(opt().InvoiceNumbering);
        return inv;
    }
    int Save(TInvoice &inv)
    {
        const int r = invoices->SaveInvoice(inv);
        EXPECT_GT(r, 0) << invoices->LastError.toStdString();
        return r;
    }
    QString WeighingInvoice(int weighing)
    {
        return scalar(QStringLiteral("select coalesce(FV_ID, 0) || '|' || coalesce(FV_NUMER, '') from WAZENIA "
                                     "where ID = %1")
                          .arg(weighing));
    }
    int Count(const QString &table) { return scalarInt(QStringLiteral("select count(*) from %1").arg(table)); }
};

TEST_F(InvoiceModule, WeighingsMakeGroupedOrSeparateLines)
{
    const int a = StoreWeighing({101, 201, 40000, 14000});
    const int b = StoreWeighing({101, 201, 35000, 14000});
    const int c = StoreWeighing({101, 201, 30500.5, 14000});
    auto grouped = FromWeighings({a, b, c});
    ASSERT_EQ(grouped->Lines.size(), 1u);
    const TInvoiceLine &l = *grouped->Lines[0];
    EXPECT_EQ(l.WeighingIds, (QList<int>{a, b, c}));
    EXPECT_EQ(l.GetQuantity().ToString(), "63500.50");
    EXPECT_EQ(l.Unit, iuKilogram);
    EXPECT_EQ(l.UnitPrice, 0.05_d);
    EXPECT_EQ(l.VatRate, 23);
    EXPECT_EQ(l.Name, "Piasek");
    EXPECT_EQ(l.Code, "PS");
    EXPECT_EQ(l.Pkwiu, "08.12.11");
    EXPECT_EQ(l.Marking, "P-1");
    EXPECT_EQ(l.GetNet().ToString(), "3175.03");
    // The parties and texts come from the first weighing.
    EXPECT_EQ(grouped->Seller.Id, 1);
    EXPECT_EQ(grouped->Seller.Name, "Żwirownia Sp. z o.o.");
    EXPECT_EQ(grouped->Seller.PostTown, "05-800 Pruszków");
    EXPECT_EQ(grouped->Buyer.Id, 101);
    EXPECT_EQ(grouped->Buyer.Code, "BUD");
    EXPECT_EQ(grouped->Buyer.ShortName, "SK-7");
    EXPECT_EQ(grouped->Receiver.Name, "Budex S.A.");
    EXPECT_EQ(grouped->Description, "Kruszywo budowlane");
    EXPECT_EQ(grouped->IssuedBy, "Kowalska Anna");
    EXPECT_GT(grouped->SaleDate, 0);

    auto separate = FromWeighings({a, b, c}, false);
    ASSERT_EQ(separate->Lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(separate->Lines[size_t(i)]->SeqNo, i + 1);
    EXPECT_EQ(separate->Lines[2]->GetQuantity().ToString(), "16500.50");

    // Another product, or another price, starts a line of its own.
    const int d = StoreWeighing({101, 202, 20000, 10000});
    exec(QStringLiteral("insert into WAZENIA_CENY (ID, ID_WAZENIA, CENA, VAT, USUNIETY) values (9001, %1, 0.07, 23, 0)")
             .arg(b));
    auto mixed = FromWeighings({a, b, c, d});
    ASSERT_EQ(mixed->Lines.size(), 3u);
    EXPECT_EQ(mixed->Lines[0]->WeighingIds, (QList<int>{a, c}));
    EXPECT_EQ(mixed->Lines[1]->WeighingIds, (QList<int>{b}));
    EXPECT_EQ(mixed->Lines[1]->UnitPrice, 0.07_d);
    EXPECT_EQ(mixed->Lines[2]->Name, "Żwir płukany 2-8"); // the name for invoices
    EXPECT_EQ(mixed->Lines[2]->VatRate, 8);
    exec(QStringLiteral("delete from WAZENIA_CENY where ID = 9001"));
}

TEST_F(InvoiceModule, TableGroupingTonnesAndPieces)
{
    const int a = StoreWeighing({101, 201, 40000, 14000, 0, 301});
    const int b = StoreWeighing({101, 201, 36000, 14000, 0, 302});
    auto byTable = FromWeighings({a, b}, true, 2);
    ASSERT_EQ(byTable->Lines.size(), 2u);
    QStringList names{byTable->Lines[0]->Name, byTable->Lines[1]->Name};
    names.sort();
    EXPECT_EQ(names, (QStringList{"Piasek - Budowa: Hala Nowa", "Piasek - Budowa: Osiedle Zielone"}));

    opt().InvoiceMassInMg = true;
    auto tonnes = FromWeighings({a, b});
    ASSERT_EQ(tonnes->Lines.size(), 1u);
    EXPECT_EQ(tonnes->Lines[0]->Unit, iuTonne);
    EXPECT_EQ(tonnes->Lines[0]->GetQuantity().ToString(), "48.00000");
    EXPECT_EQ(tonnes->Lines[0]->UnitPrice.ToString(), "50.00000");
    EXPECT_EQ(tonnes->Lines[0]->GetNet().ToString(), "2400.00");
    opt().InvoiceMassInMg = false;

    // A product sold by the piece, weighed with a piece count.
    const int p = StoreWeighing({101, 203, 2500, 0, 100});
    auto pieces = FromWeighings({p});
    ASSERT_EQ(pieces->Lines.size(), 1u);
    EXPECT_EQ(pieces->Lines[0]->Unit, iuPiece);
    EXPECT_EQ(pieces->Lines[0]->GetQuantity(), 100_d);
    EXPECT_EQ(pieces->Lines[0]->UnitPrice, 4.5_d);
    EXPECT_EQ(pieces->Lines[0]->GetUnitName(), "szt.");
}

TEST_F(InvoiceModule, WithoutWeighingsTheStationsEnterpriseSells)
{
    TInvoice inv;
    EXPECT_EQ(invoices->FillFromWeighings(inv, true, 0, 0), 0);
    EXPECT_TRUE(inv.Lines.empty());
    EXPECT_EQ(inv.Seller.Id, 1);
    EXPECT_EQ(inv.Seller.Street, "Leśna 5");
    EXPECT_EQ(inv.Seller.PostTown, "05-800 Pruszków");
    EXPECT_EQ(inv.Seller.Account, "12 3456 0000 0000 1111 2222 3333");
    EXPECT_GE(inv.SeqNo, 1);
}

TEST_F(InvoiceModule, OnePricingRoutine)
{
    // The product's own price, its price list by direction, mass and currency, the
    // weighing's own price, then the customer's discount.
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, LIMIT_DO, ID_TYP_WAZENIA, "
                        "ID_WALUTA, VAT_TYP, USUNIETY) values (7001, 202, 0.075, 8, 0, 20000, 1, 0, 0, 0)"));
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, LIMIT_DO, ID_TYP_WAZENIA, "
                        "ID_WALUTA, VAT_TYP, USUNIETY) values (7002, 202, 0.07, 8, 20000, NULL, 1, 0, 0, 0)"));
    exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, LIMIT_OD, LIMIT_DO, ID_TYP_WAZENIA, "
                        "ID_WALUTA, VAT_TYP, USUNIETY) values (7003, 202, 0.02, 0, 0, NULL, 1, 1, 1, 0)"));
    const int small = StoreWeighing({101, 202, 25000, 10000});       // 15 t issue
    const int large = StoreWeighing({101, 202, 45000, 15000});       // 30 t issue
    const int intake = StoreWeighing({101, 202, 25000, 10000, 0, 0, 0});
    auto priced = [&](int w, int currency) {
        auto inv = FromWeighings({w}, true, 0, currency);
        return inv->Lines.empty() ? TInvoiceLine() : *inv->Lines[0];
    };
    EXPECT_EQ(priced(small, curPLN).UnitPrice, 0.075_d);
    EXPECT_EQ(priced(large, curPLN).UnitPrice, 0.07_d);
    EXPECT_EQ(priced(intake, curPLN).UnitPrice, 0.08_d); // no intake entry: the product's price
    const TInvoiceLine eur = priced(small, curEUR);
    EXPECT_EQ(eur.UnitPrice, 0.02_d);
    EXPECT_EQ(eur.VatKind, vkExempt);
    EXPECT_EQ(eur.VatRate, 0);
    EXPECT_EQ(priced(small, curGBP).UnitPrice, 0_d); // no GBP price anywhere
    exec(QStringLiteral("insert into WAZENIA_CENY (ID, ID_WAZENIA, CENA, VAT, USUNIETY) values (9002, %1, 0.09, 23, 0)")
             .arg(small));
    EXPECT_EQ(priced(small, curPLN).UnitPrice, 0.09_d);
    EXPECT_EQ(priced(small, curPLN).VatRate, 23);

    TInvoiceDiscount discount;
    discount.Customer.Id = 101;
    discount.Product.Id = 202;
    discount.DiscountPct = 5;
    const int id = invoices->SaveDiscount(discount, false);
    ASSERT_GT(id, 0);
    EXPECT_EQ(discount.Id, id);
    const TInvoiceLine withDiscount = priced(large, curPLN);
    EXPECT_EQ(withDiscount.DiscountPct, 5);
    EXPECT_EQ(withDiscount.GetPriceAfterDiscount().ToString(), "0.06650");
    // A second discount for the same pair changes the first.
    TInvoiceDiscount again = discount;
    again.Id = 0;
    again.DiscountPct = 7;
    EXPECT_EQ(invoices->SaveDiscount(again, false), id);
    invoices->OpenDiscountList(101, 0, id);
    ASSERT_TRUE(invoices->QDiscountList->Active());
    EXPECT_EQ(invoices->QDiscountList->FieldByName(QStringLiteral("RABAT")).AsInteger(), 7);
    EXPECT_EQ(invoices->QDiscountList->FieldByName(QStringLiteral("NETTO_PO_RABACIE")).AsString(), "0.07440");
    EXPECT_EQ(invoices->DsDiscountList->rowCount(), 1);
    invoices->CloseDiscountList();
    EXPECT_GT(invoices->SaveDiscount(again, true), 0);
    EXPECT_EQ(priced(large, curPLN).DiscountPct, 0);
    exec(QStringLiteral("delete from TAB_1_CENA where ID in (7001, 7002, 7003)"));
}

TEST_F(InvoiceModule, StoredReadBackAndLinked)
{
    const int a = StoreWeighing({101, 201, 40000, 14000});
    const int b = StoreWeighing({101, 201, 35000, 14000});
    auto inv = FromWeighings({a, b});
    inv->PaymentKind = pkTransfer;
    inv->PaymentDays = 14;
    inv->Paid = 1000_d;
    const int id = Save(*inv);
    EXPECT_EQ(inv->Id, id);
    EXPECT_GT(inv->Lines[0]->Id, 0);
    EXPECT_EQ(WeighingInvoice(a), QString::number(id) + "|" + inv->Number);
    EXPECT_EQ(WeighingInvoice(b), QString::number(id) + "|" + inv->Number);
    EXPECT_TRUE(invoices->IsWeighingInvoiced(a));
    EXPECT_EQ(scalar(QStringLiteral("select SUMA_DO_ZAPLATY from FAKTURY where ID = %1").arg(id)), "2890.50");
    EXPECT_EQ(scalar(QStringLiteral("select WYSTAWIL from FAKTURY where ID = %1").arg(id)), "Kowalska Anna");

    TInvoice back;
    TServiceInvoicePrint::LoadInvoice(id, 0, back, true);
    ASSERT_EQ(back.Id, id);
    EXPECT_EQ(back.Number, inv->Number);
    EXPECT_EQ(back.SeqNo, inv->SeqNo);
    EXPECT_EQ(back.Paid, 1000_d);
    EXPECT_EQ(back.PaymentDays, 14);
    EXPECT_EQ(back.Buyer.ShortName, "SK-7");
    EXPECT_EQ(back.Receiver.Id, 101);
    ASSERT_EQ(back.Lines.size(), 1u);
    EXPECT_EQ(back.Lines[0]->WeighingIds, (QList<int>{a, b}));
    EXPECT_EQ(back.Lines[0]->GetQuantity().ToString(), "47000.0000");
    EXPECT_EQ(back.Lines[0]->UnitPrice.ToString(), "0.05000");
    EXPECT_EQ(back.GetGrossTotal(), inv->GetGrossTotal());
    ASSERT_EQ(back.WeighingLines.size(), 2u);
    EXPECT_EQ(back.WeighingLines[0].NetMass, 26000);
    EXPECT_EQ(back.WeighingLines[1].Tare, 14000);
    EXPECT_EQ(back.WeighingLines[0].Plate, "WX 1234A");
    // By a weighing it holds.
    TInvoice byWeighing;
    TServiceInvoicePrint::LoadInvoice(0, b, byWeighing, false);
    EXPECT_EQ(byWeighing.Id, id);

    // Edited: a new line marked deleted is not sent; a stored line marked deleted is,
    // and lets go of its weighings.
    TInvoiceLine extra;
    extra.Name = QStringLiteral("Transport");
    extra.Quantities << 1_d;
    extra.UnitPrice = 150_d;
    extra.VatRate = 23;
    extra.Deleted = true;
    back.AddLine(extra);
    back.Lines[0]->Deleted = true;
    TInvoiceLine service = extra;
    service.Deleted = false;
    back.AddLine(service);
    back.RenumberLines();
    EXPECT_EQ(invoices->SaveInvoice(back), id);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = %1").arg(id)), 2);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = %1 and USUNIETY = 1")
                            .arg(id)),
              1);
    EXPECT_EQ(WeighingInvoice(a), "0|");
    EXPECT_FALSE(invoices->IsWeighingInvoiced(a));
    EXPECT_EQ(scalar(QStringLiteral("select SUMA_DO_ZAPLATY from FAKTURY where ID = %1").arg(id)), "184.50");

    // An invoice whose lines were all deleted before its first save is stored without
    // lines; one without any line is not stored.
    TInvoice empty;
    empty.Seller.Id = 1;
    empty.Buyer.Id = 101;
    EXPECT_EQ(invoices->SaveInvoice(empty), isrNothing);
    empty.AddLine(extra);
    empty.Number = QStringLiteral("X-EMPTY");
    const int emptyId = invoices->SaveInvoice(empty);
    EXPECT_GT(emptyId, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = %1").arg(emptyId)), 0);
}

TEST_F(InvoiceModule, NumbersPerSeriesAndRefusedWhenHeld)
{
    const int setting = 0;
    const int first = invoices->GetNextInvoiceNumber(setting, dkVat, false);
    auto inv = FromWeighings({StoreWeighing()});
    EXPECT_EQ(inv->SeqNo, first);
    Save(*inv);
    EXPECT_EQ(invoices->GetNextInvoiceNumber(setting, dkVat, false), first + 1);
    // Corrections and RR invoices count apart.
    const int rr = invoices->GetNextInvoiceNumber(setting, dkRR, false);
    const int cor = invoices->GetNextInvoiceNumber(setting, dkVat, true);
    // The same number again in the series: -10, nothing stored, the ids as they were.
    const int weighing = StoreWeighing();
    auto twin = FromWeighings({weighing});
    twin->SeqNo = inv->SeqNo;
    twin->Number = inv->Number;
    const int invoicesBefore = Count(QStringLiteral("FAKTURY"));
    EXPECT_EQ(invoices->SaveInvoice(*twin), isrNumberExists);
    EXPECT_EQ(twin->Id, 0);
    EXPECT_EQ(twin->Lines[0]->Id, 0);
    EXPECT_EQ(Count(QStringLiteral("FAKTURY")), invoicesBefore);
    EXPECT_EQ(WeighingInvoice(weighing), "0|");
    // An RR invoice may carry that number.
    twin->DocKind = dkRR;
    twin->SeqNo = rr;
    EXPECT_GT(invoices->SaveInvoice(*twin), 0);
    EXPECT_EQ(invoices->GetNextInvoiceNumber(setting, dkRR, false), rr + 1);
    EXPECT_EQ(invoices->GetNextInvoiceNumber(setting, dkVat, true), cor);

    // Per month (setting 1) an invoice of an earlier month does not count; per year it
    // does when that month is in this year.
    const QDate today = QDate::currentDate();
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    exec(QStringLiteral("insert into FAKTURY (ID, TYP, KOREKTA, LP, NR_FAKTURY, NR_SERII, ROK, MIESIAC, DATA_FAKTURY) "
                        "values (8001, 0, 0, 900, '900/old', '900/old', %1, %2, '%3')")
             .arg(lastMonth.year())
             .arg(lastMonth.month())
             .arg(lastMonth.toString(Qt::ISODate)));
    EXPECT_LT(invoices->GetNextInvoiceNumber(1, dkVat, false), 900);
    EXPECT_EQ(invoices->GetNextInvoiceNumber(0, dkVat, false) == 901, lastMonth.year() == today.year());
    exec(QStringLiteral("delete from FAKTURY where ID = 8001"));

    // The procedure failing (no database) gives 1.
    module->ConnectionVykDB->Close();
    EXPECT_EQ(invoices->GetNextInvoiceNumber(0, dkVat, false), 1);
    module->ConnectionVykDB->Open();
}

TEST_F(InvoiceModule, AWeighingSitsOnOneLineAndItsCorrections)
{
    const int a = StoreWeighing();
    const int b = StoreWeighing();
    auto original = FromWeighings({a});
    const int id = Save(*original);

    // Another invoice with the same weighing is refused inside the save: nothing of it
    // is stored and its objects keep the ids they had.
    auto other = FromWeighings({b, a}, false);
    other->SeqNo = 7777;
    other->Number = QStringLiteral("7777/X");
    const int before = Count(QStringLiteral("FAKTURY_POZYCJE"));
    EXPECT_EQ(invoices->SaveInvoice(*other), isrWeighingInvoiced);
    EXPECT_EQ(other->Id, 0);
    EXPECT_EQ(other->Lines[0]->Id, 0);
    EXPECT_EQ(other->Lines[1]->Id, 0);
    EXPECT_EQ(Count(QStringLiteral("FAKTURY_POZYCJE")), before);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY where NR_FAKTURY = '7777/X'")), 0);
    EXPECT_EQ(WeighingInvoice(b), "0|");
    // Without the refused weighing the same objects store everything.
    other->Lines.erase(other->Lines.begin() + 1);
    EXPECT_GT(invoices->SaveInvoice(*other), 0);
    EXPECT_EQ(WeighingInvoice(b), QString::number(other->Id) + "|7777/X");

    // A correction takes the weighing along; it stays the original's.
    TInvoice cor;
    TServiceInvoicePrint::LoadInvoice(id, 0, cor, false);
    cor.SeqNo = invoices->GetNextInvoiceNumber(0, cor.DocKind, true);
    cor.ParentId = cor.Id;
    cor.Id = 0;
    for (auto &l : cor.Lines) {
        l->OrigQuantity = l->GetQuantity();
        l->OrigUnitPrice = l->UnitPrice;
        l->OrigVatRate = l->VatRate;
        l->OrigNet = l->GetNet();
        l->OrigVat = l->GetVat();
        l->OrigGross = l->GetGross();
        l->ParentLineId = l->Id;
        l->Id = 0;
    }
    cor.Lines[0]->Quantities = {20000_d};
    cor.Number = QStringLiteral("K/") + cor.BuildNumberText(0);
    const int corId = Save(cor);
    EXPECT_EQ(WeighingInvoice(a), QString::number(id) + "|" + original->Number);
    TInvoice corBack;
    TServiceInvoicePrint::LoadInvoice(corId, 0, corBack, false);
    EXPECT_EQ(corBack.ParentId, id);
    EXPECT_EQ(corBack.ParentNumber, original->Number);
    ASSERT_EQ(corBack.Lines.size(), 1u);
    EXPECT_EQ(corBack.Lines[0]->OrigQuantity.ToString(), "26000.0000");
    EXPECT_EQ(corBack.Lines[0]->GetNetDiff().ToString(), "-300.00000");
    TInvoice parent;
    TServiceInvoicePrint::LoadInvoice(id, 0, parent, false);
    EXPECT_EQ(parent.CorrectionId, corId);
    EXPECT_EQ(parent.CorrectionNumber, cor.Number);

    // An invoice with a correction is not deleted; the correction is, then the invoice,
    // and its weighing is free again.
    EXPECT_EQ(invoices->DeleteInvoice(id), -1);
    EXPECT_EQ(invoices->DeleteInvoice(corId), 1);
    EXPECT_EQ(WeighingInvoice(a), QString::number(id) + "|" + original->Number);
    EXPECT_EQ(invoices->DeleteInvoice(id), 1);
    EXPECT_EQ(invoices->DeleteInvoice(id), 0);
    EXPECT_EQ(WeighingInvoice(a), "0|");
    EXPECT_FALSE(invoices->IsWeighingInvoiced(a));
    // Its number is free in the series, and more deleted invoices of it stay apart.
    auto reuse = FromWeighings({a});
    reuse->SeqNo = original->SeqNo;
    reuse->Number = original->Number;
    EXPECT_GT(invoices->SaveInvoice(*reuse), 0);
    EXPECT_EQ(invoices->DeleteInvoice(reuse->Id), 1);
    EXPECT_EQ(invoices->DeleteInvoice(other->Id), 1);
    EXPECT_EQ(WeighingInvoice(b), "0|");

    // The procedure for one weighing keeps the same rule.
    auto single = FromWeighings({a});
    single->Number = QStringLiteral("ONE/1");
    ASSERT_GT(invoices->SaveInvoice(*single), 0);
    auto second = FromWeighings({b});
    second->Number = QStringLiteral("ONE/2");
    ASSERT_GT(invoices->SaveInvoice(*second), 0);
    TDbTransaction t;
    InitTransaction(&t);
    TDbStoredProc p;
    t.StartTransaction();
    PrepareStoredProc(&p, &t, QStringLiteral("FV_POZYCJE_WAZENIA_INSERT_UPD"));
    p.ParamByName(QStringLiteral("ID_WAZENIA")).SetAsInteger(a);
    p.ParamByName(QStringLiteral("ID_POZYCJA_FV")).SetAsInteger(single->Lines[0]->Id);
    p.ExecProc(); // already there: nothing new
    EXPECT_GT(p.ParamByName(QStringLiteral("NEW_ID")).AsInteger(), 0);
    p.ParamByName(QStringLiteral("ID_POZYCJA_FV")).SetAsInteger(second->Lines[0]->Id);
    try {
        p.ExecProc();
        ADD_FAILURE() << "a second chain took the weighing";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("EX_WAZENIE_ZAFAKTUROWANE"))) << e.Message.toStdString();
    }
    t.Rollback();
}

TEST_F(InvoiceModule, ASaveFailingMidwayStoresNothingAndARetryStoresAll)
{
    const int a = StoreWeighing();
    const int b = StoreWeighing();
    auto inv = FromWeighings({a, b}, false);
    Save(*inv);
    const int id = inv->Id;
    const int line0 = inv->Lines[0]->Id;
    // Two new lines, the last with a name too long for its column: the save stops after
    // the header, the stored lines and the first new line were written.
    TInvoiceLine added;
    added.Name = QStringLiteral("Załadunek");
    added.Quantities << 2_d;
    added.UnitPrice = 40_d;
    added.VatRate = 23;
    inv->AddLine(added);
    added.Name = QString(300, QLatin1Char('x'));
    inv->AddLine(added);
    inv->Number = inv->Number + QStringLiteral("-E");
    const QString numberBefore = scalar(QStringLiteral("select NR_FAKTURY from FAKTURY where ID = %1").arg(id));
    EXPECT_EQ(invoices->SaveInvoice(*inv), isrError);
    EXPECT_EQ(inv->Id, id);
    EXPECT_EQ(inv->Lines[0]->Id, line0);
    EXPECT_EQ(inv->Lines[2]->Id, 0); // not the id the rolled-back insert gave
    EXPECT_EQ(scalar(QStringLiteral("select NR_FAKTURY from FAKTURY where ID = %1").arg(id)), numberBefore);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = %1").arg(id)), 2);
    EXPECT_EQ(WeighingInvoice(a), QString::number(id) + "|" + numberBefore);
    inv->Lines[3]->Name = QStringLiteral("Rozładunek");
    EXPECT_EQ(invoices->SaveInvoice(*inv), id);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY_POZYCJE where ID_FAKTURA = %1").arg(id)), 4);
    EXPECT_EQ(WeighingInvoice(b), QString::number(id) + "|" + inv->Number);
}

TEST_F(InvoiceModule, InvoiceListAndVatRegister)
{
    auto inv = FromWeighings({StoreWeighing()});
    inv->Number = QStringLiteral("REG/1");
    TInvoiceLine exempt;
    exempt.Name = QStringLiteral("Usługa zwolniona");
    exempt.Quantities << 1_d;
    exempt.UnitPrice = 100_d;
    exempt.VatKind = vkExempt;
    inv->AddLine(exempt);
    TInvoiceLine zero = exempt;
    zero.Name = QStringLiteral("Eksport");
    zero.VatKind = vkTaxed;
    zero.UnitPrice = 40_d;
    inv->AddLine(zero);
    inv->IssueDate = QDateTimeToDelphi(QDateTime(QDate(2031, 5, 5), QTime(0, 0)));
    const int id = Save(*inv);

    invoices->OpenInvoiceList(101, QStringLiteral("reg/"), QDateTimeToDelphi(QDateTime(QDate(2031, 5, 1), QTime())),
                              QDateTimeToDelphi(QDateTime(QDate(2031, 5, 31), QTime(23, 59))), false);
    ASSERT_TRUE(invoices->QInvoiceList->Active());
    EXPECT_EQ(invoices->QInvoiceList->FieldByName(QStringLiteral("ID")).AsInteger(), id);
    ASSERT_EQ(invoices->DsInvoiceList->rowCount(), 1);
    const auto text = [&](int col) { return invoices->DsInvoiceList->index(0, col).data().toString(); };
    EXPECT_EQ(text(0), "REG/1");
    EXPECT_EQ(text(1), "2031-05-05");
    EXPECT_EQ(text(3), "Gotówka");
    EXPECT_EQ(text(4), "1739,00");
    invoices->CloseInvoiceList();
    EXPECT_FALSE(invoices->QInvoiceList->Active());

    TDbTransaction t;
    InitTransaction(&t);
    TDbQuery q;
    PrepareQuery(&q, &t, QStringLiteral("select * from FV_EWIDENCJA_VAT('2031-05-01', '2031-05-31')"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("CENA_NETTO_23")).AsString(), "1300.00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("VAT_WARTOSC_23")).AsString(), "299.00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("CENA_NETTO_ZW")).AsString(), "100.00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("CENA_NETTO_0")).AsString(), "40.00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("VAT_SUMA")).AsString(), "299.00");
    EXPECT_EQ(q.FieldByName(QStringLiteral("CENA_BRUTTO")).AsString(), "1739.00");
    q.Close();
    t.Commit();
}
