// The axle types' limits and tolerances move from binary floating point to exact
// numbers: a station database that stored them as doubles is upgraded with every value
// kept, the columns exact afterwards and the procedures reading and writing them exact.
#include <gtest/gtest.h>

#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "support/SchemaMetadata.h"

namespace {

// "type/scale" of a column from the system tables: "16/-2" for NUMERIC(18,2), 27 a double.
QString columnType(vyktest::TempDatabase &db, const char *Table, const char *Column)
{
    // Type and scale belong to the field definition in RDB$FIELDS, so the column is followed there
    // through its RDB$FIELD_SOURCE. Scale is a negative power of ten: -2 means two decimals. The
    // names are compared as text, so callers pass them in upper case, as the system tables hold
    // them.
    return db.scalar(QStringLiteral("select F.RDB$FIELD_TYPE || '/' || F.RDB$FIELD_SCALE from RDB$RELATION_FIELDS R "
                                    "join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                    "where R.RDB$RELATION_NAME = '%1' and R.RDB$FIELD_NAME = '%2'")
                         .arg(QLatin1String(Table), QLatin1String(Column)));
}

} // namespace

// Builds a database from the older script list, fills it, runs the full list over it, then checks
// the result from three sides: the system tables for the column types, plain selects for the kept
// values, and the stored procedures for reading and writing.
TEST(AxleMassesUpgrade, StoredDoublesAreKeptAsExactNumbers)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    const QList<TDbScript> all = StationSchemaScripts();
    // As an older station's set-up made it.
    const QList<TDbScript> before = vyktest::ReleasedSchemaScriptsBefore(1065);
    // With equally long lists the second upgrade would have nothing to change and the checks below
    // would prove nothing.
    ASSERT_LT(before.size(), all.size());
    UpgradeStationDatabase(db.connection(), before);
    ASSERT_EQ(columnType(db, "OSIE_TYPY", "LIMIT_KG"), QStringLiteral("27/0")) << "a double before the step";

    // As the old columns held them: whole kilograms, a half, tenths of a percent, a
    // negative tolerance, an empty value.
    db.exec(QStringLiteral("insert into OSIE_TYPY (ID, ID_KRAJ, TYP_OSI, ILOSC_OSI, NAZWA, OPIS, LIMIT_KG, LIMIT_KG_MAX, "
                           "TOLERANCJA_KG, TOLERANCJA_PROC, TOLERANCJA_TYP, USUNIETY) values "
                           "(1, 3, 0, 3, 'Wywrotka', 'przód/tandem', 26000, 27300, -150, 5.5, 0, 0)"));
    // This row leaves the maximum null and stores 0.1, which a double can hold only as a near
    // neighbour; it has to come out as 0.10 in the kilogram column and 0.1000 in the percent
    // column.
    db.exec(QStringLiteral("insert into OSIE_TYPY (ID, ID_KRAJ, TYP_OSI, ILOSC_OSI, NAZWA, LIMIT_KG, LIMIT_KG_MAX, "
                           "TOLERANCJA_KG, TOLERANCJA_PROC, TOLERANCJA_TYP, USUNIETY) values "
                           "(2, 3, 0, 2, 'Solo', 11500.5, null, 0.1, 0.1, 1, 0)"));
    db.exec(QStringLiteral("insert into OSIE_NACISKI (ID, ID_TYP_OSI, NR_OSI, NACISK, NACISK_MAX, TOLERANCJA_KG, "
                           "TOLERANCJA_PROC, TOLERANCJA_TYP, WSPOLCZYNNIK, USUNIETY) values "
                           "(1, 1, '1', 10000, 10550, 250, 5.5, 0, 1, 0)"));
    // A null percentage and a factor of 0.75 go through the change here, and 18000.25 needs both
    // decimals of the new kilogram columns.
    db.exec(QStringLiteral("insert into OSIE_NACISKI (ID, ID_TYP_OSI, NR_OSI, NACISK, NACISK_MAX, TOLERANCJA_KG, "
                           "TOLERANCJA_PROC, TOLERANCJA_TYP, WSPOLCZYNNIK, USUNIETY) values "
                           "(2, 1, '2,3', 18000.25, 18250.25, 250, null, 1, 0.75, 0)"));
    // The rows above carry their own IDs, so the generators are moved past them. The next number
    // for a type is then 3, which the insert through the procedure below relies on.
    db.exec(QStringLiteral("set generator GEN_OSIE_TYPY_ID to 2"));
    db.exec(QStringLiteral("set generator GEN_OSIE_NACISKI_ID to 2"));

    // The rows are already in place, so the change of column type has data to carry over.
    UpgradeStationDatabase(db.connection(), all);

