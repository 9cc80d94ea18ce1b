// Identification of a vehicle at a device and the registration of its unattended
// weighing, over a real station database.
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "automat/support/AutomatFixture.h"
#include "core/vykPlatform.h"
#include "core/vykResources.h"
#include "devices/cards/modCards.h"
#include "devices/vykCardRead.h"
#include "devices/vykDadeCard.h"
#include "devices/vykDadeLCD.h"
#include "devices/vykTrafficLight.h"
#include "scale/Scale.h"
#include "scale/ScaleTrans.h"
#include "weighing/record/modDoubleWeight.h"

namespace {

class RegistrationTest : public AutomatDbTest
{
protected:
    void SetUp() override
    {
        AutomatDbTest::SetUp();
        TScale &s = *opt().ScaleObject(0);
        s.DatabaseId = 1;
        s.Name = QStringLiteral("Waga 1");
        lcd().Config->Active = true;
        lcd().ScaleNumber = 1;
        setScaleMass(0, 15240);
    }
    TDadeLCD &lcd() { return *opt().Terminals[0]; }
    TResultTerminalWgt identify(const QString &identifier, int mode = 0)
    {
        lcd().Identifier = identifier;
        TResultTerminalWgt r;
        terminal->IdentifyVehicle(mode, 0, TTerminalDevice::Of(&lcd()), r);
        return r;
    }
    TResultTerminalWgt weigh(int kind = 0)
    {
        TResultTerminalWgt r;
        terminal->RegisterWeighing(kind, 0, TTerminalDevice::Of(&lcd()), r);
        return r;
    }
    int openFirstCount(const QString &plate)
    {
        return scalarInt(QStringLiteral("select count(*) from WAZENIA where RODZ_WAZENIA = 1 and USUNIETY = 0 "
                                        "and REJESTRACJA_SAMOCHODU = '%1'").arg(plate));
    }
    QStringList captions() const
    {
        QStringList c;
        for (const TTerminalEvent &e : events)
            c << e.Caption;
        return c;
    }
};

TEST_F(RegistrationTest, EmptyIdentifierIsAnUnknownVehicle)
{
    const TResultTerminalWgt r = identify(QStringLiteral("  "));
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(lcd().Transit.EnterpriseId, 0);
    EXPECT_EQ(lcd().Transit.FirstWeighingId, 0);
    EXPECT_TRUE(lcd().Transit.Plate.isEmpty());
    EXPECT_EQ(captions(), (QStringList{strtxt_LCDDade_001 + QStringLiteral("'  '"), strtxt_LCDDade_005 + QStringLiteral("''"),
                                       strtxt_LCDDade_002, QString()}));
    // Unknown at a terminal: the permissions are the terminal's.
    EXPECT_EQ(lcd().Card.DoubleMode, lcd().Config->LCD_NoAssemblyDouble);
}

TEST_F(RegistrationTest, KnownCardWithAndWithoutAnOpenFirstWeighing)
{
    const int card = addCard(QStringLiteral("C-100"), QStringLiteral("WX 100"));
    TResultTerminalWgt r = identify(QStringLiteral("C-100"));
    EXPECT_EQ(r.Code, card);
    EXPECT_EQ(lcd().Transit.Plate, QStringLiteral("WX 100"));
    EXPECT_EQ(lcd().Transit.FromFirstWeighing, 0);
    EXPECT_TRUE(captions().contains(strtxt_LCDDade_004));

    const int first = storeFirst(QStringLiteral("WX 100"), 14000, card);
    events.clear();
    r = identify(QStringLiteral("C-100"));
    EXPECT_EQ(r.Code, card);
    EXPECT_EQ(lcd().Transit.FirstWeighingId, first);
    EXPECT_EQ(lcd().Transit.FromFirstWeighing, 1);
    EXPECT_EQ(lcd().Transit.EntryMass, 14000);
    EXPECT_TRUE(captions().contains(strtxt_LCDDade_003));

    // A card not to be weighed at terminals: -2, filled from the card, no open weighing.
    exec(QStringLiteral("update KARTY set BRAK_WAZ_TERMINAL = 1 where ID = %1").arg(card));
    events.clear();
    r = identify(QStringLiteral("C-100"));
    EXPECT_EQ(r.Code, -2);
    EXPECT_EQ(lcd().Transit.FirstWeighingId, 0);
    EXPECT_TRUE(captions().contains(strtxt_LCDDade_022));
}

TEST_F(RegistrationTest, ModesByPlateAndTicket)
{
    addCard(QStringLiteral("C-200"), QStringLiteral("WX 200"));
    const int first = storeFirst(QStringLiteral("WX 200"), 12000);
    // Mode 3: an unknown card number that is a known plate.
    TResultTerminalWgt r = identify(QStringLiteral("WX 200"), 3);
    EXPECT_GT(r.Code, 0);
    EXPECT_EQ(lcd().Transit.FirstWeighingId, first);
    // Mode 2: a plate without a card is a plate-only vehicle of the station's enterprise.
    r = identify(QStringLiteral("KR 5"), 2);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(lcd().Transit.Plate, QStringLiteral("KR 5"));
    // Mode 4 from a device that is not the control module looks nothing up, answers 1.
    events.clear();
    r = identify(QStringLiteral("WX 200"), 4);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(lcd().Transit.FirstWeighingId, 0);
    EXPECT_TRUE(events.empty());
    // The control module in mode 4 takes only a checked ticket's open first weighing.
    TDadeCard &module = *opt().DadeCard;
    TResultTerminalWgt m;
    terminal->IdentifyVehicle(4, 0, TTerminalDevice::Of(&module), m);
    EXPECT_EQ(m.Code, 1);
    EXPECT_EQ(terminal->ScannedTransitId(), 0);
    ASSERT_TRUE(terminal->AcceptScannedTicket(terminal->BarcodeTicketNumber(first).toLongLong()));
    terminal->IdentifyVehicle(4, 0, TTerminalDevice::Of(&module), m);
    EXPECT_TRUE(module.Card->DoubleMode);
    EXPECT_FALSE(module.Card->SingleMode);
}

TEST_F(RegistrationTest, MasterCardKeepsItsFlags)
{
    lcd().Card.IsMaster = true;
    lcd().Card.SingleMode = true;
    lcd().Card.TareMode = true;
    addCard(QStringLiteral("C-300"), QStringLiteral("WX 300"), false, true);
    identify(QStringLiteral("C-300"));
    EXPECT_TRUE(lcd().Card.IsMaster);
    EXPECT_TRUE(lcd().Card.SingleMode);
    EXPECT_TRUE(lcd().Card.TareMode);
    EXPECT_EQ(lcd().Card.PlateNumber, QStringLiteral("WX 300"));
}

TEST_F(RegistrationTest, EntryThenExitWithTheTerminalsOwnUser)
{
    opt().Config()->WriteInteger(QStringLiteral("AUTOMAT"), QStringLiteral("TerminalUserId"), 7);
    const int card = addCard(QStringLiteral("C-400"), QStringLiteral("WX 400"));
    identify(QStringLiteral("C-400"));
    lcd().Transit.Permit = 9;
    TResultTerminalWgt r = weigh();
    ASSERT_EQ(r.Code, 2) << r.Message.toStdString();
    const int id = r.Value1;
    EXPECT_EQ(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(id)), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select AUTOMAT from WAZENIA where ID = %1").arg(id)), 1);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_OPERATOR from WAZENIA where ID = %1").arg(id)), 7);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_KARTY_ZBL from WAZENIA where ID = %1").arg(id)), card);
    // The card's permit is the one of its weighing, sent with it.
    EXPECT_EQ(scalarInt(QStringLiteral("select ZEZWOLENIE from WAZENIA where ID = %1").arg(id)), 9);
    EXPECT_TRUE(captions().contains(strtxtWgt_1_Done));

    // The operator user of an LCD terminal wins over the setting.
    lcd().User.Id = 3;
    setScaleMass(0, 41380);
    identify(QStringLiteral("C-400"));
    ASSERT_EQ(lcd().Transit.FirstWeighingId, id);
    r = weigh();
    ASSERT_EQ(r.Code, 3);
    EXPECT_EQ(r.Value1, id);
    EXPECT_EQ(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(id)), 2);
    EXPECT_EQ(scalarInt(QStringLiteral("select ID_OPERATOR_WYJAZD from WAZENIA where ID = %1").arg(id)), 3);
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(id)).toDouble(), 26140);
}

