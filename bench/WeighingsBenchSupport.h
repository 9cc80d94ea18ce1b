#pragma once
// A station register for the benchmarks: weighings [From, To) added to WAZENIA in
// one statement, one a minute from 2020-01-01, newest last; 50 customers in turn,
// every 97th deleted. A statement of 10^5 rows runs longer than a station's call
// limit: the connection's CallTimeoutMs should be 0 while it fills.
#include <QString>

#include "core/vykDb.h"

inline void AddBenchWeighings(TDbConnection &Connection, qint64 From, qint64 To)
{
    Connection.ExecuteDirect(
        QStringLiteral("execute block as declare i integer = %1; begin"
                       " while (i < %2) do begin"
                       " insert into WAZENIA (ID, NR_WAZENIA, RODZ_WAZENIA, REJESTRACJA_SAMOCHODU, DATA_WJAZD,"
                       " DATA_WYJAZD, NR_WAGI, ID_KLIENT, NAZWA_FIRMY, KOD1, WARTOSC1, TYP_KWITU, USUNIETY,"
                       " TYP_WAGI, ID_OPERATOR, CIEZAR_WJAZD, CIEZAR_WYJAZD, NETTO, NETTO_BEZ_ZANIECZYSZCZEN,"
                       " ID_FIRMA_LICENCJA)"
                       " values (:i + 1, (:i + 1) || '/2020', 2, 'WA' || mod(:i, 1000),"
                       " dateadd(:i minute to timestamp '2020-01-01 00:00:00'),"
                       " dateadd(:i * 60 + 30 second to timestamp '2020-01-01 00:00:00'), 1, mod(:i, 50) + 1,"
                       " 'Klient ' || mod(:i, 50), 'P1', 'Pszenica', 1, iif(mod(:i, 97) = 0, 1, 0), 1, 2,"
                       " 20000, 15000, 5000, 5000, 1);"
                       " i = i + 1; end end")
            .arg(From)
            .arg(To));
}
