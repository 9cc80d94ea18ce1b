// What follows the weighing types numbered from 0 when an older database is upgraded:
// a contract's "every type" becomes NULL while an intake contract keeps the intake,
// and ticket counters kept per type before the renumbering move to the new ids (one
// down, or, once weighings were numbered under the new ids, after the higher count).
#include <gtest/gtest.h>

#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "support/SchemaMetadata.h"

#include <QFileInfo>

namespace {

int scriptNumber(const TDbScript &s)
{
    const QString f = QFileInfo(s.Name).fileName();
    qsizetype digits = 0;
    while (digits < f.size() && f.at(digits).isDigit())
        ++digits;
    return f.left(digits).toInt();
}

// The station's steps numbered below Number, plus the one named Extra, as an older
// station's set-up ran them.
QList<TDbScript> stepsBefore(int Number, const QString &Extra = QString())
{
    QList<TDbScript> out;
    for (const TDbScript &s : vyktest::ReleasedSchemaScripts())
        if (scriptNumber(s) < Number || s.Name == Extra)
            out.append(s);
    return out;
}

const QString kCounters = QStringLiteral("weighing/992_ticket_numbers.sql");

void counter(vyktest::TempDatabase &db, int type, int month, int count)
{
    db.exec(QStringLiteral("insert into NUMERACJA_KWITOW (ID_LICENCJA, ROK, MIESIAC, TYP_KWITU, MAX_NBR_KWITU) "
                           "values (1, 2026, %1, %2, %3)")
                .arg(month > 0 ? QString::number(month) : QStringLiteral("NULL"))
                .arg(type)
                .arg(count));
}

QString counters(vyktest::TempDatabase &db)
{
    return db.scalar(QStringLiteral("select list(coalesce(MIESIAC, 0) || '/' || TYP_KWITU || ':' || MAX_NBR_KWITU, ' ') "
                                    "from (select * from NUMERACJA_KWITOW where TYP_KWITU is not null "
                                    "order by coalesce(MIESIAC, 0), TYP_KWITU)"));
}

} // namespace

TEST(WeighingTypeUpgrades, AContractForEveryTypeBecomesNullAndAnIntakeContractStaysAnIntake)
{
    for (const bool intakeOff : {false, true}) {
        SCOPED_TRACE(intakeOff ? "the intake type switched off" : "the intake type offered");
        vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
        UpgradeStationDatabase(db.connection(), stepsBefore(974));
        auto contract = [&](int id, int kind, const QString &type, const char *edited) {
            db.exec(QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY, DATA_OD, ID_KLIENT, TYP_WAZENIA, "
                                   "DATA_EDYCJI) values (%1, 'U/%1', %2, '2024-01-01', %3, %4, '%5')")
                        .arg(id)
                        .arg(kind)
                        .arg(kind == 0 ? QStringLiteral("101") : QStringLiteral("NULL"))
                        .arg(type, QLatin1String(edited)));
        };
        // As the old numbering stored them: 0 every type, 1 the intake, 2 the issue.
        contract(1, 1, QStringLiteral("0"), "2024-01-01"); // a decision
        contract(2, 0, QStringLiteral("1"), "2024-01-01"); // the contract window's intake
        contract(3, 0, QStringLiteral("2"), "2024-01-01");
        contract(4, 0, QStringLiteral("0"), "2024-01-01"); // put in by hand: every type
        contract(5, 0, QStringLiteral("NULL"), "2024-01-01");
        // The renumbering ran, then the window stored an intake contract (0).
        UpgradeStationDatabase(db.connection(), stepsBefore(1000));
        contract(6, 0, QStringLiteral("0"), "2099-01-01");
        if (intakeOff)
            db.exec(QStringLiteral("update TYPY_WAZEN set AKTYWNY = 0 where ID = 0"));
        UpgradeStationDatabase(db.connection(), StationSchemaScripts());
        EXPECT_EQ(db.scalar(QStringLiteral("select list(ID || ':' || coalesce(TYP_WAZENIA, -1), ' ') from "
                                           "(select * from UMOWY order by ID)")),
                  intakeOff ? QStringLiteral("1:-1 2:-1 3:1 4:-1 5:-1 6:0") : QStringLiteral("1:-1 2:0 3:1 4:0 5:-1 6:0"));
        // A row stored without a type takes every type.
        db.exec(QStringLiteral("insert into UMOWY (ID, NR_UMOWY, TYP_UMOWY) values (7, 'U/7', 0)"));
        EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(TYP_WAZENIA, -1) from UMOWY where ID = 7")), QStringLiteral("-1"));
    }
}