TEST_F(RegistrationTest, LongVehicleInTwoPassesCompletesOneWeighing)
{
    // The desk's user is an operator without rights to edit weighings: the second
    // pass completes the station's own weighing all the same.
    current.Level = 2;
    std::vector<int> receipts;
    terminal->PrintReceipt = [&](int id, bool) { receipts.push_back(id); };
    // Photos: (id, sequence, keep the first pass's pictures).
    std::vector<std::tuple<int, int, bool>> photos;
    terminal->SaveScalePhotos = [&](int, int id, bool tare, int sequence, bool secondPass) {
        EXPECT_FALSE(tare);
        photos.emplace_back(id, sequence, secondPass);
    };
    const auto detailMasses = [](int id, int kind) {
        return scalar(QStringLiteral("select list(cast(MASA as integer), '+') from (select MASA from WAZENIA_SZCZEGOLY "
                                     "where ID_WAZENIA = %1 and RODZ_WAZENIA = %2 and USUNIETY = 0 order by KOLEJNOSC)")
                          .arg(id)
                          .arg(kind));
    };
    // Each pass as the terminal's dialogue makes it: the first pass's result kept.
    const auto twoPasses = [&](double first, double second) {
        lcd().SplitActive = true;
        lcd().SplitPart = 0;
        lcd().FirstPart = TResultTerminalWgt();
        setScaleMass(0, first);
        const TResultTerminalWgt a = weigh();
        lcd().FirstPart = a;
        lcd().SplitPart = 1;
        setScaleMass(0, second);
        return std::pair{a, weigh()};
    };

    addCard(QStringLiteral("C-500"), QStringLiteral("WX 500"));
    identify(QStringLiteral("C-500"));
    auto [entry1, entry2] = twoPasses(9000, 7000);
    ASSERT_EQ(entry1.Code, 2);
    ASSERT_EQ(entry2.Code, 2) << entry2.Message.toStdString();
    const int id = entry1.Value1;
    EXPECT_EQ(entry2.Value1, id);
    EXPECT_DOUBLE_EQ(entry2.Mass1, 16000);
    EXPECT_EQ(openFirstCount(QStringLiteral("WX 500")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WJAZD from WAZENIA where ID = %1").arg(id)).toDouble(), 16000);
    EXPECT_EQ(scalarInt(QStringLiteral("select AUTOMAT from WAZENIA where ID = %1").arg(id)), 1);
    EXPECT_EQ(detailMasses(id, 1), QStringLiteral("9000+7000"));
    // The first pass is no finished weighing: only the second one has its receipt.
    EXPECT_EQ(receipts, std::vector<int>{id});
    // The second pass's pictures go beside the first pass's.
    EXPECT_EQ(photos, (std::vector<std::tuple<int, int, bool>>{{id, 1, false}, {id, 1, true}}));

    receipts.clear();
    photos.clear();
    identify(QStringLiteral("C-500"));
    ASSERT_EQ(lcd().Transit.FirstWeighingId, id);
    auto [exit1, exit2] = twoPasses(21000, 19000);
    ASSERT_EQ(exit1.Code, 3);
    ASSERT_EQ(exit2.Code, 3) << exit2.Message.toStdString();
    EXPECT_EQ(exit2.Value1, id);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA where USUNIETY = 0 and "
                                       "REJESTRACJA_SAMOCHODU = 'WX 500'")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("select CIEZAR_WYJAZD from WAZENIA where ID = %1").arg(id)).toDouble(), 40000);
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(id)).toDouble(), 24000);
    EXPECT_EQ(detailMasses(id, 2), QStringLiteral("21000+19000"));
    EXPECT_EQ(receipts, std::vector<int>{id});
    EXPECT_EQ(photos, (std::vector<std::tuple<int, int, bool>>{{id, 2, false}, {id, 2, true}}));

    // A second pass without the first pass's weighing stores nothing and says so.
    receipts.clear();
    const int count = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    identify(QStringLiteral("C-500"));
    lcd().SplitActive = true;
    lcd().SplitPart = 1;
    lcd().FirstPart = TResultTerminalWgt();
    lcd().FirstPart.Mass1 = 9000;
    EXPECT_EQ(weigh().Code, 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), count);
    EXPECT_TRUE(receipts.empty());
}