    // Masses get two decimals; percentages and the factor get four.
    for (const char *c : {"LIMIT_KG", "LIMIT_KG_MAX", "TOLERANCJA_KG"})
        EXPECT_EQ(columnType(db, "OSIE_TYPY", c), QStringLiteral("16/-2")) << c;
    EXPECT_EQ(columnType(db, "OSIE_TYPY", "TOLERANCJA_PROC"), QStringLiteral("16/-4"));
    for (const char *c : {"NACISK", "NACISK_MAX", "TOLERANCJA_KG"})
        EXPECT_EQ(columnType(db, "OSIE_NACISKI", c), QStringLiteral("16/-2")) << c;
    for (const char *c : {"TOLERANCJA_PROC", "WSPOLCZYNNIK"})
        EXPECT_EQ(columnType(db, "OSIE_NACISKI", c), QStringLiteral("16/-4")) << c;

    // Every value kept, in the columns' old order.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select list(ID || ':' || NAZWA || ':' || coalesce(LIMIT_KG, '-') || ':' || coalesce(LIMIT_KG_MAX, '-') "
                  "|| ':' || TOLERANCJA_KG || ':' || TOLERANCJA_PROC || ':' || TOLERANCJA_TYP, ' ') "
                  "from (select * from OSIE_TYPY order by ID)")),
              QStringLiteral("1:Wywrotka:26000.00:27300.00:-150.00:5.5000:0 2:Solo:11500.50:-:0.10:0.1000:1"));
    // Joining text with a null gives null, and list() leaves nulls out, so without coalesce the
    // second row would drop out of the result. The trailing zeros show the new scale: 5.5 reads as
    // 5.5000. The inner select fixes the row order.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select list(ID || ':' || NR_OSI || ':' || NACISK || ':' || NACISK_MAX || ':' || TOLERANCJA_KG || ':' "
                  "|| coalesce(TOLERANCJA_PROC, '-') || ':' || WSPOLCZYNNIK, ' ') from (select * from OSIE_NACISKI order by ID)")),
              QStringLiteral("1:1:10000.00:10550.00:250.00:5.5000:1.0000 2:2,3:18000.25:18250.25:250.00:-:0.7500"));
    // Ordering by field position shows a column that was made anew and left at the end of the
    // table. The system tables pad names with blanks, which are removed before the comparison.
    EXPECT_EQ(db.scalar(QStringLiteral("select list(RDB$FIELD_NAME, ',') from (select RDB$FIELD_NAME from "
                                       "RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'OSIE_NACISKI' "
                                       "order by RDB$FIELD_POSITION)"))
                  .remove(QLatin1Char(' ')),
              QStringLiteral("ID,ID_TYP_OSI,NR_OSI,NACISK,NACISK_MAX,TOLERANCJA_KG,TOLERANCJA_PROC,TOLERANCJA_TYP,"
                             "WSPOLCZYNNIK,USUNIETY"));

    // The readers give the exact values: the one type, the list, the groups.
    EXPECT_EQ(db.scalar(QStringLiteral("select LIMIT_KG || '/' || TOLERANCJA_PROC || '/' || LIMIT_KG_MAX "
                                       "from PR_OSIE_TYPY_SELECT(1, 0, '')")),
              QStringLiteral("26000.00/5.5000/27300.00"));
    // With 0 in place of an ID the procedure returns both stored types, where 1 above gave the
    // one.
    EXPECT_EQ(db.scalar(QStringLiteral("select list(LIMIT_KG, ' ') from (select LIMIT_KG from "
                                       "PR_OSIE_TYPY_SELECT(0, 0, '') order by ID)")),
              QStringLiteral("26000.00 11500.50"));
    EXPECT_EQ(db.scalar(QStringLiteral("select list(NACISK || '/' || NACISK_MAX, ' ') from "
                                       "(select * from PR_OSIE_NACISKI_SELECT(1) order by ID)")),
              QStringLiteral("10000.00/10550.00 18000.25/18250.25"));

    // The writers take exact values: no binary neighbour of 0.1 or 2.675 reaches a row.
    db.exec(QStringLiteral("execute procedure PR_OSIE_TYPY_INSERT_UPDATE(0, 3, 0, 2, 'Nowy', '', "
                           "40000.1, 42000.1, 0.1, 2.675, 0, 0)"));
    // The 0 passed as ID made a new row, numbered 3 by the generator that stood at 2.
    EXPECT_EQ(db.scalar(QStringLiteral("select LIMIT_KG || '/' || TOLERANCJA_KG || '/' || TOLERANCJA_PROC "
                                       "from OSIE_TYPY where ID = 3")),
              QStringLiteral("40000.10/0.10/2.6750"));
    // An ID other than 0 changes the stored row: group 2 goes from 18000.25 to 18000.50, and its
    // empty percentage becomes 0.1000.
    db.exec(QStringLiteral("execute procedure PR_OSIE_NACISKI_INSERT_UPDATE(2, 1, '2,3', 18000.5, 18250.5, 250, 0.1, "
                           "1, 1, 0)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select NACISK || '/' || TOLERANCJA_PROC from OSIE_NACISKI where ID = 2")),
              QStringLiteral("18000.50/0.1000"));
}
