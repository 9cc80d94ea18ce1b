// The seller of invoices and cash slips over a real station database, as a new station
// meets it: a document is not stored while its seller lacks a name, a NIP or an
// address (the operator is told which and where to enter them), the seller picker does
// not offer an enterprise without a name, weighings stored before the station had an
// enterprise are invoiced with the default one, and the unit column shows the unit
// even when nothing read the units dictionary before.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "core/vykResources.h"
#include "dictionaries/cManagerDictionary.h"
#include "invoices/cash/frmKpDetail.h"
#include "invoices/cash/modKp.h"
#include "invoices/invoice/OwnSeller.h"
#include "invoices/invoice/frmInvoice.h"
#include "invoices/invoice/frmLicenceGrid.h"
#include "invoices/support/InvoicesFixture.h"
#include "support/WindowDriver.h"

using vyktest::OnNextModal;
using vyktest::TBoxAnswer;

namespace {

const QString kFull = QStringLiteral(
    "update LICENCJA set NAZWA_FIRMY = 'Żwirownia Sp. z o.o.', ADRES = 'Leśna 5', KOD_POCZTOWY = '05-800 Pruszków', "
    "NIP = '534-000-11-22' where ID = 1");

class InvoiceSeller : public InvoicesDbTest
{
protected:
    void SetUp() override
    {
        InvoicesDbTest::SetUp();
        ModuleInvoice = invoices.get();
        exec(kFull);
        exec(QStringLiteral("delete from LICENCJA where ID > 1"));
    }
    void TearDown() override
    {
        delete form.data();
        exec(kFull);
        exec(QStringLiteral("delete from LICENCJA where ID > 1"));
        ModuleInvoice = nullptr;
        InvoicesDbTest::TearDown();
    }
    QPointer<TFormInvoice> form;
};

} // namespace

TEST_F(InvoiceSeller, AnInvoiceIsNotStoredWhileItsSellerLacksNameNipOrAddress)
{
    const int weighing = StoreWeighing();
    const struct
    {
        const char *Update; // of enterprise 1
        QString Told;
    } cases[] = {
        {"NAZWA_FIRMY = '', NIP = '', ADRES = '', KOD_POCZTOWY = ''", OwnSellerText(QStringLiteral("SellerNone"))},
        {"NIP = ''", FormatText(OwnSellerText(QStringLiteral("SellerIncomplete")), {OwnSellerText(QStringLiteral("SellerMissingNip"))})},
        {"ADRES = '', KOD_POCZTOWY = ''", FormatText(OwnSellerText(QStringLiteral("SellerIncomplete")), {OwnSellerText(QStringLiteral("SellerMissingAddress"))})},
        {"NIP = null, ADRES = null, KOD_POCZTOWY = null",
         FormatText(OwnSellerText(QStringLiteral("SellerIncomplete")), {OwnSellerText(QStringLiteral("SellerMissingNip")) + QStringLiteral(", ") + OwnSellerText(QStringLiteral("SellerMissingAddress"))})},
    };
    const int stored = scalarInt(QStringLiteral("select count(*) from FAKTURY"));
    for (const auto &c : cases) {
        exec(kFull);
        exec(QStringLiteral("update LICENCJA set %1 where ID = 1").arg(QString::fromLatin1(c.Update)));
        TInvoice inv;
        inv.AddWeighingId(weighing);
        ASSERT_GE(invoices->FillFromWeighings(inv, true, 0, 0), 0);
        form = new TFormInvoice(nullptr, false, true, &opt(), &inv);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        {
            TBoxAnswer boxes;
            form->btnOk->click();
            ASSERT_EQ(boxes.Texts.size(), 1) << c.Update;
            EXPECT_EQ(boxes.Texts[0], c.Told) << c.Update;
        }
        EXPECT_TRUE(form->isVisible()) << c.Update;
        delete form.data();
    }
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from FAKTURY")), stored);
    // The warning says where the enterprise is entered.
    EXPECT_TRUE(OwnSellerText(QStringLiteral("SellerNone")).contains(QStringLiteral("„Licencja”")));
    EXPECT_TRUE(OwnSellerText(QStringLiteral("SellerIncomplete")).contains(QStringLiteral("„Licencja”")));
}

TEST_F(InvoiceSeller, ThePickerOffersNoEnterpriseWithoutAName)
{
    exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY) values (2, '  ')"));
    exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY, NIP, ADRES) values (3, 'Baza Północ', '111', 'Polna 2')"));
    TInvoiceAddress party;
    QStringList names;
    OnNextModal<TFormLicenceGrid>([&](TFormLicenceGrid *g) {
        for (int r = 0; r < g->DsLicences->rowCount(); ++r)
            names << g->DsLicences->Value(r, QStringLiteral("NAZWA_FIRMY")).AsString();
        g->AkcCancel->trigger();
    });
    (new TFormLicenceGrid(nullptr, &party))->exec(); // frees itself when it closes
    EXPECT_EQ(names, (QStringList{QStringLiteral("Baza Północ"), QStringLiteral("Żwirownia Sp. z o.o.")}));
}