TEST_F(RegistrationTest, SecondPassPermitIsWrittenWithTheUpdateOrNothingIs)
{
    addCard(QStringLiteral("C-550"), QStringLiteral("WX 550"));
    identify(QStringLiteral("C-550"));
    lcd().Transit.Permit = 4;
    lcd().SplitActive = true;
    lcd().SplitPart = 0;
    setScaleMass(0, 9000);
    const TResultTerminalWgt first = weigh();
    ASSERT_EQ(first.Code, 2);
    const int id = first.Value1;
    const auto row = [&] {
        return scalar(QStringLiteral("select cast(CIEZAR_WJAZD as integer) || '/' || coalesce(ZEZWOLENIE, 0) || '/' || "
                                     "(select count(*) from WAZENIA_SZCZEGOLY where ID_WAZENIA = %1 and USUNIETY = 0) "
                                     "from WAZENIA where ID = %1")
            .arg(id));
    };
    const QString afterFirst = row();

    // The permit cannot be written: the second pass's update goes back with it.
    lcd().FirstPart = first;
    lcd().SplitPart = 1;
    lcd().Transit.Permit = 6;
    setScaleMass(0, 7000);
    exec(QStringLiteral("CREATE OR ALTER PROCEDURE PR_KARTY_UPDATE_POZWOLENIE (IDX_KARTY VARCHAR(50), ID INTEGER, "
                        "ZEZWOLENIE INTEGER) AS DECLARE VARIABLE X INTEGER; BEGIN X = 1 / 0; END"));
    reconnect();
    EXPECT_EQ(weigh().Code, 0);
    exec(QStringLiteral("CREATE OR ALTER PROCEDURE PR_KARTY_UPDATE_POZWOLENIE (IDX_KARTY VARCHAR(50), ID INTEGER, "
                        "ZEZWOLENIE INTEGER) AS BEGIN UPDATE WAZENIA W SET W.ZEZWOLENIE = :ZEZWOLENIE WHERE W.ID = :ID "
                        "AND W.ID_KARTY_ZBL IN (SELECT K.ID FROM KARTY K WHERE K.NR_KARTY_ZBL = TRIM(:IDX_KARTY)); END"));
    reconnect();
    EXPECT_EQ(row(), afterFirst);

    // With the permit written, both go in together.
    const TResultTerminalWgt second = weigh();
    ASSERT_EQ(second.Code, 2);
    EXPECT_EQ(second.Value1, id);
    EXPECT_EQ(row(), QStringLiteral("16000/6/2"));
}

