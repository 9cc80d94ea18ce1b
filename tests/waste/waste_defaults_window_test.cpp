// The waste cards' defaults window over a real station database: the stored
// processes selected (the first entry too), "- - -" without defaults and 0 stored for
// it, a party chosen and cleared, the REGON lines, a failed save told, and the process
// catalogues handed to the stock process window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "station/StationAssembly.h"
#include "support/WindowDriver.h"
#include "stock/store/StockProcessHooks.h"
#include "waste/WasteRegistration.h"
#include "waste/WastePickers.h"
#include "waste/frmWasteConf.h"
#include "waste/modWaste.h"
#include "waste/support/WasteFixture.h"

namespace {

class WasteDefaults : public WasteDbTest
{
protected:
    void SetUp() override
    {
        WasteDbTest::SetUp();
        exec(QStringLiteral("delete from KONFIGURACJA where KLUCZ starting with 'def_waste'"));
        saved = WastePickers();
        if (receiver == 0) {
            receiver = AddFullCustomer(QStringLiteral("H"), QStringLiteral("Huta"), QStringLiteral("ul. Piecowa 1"),
                                       QStringLiteral("40-001 Katowice"));
            place = AddFullCustomer(QStringLiteral("P"), QStringLiteral("Składowisko"), QStringLiteral("ul. Polna 9"),
                                    QStringLiteral("41-001 Bytom"));
        }
        // A case that blanks the REGONs leaves them blank for none after it.
        Exec(QStringLiteral("update KLIENCI set REGON = '123' where ID in (:A, :B)"),
             {{QStringLiteral("A"), receiver}, {QStringLiteral("B"), place}});
    }
    void TearDown() override
    {
        WastePickers() = saved;
        WasteDbTest::TearDown();
    }
    TDefaultValues Stored()
    {
        TDefaultValues v;
        waste->LoadDefaultValues(v);
        return v;
    }
    static inline int receiver = 0, place = 0;
    TWastePickers saved;
};

} // namespace

TEST_F(WasteDefaults, StoredDefaultsAreSelectedAndNoneGiveDashes)
{
    {
        TFormWasteConf w(nullptr, &opt());
        for (QComboBox *c : {w.CmbBoxOdzysk, w.CmbBoxUniesz, w.CmbBoxPrzekazanie})
            EXPECT_EQ(c->currentText(), QStringLiteral("- - -"));
        EXPECT_EQ(w.CmbBoxOdzysk->count(), 14);
        EXPECT_EQ(w.CmbBoxUniesz->count(), 16);
        w.AkcOkExecute();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    TDefaultValues v = Stored();
    EXPECT_EQ(v.RecoveryProcessId, 0);
    EXPECT_EQ(v.DisposalProcessId, 0);
    EXPECT_EQ(v.TransferKindId, 0);
    EXPECT_EQ(scalar(QStringLiteral("select WARTOSC_INT from KONFIGURACJA where KLUCZ = 'def_waste_r'")),
              QStringLiteral("0"));

    v.RecoveryProcessId = 1; // the first entry of its catalogue
    v.DisposalProcessId = 5;
    v.TransferKindId = 1;
    v.Receiver.Id = receiver;
    ASSERT_TRUE(waste->SaveDefaultValues(v));
    TFormWasteConf w(nullptr, &opt());
    EXPECT_TRUE(w.CmbBoxOdzysk->currentText().startsWith(QStringLiteral("R1   ")));
    EXPECT_TRUE(w.CmbBoxUniesz->currentText().startsWith(QStringLiteral("D5   ")));
    EXPECT_EQ(w.CmbBoxPrzekazanie->currentData().toInt(), 1);
    EXPECT_EQ(w.memoDest->toPlainText(),
              QStringLiteral("Huta\nul. Piecowa 1\n40-001 Katowice\nREGON: 123"));
}

TEST_F(WasteDefaults, PartiesAreChosenAndClearedAndTheRegonLines)
{
    Exec(QStringLiteral("update KLIENCI set REGON = '   ' where ID in (:A, :B)"),
         {{QStringLiteral("A"), receiver}, {QStringLiteral("B"), place}});
    TDefaultValues v;
    v.Receiver.Id = receiver;
    v.Destination.Id = place;
    ASSERT_TRUE(waste->SaveDefaultValues(v));
    int asked = 0;
    WastePickers().Party = [&](QWidget *, TCompanyAddress &p, TWeightOpt *) {
        ++asked;
        p.Id = place;
        p.Name = QStringLiteral("Składowisko");
        return true;
    };
    TFormWasteConf w(nullptr, &opt());
    // Blank REGON: no line for the receiver, the blanks for the place.
    EXPECT_EQ(w.memoDest->toPlainText(), QStringLiteral("Huta\nul. Piecowa 1\n40-001 Katowice"));
    EXPECT_TRUE(w.memoPlace->toPlainText().endsWith(QStringLiteral("REGON:    "))) << w.memoPlace->toPlainText().toStdString();
    w.findChild<QPushButton *>(QStringLiteral("MemoKeoDestChoose"))->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.MemoKeoDest->toPlainText().startsWith(QStringLiteral("Składowisko")));
    w.findChild<QPushButton *>(QStringLiteral("memoDestClear"))->click();
    EXPECT_EQ(w.memoDest->toPlainText().trimmed(), QString());
    w.AkcOkExecute();
    const TDefaultValues s = Stored();
    EXPECT_EQ(s.Receiver.Id, 0);
    EXPECT_EQ(s.Destination.Id, place);
    EXPECT_EQ(s.KeoParty.Id, place);
}

