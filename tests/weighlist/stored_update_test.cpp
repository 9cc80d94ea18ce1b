// Edits of stored weighings written back through the list's data module: what each
// kind stores, the dates and the values sent as none, the event-log row with the
// old and new values of every changed field, the split header of a divided
// weighing, edits that fail half-way and leave everything stored as it was, and the
// rights of the data layer per changed field.
#include "weighlist/support/WeighListFixture.h"

#include <QDateTime>

#include "core/vykDbUtils.h"
#include "core/vykResources.h"
#include "weighing/record/WeighingItem.h"
#include "weighing/record/modDoubleWeight.h"

class WeighListStoredUpdate : public WeighListDbTest
{
protected:
    void SetUp() override
    {
        WeighListDbTest::SetUp();
        insertSampleRegister();
        exec(QStringLiteral("delete from PODZIAL_WAZENIA"));
        current.Level = 1;
    }

    // The stored weighing read back as the edit window reads it.
    std::unique_ptr<TWeighingItem> load(int id)
    {
        auto r = std::make_unique<TWeighingItem>(&opt());
        EXPECT_EQ(list->WeighingModule()->LoadWeighing(id, 0, *r), 1) << "weighing " << id;
        return r;
    }
    QString column(int id, const QString &field)
    {
        return scalar(QStringLiteral("select %1 from WAZENIA where ID = %2").arg(field).arg(id));
    }
    bool isNull(int id, const QString &field)
    {
        return scalarInt(QStringLiteral("select count(*) from WAZENIA where ID = %2 and %1 is null").arg(field).arg(id)) == 1;
    }
    int logRows() { return scalarInt(QStringLiteral("select count(*) from LOGS where TYP = 4")); }
    // "FIELD:old>new" of the changes recorded for a weighing, in field order.
    QStringList changes(int id)
    {
        QStringList r;
        const QString all = scalar(QStringLiteral(
            "select list(POLE || ':' || coalesce(STARA_WARTOSC, '') || '>' || coalesce(NOWA_WARTOSC, ''), '|') from "
            "(select POLE, STARA_WARTOSC, NOWA_WARTOSC from LOGS_ZMIANY where ID_WAZENIA = %1 order by ID)").arg(id));
        return all.isEmpty() ? r : all.split(QLatin1Char('|'));
    }
    // A divided entry/exit weighing: split header 50 with parts 21, 22 and 23
    // (split by mass: 300 kg, 200 kg and the rest of 1000 kg).
    void insertDividedWeighing()
    {
        exec(QStringLiteral("insert into PODZIAL_WAZENIA (ID, ID_WAZENIA, RODZ_PODZIALU, RODZ_WAZENIA, CIEZAR_WJAZD,"
                            " CIEZAR_WYJAZD, NETTO, DATA_WJAZD, DATA_WYJAZD, USUNIETY)"
                            " values (50, 21, 1, 2, 11000, 10000, 1000, '2026-03-01 08:00', '2026-03-01 09:00', 0)"));
        const QString cols = QStringLiteral(
            "NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD, DATA_WYJAZD, NR_WAGI, CIEZAR_WJAZD,"
            " CIEZAR_WYJAZD, NETTO, ID_PODZIAL_WAZENIA, WARTOSC_PODZIALU, USUNIETY, TYP_WAGI, CZY_ZAKSIEGOWANO");
        const char *rows[] = {"'21/2026'", "'22/2026'", "'23/2026'"};
        const char *shares[] = {"300", "200", "0"};
        const char *nets[] = {"300", "200", "500"};
        for (int i = 0; i < 3; ++i)
            insertWeighing(21 + i, cols, QStringLiteral("%1, 2, 'SK777', '2026-03-01 08:00', '2026-03-01 09:00', 1,"
                                                        " 11000, 10000, %2, 50, %3, 0, 1, 0")
                                             .arg(QLatin1String(rows[i]), QLatin1String(nets[i]),
                                                  QLatin1String(shares[i])));
    }
};