TEST_F(RegistrationTest, ScaleWithoutSecondWeighingsStoresNoSecondOpenFirstWeighing)
{
    TScale &s = *opt().ScaleObject(0);
    s.IsWgtSecond = false;
    s.IsWgtFirst = true;
    addCard(QStringLiteral("C-510"), QStringLiteral("WX 510"));
    identify(QStringLiteral("C-510"));
    ASSERT_EQ(weigh().Code, 2);
    identify(QStringLiteral("C-510"));
    const TResultTerminalWgt r = weigh();
    EXPECT_EQ(r.Code, -10);
    EXPECT_TRUE(r.Message.contains(QStringLiteral("Waga 1")));
    EXPECT_EQ(openFirstCount(QStringLiteral("WX 510")), 1);
}

// A registered weighing tells the active control module: its ROGER program then
// releases the reader of the scale.
TEST_F(RegistrationTest, ARegisteredWeighingTellsTheControlModule)
{
    TDadeCard &module = *opt().DadeCard;
    module.Active = true;
    module.ProgramCode = 14;
    module.RogerReaders[0]->Active = true;
    module.RogerReaders[0]->DeviceType = 1;
    module.RogerReaders[0]->Scl_Nbr = 1;
    module.RebuildActiveRogerReaders();
    module.PendingScaleIndex = 0;
    addCard(QStringLiteral("C-520"), QStringLiteral("WX 520"));
    identify(QStringLiteral("C-520"));
    opt().ScaleObject(0)->IsWgtFirst = false; // refused: nothing registered
    ASSERT_EQ(weigh().Code, -10);
    EXPECT_FALSE(module.Busy);
    opt().ScaleObject(0)->IsWgtFirst = true;
    ASSERT_EQ(weigh().Code, 2);
    EXPECT_TRUE(module.Busy);
    EXPECT_EQ(module.ProgramFrame(), TDadeCard::RogerRelease('1'));
    module.Active = false;
}

