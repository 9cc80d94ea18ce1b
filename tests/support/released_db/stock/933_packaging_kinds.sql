-- The dictionary of packaging kinds (and containers): searched, added, changed and
-- deleted by the packaging windows. A kind that stored weighings use is not deleted.
-- ID_FROM_ERP marks a kind that came from the accounting system.

ALTER TABLE OPAKOWANIA ADD ID_FROM_ERP INTEGER;

SET TERM ^ ;

-- Kinds whose code or name holds the text (any letter case), with the moment of the
-- last weighing that used each.
CREATE OR ALTER PROCEDURE PR_OPAK_SZUKAJ (
    TEKST VARCHAR(255))
RETURNS (
    ID           INTEGER,
    KOD          VARCHAR(25),
    NAZWA        VARCHAR(255),
    DATA_WAZENIA TIMESTAMP,
    MASA         DECIMAL(18, 2),
    ID_FROM_ERP  INTEGER)
AS
    DECLARE T VARCHAR(257);
BEGIN
    T = '%' || UPPER(TRIM(COALESCE(TEKST, ''))) || '%';
    FOR SELECT O.ID_OPAKOWANIA, O.KOD, O.NAZWA, O.MASA, O.ID_FROM_ERP,
               (SELECT MAX(W.DATA_WJAZD) FROM WAZENIA_OPAKOWANIA WO JOIN WAZENIA W ON W.ID = WO.ID_WAZENIA
                 WHERE WO.ID_OPAKOWANIA = O.ID_OPAKOWANIA)
          FROM OPAKOWANIA O
         WHERE O.USUNIETY = 0 AND (UPPER(O.KOD) LIKE :T OR UPPER(O.NAZWA) LIKE :T)
         ORDER BY O.KOD, O.ID_OPAKOWANIA
          INTO :ID, :KOD, :NAZWA, :MASA, :ID_FROM_ERP, :DATA_WAZENIA
    DO
        SUSPEND;
END^

-- Adds a kind (ID 0) or changes one; ID_ELEM the kind's id, 0 when the kind to change
-- is not there. VISIBLE 0 keeps the kind out of the lists.
CREATE OR ALTER PROCEDURE PR_OPAK_ADD_NEW (
    ID      INTEGER,
    KOD     VARCHAR(25),
    NAZWA   VARCHAR(255),
    MASA    DECIMAL(18, 2),
    VISIBLE SMALLINT)
RETURNS (ID_ELEM INTEGER)
AS
BEGIN
    ID_ELEM = 0;
    IF (TRIM(COALESCE(KOD, '')) = '' OR TRIM(COALESCE(NAZWA, '')) = '') THEN
        EXCEPTION EX_OPAK_BRAK_DANYCH;
    IF (COALESCE(ID, 0) <= 0) THEN
    BEGIN
        ID_ELEM = NEXT VALUE FOR GEN_OPAKOWANIA;
        INSERT INTO OPAKOWANIA (ID_OPAKOWANIA, KOD, NAZWA, MASA, KONTENER, USUNIETY)
        VALUES (:ID_ELEM, TRIM(:KOD), TRIM(:NAZWA), COALESCE(:MASA, 0), 0, IIF(COALESCE(:VISIBLE, 1) = 0, 1, 0));
    END
    ELSE
    BEGIN
        UPDATE OPAKOWANIA O SET O.KOD = TRIM(:KOD), O.NAZWA = TRIM(:NAZWA), O.MASA = COALESCE(:MASA, O.MASA)
         WHERE O.ID_OPAKOWANIA = :ID AND O.USUNIETY = 0;
        IF (ROW_COUNT > 0) THEN
            ID_ELEM = ID;
    END
END^

-- Marks a kind deleted; WYNIK 1 (and nothing changed) when stored weighings use it.
CREATE OR ALTER PROCEDURE PR_OPAK_USUN (
    ID INTEGER)
RETURNS (WYNIK INTEGER)
AS
BEGIN
    WYNIK = 0;
    IF (EXISTS (SELECT 1 FROM WAZENIA_OPAKOWANIA WO WHERE WO.ID_OPAKOWANIA = :ID)) THEN
    BEGIN
        WYNIK = 1;
        EXIT;
    END
    UPDATE OPAKOWANIA O SET O.USUNIETY = 1 WHERE O.ID_OPAKOWANIA = :ID;
END^

-- One kind by its id; ID_OPAKOWANIA 0 when there is none.
CREATE OR ALTER PROCEDURE PR_OPAK_GET_BY_ID (
    ID INTEGER)
RETURNS (ID_OPAKOWANIA INTEGER, NAZWA VARCHAR(255), KOD VARCHAR(25), MASA DECIMAL(18, 2))
AS
BEGIN
    ID_OPAKOWANIA = 0;
    SELECT O.ID_OPAKOWANIA, O.NAZWA, O.KOD, O.MASA FROM OPAKOWANIA O
     WHERE O.ID_OPAKOWANIA = :ID AND O.USUNIETY = 0
      INTO :ID_OPAKOWANIA, :NAZWA, :KOD, :MASA;
END^

-- Another kind or container (not ID_KONTENERA) with this code or this name, any
-- letter case and outer blanks; ID 0 when none.
CREATE OR ALTER PROCEDURE PR_CHECK_KONTENER (
    ID_KONTENERA INTEGER,
    KOD          VARCHAR(25),
    NAZWA        VARCHAR(255))
RETURNS (ID INTEGER)
AS
BEGIN
    ID = 0;
    SELECT FIRST 1 O.ID_OPAKOWANIA FROM OPAKOWANIA O
     WHERE O.USUNIETY = 0 AND O.ID_OPAKOWANIA <> COALESCE(:ID_KONTENERA, 0)
       AND (UPPER(TRIM(O.KOD)) = UPPER(TRIM(:KOD)) OR UPPER(TRIM(O.NAZWA)) = UPPER(TRIM(:NAZWA)))
      INTO :ID;
    ID = COALESCE(ID, 0);
END^

SET TERM ; ^
