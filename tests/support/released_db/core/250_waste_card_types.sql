-- Types of waste transfer cards (name, description). Deleting marks a type deleted
-- (USUNIETE 1): cards already written keep their type.

CREATE GENERATOR GEN_KPO_TYPY_KART_ID;

CREATE TABLE KPO_TYPY_KART (
    ID       INTEGER NOT NULL,
    NAZWA    VARCHAR(255),
    OPIS     VARCHAR(255),
    AKTYWNE  SMALLINT DEFAULT 1,
    USUNIETE SMALLINT DEFAULT 0,
    CONSTRAINT PK_KPO_TYPY_KART PRIMARY KEY (ID)
);

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_KPO_POBIERZ_TYPY_KART
RETURNS (
    ID       INTEGER,
    NAZWA    VARCHAR(255),
    OPIS     VARCHAR(255),
    AKTYWNE  SMALLINT)
AS
BEGIN
    FOR SELECT K.ID, K.NAZWA, K.OPIS, K.AKTYWNE
          FROM KPO_TYPY_KART K
         WHERE K.USUNIETE = 0
         ORDER BY K.NAZWA, K.ID
          INTO :ID, :NAZWA, :OPIS, :AKTYWNE
    DO
        SUSPEND;
END^

-- ID 0 adds a type; another ID stores over it, or with USUNIETY 1 marks it deleted
-- (name and description are then kept). NEW_ID 0 when there is no such type.
CREATE OR ALTER PROCEDURE PR_KPO_DODAJ_TYP_KARTY (
    ID       INTEGER,
    NAZWA    VARCHAR(255),
    OPIS     VARCHAR(255),
    USUNIETY SMALLINT)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = 0;
    IF (COALESCE(ID, 0) <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KPO_TYPY_KART_ID;
        INSERT INTO KPO_TYPY_KART (ID, NAZWA, OPIS, AKTYWNE, USUNIETE)
        VALUES (:NEW_ID, :NAZWA, :OPIS, 1, 0);
    END
    ELSE IF (COALESCE(USUNIETY, 0) = 1) THEN
    BEGIN
        UPDATE KPO_TYPY_KART K SET K.USUNIETE = 1 WHERE K.ID = :ID;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
    END
    ELSE
    BEGIN
        UPDATE KPO_TYPY_KART K SET K.NAZWA = :NAZWA, K.OPIS = :OPIS WHERE K.ID = :ID;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
    END
END^

SET TERM ; ^