// A card reader that identified a vehicle keeps the assignment in its own log.
TEST_F(RegistrationTest, AReaderKeepsTheAssignmentInItsLog)
{
    TCardRead &reader = *opt().WeighingReaders[0];
    QTemporaryDir logs;
    TDeviceLogSettings log{true, logs.path()};
    reader.LogSettings = &log;
    addCard(QStringLiteral("C-530"), QStringLiteral("WX 530"));
    reader.Link->PassCardNumber(QStringLiteral("C-530"));
    TResultTerminalWgt r;
    terminal->IdentifyVehicle(0, 0, TTerminalDevice::Of(&reader), r);
    reader.LogSettings = nullptr;
    EXPECT_GT(r.Code, 0);
    EXPECT_EQ(reader.Card->PlateNumber, QStringLiteral("WX 530"));
    QByteArray text;
    QDirIterator files(logs.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        if (f.open(QIODevice::ReadOnly))
            text += f.readAll();
    }
    EXPECT_TRUE(text.contains("AssignCard: WX 530")) << text.toStdString();
}

TEST_F(RegistrationTest, RefusalsStoreNothing)
{
    const int card = addCard(QStringLiteral("C-600"), QStringLiteral("WX 600"));
    const int first = storeFirst(QStringLiteral("WX 600"), 13000, card);
    identify(QStringLiteral("C-600"));
    ASSERT_EQ(lcd().Transit.FirstWeighingId, first);
    const int before = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    // A single weighing of a vehicle in transit.
    EXPECT_EQ(weigh(1).Code, -3);
    // A weight that is not a number.
    opt().ScaleObject(0)->Trans->WeightText = QStringLiteral("xxxxx");
    EXPECT_EQ(weigh().Code, -4);
    setScaleMass(0, 30000);
    opt().ScaleObject(0)->IsWgtSingle = false;
    lcd().Transit.FirstWeighingId = 0;
    EXPECT_EQ(weigh(1).Code, -10);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), before);
}

