// The basic weighing types numbered from 0 over a real station database: a database
// seeded from 1 is upgraded with its stored weighings, cards, receipt assignments and
// contracts keeping their meaning (and their stock bookings untouched); afterwards the
// stock books type 0 as a receipt and type 1 as an issue, a slip or invoice line of
// type 1 is an issue, and a receipt assigned to no type has none (0 is a real type).
#include <gtest/gtest.h>

#include "core/support/TempDatabase.h"
#include "core/vykDbSchema.h"
#include "support/SchemaMetadata.h"

namespace {

// The steps before the one whose file name starts with Prefix, as an older station's
// set-up ran them.
QList<TDbScript> scriptsBefore(const char *Prefix)
{
    const QList<TDbScript> All = vyktest::ReleasedSchemaScripts();
    qsizetype first = 0;
    while (first < All.size() && All[first].Name.section(QLatin1Char('/'), -1) < QLatin1String(Prefix))
        ++first;
    return All.mid(0, first);
}

} // namespace

TEST(WeighingTypesUpgrade, StoredRowsKeepTheirMeaningAndReadersFollow)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::EmptyUnforced);
    const QList<TDbScript> all = StationSchemaScripts();
    const QList<TDbScript> before = scriptsBefore("974_");
    ASSERT_LT(before.size(), all.size());
    UpgradeStationDatabase(db.connection(), before);
    ASSERT_EQ(db.scalar(QStringLiteral("select list(ID || ' ' || NAZWA, ', ') from (select * from TYPY_WAZEN order by ID)")),
              QStringLiteral("1 PRZYJĘCIE, 2 WYDANIE, 3 USŁUGA, 4 INNE"));
    db.exec(QStringLiteral("insert into TYPY_WAZEN (ID, NAZWA, OPIS, POZYCJA) values (5, 'ZWROT', 'Zwrot', 5)"));
    db.exec(QStringLiteral("insert into TAB_1 (ID, KOD, WARTOSC) values (51, 'PS', 'Piasek')"));
    db.exec(QStringLiteral("insert into MAGAZYNY (ID, NAZWA, POZYCJA) values (1, 'Plac', 1)"));
    db.exec(QStringLiteral("insert into MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) values (7, 1, 51)"));
    auto weighing = [&](int id, int type) {
        db.exec(QStringLiteral("insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, DATA_WJAZD, TYP_KWITU, CIEZAR_WJAZD, "
                               "ID_TAB_1, USUNIETY, WAZENIE_RECZNE, ID_OPERATOR) values (%1, '%1', 1, "
                               "timestamp '2026-11-02 08:00', %2, 30000, 51, 0, 1, 1)")
                    .arg(id)
                    .arg(type));
        db.exec(QStringLiteral("update WAZENIA set RODZ_WAZENIA = 2, CIEZAR_WYJAZD = 10000, NETTO = 20000, "
                               "DATA_WYJAZD = timestamp '2026-11-02 09:00' where ID = %1")
                    .arg(id));
    };
    // As the old numbering stored them: 1 receipt, 2 issue, 3 service, 5 the station's own.
    const int oldTypes[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        weighing(i + 1, oldTypes[i]);
    db.exec(QStringLiteral("update WAZENIA set DATA_MODYFIKACJI = timestamp '2026-11-03 00:00'"));
    const QString booked = db.scalar(QStringLiteral(
        "select list(ID_WAZENIA || ':' || ID_TYP_WAZENIA || ':' || NETTO, ' ') from (select * from MAGAZYN_OPERACJE "
        "where USUNIETY = 0 order by ID)"));
    ASSERT_EQ(booked, QStringLiteral("1:1:20000.00 2:2:20000.00")) << "the old trigger: 1 receipt, 2 issue";
    db.exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP, ID_TYP_WAZENIA) values "
                           "(1, 'any.vrt', 'S', 0)"));
    db.exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP, ID_TYP_WAZENIA) values "
                           "(2, 'in.vrt', 'S', 1)"));
    db.exec(QStringLiteral("insert into KWITY (ID, NAZWA_KWITU, STANOWISKO_KOMP, ID_TYP_WAZENIA) values "
                           "(3, 'out.vrt', 'S', 2)"));
    db.exec(QStringLiteral("insert into KARTY (ID, NR_KARTY_ZBL, PRZYJECIE_WYDANIE) values (1, 'K1', 2)"));

    UpgradeStationDatabase(db.connection(), all);

    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID || ' ' || NAZWA, ', ') from (select * from TYPY_WAZEN order by ID)")),
              QStringLiteral("0 PRZYJĘCIE, 1 WYDANIE, 2 USŁUGA, 3 INNE, 5 ZWROT"));
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID || ':' || TYP_KWITU, ' ') from (select * from WAZENIA order by ID)")),
              QStringLiteral("1:0 2:1 3:2 4:3 5:5"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from WAZENIA where DATA_MODYFIKACJI <> timestamp '2026-11-03 00:00'")),
              QStringLiteral("0"))
        << "renumbering is no edit to send";
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select list(ID_WAZENIA || ':' || ID_TYP_WAZENIA || ':' || NETTO, ' ') from (select * from "
                  "MAGAZYN_OPERACJE where USUNIETY = 0 order by ID)")),
              booked)
        << "stock bookings untouched";
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID || ':' || coalesce(ID_TYP_WAZENIA, -1), ' ') from "
                                       "(select * from KWITY order by ID)")),
              QStringLiteral("1:-1 2:0 3:1"));
    EXPECT_EQ(db.scalar(QStringLiteral("select PRZYJECIE_WYDANIE from KARTY where ID = 1")), QStringLiteral("1"));
    // Triggers are on again after the step.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$RELATION_NAME = 'WAZENIA' "
                                       "and RDB$TRIGGER_INACTIVE = 1")),
              QStringLiteral("0"));

    // Readers: the stock books a new receipt (0) into the store and an issue (1) out of it.
    weighing(11, 0);
    weighing(12, 1);
    weighing(13, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID_WAZENIA || ':' || ID_TYP_WAZENIA, ' ') from (select * from "
                                       "MAGAZYN_OPERACJE where USUNIETY = 0 and ID_WAZENIA > 10 order by ID)")),
              QStringLiteral("11:1 12:2"));
    // A slip's or invoice's line of an issue (type 1) takes the product's issue price.
    db.exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, ID_TYP_WAZENIA) values "
                           "(1, 51, 10, 23, 0)"));
    db.exec(QStringLiteral("insert into TAB_1_CENA (ID, ID_TAB_1, CENA_JEDN, STAWKA_VAT, ID_TYP_WAZENIA) values "
                           "(2, 51, 20, 23, 1)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID_WAZENIA || ':' || cast(CENA_JEDN as integer), ' ') from "
                                       "(select * from FV_CENY_WAZEN('11,12', 0, 0) order by ID_WAZENIA)")),
              QStringLiteral("11:10 12:20"));
    // A custom receipt: the one for type 0 for a receipt, the one for every type else.
    auto custom = [&](int type) {
        return db.scalar(QStringLiteral("select NAZWA_KWITU from PR_RECEIPT_CUSTOM_SELECT('S', 51, 0, %1, 0, 0)").arg(type));
    };
    EXPECT_EQ(custom(0), QStringLiteral("in.vrt"));
    EXPECT_EQ(custom(1), QStringLiteral("out.vrt"));
    EXPECT_EQ(custom(2), QStringLiteral("any.vrt"));
    // The basic types cannot be deleted, restored names follow the new ids.
    db.exec(QStringLiteral("execute procedure PR_TYPY_WAZEN_USUN(0)"));
    db.exec(QStringLiteral("execute procedure PR_TYPY_WAZEN_USUN(5)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID, ',') from (select ID from TYPY_WAZEN order by ID)")),
              QStringLiteral("0,1,2,3"));
    db.exec(QStringLiteral("update TYPY_WAZEN set NAZWA = 'X', OPIS = 'X' where ID = 1"));
    db.exec(QStringLiteral("execute procedure PR_TYPY_WAZEN_PRZYWROC_NAZWE(1)"));
    EXPECT_EQ(db.scalar(QStringLiteral("select NAZWA || '/' || OPIS from TYPY_WAZEN where ID = 1")),
              QStringLiteral("WYDANIE/Wydanie"));
}

TEST(WeighingTypesUpgrade, AFreshDatabaseIsNumberedFromZero)
{
    vyktest::TempDatabase db(vyktest::TempDatabase::Station);
    EXPECT_EQ(db.scalar(QStringLiteral("select list(ID || ' ' || OPIS, ', ') from (select * from PR_TYPY_WAZEN_GET_ALL "
                                       "order by ID)")),
              QStringLiteral("0 Przyjęcie, 1 Wydanie, 2 Usługa, 3 Inne"));
    EXPECT_EQ(db.scalar(QStringLiteral("select ID from TYPY_WAZEN where DOMYSLNY = 1")), QStringLiteral("0"));
}