TEST_F(WeighListStoredUpdate, DoubleWeighingStoresItsMassesAndRecordsOldAndNewValues)
{
    auto r = load(1);
    r->CarNumber = QStringLiteral("WA54321");
    r->GetFirstActivePart()->Info(2).InfoValue = QStringLiteral("uwaga");
    const int id = list->UpdateDoubleWeighing(*r, 0, 16000, 14000, 11, 2);
    ASSERT_EQ(id, 1) << list->LastError.toStdString();
    EXPECT_EQ(r->GetFirstActivePart()->ResultNet, 2000);
    EXPECT_EQ(column(1, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("WA54321"));
    EXPECT_EQ(column(1, QStringLiteral("NETTO")).toDouble(), 2000);
    EXPECT_EQ(column(1, QStringLiteral("NETTO_BEZ_ZANIECZYSZCZEN")).toDouble(), 2000);
    EXPECT_EQ(column(1, QStringLiteral("TYP_KWITU")).toInt(), 2);
    EXPECT_EQ(column(1, QStringLiteral("PRZYJECIE_WYDANIE")), QStringLiteral("P"));
    // One log row for the part, naming its number, and a pair per changed field.
    EXPECT_EQ(scalar(QStringLiteral("select LOG_1 || '/' || LOG_2 from LOGS where TYP = 4 and ID_WAZENIA = 1")),
              QStringLiteral("Edycja ważenia: 1/2026/1"));
    const QStringList c = changes(1);
    EXPECT_TRUE(c.contains(QStringLiteral("REJESTRACJA_SAMOCHODU:WA12345>WA54321"))) << c.join(' ').toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("WARTOSC_INFO2:>uwaga"))) << c.join(' ').toStdString();
    EXPECT_TRUE(c.filter(QStringLiteral("CIEZAR_WJAZD:15000")).size() == 1) << c.join(' ').toStdString();
    EXPECT_TRUE(c.filter(QStringLiteral("TYP_KWITU:1>2")).size() == 1) << c.join(' ').toStdString();
    // Unchanged fields are not listed.
    EXPECT_TRUE(c.filter(QStringLiteral("NR_WAZENIA:")).isEmpty());
    // The history of the weighing shows the edit as a change of its data.
    EXPECT_EQ(scalarInt(QStringLiteral("select CZY_MODYFIKACJA from PR_MODYFIKACJE_WAZENIA_SELECT(1)")), 1);
}