TEST(WeighingTypeUpgrades, TicketCountersKeptBeforeTheRenumberingMoveToTheNewIds)
{
    struct Case
    {
        const char *what;
        bool numberedSince; // weighings numbered under the new ids before this upgrade
        const char *after;
        int nextIntake, nextIssue;
    } cases[] = {
        // Old: 1 intake 17 (and 3 in December), 2 issue 5. Each moves one down.
        {"no weighing since the renumbering", false, "0/0:17 0/1:5 12/0:3", 18, 6},
        // Since the renumbering: issues counted on the old intake's counter (17 -> 19),
        // two intakes on a new one (2). Each type goes on after the higher count.
        {"weighings numbered since", true, "0/0:19 0/1:19 0/2:5 12/0:3 12/1:3", 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
        // A database that took the typed counters before the renumbering.
        UpgradeStationDatabase(db.connection(), stepsBefore(974, kCounters));
        db.exec(QStringLiteral("update VYK_SCHEMA_HISTORY set APPLIED_AT = timestamp '2026-01-01 00:00' "
                               "where SCRIPT_NAME = '%1'")
                    .arg(kCounters));
        counter(db, 1, 0, 17);
        counter(db, 2, 0, 5);
        counter(db, 1, 12, 3);
        if (c.numberedSince) {
            UpgradeStationDatabase(db.connection(), stepsBefore(1001));
            db.exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, TYP_KWITU, "
                                   "CIEZAR_WJAZD, USUNIETY, WAZENIE_RECZNE, ID_OPERATOR) values (1, '2/2026', 1, "
                                   "dateadd(1 day to current_timestamp), 0, 30000, 0, 1, 1)"));
            db.exec(QStringLiteral("update NUMERACJA_KWITOW set MAX_NBR_KWITU = 19 where TYP_KWITU = 1 and MIESIAC is null"));
            counter(db, 0, 0, 2);
        }
        UpgradeStationDatabase(db.connection(), StationSchemaScripts());
        EXPECT_EQ(counters(db), QString::fromLatin1(c.after));
        // The next number of a type, as a weighing of that type takes it.
        auto next = [&](int type) {
            db.exec(QStringLiteral("execute procedure PR_NASTEPNY_NUMER_KWITU(1, 2026, NULL, NULL, NULL, %1)").arg(type));
            return db.scalar(QStringLiteral("select MAX_NBR_KWITU from NUMERACJA_KWITOW where TYP_KWITU = %1 "
                                            "and MIESIAC is null")
                                 .arg(type))
                .toInt();
        };
        EXPECT_EQ(next(0), c.nextIntake);
        EXPECT_EQ(next(1), c.nextIssue);
    }
}

TEST(WeighingTypeUpgrades, CountersOfADatabaseRenumberedFirstStayAsTheyAre)
{
    // A fresh database renumbers its types before it takes typed counters.
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    UpgradeStationDatabase(db.connection(), stepsBefore(1001));
    counter(db, 0, 0, 7);
    counter(db, 1, 0, 4);
    UpgradeStationDatabase(db.connection(), StationSchemaScripts());
    EXPECT_EQ(counters(db), QStringLiteral("0/0:7 0/1:4"));
}