TEST_F(WasteDefaults, AFailedSaveIsToldAndTheWindowStays)
{
    // Another station holds the last of the six keys: the save meets its lock. (A row
    // lock fails the save whatever the connection has cached, as a trigger made for the
    // test would not once the save's procedure was compiled by an earlier case.)
    Exec(QStringLiteral("insert into KONFIGURACJA (KLUCZ, WARTOSC_INT) values ('def_waste_move', 0)"));
    TDbTransaction other(&db->connection());
    other.StartTransaction();
    TDbQuery hold;
    hold.SetConnection(&db->connection());
    hold.SetTransaction(&other);
    hold.SetSQL(QStringLiteral("update KONFIGURACJA set WARTOSC_INT = 7 where KLUCZ = 'def_waste_move'"));
    hold.ExecSQL();
    waste->TransLoadProcesy->LockTimeout = 0; // told at once, not after the wait
    QStringList texts;
    {
        TFormWasteConf w(nullptr, &opt());
        w.CmbBoxOdzysk->setCurrentIndex(2);
        vyktest::TBoxAnswer ok;
        w.AkcOkExecute();
        texts = ok.Texts;
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    other.Rollback();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("conflict"), Qt::CaseInsensitive)
                || texts[0].contains(QStringLiteral("deadlock"), Qt::CaseInsensitive))
        << texts[0].toStdString();
    EXPECT_EQ(Stored().RecoveryProcessId, 0); // none of the six keys was written
}

TEST_F(WasteDefaults, TheStockProcessWindowGetsTheProcessCatalogues)
{
    AssembleStation();
    ASSERT_TRUE(StockCataloguesLoader());
    TStockProcessCatalogues c;
    ASSERT_TRUE(StockCataloguesLoader()(c));
    ASSERT_EQ(c.Recovery.size(), 13u);
    ASSERT_EQ(c.Disposal.size(), 15u);
    EXPECT_EQ(c.Recovery[0].Code, QStringLiteral("R1"));
    EXPECT_EQ(c.Recovery[0].Id, 1);
    EXPECT_EQ(c.Disposal[4].Code, QStringLiteral("D5"));
    EXPECT_EQ(c.Disposal[4].Id, 5); // Dn travels as n
}