// A weighing stored before the station had an enterprise is sold by the station's first
// enterprise, whose counter numbered it, whichever enterprise is the default now.
TEST_F(InvoiceSeller, AWeighingWithoutAnEnterpriseIsInvoicedWithTheStationsFirst)
{
    exec(QStringLiteral("insert into LICENCJA (ID, NAZWA_FIRMY, NIP, ADRES, KOD_POCZTOWY) values "
                        "(3, 'Baza Północ', '111-22-33-444', 'Polna 2', '00-950 Warszawa')"));
    const int weighing = StoreWeighing();
    exec(QStringLiteral("update WAZENIA set ID_FIRMA_LICENCJA = 0 where ID = %1").arg(weighing));
    const struct
    {
        int Default;
        int Seller;
        const char *Name;
    } cases[] = {{3, 1, "Żwirownia Sp. z o.o."}, {0, 1, "Żwirownia Sp. z o.o."}, {1, 1, "Żwirownia Sp. z o.o."}};
    for (const auto &c : cases) {
        opt().CmpId = c.Default;
        TInvoice inv;
        inv.AddWeighingId(weighing);
        ASSERT_GE(invoices->FillFromWeighings(inv, true, 0, 0), 0);
        EXPECT_EQ(inv.Seller.Id, c.Seller) << c.Default;
        EXPECT_EQ(inv.Seller.Name, QString::fromUtf8(c.Name)) << c.Default;
        EXPECT_TRUE(SellerIncompleteText(inv.Seller).isEmpty()) << c.Default;
    }
    opt().CmpId = 0;
}

TEST_F(InvoiceSeller, TheUnitColumnReadsTheUnitsDictionaryItself)
{
    // As at a station's start: nothing has read the dictionary yet.
    TManagerDictionary::GetInstance()->Stale = true;
    const_cast<TDictionaryItems &>(TManagerDictionary::GetInstance()->Items()).clear();
    const int weighing = StoreWeighing();
    TInvoice inv;
    inv.AddWeighingId(weighing);
    ASSERT_GE(invoices->FillFromWeighings(inv, true, 0, 0), 0);
    form = new TFormInvoice(nullptr, false, true, &opt(), &inv);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    ASSERT_EQ(form->lvInvoiceLine->topLevelItemCount(), 1);
    EXPECT_EQ(form->lvInvoiceLine->headerItem()->text(4), QStringLiteral("J.m."));
    EXPECT_EQ(form->lvInvoiceLine->topLevelItem(0)->text(4), QStringLiteral("kg"));
}

TEST_F(InvoiceSeller, ACashSlipIsNotStoredWhileItsSellerLacksANip)
{
    EnsureModuleKp(&opt());
    const int stored = scalarInt(QStringLiteral("select count(*) from KP_DANE"));
    exec(QStringLiteral("update LICENCJA set NIP = '' where ID = 1"));
    TItemKpData slip;
    slip.Kind = kpReceipt;
    TItemKpLine line;
    line.Description = QStringLiteral("Żwir");
    line.Net = TDecimal::FromString(QStringLiteral("10"));
    line.VatRate = 8;
    line.Gross = TDecimal::FromString(QStringLiteral("10.80"));
    slip.AddLine(line);
    QPointer<TFormKpDetail> w = new TFormKpDetail(nullptr, &opt(), &slip);
    w->chbPrintAfterSave->setChecked(false);
    w->MemoBuyer->setPlainText(QStringLiteral("Jan Nowak"));
    {
        TBoxAnswer boxes;
        w->actOkExecute();
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0], FormatText(OwnSellerText(QStringLiteral("SellerIncomplete")), {OwnSellerText(QStringLiteral("SellerMissingNip"))}));
    }
    EXPECT_EQ(slip.Id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from KP_DANE")), stored);
    // With the NIP entered the slip is stored with the default enterprise as its seller.
    exec(kFull);
    w->actOkExecute();
    EXPECT_GT(slip.Id, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_FIRMA_LICENCJA from KP_DANE where ID = %1").arg(slip.Id)), 1);
    EXPECT_TRUE(scalar(QStringLiteral("select FIRMA_LICENCJA_DANE from KP_DANE where ID = %1").arg(slip.Id))
                    .contains(QStringLiteral("534-000-11-22")));
    delete w.data();
}