TEST_F(RegistrationTest, UnattendedFlagIsStoredWithTheWeighingOrNothingIs)
{
    addCard(QStringLiteral("C-700"), QStringLiteral("WX 700"));
    identify(QStringLiteral("C-700"));
    exec(QStringLiteral("CREATE OR ALTER PROCEDURE PR_AUTO_SET_FLAGA (ID INTEGER) AS DECLARE VARIABLE X INTEGER; "
                        "BEGIN X = 1 / 0; END"));
    reconnect();
    const TResultTerminalWgt r = weigh();
    exec(QStringLiteral("CREATE OR ALTER PROCEDURE PR_AUTO_SET_FLAGA (ID INTEGER) AS "
                        "BEGIN UPDATE WAZENIA W SET AUTOMAT = 1 WHERE W.ID = :ID; END"));
    reconnect();
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(openFirstCount(QStringLiteral("WX 700")), 0);
    EXPECT_FALSE(captions().contains(strtxtWgt_1_Done));
}

TEST_F(RegistrationTest, StaleFirstWeighingIsClosedBeforeTheDecision)
{
    const int card = addCard(QStringLiteral("C-800"), QStringLiteral("WX 800"));
    exec(QStringLiteral("update KARTY set MINUT = 5 where ID = %1").arg(card));
    const int first = storeFirst(QStringLiteral("WX 800"), 12000, card);
    exec(QStringLiteral("update WAZENIA set DATA_WJAZD = dateadd(-10 minute to current_timestamp) where ID = %1").arg(first));
    identify(QStringLiteral("C-800"));
    ASSERT_EQ(lcd().Transit.FirstWeighingId, first);
    const TResultTerminalWgt r = weigh();
    EXPECT_EQ(r.Code, 2); // entering again
    EXPECT_NE(r.Value1, first);
    EXPECT_NE(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(first)), 1);
    // A card of 0 minutes never closes it.
    EXPECT_EQ(terminal->CloseStaleFirstWeighing(r.Value1, 0), r.Value1);
}

TEST_F(RegistrationTest, AStaleFirstWeighingIsClosedByTheSecondNotByTheWholeMinute)
{
    const int card = addCard(QStringLiteral("C-810"), QStringLiteral("WX 810"));
    const auto storedSecondsAgo = [&](int seconds) {
        const int id = storeFirst(QStringLiteral("WX 810"), 12000, card);
        exec(QStringLiteral("update WAZENIA set DATA_WJAZD = dateadd(-%1 second to current_timestamp) where ID = %2")
                 .arg(seconds)
                 .arg(id));
        return id;
    };
    // A two-minute card: 2 min 5 s is past it, 1 min 55 s and exactly 60 s are not.
    const int late = storedSecondsAgo(125);
    EXPECT_EQ(terminal->CloseStaleFirstWeighing(late, 2), 0);
    EXPECT_NE(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(late)), 1);
    const int inTime = storedSecondsAgo(115);
    EXPECT_EQ(terminal->CloseStaleFirstWeighing(inTime, 2), inTime);
    EXPECT_EQ(scalarInt(QStringLiteral("select RODZ_WAZENIA from WAZENIA where ID = %1").arg(inTime)), 1);
    const int minute = storedSecondsAgo(60);
    EXPECT_EQ(terminal->CloseStaleFirstWeighing(minute, 0), minute);
}

TEST_F(RegistrationTest, AScaleWithoutIndicatorLinkHasNoValidMass)
{
    addCard(QStringLiteral("C-820"), QStringLiteral("WX 820"));
    identify(QStringLiteral("C-820"));
    TScale &s = *opt().ScaleObject(0);
    TScaleTrans *link = s.Trans;
    s.Trans = nullptr;
    const int before = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    const TResultTerminalWgt r = weigh();
    s.Trans = link;
    EXPECT_EQ(r.Code, -4);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), before);
}

