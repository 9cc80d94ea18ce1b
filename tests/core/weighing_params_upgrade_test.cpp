// A weighing parameter's number moves from a binary double to an exact NUMERIC(18, 6):
// a station database that stored doubles is upgraded with every value kept (one the
// exact column cannot hold becomes the parameter's text), and the procedures read and
// write the exact number.
#include <gtest/gtest.h>

#include "core/ModuleCommonDB.h"
#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "support/SchemaMetadata.h"

namespace {

QString columnType(vyktest::TempDatabase &db, const char *Table, const char *Column)
{
    return db.scalar(QStringLiteral("select F.RDB$FIELD_TYPE || '/' || F.RDB$FIELD_SCALE from RDB$RELATION_FIELDS R "
                                    "join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                    "where R.RDB$RELATION_NAME = '%1' and R.RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(Table), QLatin1String(Column)));
}

} // namespace

TEST(WeighingParamsUpgrade, StoredDoublesAreKeptExactlyOrAsTheirText)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    const QList<TDbScript> all = StationSchemaScripts();
    // As an older station's set-up made it.
    const QList<TDbScript> before = vyktest::ReleasedSchemaScriptsBefore(1060);
    ASSERT_LT(before.size(), all.size());
    UpgradeStationDatabase(db.connection(), before);
    ASSERT_EQ(columnType(db, "WAZENIA_PARAMETRY", "WARTOSC_FLOAT"), QStringLiteral("27/0")) << "a double before the step";

    // As the old column held them: a tenth, a half, a whole number, a negative one,
    // more decimals than the exact column has, beyond its range, none, and a text
    // beside a number (the text is what the reader shows).
    struct Row
    {
        int Id;
        const char *Float;
        const char *Text;
    };
    const Row rows[] = {{1, "14.1", "null"},          {2, "2.5", "null"},      {3, "250", "null"},
                        {4, "-0.5", "null"},          {5, "1.23456789", "null"}, {6, "1e20", "null"},
                        {7, "null", "null"},          {8, "3.25", "'tekst'"}};
    for (const Row &r : rows)
        db.exec(QStringLiteral("insert into WAZENIA_PARAMETRY (ID, ID_WAZENIA, NAZWA, WARTOSC_INT, WARTOSC_TEXT, "
                               "WARTOSC_FLOAT, USUNIETY) values (%1, 5, 'P%1', null, %3, %2, 0)")
                    .arg(r.Id)
                    .arg(QLatin1String(r.Float), QLatin1String(r.Text)));

    UpgradeStationDatabase(db.connection(), all);

    EXPECT_EQ(columnType(db, "WAZENIA_PARAMETRY", "WARTOSC_FLOAT"), QStringLiteral("16/-6"));
    EXPECT_EQ(db.scalar(QStringLiteral("select list(RDB$FIELD_NAME, ',') from (select RDB$FIELD_NAME from "
                                       "RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'WAZENIA_PARAMETRY' "
                                       "order by RDB$FIELD_POSITION)"))
                  .remove(QLatin1Char(' ')),
              QStringLiteral("ID,ID_WAZENIA,NAZWA,WARTOSC_INT,WARTOSC_TEXT,WARTOSC_FLOAT,USUNIETY"));
    const QString kept = db.scalar(QStringLiteral(
        "select list(ID || '=' || coalesce(WARTOSC_FLOAT, '-') || '/' || coalesce(WARTOSC_TEXT, '-'), ' ') "
        "from (select * from WAZENIA_PARAMETRY order by ID)"));
    EXPECT_TRUE(kept.startsWith(QStringLiteral("1=14.100000/- 2=2.500000/- 3=250.000000/- 4=-0.500000/- 5=-/")))
        << kept.toStdString();
    // The numbers the column cannot hold are their text now, with their digits.
    const QString more = db.scalar(QStringLiteral("select WARTOSC_TEXT from WAZENIA_PARAMETRY where ID = 5"));
    EXPECT_TRUE(more.startsWith(QStringLiteral("1.23456789"))) << more.toStdString();
    const QString large = db.scalar(QStringLiteral("select WARTOSC_TEXT from WAZENIA_PARAMETRY where ID = 6"));
    EXPECT_EQ(large.toDouble(), 1e20) << large.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select coalesce(WARTOSC_FLOAT, '-') || '/' || coalesce(WARTOSC_TEXT, '-') "
                                       "from WAZENIA_PARAMETRY where ID = 7")),
              QStringLiteral("-/-"));
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC_FLOAT || '/' || WARTOSC_TEXT from WAZENIA_PARAMETRY where ID = 8")),
              QStringLiteral("3.250000/tekst"));

    // The procedures: the reader gives the exact number, the writer takes it exactly.
    EXPECT_EQ(db.scalar(QStringLiteral("select list(WARTOSC_FLOAT, ' ') from (select WARTOSC_FLOAT from "
                                       "WAZENIA_PARAMETRY_SELECT(5) where ID <= 4 order by ID)")),
              QStringLiteral("14.100000 2.500000 250.000000 -0.500000"));
    db.exec(QStringLiteral("execute procedure WAZENIA_PARAMERTY_INSERT_UPDATE 2, 5, 'P2', null, null, 2.675, 0"));
    EXPECT_EQ(db.scalar(QStringLiteral("select WARTOSC_FLOAT from WAZENIA_PARAMETRY where ID = 2")),
              QStringLiteral("2.675000"));
}
