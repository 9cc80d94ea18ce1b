-- Weighing-ticket numbers from the enterprises' counters, by the numbering format
-- all stations share (KONFIGURACJA FORMAT_NUM) and given at the first weighing or at
-- the completing one (TICKET_NUM_ON_FIRST). A number is taken in the transaction that
-- stores the weighing: the counter row stays locked until it ends, so two stations
-- never take one number, and a store that is rolled back gives its number back.
-- Numbers stored before stay as they are.

-- Counters kept per weighing type (the type as stored on the weighing); NULL where
-- the type takes no part in the counter's key.
ALTER TABLE NUMERACJA_KWITOW ADD TYP_KWITU INTEGER;

-- One row per counter key: rows that a race may have doubled keep the highest count.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE L INTEGER;
    DECLARE R INTEGER;
    DECLARE K INTEGER;
    DECLARE M INTEGER;
    DECLARE D INTEGER;
    DECLARE N INTEGER;
BEGIN
    FOR SELECT ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, MAX(MAX_NBR_KWITU)
          FROM NUMERACJA_KWITOW
         GROUP BY ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN
        HAVING COUNT(*) > 1
          INTO :L, :R, :K, :M, :D, :N DO
    BEGIN
        DELETE FROM NUMERACJA_KWITOW X
         WHERE X.ID_LICENCJA = :L AND X.ROK = :R AND X.ID_KLIENT IS NOT DISTINCT FROM :K
           AND X.MIESIAC IS NOT DISTINCT FROM :M AND X.DZIEN IS NOT DISTINCT FROM :D;
        INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, MAX_NBR_KWITU)
        VALUES (:L, :R, :K, :M, :D, :N);
    END
END^
SET TERM ; ^

CREATE UNIQUE INDEX UX_NUMERACJA_KWITOW_KLUCZ ON NUMERACJA_KWITOW COMPUTED BY (
    ID_LICENCJA || '|' || ROK || '|' || COALESCE(ID_KLIENT, -1) || '|' || COALESCE(MIESIAC, -1) || '|' ||
    COALESCE(DZIEN, -1) || '|' || COALESCE(TYP_KWITU, -1));

SET TERM ^ ;

-- The counter of the current year under the key (0 when none was given yet); the
-- settings window reads the counters that no weighing type takes part in.
CREATE OR ALTER PROCEDURE PR_POBIERZ_NUMER_KWITU (
    ID_LIC     INTEGER,
    ID_KLIENT  INTEGER,
    MIESIAC    INTEGER,
    DZIEN      INTEGER)
RETURNS (
    MAX_NBR_KWITU INTEGER,
    ROK           INTEGER)
AS
BEGIN
    ROK = EXTRACT(YEAR FROM CURRENT_DATE);
    MAX_NBR_KWITU = NULL;
    SELECT FIRST 1 N.MAX_NBR_KWITU FROM NUMERACJA_KWITOW N
     WHERE N.ID_LICENCJA = :ID_LIC AND N.ROK = :ROK
       AND N.ID_KLIENT IS NOT DISTINCT FROM :ID_KLIENT
       AND N.MIESIAC IS NOT DISTINCT FROM :MIESIAC
       AND N.DZIEN IS NOT DISTINCT FROM :DZIEN
       AND N.TYP_KWITU IS NULL
      INTO :MAX_NBR_KWITU;
    MAX_NBR_KWITU = COALESCE(MAX_NBR_KWITU, 0);
END^

-- Sets the counter of the current year under the key: the next weighing numbered
-- under it takes the number after it. A negative number is refused.
CREATE OR ALTER PROCEDURE PR_ZAPISZ_NEW_NBR_KWITU (
    ID_LICENCJA    INTEGER,
    MAX_NBR_KWITU  INTEGER,
    ID_KLIENT      INTEGER,
    MIESIAC        INTEGER,
    DZIEN          INTEGER)
