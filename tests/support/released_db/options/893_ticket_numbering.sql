-- Counters of weighing-ticket numbers: the highest number given so far per own
-- enterprise and year, optionally kept apart per customer, month and day (the
-- station's numbering format decides which of these take part; NULL where one
-- does not). The settings window reads a counter and may set it anew.

CREATE TABLE NUMERACJA_KWITOW (
    ID_LICENCJA    INTEGER NOT NULL,
    ROK            INTEGER NOT NULL,
    ID_KLIENT      INTEGER,
    MIESIAC        INTEGER,
    DZIEN          INTEGER,
    MAX_NBR_KWITU  INTEGER DEFAULT 0 NOT NULL
);

CREATE INDEX IX_NUMERACJA_KWITOW ON NUMERACJA_KWITOW (ID_LICENCJA, ROK);

CREATE EXCEPTION EX_NUMER_KWITU_UJEMNY 'A ticket counter cannot be below zero';

SET TERM ^ ;

-- The counter of the current year under the key (0 when none was given yet).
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
      INTO :MAX_NBR_KWITU;
    MAX_NBR_KWITU = COALESCE(MAX_NBR_KWITU, 0);
END^

-- Sets the counter of the current year under the key; a negative number is refused.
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
       AND N.DZIEN IS NOT DISTINCT FROM :DZIEN;
    IF (ROW_COUNT = 0) THEN
        INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, MAX_NBR_KWITU)
        VALUES (:ID_LICENCJA, :ROK, :ID_KLIENT, :MIESIAC, :DZIEN, :MAX_NBR_KWITU);
END^

-- The name and description a built-in weighing type came with; other types keep theirs.
CREATE OR ALTER PROCEDURE PR_TYPY_WAZEN_PRZYWROC_NAZWE (
    ID INTEGER)
AS
BEGIN
    UPDATE TYPY_WAZEN T
       SET T.NAZWA = DECODE(T.ID, 1, 'PRZYJĘCIE', 2, 'WYDANIE', 3, 'USŁUGA', 4, 'INNE'),
           T.OPIS = DECODE(T.ID, 1, 'Przyjęcie', 2, 'Wydanie', 3, 'Usługa', 4, 'Inne')
     WHERE T.ID = :ID AND T.ID BETWEEN 1 AND 4;
END^

SET TERM ; ^
