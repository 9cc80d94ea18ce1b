/*
 * Runs the weighing list tests on top of the base weighing fixture, whose implementation is
 * compiled into this unit through the .cpp include. Each test gets its own list module, built
 * after the base set-up and destroyed before the base tear-down. The static helpers write rows
 * through exec and read ids back from an open query, so a test can compare a filtered list with
 * fixed ids. The sample register is not loaded by SetUp; a test that needs it calls
 * insertSampleRegister itself.
 */
#include "weighlist/support/WeighListFixture.h"

#include "../../weighing/support/WeighingFixture.cpp"

// This static function hides the base one, and GoogleTest calls the version found in the test's
// class, so the base suite set-up runs because it is forwarded here.
void WeighListDbTest::SetUpTestSuite()
{
    WeighingDbTest::SetUpTestSuite();
}

void WeighListDbTest::TearDownTestSuite()
{
    WeighingDbTest::TearDownTestSuite();
}

void WeighListDbTest::SetUp()
{
    WeighingDbTest::SetUp();
    list = std::make_unique<TModuleWeighList>(nullptr, &opt());
}

void WeighListDbTest::TearDown()
{
    // GoogleTest calls TearDown even after a failed SetUp, so the module may not exist yet.
    if (list)
        list->CloseLists();
    // The module was built over opt(), so it goes before the base fixture is torn down, in the
    // reverse order of SetUp.
    list.reset();
    WeighingDbTest::TearDown();
}

QList<int> WeighListDbTest::ids(TDbQuery *q)
{
    QList<int> r;
    // A closed query gives an empty list, the same result as an open query without rows.
    if (!q->Active())
        return r;
    q->FetchAll();
    for (int i = 0; i < q->RecordCount(); ++i)
        r << q->RowValue(i, q->FieldIndex(QStringLiteral("ID"))).AsInteger();
    return r;
}

std::function<bool(int, int)> WeighListDbTest::rights(std::initializer_list<std::pair<int, int>> held)
{
    // An initializer_list does not own its elements, so the pairs are copied; the returned
    // function holds that copy and can outlive this call.
    std::vector<std::pair<int, int>> list(held);
    // Both numbers must match: with {{1, 2}} held, (1, 2) is granted but (2, 1) and (1, 3) are
    // not. An empty set grants nothing.
    return [list](int c, int t) {
        for (const auto &r : list)
            if (r.first == c && r.second == t)
                return true;
        return false;
    };
}

void WeighListDbTest::insertWeighing(int id, const QString &columns, const QString &values)
{
    // The texts go into the SQL as they are, so the caller quotes the literals and keeps them in
    // column order, without ID. The values are substituted last, so a percent sign in them is not
    // taken for a marker.
    exec(QStringLiteral("insert into WAZENIA (ID, %1) values (%2, %3)").arg(columns).arg(id).arg(values));
}