// The values the procedures receive as none and the three-way date rule.
TEST_F(WeighListStoredUpdate, DatesAlibiNumbersAndEmptyTextsAsTheyAreStored)
{
    const QDateTime given(QDate(2026, 1, 9), QTime(7, 15));
    struct
    {
        const char *Name;
        TDateTime EntryDate;
        int Alibi;
        const char *Info3;
        // expected
        const char *StoredEntry; // empty: about now
        bool AlibiNull;
    } cases[] = {
        {"date kept, no alibi", 0, 0, "", "2026-01-10 08:00", true},
        {"date given, alibi", QDateTimeToDelphi(given), 7, "x", "2026-01-09 07:15", false},
        {"now", -1, -3, "", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        exec(QStringLiteral("update WAZENIA set DATA_WJAZD = '2026-01-10 08:00', WARTOSC_INFO3 = 'old' where ID = 1"));
        auto r = load(1);
        r->EntryDate = c.EntryDate;
        r->GetFirstActivePart()->Info(3).InfoValue = QString::fromUtf8(c.Info3);
        ASSERT_EQ(list->UpdateDoubleWeighing(*r, c.Alibi, 15000, 14000, 11, 1), 1) << list->LastError.toStdString();
        const QDateTime stored = QDateTime::fromString(
            scalar(QStringLiteral("select cast(DATA_WJAZD as varchar(24)) from WAZENIA where ID = 1")).left(19),
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (*c.StoredEntry)
            EXPECT_EQ(stored, QDateTime::fromString(QString::fromLatin1(c.StoredEntry), QStringLiteral("yyyy-MM-dd HH:mm")));
        else
            EXPECT_LE(std::abs(stored.secsTo(QDateTime::currentDateTime())), 60);
        EXPECT_EQ(isNull(1, QStringLiteral("DSD_NBR_WYJAZD")), c.AlibiNull);
        // An empty text is stored as none, never as an empty text.
        EXPECT_EQ(isNull(1, QStringLiteral("WARTOSC_INFO3")), !*c.Info3);
    }
}

TEST_F(WeighListStoredUpdate, SingleWeighingNetAndItsRefusedGross)
{
    exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 0 where ID = 2"));
    auto r = load(2);
    ASSERT_EQ(list->UpdateSingleWeighing(*r, 0, 21000, 18005, 12, 2), 2) << list->LastError.toStdString();
    EXPECT_EQ(column(2, QStringLiteral("TARA_SAMOCHODU")).toDouble(), 18005);
    EXPECT_EQ(column(2, QStringLiteral("NETTO")).toDouble(), 2995);
    // A gross not above its tare: refused by the database, nothing changes.
    auto again = load(2);
    EXPECT_EQ(list->UpdateSingleWeighing(*again, 0, 18000, 18005, 12, 2), 0);
    EXPECT_FALSE(list->LastError.isEmpty());
    EXPECT_EQ(column(2, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 21000);
    EXPECT_EQ(logRows(), 1);
}

TEST_F(WeighListStoredUpdate, FirstWeighingEditIsLoggedAndOnlyWhileOpen)
{
    auto r = load(4);
    r->GetFirstActivePart()->PermitId = 0;
    ASSERT_EQ(list->UpdateFirstWeighing(*r, 0, 12500, 12, 1), 4) << list->LastError.toStdString();
    EXPECT_EQ(column(4, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 12500);
    EXPECT_TRUE(isNull(4, QStringLiteral("ZEZWOLENIE")));
    EXPECT_TRUE(changes(4).filter(QStringLiteral("CIEZAR_WJAZD:12000")).size() == 1);
    // A completed weighing is not edited as an open one.
    auto done = load(1);
    EXPECT_EQ(list->UpdateFirstWeighing(*done, 0, 100, 12, 1), 0);
    EXPECT_EQ(column(1, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 15000);
    EXPECT_EQ(logRows(), 1);
}

TEST_F(WeighListStoredUpdate, RowsAddedByTheCallerGoWithTheEditOrNothingDoes)
{
    // The caller's row inside the edit's transaction, before its commit.
    int completedId = 0;
    list->CompleteInTransaction = [&](TDbTransaction *t, int id) {
        completedId = id;
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("update WAZENIA set AUTOMAT = 1 where ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecSQL();
    };
    auto r = load(4);
    ASSERT_EQ(list->UpdateFirstWeighing(*r, 0, 12500, 12, 1), 4) << list->LastError.toStdString();
    EXPECT_EQ(completedId, 4);
    EXPECT_EQ(column(4, QStringLiteral("AUTOMAT")).toInt(), 1);

    // A caller's row that fails takes the edit back with it.
    list->CompleteInTransaction = [](TDbTransaction *t, int) {
        TDbQuery q;
        PrepareQuery(&q, t, QStringLiteral("update NO_SUCH_TABLE set X = 1"));
        q.ExecSQL();
    };
    r = load(4);
    EXPECT_EQ(list->UpdateFirstWeighing(*r, 0, 13000, 12, 1), 0);
    EXPECT_FALSE(list->LastError.isEmpty());
    EXPECT_EQ(column(4, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 12500);
    EXPECT_EQ(logRows(), 1);
    list->CompleteInTransaction = nullptr;
}

TEST_F(WeighListStoredUpdate, BookedWeighingIsNotEdited)
{
    auto r = load(2);
    r->CarNumber = QStringLiteral("ZMIANA");
    EXPECT_EQ(list->UpdateSingleWeighing(*r, 0, 20000, 18000, 12, 2), 0);
    EXPECT_EQ(list->LastError, strtxtWeighList_004);
    EXPECT_EQ(column(2, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("WA12399"));
}

TEST_F(WeighListStoredUpdate, DividedWeighingKeepsItsSplitAndEveryPartIsLogged)
{
    insertDividedWeighing();
    auto r = load(21);
    ASSERT_EQ(r->GetActivePartCount(), 3);
    ASSERT_EQ(list->UpdateDoubleWeighing(*r, 0, 12000, 10000, 11, 1), 21) << list->LastError.toStdString();
    // The whole net is now 2000 kg: the fixed shares stay, the last part takes the rest.
    EXPECT_EQ(column(21, QStringLiteral("NETTO")).toDouble(), 300);
    EXPECT_EQ(column(22, QStringLiteral("NETTO")).toDouble(), 200);
    EXPECT_EQ(column(23, QStringLiteral("NETTO")).toDouble(), 1500);
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from PODZIAL_WAZENIA where ID = 50")).toDouble(), 2000);
    EXPECT_EQ(scalar(QStringLiteral("select list(LOG_1, '|') from (select LOG_1 from LOGS where TYP = 4 order by ID)")),
              QStringLiteral("Edycja ważenia: 21/2026|Edycja ważenia: 22/2026|Edycja ważenia: 23/2026"));
}

TEST_F(WeighListStoredUpdate, DividedWeighingEditedDownToOnePart)
{
    insertDividedWeighing();
    auto r = load(21);
    ASSERT_TRUE(r->DeletePart(2));
    ASSERT_TRUE(r->DeletePart(1));
    EXPECT_FALSE(r->DeletePart(0)); // the last active part stays
    ASSERT_EQ(list->UpdateDoubleWeighing(*r, 0, 11000, 10000, 11, 1), 21) << list->LastError.toStdString();
    EXPECT_EQ(scalarInt(QStringLiteral("select USUNIETY from PODZIAL_WAZENIA where ID = 50")), 1);
    EXPECT_EQ(column(22, QStringLiteral("USUNIETY")).toInt(), 1);
    EXPECT_EQ(column(23, QStringLiteral("USUNIETY")).toInt(), 1);
    // The part left still names the header and, with the split gone, takes the whole net.
    EXPECT_EQ(column(21, QStringLiteral("ID_PODZIAL_WAZENIA")).toInt(), 50);
    EXPECT_EQ(column(21, QStringLiteral("NETTO")).toDouble(), 1000);
}

// The third part's number is held by another weighing: the two parts already
// rewritten, the split header and every log row go back with it.
TEST_F(WeighListStoredUpdate, AnEditThatFailsHalfWayLeavesTheWeighingUnchanged)
{
    insertDividedWeighing();
    auto r = load(21);
    r->CarNumber = QStringLiteral("NOWY1");
    r->Parts[2]->Number = QStringLiteral("12/2026");
    const TDecimal netBefore = r->Parts[0]->ResultNet;
    EXPECT_EQ(list->UpdateDoubleWeighing(*r, 0, 12000, 10000, 11, 1), 0);
    EXPECT_TRUE(list->LastError.contains(QStringLiteral("EX_NR_WAZENIA_ZAJETY"))) << list->LastError.toStdString();
    for (int id : {21, 22, 23}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column(id, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("SK777"));
        EXPECT_EQ(column(id, QStringLiteral("CIEZAR_WJAZD")).toDouble(), 11000);
        EXPECT_EQ(column(id, QStringLiteral("MODYFIKACJE")).toInt(), 0);
    }
    EXPECT_EQ(column(23, QStringLiteral("NR_WAZENIA")), QStringLiteral("23/2026"));
    EXPECT_EQ(scalar(QStringLiteral("select NETTO from PODZIAL_WAZENIA where ID = 50")).toDouble(), 1000);
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("select count(*) from LOGS_ZMIANY")), 0);
    // The record is as it was handed over, ready for another try.
    EXPECT_EQ(r->Parts[0]->Id, 21);
    EXPECT_EQ(r->Parts[0]->ResultNet, netBefore);
    EXPECT_EQ(r->SplitId, 50);
    r->Parts[2]->Number = QStringLiteral("23/2026");
    EXPECT_EQ(list->UpdateDoubleWeighing(*r, 0, 12000, 10000, 11, 1), 21) << list->LastError.toStdString();
}

// Numbers that several weighings share (the customer's or the type's counter, or a
// number stored before the counters): an edit that keeps its part's number saves.
TEST_F(WeighListStoredUpdate, AnEditKeepingANumberAnotherWeighingHoldsIsSaved)
{
    insertDividedWeighing();
    exec(QStringLiteral("update WAZENIA set NR_WAZENIA = '12/2026' where ID = 23"));
    auto r = load(21);
    r->CarNumber = QStringLiteral("NOWY1");
    ASSERT_EQ(list->UpdateDoubleWeighing(*r, 0, 12000, 10000, 11, 1), 21) << list->LastError.toStdString();
    for (int id : {21, 22, 23}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(column(id, QStringLiteral("REJESTRACJA_SAMOCHODU")), QStringLiteral("NOWY1"));
    }
    EXPECT_EQ(column(23, QStringLiteral("NR_WAZENIA")), QStringLiteral("12/2026"));
}

// The data layer decides per changed field, whatever the window enabled.
TEST_F(WeighListStoredUpdate, RightsPerChangedFieldAsData)
{
    enum TChange { Plate, Number, Date, EntryMass, SingleTare };
    struct
    {
        const char *Name;
        TChange Change;
        int Level;
        std::function<bool(int, int)> Rights;
        bool TaraBlock;
        bool Stored;
    } cases[] = {
        {"administrator changes a mass", EntryMass, 1, nullptr, false, true},
        {"operator without the edit right", Plate, 2, rights({{14, 11}}), false, false},
        {"operator with the edit right: plate", Plate, 2, rights({{14, 2}}), false, true},
        {"number without its right", Number, 2, rights({{14, 2}}), false, false},
        {"number with its right", Number, 2, rights({{14, 2}, {14, 12}}), false, true},
        {"date without its right", Date, 2, rights({{14, 2}}), false, false},
        {"date with its right", Date, 2, rights({{14, 2}, {14, 6}}), false, true},
        {"mass without its right", EntryMass, 2, rights({{14, 2}}), false, false},
        {"mass with its right", EntryMass, 2, rights({{14, 2}, {14, 11}}), false, true},
        {"single tare, open to editors", SingleTare, 2, rights({{14, 2}}), false, true},
        {"single tare, blocked by the station", SingleTare, 2, rights({{14, 2}}), true, false},
        {"other level without any right", Plate, 3, nullptr, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        insertSampleRegister();
        current.Level = c.Level;
        list->HasRight = c.Rights;
        opt().TaraBlock = c.TaraBlock;
        const bool single = c.Change == SingleTare;
        if (single)
            exec(QStringLiteral("update WAZENIA set CZY_ZAKSIEGOWANO = 0 where ID = 2"));
        auto r = load(single ? 2 : 1);
        TDecimal m1 = single ? 20000 : 15000, m2 = single ? 18000 : 14000;
        switch (c.Change) {
        case Plate: r->CarNumber = QStringLiteral("INNY1"); break;
        case Number: r->GetFirstActivePart()->Number = QStringLiteral("1A/2026"); break;
        case Date: r->EntryDate = QDateTimeToDelphi(QDateTime(QDate(2025, 12, 1), QTime(6, 0))); break;
        case EntryMass: m1 = 15500; break;
        case SingleTare: m2 = 17500; break;
        }
        const int id = single ? list->UpdateSingleWeighing(*r, 0, m1, m2, 12, 2)
                              : list->UpdateDoubleWeighing(*r, 0, m1, m2, 11, 1);
        EXPECT_EQ(id > 0, c.Stored) << list->LastError.toStdString();
        if (!c.Stored) {
            EXPECT_EQ(list->LastError, strtxtAccessError01);
            EXPECT_EQ(logRows(), 0);
            EXPECT_EQ(column(single ? 2 : 1, QStringLiteral("MODYFIKACJE")).toInt(), 0);
        }
    }
    opt().TaraBlock = false;
}