AS
DECLARE VARIABLE ROK INTEGER;
BEGIN
    IF (MAX_NBR_KWITU IS NULL OR MAX_NBR_KWITU < 0) THEN
        EXCEPTION EX_NUMER_KWITU_UJEMNY;
    ROK = EXTRACT(YEAR FROM CURRENT_DATE);
    UPDATE NUMERACJA_KWITOW N SET N.MAX_NBR_KWITU = :MAX_NBR_KWITU
     WHERE N.ID_LICENCJA = :ID_LICENCJA AND N.ROK = :ROK
       AND N.ID_KLIENT IS NOT DISTINCT FROM :ID_KLIENT
       AND N.MIESIAC IS NOT DISTINCT FROM :MIESIAC
       AND N.DZIEN IS NOT DISTINCT FROM :DZIEN
       AND N.TYP_KWITU IS NULL;
    IF (ROW_COUNT = 0) THEN
        INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, MAX_NBR_KWITU)
        VALUES (:ID_LICENCJA, :ROK, :ID_KLIENT, :MIESIAC, :DZIEN, :MAX_NBR_KWITU);
END^

-- The next number under a counter key, counted up in the caller's transaction (the
-- row stays locked until it ends). The first number of a key is 1.
CREATE OR ALTER PROCEDURE PR_NASTEPNY_NUMER_KWITU (
    ID_LICENCJA  INTEGER,
    ROK          INTEGER,
    ID_KLIENT    INTEGER,
    MIESIAC      INTEGER,
    DZIEN        INTEGER,
    TYP_KWITU    INTEGER)
RETURNS (
    NUMER INTEGER)
AS
BEGIN
    NUMER = NULL;
    UPDATE NUMERACJA_KWITOW N SET N.MAX_NBR_KWITU = N.MAX_NBR_KWITU + 1
     WHERE N.ID_LICENCJA = :ID_LICENCJA AND N.ROK = :ROK
       AND N.ID_KLIENT IS NOT DISTINCT FROM :ID_KLIENT
       AND N.MIESIAC IS NOT DISTINCT FROM :MIESIAC
       AND N.DZIEN IS NOT DISTINCT FROM :DZIEN
       AND N.TYP_KWITU IS NOT DISTINCT FROM :TYP_KWITU
    RETURNING N.MAX_NBR_KWITU INTO :NUMER;
    IF (ROW_COUNT = 0) THEN
    BEGIN
        NUMER = 1;
        INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, TYP_KWITU, MAX_NBR_KWITU)
        VALUES (:ID_LICENCJA, :ROK, :ID_KLIENT, :MIESIAC, :DZIEN, :TYP_KWITU, 1);
    END
END^

-- Gives a stored weighing its ticket number by the shared format (RODZAJ: 1 a first
-- weighing, 2 a completing one, 3 a single one; NOWY 1: the row was made by this
-- store, so the number it carries is only the provisional one of the insert).
--   0 NUMER/ROK                          counter of the enterprise and year
--   1 NUMER DLA KLIENTA/ROK              ... and the weighing's customer
--   2 KOD/TYP/NUMER DLA KLIENTA/NUMER/ROK the customer's code, the type, the
--                                        customer's counter and the enterprise's
--   3 NUMER DLA TYPU/ROK                 ... and the weighing's type
--   4 NUMER/MIESIĄC/ROK                  ... and the month
--   5 TYP/NUMER/MIESIĄC/ROK              ... the type and the month
--   6 NUMER/DZIEŃ/MIESIĄC/ROK/KLIENT     ... the customer, the month and the day
-- With numbering at the completing weighing an open first weighing has no number; a
-- completed weighing that already has one keeps it. The number that results (NULL
-- for none) is returned as stored.
CREATE OR ALTER PROCEDURE PR_NADAJ_NUMER_KWITU (
    ID_WAZENIA  INTEGER,
    RODZAJ      INTEGER,
    NOWY        SMALLINT)
RETURNS (
    NR_WAZENIA VARCHAR(25))
AS
    DECLARE FORMAT_NUM INTEGER;
    DECLARE NA_PIERWSZYM SMALLINT;
    DECLARE LIC INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE TYP INTEGER;
    DECLARE KOD VARCHAR(50);
    DECLARE DZIS DATE;
    DECLARE R INTEGER;
    DECLARE M INTEGER;
    DECLARE D INTEGER;
    DECLARE N INTEGER;
    DECLARE NK INTEGER;
    DECLARE RESZTA VARCHAR(60);
    DECLARE T VARCHAR(11);
    DECLARE K VARCHAR(11);