TEST_F(RegistrationTest, TheExitBarrierOpensOnAModuleTheStationIsNotClosing)
{
    TDadeCard &module = *opt().DadeCard;
    module.Active = true;
    module.ProgramCode = 12;
    for (int i : {0, 1}) {
        TTrafficLight &m = *opt().TrafficLights[size_t(i)];
        m.Active = true;
        m.SoftType = 1;
        m.iniBarcodeOutNbr = 3;
        m.ToggleRequests = {};
    }
    // The first module is being closed by the station.
    opt().LightModuleClosing[0] = true;
    const int card = addCard(QStringLiteral("C-830"), QStringLiteral("WX 830"));
    storeFirst(QStringLiteral("WX 830"), 12000, card);
    identify(QStringLiteral("C-830"));
    setScaleMass(0, 30000);
    const TResultTerminalWgt r = weigh();
    opt().LightModuleClosing[0] = false;
    module.Active = false;
    ASSERT_EQ(r.Code, 3) << r.Message.toStdString();
    EXPECT_FALSE(opt().TrafficLights[0]->ToggleRequests[2]);
    EXPECT_TRUE(opt().TrafficLights[1]->ToggleRequests[2]);
}

TEST_F(RegistrationTest, IndicatorWeighingIsStoredWithItsDateOrReported)
{
    const QDateTime when(QDate(2026, 3, 5), QTime(8, 15, 0));
    ASSERT_TRUE(terminal->RegisterIndicatorWeighing(1, QDateTimeToDelphi(when), 8000, 20000));
    const int id = scalarInt(QStringLiteral("select max(ID) from WAZENIA where REJESTRACJA_SAMOCHODU = '- - -'"));
    EXPECT_EQ(scalarInt(QStringLiteral("select AUTOMAT from WAZENIA where ID = %1").arg(id)), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DATA_WJAZD from WAZENIA where ID = %1").arg(id)).left(16),
              QStringLiteral("2026-03-05 08:15"));
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from WAZENIA where ID = %1").arg(id)).toDouble(), 12000);

    // The date cannot be stored: nothing is, and the failure is in the trail.
    exec(QStringLiteral("CREATE OR ALTER PROCEDURE PROC_WGT_HAND (ID INTEGER, DATA_WAZENIA_1 TIMESTAMP, "
                        "DATA_WAZENIA_2 TIMESTAMP) AS DECLARE VARIABLE X INTEGER; BEGIN X = 1 / 0; END"));
    reconnect();
    const int count = scalarInt(QStringLiteral("select count(*) from WAZENIA"));
    events.clear();
    EXPECT_FALSE(terminal->RegisterIndicatorWeighing(1, QDateTimeToDelphi(when), 8000, 20000));
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from WAZENIA")), count);
    exec(QStringLiteral("CREATE OR ALTER PROCEDURE PROC_WGT_HAND (ID INTEGER, DATA_WAZENIA_1 TIMESTAMP, "
                        "DATA_WAZENIA_2 TIMESTAMP) AS BEGIN UPDATE WAZENIA W SET DATA_WJAZD = "
                        "COALESCE(:DATA_WAZENIA_1, W.DATA_WJAZD), DATA_WYJAZD = COALESCE(:DATA_WAZENIA_2, "
                        "W.DATA_WYJAZD) WHERE W.ID = :ID; END"));
    reconnect();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().Icon, 11);
    EXPECT_FALSE(events.back().Caption.isEmpty());
}

TEST_F(RegistrationTest, ControlModuleCardCheck)
{
    addCard(QStringLiteral("C-900"), QStringLiteral("WX 900"));
    EXPECT_EQ(terminal->CheckCardForModule(1, QStringLiteral("NOPE")), -100);
    EXPECT_EQ(terminal->CheckCardForModule(1, QStringLiteral("C-900")), -1);
    const int card = scalarInt(QStringLiteral("select ID from KARTY where NR_KARTY_ZBL = 'C-900'"));
    storeFirst(QStringLiteral("WX 900"), 15500.5, card);
    events.clear();
    EXPECT_EQ(terminal->CheckCardForModule(1, QStringLiteral("C-900")), 15500); // halves to even
    EXPECT_EQ(captions(), QStringList{QStringLiteral("Karta OK. Błąd: ważenie wyjazdowe")});
}

} // namespace