// Eight weighings: 1-4, 7, 8 on vehicle scales (3 deleted, 4 an open first weighing),
// 5 on a pallet scale, 6 on a belt scale; operators 11 (Jan Nowak) and 12 (Ewa Lis).
void WeighListDbTest::insertSampleRegister()
{
    exec(QStringLiteral("delete from LOGS_ZMIANY"));
    exec(QStringLiteral("delete from LOGS"));
    exec(QStringLiteral("delete from WAZENIA"));
    // The users are not deleted above, so update or insert lets this run before each test without
    // a second row for the same ID.
    exec(QStringLiteral("update or insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, LOGIN) values (11, 'Jan', 'Nowak', 'O', 'jan')"));
    exec(QStringLiteral("update or insert into UZYTKOWNICY (ID, IMIE, NAZWISKO, STATUS, LOGIN) values (12, 'Ewa', 'Lis', 'O', 'ewa')"));
    const QString cols = QStringLiteral(
        "NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, NR_NACZEPY, DATA_WJAZD, DATA_WYJAZD, NR_WAGI, ID_KLIENT, "
        "NAZWA_FIRMY, ID_TAB_1, KOD1, WARTOSC1, TYP_KWITU, USUNIETY, TYP_WAGI, WARTOSC_INFO1, FV_ID, FV_NUMER, KPO_ID, "
        "KPO_NR_KARTY, IDX_WAZENIA_CARD, ID_OPERATOR, ID_OPERATOR_WYJAZD, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, "
        "NETTO_BEZ_ZANIECZYSZCZEN, ID_FIRMA_LICENCJA, SKLAD_1, NR_PARAGONU, ID_MAGAZYN1, WAZENIE_RECZNE, CZY_ZAKSIEGOWANO");
    insertWeighing(1, cols, QStringLiteral(
        "'1/2026', 2, 'WA12345', 'WA9T', '2026-01-10 08:00', '2026-01-10 08:30', 1, 10, 'Agro', 100, 'P1', 'Pszenica', 1, 0, 1,"
        " 'zlecenie 77', NULL, NULL, NULL, NULL, 'C1', 11, 11, 15000, 14000, 1000, 1000, 1, NULL, NULL, NULL, 0, 0"));
    insertWeighing(2, cols, QStringLiteral(
        "'2/2026', 3, 'WA12399', NULL, '2026-01-11 09:00', '2026-01-11 09:00', 2, 11, 'Bud', 101, 'P2', 'Żwir', 2, 0, 1,"
        " NULL, 5, 'FV/5', 7, 'KPO-7', 'C2', 12, 12, 20000, 18000, 2000, 2000, 1, NULL, NULL, NULL, 1, 1"));
    insertWeighing(3, cols, QStringLiteral(
        "'3/2026', 2, 'KR55555', NULL, '2026-01-12 10:00', '2026-01-12 10:20', 1, 10, 'Agro', 100, 'P1', 'Pszenica', 1, 1, 1,"
        " NULL, NULL, NULL, NULL, NULL, NULL, 11, 11, 9000, 6000, 3000, 3000, 2, NULL, NULL, NULL, 0, 0"));
    insertWeighing(4, cols, QStringLiteral(
        "'4/2026', 1, 'GD11111', NULL, '2026-01-13 11:00', NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1,"
        " NULL, NULL, NULL, NULL, NULL, NULL, 12, NULL, 12000, NULL, NULL, NULL, 1, NULL, NULL, NULL, 0, 0"));
    insertWeighing(5, cols, QStringLiteral(
        "'5/2026', 3, NULL, NULL, '2026-01-14 12:00', '2026-01-14 12:00', 3, 10, 'Agro', NULL, NULL, NULL, 1, 0, 2,"
        " NULL, NULL, NULL, NULL, NULL, NULL, 11, 11, 80, 30, 50, 50, 1, NULL, NULL, NULL, 0, 0"));
    insertWeighing(6, cols, QStringLiteral(
        "'6/2026', 3, NULL, NULL, '2026-01-15 13:00', '2026-01-15 14:00', 4, NULL, NULL, NULL, NULL, NULL, 1, 0, 3,"
        " NULL, NULL, NULL, NULL, NULL, NULL, 11, 11, 70, 0, 70, 70, 1, NULL, NULL, NULL, 0, 0"));
    // Overlaps with other rows on purpose of matching: the plate equals row 1's, '12/2026'
    // contains '2/2026', and the note differs from row 1's in letter case.
    insertWeighing(7, cols, QStringLiteral(
        "'12/2026', 2, 'WA12345', NULL, '2026-01-20 08:00', '2026-01-20 08:40', 1, 12, 'Cegły', 102, 'P3', 'Piasek', 1, 0, 1,"
        " 'ZLECENIE 78', NULL, NULL, NULL, NULL, NULL, 11, 11, 10500, 10000, 500, 500, 1, 'Skład A', 33, 4, 0, 0"));
    insertWeighing(8, cols, QStringLiteral(
        "'120/2026', 2, 'PO1', NULL, '2026-02-01 00:00', '2026-02-01 00:30', 1, NULL, NULL, NULL, NULL, NULL, NULL, 0, 1,"
        " NULL, NULL, NULL, NULL, NULL, NULL, 11, 11, 1100, 1000, 100, 100, 1, NULL, NULL, NULL, -1, 0"));
}