BEGIN
    SELECT W.NR_WAZENIA, COALESCE(W.ID_FIRMA_LICENCJA, 0), COALESCE(W.ID_KLIENT, W.ID_KLIENT_WAZENIE),
           W.TYP_KWITU, W.KOD_FIRMY
      FROM WAZENIA W WHERE W.ID = :ID_WAZENIA
      INTO :NR_WAZENIA, :LIC, :KLIENT, :TYP, :KOD;
    IF (ROW_COUNT = 0) THEN
        EXIT;

    FORMAT_NUM = NULL;
    SELECT FIRST 1 K.WARTOSC_INT FROM KONFIGURACJA K WHERE K.KLUCZ = 'FORMAT_NUM' INTO :FORMAT_NUM;
    IF (FORMAT_NUM IS NULL OR FORMAT_NUM < 0 OR FORMAT_NUM > 6) THEN
        FORMAT_NUM = 0;
    NA_PIERWSZYM = NULL;
    SELECT FIRST 1 K.WARTOSC_BOOL FROM KONFIGURACJA K WHERE K.KLUCZ = 'TICKET_NUM_ON_FIRST' INTO :NA_PIERWSZYM;
    NA_PIERWSZYM = IIF(NA_PIERWSZYM IS NULL OR NA_PIERWSZYM > 0, 1, 0);

    IF (RODZAJ = 1 AND NA_PIERWSZYM = 0) THEN
    BEGIN
        NR_WAZENIA = NULL;
        UPDATE WAZENIA W SET W.NR_WAZENIA = NULL WHERE W.ID = :ID_WAZENIA;
        EXIT;
    END
    IF (RODZAJ = 2 AND COALESCE(NOWY, 0) = 0 AND TRIM(COALESCE(NR_WAZENIA, '')) <> '') THEN
        EXIT;

    T = COALESCE(CAST(TYP AS VARCHAR(11)), '');
    K = COALESCE(CAST(KLIENT AS VARCHAR(11)), '');
    DZIS = CURRENT_DATE;
    R = EXTRACT(YEAR FROM DZIS);
    M = EXTRACT(MONTH FROM DZIS);
    D = EXTRACT(DAY FROM DZIS);

    IF (FORMAT_NUM = 0) THEN
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, NULL, NULL, NULL, NULL) RETURNING_VALUES :N;
        NR_WAZENIA = N || '/' || R;
    END
    ELSE IF (FORMAT_NUM = 1) THEN
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, :KLIENT, NULL, NULL, NULL) RETURNING_VALUES :N;
        NR_WAZENIA = N || '/' || R;
    END
    ELSE IF (FORMAT_NUM = 2) THEN
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, :KLIENT, NULL, NULL, NULL) RETURNING_VALUES :NK;
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, NULL, NULL, NULL, NULL) RETURNING_VALUES :N;
        RESZTA = '/' || T || '/' || NK || '/' || N || '/' || R;
        KOD = COALESCE(NULLIF(TRIM(KOD), ''), K);
        -- A long code is cut so that the counters always fit.
        NR_WAZENIA = IIF(CHAR_LENGTH(RESZTA) < 25, LEFT(KOD, 25 - CHAR_LENGTH(RESZTA)), '') || RESZTA;
    END
    ELSE IF (FORMAT_NUM = 3) THEN
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, NULL, NULL, NULL, :TYP) RETURNING_VALUES :N;
        NR_WAZENIA = N || '/' || R;
    END
    ELSE IF (FORMAT_NUM = 4) THEN
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, NULL, :M, NULL, NULL) RETURNING_VALUES :N;
        NR_WAZENIA = N || '/' || LPAD(CAST(M AS VARCHAR(2)), 2, '0') || '/' || R;
    END
    ELSE IF (FORMAT_NUM = 5) THEN
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, NULL, :M, NULL, :TYP) RETURNING_VALUES :N;
        NR_WAZENIA = T || '/' || N || '/' || LPAD(CAST(M AS VARCHAR(2)), 2, '0') || '/' || R;
    END
    ELSE
    BEGIN
        EXECUTE PROCEDURE PR_NASTEPNY_NUMER_KWITU(:LIC, :R, :KLIENT, :M, :D, NULL) RETURNING_VALUES :N;
        NR_WAZENIA = N || '/' || LPAD(CAST(D AS VARCHAR(2)), 2, '0') || '/' || LPAD(CAST(M AS VARCHAR(2)), 2, '0') || '/' || R || '/' || K;
    END

    UPDATE WAZENIA W SET W.NR_WAZENIA = :NR_WAZENIA WHERE W.ID = :ID_WAZENIA;
END^

SET TERM ; ^
