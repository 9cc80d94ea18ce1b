-- Stock: the stores, the products each store holds, the stock operations and the
-- kept stock levels.
--
-- An operation books one mass into or out of one store for one product: codes 1
-- (receipt by weighing) and 3 (receipt without weighing) take goods in, 2 (issue by
-- weighing) and 4 (issue without weighing) take them out. NETTO is always positive;
-- the code gives the direction. A transfer between stores is two rows that name each
-- other (ID_PARA) and the other store (ID_MAGAZYN_2): an issue from one store and a
-- receipt into the other, stored and deleted together. NETTO_KOREKTA is the mass that
-- reaches a process result (NETTO less the line's losses); for every other operation it
-- equals NETTO.
--
-- Levels are kept per store, product and month in MAGAZYN_STANY, receipts positive and
-- issues negative, split into operations of weighings and the others, so a level is
-- receipts plus issues. They follow every operation that is added, changed or deleted
-- (trigger MAGAZYN_OPERACJE_STANY). Two stations booking the same store and product at
-- once must both succeed: a level row that another transaction holds is not waited
-- for but given a second row for the same month (the level is the sum of its rows),
-- and PR_MAGAZYN_OBLICZ_STANY folds the rows together again when it recounts.
--
-- Rows are never removed while something refers to them: stores, product links and
-- operations are marked deleted (USUNIETY 1). WYLACZONE marks an operation of a
-- weighing that an operator deleted (or whose store or product link was removed): the
-- weighing's later changes do not bring it back.

CREATE TABLE MAGAZYNY (
    ID               INTEGER NOT NULL,
    NAZWA            VARCHAR(50) NOT NULL,
    POZYCJA          INTEGER DEFAULT 0 NOT NULL,
    USUNIETY         SMALLINT DEFAULT 0 NOT NULL,
    ID_USER_USUNIECIA INTEGER,
    DATA_USUNIECIA   TIMESTAMP,
    CONSTRAINT PK_MAGAZYNY PRIMARY KEY (ID)
);
CREATE SEQUENCE GEN_MAGAZYNY_ID;

CREATE TABLE MAGAZYN_PRODUKT (
    ID          INTEGER NOT NULL,
    ID_MAGAZYN  INTEGER NOT NULL REFERENCES MAGAZYNY (ID),
    ID_PRODUKT  INTEGER NOT NULL REFERENCES TAB_1 (ID),
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_MAGAZYN_PRODUKT PRIMARY KEY (ID),
    CONSTRAINT UQ_MAGAZYN_PRODUKT UNIQUE (ID_MAGAZYN, ID_PRODUKT)
);
CREATE SEQUENCE GEN_MAGAZYN_PRODUKT_ID;
CREATE INDEX IX_MAGAZYN_PRODUKT_PRODUKT ON MAGAZYN_PRODUKT (ID_PRODUKT);

-- A stock process is kept as two records: the source side (the recovery or disposal
-- process of the waste catalogues) and the result side (whether waste was generated).
CREATE TABLE MAGAZYN_PROCES (
    ID           INTEGER NOT NULL,
    ID_OD        INTEGER,
    ID_UN        INTEGER,
    IS_W         SMALLINT,
    ID_USER      INTEGER,
    DATA_ZAPISU  TIMESTAMP,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_MAGAZYN_PROCES PRIMARY KEY (ID)
);
CREATE SEQUENCE GEN_MAGAZYN_PROCES_ID;

CREATE TABLE MAGAZYN_OPERACJE (
    ID                  INTEGER NOT NULL,
    ID_MAGAZYN          INTEGER NOT NULL,
    ID_PRODUKT          INTEGER NOT NULL,
    ID_MAGAZYN_PRODUKT  INTEGER NOT NULL,
    ID_TYP_WAZENIA      SMALLINT NOT NULL,
    ID_MAGAZYN_2        INTEGER,
    ID_PARA             INTEGER,
    NETTO               DECIMAL(18, 2) NOT NULL,
    NETTO_KOREKTA       DECIMAL(18, 2) NOT NULL,
    UBYTEK_KG           DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    UBYTEK_PROCENT      DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    DATA_OPERACJI       TIMESTAMP NOT NULL,
    -- A weighing's operation: the weighing row and which of its two stores (1 for
    -- ID_MAGAZYN1, 2 for ID_MAGAZYN2) this row books.
    ID_WAZENIA          INTEGER,
    STRONA              SMALLINT,
    ID_MAGAZYN_PROCES   INTEGER,
    ID_CHILD            INTEGER,
    NOTATKA             VARCHAR(255),
    ID_USER             INTEGER,
    WAZENIE_RECZNE      SMALLINT DEFAULT 0 NOT NULL,
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    WYLACZONE           SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_MAGAZYN_OPERACJE PRIMARY KEY (ID),
    CONSTRAINT CH_MAGAZYN_OPERACJE_TYP CHECK (ID_TYP_WAZENIA BETWEEN 1 AND 4),
    CONSTRAINT CH_MAGAZYN_OPERACJE_NETTO CHECK (NETTO >= 0)
);
CREATE SEQUENCE GEN_MAGAZYN_OPERACJE_ID;
-- The operation list of one product in one store over a period, oldest first.
CREATE INDEX IX_MAG_OPER_MP_DATA ON MAGAZYN_OPERACJE (ID_MAGAZYN_PRODUKT, DATA_OPERACJI, ID);
CREATE INDEX IX_MAG_OPER_WAZENIE ON MAGAZYN_OPERACJE (ID_WAZENIA);
CREATE INDEX IX_MAG_OPER_CHILD ON MAGAZYN_OPERACJE (ID_CHILD);
CREATE INDEX IX_MAG_OPER_PROCES ON MAGAZYN_OPERACJE (ID_MAGAZYN_PROCES);
CREATE INDEX IX_MAG_OPER_MAGAZYN ON MAGAZYN_OPERACJE (ID_MAGAZYN);
CREATE INDEX IX_MAG_OPER_DATA ON MAGAZYN_OPERACJE (DATA_OPERACJI);

CREATE TABLE MAGAZYN_STANY (
    ID          INTEGER NOT NULL,
    ID_MAGAZYN  INTEGER NOT NULL,
    ID_PRODUKT  INTEGER NOT NULL,
    ROK         SMALLINT NOT NULL,
    MIESIAC     SMALLINT NOT NULL,
    PRZ_WAZ     DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    PRZ_RECZ    DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    WYD_WAZ     DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    WYD_RECZ    DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    PRZ_KOR     DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    WYD_KOR     DECIMAL(18, 2) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_MAGAZYN_STANY PRIMARY KEY (ID)
);
CREATE SEQUENCE GEN_MAGAZYN_STANY_ID;
CREATE INDEX IX_MAGAZYN_STANY_KLUCZ ON MAGAZYN_STANY (ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC);
CREATE INDEX IX_MAGAZYN_STANY_ROK ON MAGAZYN_STANY (ROK, MIESIAC);

-- The operation types a stock operation entered by hand can take: a receipt, an issue
-- and a transfer to another store (the issue side of a transfer carries code 2). The
-- weighing types of the weighing register name what a weighing is; these name what an
-- operation does to a store.
CREATE TABLE MAGAZYN_TYPY_OPERACJI (
    ID       SMALLINT NOT NULL,
    NAZWA    VARCHAR(25) NOT NULL,
    OPIS     VARCHAR(255) NOT NULL,
    POZYCJA  SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_MAGAZYN_TYPY_OPERACJI PRIMARY KEY (ID)
);
INSERT INTO MAGAZYN_TYPY_OPERACJI (ID, NAZWA, OPIS, POZYCJA) VALUES (3, 'PRZYJĘCIE', 'Przyjęcie bez ważenia', 1);
INSERT INTO MAGAZYN_TYPY_OPERACJI (ID, NAZWA, OPIS, POZYCJA) VALUES (4, 'WYDANIE', 'Wydanie bez ważenia', 2);
INSERT INTO MAGAZYN_TYPY_OPERACJI (ID, NAZWA, OPIS, POZYCJA) VALUES (2, 'PRZESUNIĘCIE', 'Przesunięcie do innego magazynu', 3);

CREATE EXCEPTION EX_MAGAZYN_TYP_OPERACJI 'Unknown stock operation type';

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_MAGAZYN_TYPY_OPERACJI
RETURNS (
    ID     INTEGER,
    NAZWA  VARCHAR(25),
    OPIS   VARCHAR(255))
AS
BEGIN
    FOR SELECT T.ID, T.NAZWA, T.OPIS FROM MAGAZYN_TYPY_OPERACJI T ORDER BY T.POZYCJA, T.ID
          INTO :ID, :NAZWA, :OPIS
    DO
        SUSPEND;
END^

-- The mass of a process line that reaches the result: the kilogram loss first, then the
-- percentage of what is left, rounded to grams of ten (two decimals, halves away from
-- zero); never below 0.
CREATE OR ALTER FUNCTION FN_MAGAZYN_NETTO_PO_UBYTKU (
    MASA     DECIMAL(18, 2),
    UBYTEK   DECIMAL(18, 2),
    PROCENT  DECIMAL(18, 2))
RETURNS DECIMAL(18, 2)
AS
    DECLARE R DECIMAL(18, 2);
BEGIN
    MASA = COALESCE(MASA, 0);
    UBYTEK = COALESCE(UBYTEK, 0);
    IF (UBYTEK > MASA) THEN
        RETURN 0;
    R = MASA - UBYTEK;
    RETURN R - ROUND(COALESCE(PROCENT, 0) * 0.01 * R, 2);
END^

-- Adds to the level of one store and product in the month of DATA_OPERACJI. The month's
-- first level row is updated; when another transaction holds it (a second station
-- booking the same product at this moment) the amounts go into a row of their own.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_STAN_ZMIEN (
    ID_MAGAZYN     INTEGER,
    ID_PRODUKT     INTEGER,
    DATA_OPERACJI  TIMESTAMP,
    PRZ_WAZ        DECIMAL(18, 2),
    PRZ_RECZ       DECIMAL(18, 2),
    WYD_WAZ        DECIMAL(18, 2),
    WYD_RECZ       DECIMAL(18, 2),
    PRZ_KOR        DECIMAL(18, 2),
    WYD_KOR        DECIMAL(18, 2))
AS
    DECLARE ROK SMALLINT;
    DECLARE MIESIAC SMALLINT;
    DECLARE ID_STANU INTEGER;
BEGIN
    ROK = EXTRACT(YEAR FROM DATA_OPERACJI);
    MIESIAC = EXTRACT(MONTH FROM DATA_OPERACJI);
    ID_STANU = NULL;
    SELECT FIRST 1 S.ID FROM MAGAZYN_STANY S
     WHERE S.ID_MAGAZYN = :ID_MAGAZYN AND S.ID_PRODUKT = :ID_PRODUKT AND S.ROK = :ROK AND S.MIESIAC = :MIESIAC
     ORDER BY S.ID
      INTO :ID_STANU;
    IF (ID_STANU IS NOT NULL) THEN
    BEGIN
        UPDATE MAGAZYN_STANY S
           SET S.PRZ_WAZ = S.PRZ_WAZ + :PRZ_WAZ, S.PRZ_RECZ = S.PRZ_RECZ + :PRZ_RECZ,
               S.WYD_WAZ = S.WYD_WAZ + :WYD_WAZ, S.WYD_RECZ = S.WYD_RECZ + :WYD_RECZ,
               S.PRZ_KOR = S.PRZ_KOR + :PRZ_KOR, S.WYD_KOR = S.WYD_KOR + :WYD_KOR
         WHERE S.ID = :ID_STANU;
        IF (ROW_COUNT > 0) THEN
            EXIT;
        WHEN GDSCODE update_conflict, GDSCODE deadlock, GDSCODE lock_conflict, GDSCODE lock_timeout DO
            ID_STANU = NULL;
    END
    INSERT INTO MAGAZYN_STANY (ID, ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC, PRZ_WAZ, PRZ_RECZ, WYD_WAZ, WYD_RECZ,
                               PRZ_KOR, WYD_KOR)
    VALUES (NEXT VALUE FOR GEN_MAGAZYN_STANY_ID, :ID_MAGAZYN, :ID_PRODUKT, :ROK, :MIESIAC, :PRZ_WAZ, :PRZ_RECZ,
            :WYD_WAZ, :WYD_RECZ, :PRZ_KOR, :WYD_KOR);
END^

-- What one operation row adds to its level (SIGN 1) or takes back (SIGN -1).
CREATE OR ALTER PROCEDURE PR_MAGAZYN_STAN_OPERACJI (
    ID_MAGAZYN      INTEGER,
    ID_PRODUKT      INTEGER,
    DATA_OPERACJI   TIMESTAMP,
    ID_TYP_WAZENIA  SMALLINT,
    ID_WAZENIA      INTEGER,
    NETTO           DECIMAL(18, 2),
    NETTO_KOREKTA   DECIMAL(18, 2),
    ZNAK            SMALLINT)
AS
    DECLARE WAZ SMALLINT;
    DECLARE PRZ SMALLINT;
BEGIN
    WAZ = IIF(COALESCE(ID_WAZENIA, 0) > 0, 1, 0);
    PRZ = IIF(ID_TYP_WAZENIA IN (1, 3), 1, 0);
    NETTO = NETTO * ZNAK;
    NETTO_KOREKTA = NETTO_KOREKTA * ZNAK;
    EXECUTE PROCEDURE PR_MAGAZYN_STAN_ZMIEN(:ID_MAGAZYN, :ID_PRODUKT, :DATA_OPERACJI,
        IIF(PRZ = 1 AND WAZ = 1, NETTO, 0), IIF(PRZ = 1 AND WAZ = 0, NETTO, 0),
        IIF(PRZ = 0 AND WAZ = 1, -NETTO, 0), IIF(PRZ = 0 AND WAZ = 0, -NETTO, 0),
        IIF(PRZ = 1, NETTO_KOREKTA, 0), IIF(PRZ = 0, -NETTO_KOREKTA, 0));
END^

CREATE OR ALTER TRIGGER MAGAZYN_OPERACJE_BIU FOR MAGAZYN_OPERACJE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL) THEN
        NEW.ID = NEXT VALUE FOR GEN_MAGAZYN_OPERACJE_ID;
    IF (NEW.ID_TYP_WAZENIA = 4 AND NEW.ID_CHILD IS NOT NULL) THEN
        NEW.NETTO_KOREKTA = FN_MAGAZYN_NETTO_PO_UBYTKU(NEW.NETTO, NEW.UBYTEK_KG, NEW.UBYTEK_PROCENT);
    ELSE
        NEW.NETTO_KOREKTA = NEW.NETTO;
END^

CREATE OR ALTER TRIGGER MAGAZYN_OPERACJE_STANY FOR MAGAZYN_OPERACJE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING) THEN
        IF (OLD.USUNIETY = NEW.USUNIETY AND OLD.ID_MAGAZYN = NEW.ID_MAGAZYN AND OLD.ID_PRODUKT = NEW.ID_PRODUKT
            AND OLD.DATA_OPERACJI = NEW.DATA_OPERACJI AND OLD.ID_TYP_WAZENIA = NEW.ID_TYP_WAZENIA
            AND OLD.NETTO = NEW.NETTO AND OLD.NETTO_KOREKTA = NEW.NETTO_KOREKTA
            AND COALESCE(OLD.ID_WAZENIA, 0) = COALESCE(NEW.ID_WAZENIA, 0)) THEN
            EXIT;
    IF ((UPDATING OR DELETING) AND OLD.USUNIETY = 0) THEN
        EXECUTE PROCEDURE PR_MAGAZYN_STAN_OPERACJI(OLD.ID_MAGAZYN, OLD.ID_PRODUKT, OLD.DATA_OPERACJI,
            OLD.ID_TYP_WAZENIA, OLD.ID_WAZENIA, OLD.NETTO, OLD.NETTO_KOREKTA, -1);
    IF ((INSERTING OR UPDATING) AND NEW.USUNIETY = 0) THEN
        EXECUTE PROCEDURE PR_MAGAZYN_STAN_OPERACJI(NEW.ID_MAGAZYN, NEW.ID_PRODUKT, NEW.DATA_OPERACJI,
            NEW.ID_TYP_WAZENIA, NEW.ID_WAZENIA, NEW.NETTO, NEW.NETTO_KOREKTA, 1);
END^

-- The active link of a product to an active store; NULL when the store does not hold it.
CREATE OR ALTER FUNCTION FN_MAGAZYN_PRODUKT (
    ID_MAGAZYN  INTEGER,
    ID_PRODUKT  INTEGER)
RETURNS INTEGER
AS
    DECLARE ID INTEGER;
BEGIN
    ID = NULL;
    SELECT MP.ID FROM MAGAZYN_PRODUKT MP
      JOIN MAGAZYNY M ON M.ID = MP.ID_MAGAZYN
     WHERE MP.ID_MAGAZYN = :ID_MAGAZYN AND MP.ID_PRODUKT = :ID_PRODUKT AND MP.USUNIETY = 0 AND M.USUNIETY = 0
      INTO :ID;
    RETURN ID;
END^

-- Stores -----------------------------------------------------------------------------

-- Adds a store at the end of the list. WYNIK 1 (and ID 0): a store of that name (letter
-- case and blanks around ignored) exists already, or the name is empty.
CREATE OR ALTER PROCEDURE PR_ADD_STOCK (
    NAZWA VARCHAR(50))
RETURNS (
    ID     INTEGER,
    WYNIK  INTEGER)
AS
BEGIN
    ID = 0;
    WYNIK = 1;
    NAZWA = TRIM(COALESCE(NAZWA, ''));
    IF (NAZWA = '') THEN
        EXIT;
    IF (EXISTS (SELECT 1 FROM MAGAZYNY M WHERE M.USUNIETY = 0 AND UPPER(TRIM(M.NAZWA)) = UPPER(:NAZWA))) THEN
        EXIT;
    ID = NEXT VALUE FOR GEN_MAGAZYNY_ID;
    INSERT INTO MAGAZYNY (ID, NAZWA, POZYCJA)
    VALUES (:ID, :NAZWA, (SELECT COALESCE(MAX(M.POZYCJA), 0) + 1 FROM MAGAZYNY M));
    WYNIK = 0;
END^

-- Renames a store. WYNIK 1: renamed; 0: not changed (no such store, the name empty or
-- taken by another store).
CREATE OR ALTER PROCEDURE PR_EDIT_STOCK (
    ID     INTEGER,
    NAZWA  VARCHAR(50))
RETURNS (
    WYNIK INTEGER)
AS
BEGIN
    WYNIK = 0;
    NAZWA = TRIM(COALESCE(NAZWA, ''));
    IF (NAZWA = '') THEN
        EXIT;
    IF (EXISTS (SELECT 1 FROM MAGAZYNY M
                 WHERE M.USUNIETY = 0 AND M.ID <> :ID AND UPPER(TRIM(M.NAZWA)) = UPPER(:NAZWA))) THEN
        EXIT;
    UPDATE MAGAZYNY M SET M.NAZWA = :NAZWA WHERE M.ID = :ID AND M.USUNIETY = 0;
    WYNIK = IIF(ROW_COUNT > 0, 1, 0);
END^

-- Deletes a store with everything it holds: the store, its product links and their
-- operations are marked deleted (a transfer's other side with them) and the deletion
-- is recorded with the user. STATUS 1: deleted; 0: no such store.
CREATE OR ALTER PROCEDURE PR_DEL_STOCK (
    ID       INTEGER,
    ID_USER  INTEGER)
RETURNS (
    STATUS INTEGER)
AS
BEGIN
    STATUS = 0;
    UPDATE MAGAZYNY M SET M.USUNIETY = 1, M.ID_USER_USUNIECIA = :ID_USER, M.DATA_USUNIECIA = CAST('NOW' AS TIMESTAMP)
     WHERE M.ID = :ID AND M.USUNIETY = 0;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1, O.WYLACZONE = 1
     WHERE O.ID IN (SELECT P.ID_PARA FROM MAGAZYN_OPERACJE P WHERE P.ID_MAGAZYN = :ID AND P.ID_PARA IS NOT NULL)
       AND O.USUNIETY = 0;
    UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1, O.WYLACZONE = 1 WHERE O.ID_MAGAZYN = :ID AND O.USUNIETY = 0;
    UPDATE MAGAZYN_PRODUKT MP SET MP.USUNIETY = 1 WHERE MP.ID_MAGAZYN = :ID;
    DELETE FROM MAGAZYN_STANY S WHERE S.ID_MAGAZYN = :ID;
    STATUS = 1;
END^

-- Moves a store one place up (PRZESUNIECIE -1) or down (+1) in the list. STATUS 1 when
-- it moved; 0 at either end or for an unknown store.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_POZYCJA (
    ID_MAGAZYN    INTEGER,
    PRZESUNIECIE  INTEGER)
RETURNS (
    STATUS INTEGER)
AS
    DECLARE POZ INTEGER;
    DECLARE INNY INTEGER;
    DECLARE INNY_POZ INTEGER;
    DECLARE N INTEGER;
BEGIN
    STATUS = 0;
    IF (COALESCE(PRZESUNIECIE, 0) = 0) THEN
        EXIT;
    -- Positions are made distinct and consecutive first, so a swap always moves one place.
    N = 0;
    FOR SELECT M.ID FROM MAGAZYNY M WHERE M.USUNIETY = 0 ORDER BY M.POZYCJA, M.ID INTO :INNY DO
    BEGIN
        N = N + 1;
        UPDATE MAGAZYNY M SET M.POZYCJA = :N WHERE M.ID = :INNY AND M.POZYCJA <> :N;
    END
    POZ = NULL;
    SELECT M.POZYCJA FROM MAGAZYNY M WHERE M.ID = :ID_MAGAZYN AND M.USUNIETY = 0 INTO :POZ;
    IF (POZ IS NULL) THEN
        EXIT;
    INNY = NULL;
    IF (PRZESUNIECIE < 0) THEN
        SELECT FIRST 1 M.ID, M.POZYCJA FROM MAGAZYNY M WHERE M.USUNIETY = 0 AND M.POZYCJA < :POZ
         ORDER BY M.POZYCJA DESC INTO :INNY, :INNY_POZ;
    ELSE
        SELECT FIRST 1 M.ID, M.POZYCJA FROM MAGAZYNY M WHERE M.USUNIETY = 0 AND M.POZYCJA > :POZ
         ORDER BY M.POZYCJA INTO :INNY, :INNY_POZ;
    IF (INNY IS NULL) THEN
        EXIT;
    UPDATE MAGAZYNY M SET M.POZYCJA = :INNY_POZ WHERE M.ID = :ID_MAGAZYN;
    UPDATE MAGAZYNY M SET M.POZYCJA = :POZ WHERE M.ID = :INNY;
    STATUS = 1;
END^

-- The stores in their order (TYP 0: every store that is not deleted).
CREATE OR ALTER PROCEDURE ZUO_GET_STOCKS (
    TYP INTEGER)
RETURNS (
    ID     INTEGER,
    NAZWA  VARCHAR(50))
AS
BEGIN
    FOR SELECT M.ID, M.NAZWA FROM MAGAZYNY M WHERE M.USUNIETY = 0 ORDER BY M.POZYCJA, M.ID
          INTO :ID, :NAZWA
    DO
        SUSPEND;
END^

-- The stores whose name contains the text (letter case ignored), in their order.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_POBIERZ_NAZWY (
    TEKST VARCHAR(200))
RETURNS (
    ID     INTEGER,
    NAZWA  VARCHAR(50))
AS
BEGIN
    TEKST = TRIM(COALESCE(TEKST, ''));
    FOR SELECT M.ID, M.NAZWA FROM MAGAZYNY M
         WHERE M.USUNIETY = 0 AND (:TEKST = '' OR UPPER(M.NAZWA) CONTAINING UPPER(:TEKST))
         ORDER BY M.POZYCJA, M.ID
          INTO :ID, :NAZWA
    DO
        SUSPEND;
END^

-- Products of stores -------------------------------------------------------------------

-- Puts a product into a store; a product the store holds already stays as it is, and one
-- that was removed before comes back under its old link (its removed history does not).
CREATE OR ALTER PROCEDURE PR_ADD_PR_TO_STOCK (
    ID_MAGAZYN  INTEGER,
    ID_PRODUKT  INTEGER)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = 0;
    IF (NOT EXISTS (SELECT 1 FROM MAGAZYNY M WHERE M.ID = :ID_MAGAZYN AND M.USUNIETY = 0)) THEN
        EXIT;
    IF (COALESCE(ID_PRODUKT, 0) <= 1) THEN
        EXIT;
    SELECT MP.ID FROM MAGAZYN_PRODUKT MP WHERE MP.ID_MAGAZYN = :ID_MAGAZYN AND MP.ID_PRODUKT = :ID_PRODUKT
      INTO :NEW_ID;
    IF (NEW_ID IS NULL OR NEW_ID = 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_MAGAZYN_PRODUKT_ID;
        INSERT INTO MAGAZYN_PRODUKT (ID, ID_MAGAZYN, ID_PRODUKT) VALUES (:NEW_ID, :ID_MAGAZYN, :ID_PRODUKT);
    END
    ELSE
        UPDATE MAGAZYN_PRODUKT MP SET MP.USUNIETY = 0 WHERE MP.ID = :NEW_ID AND MP.USUNIETY <> 0;
END^

-- Takes a product out of its store with its stock history: the link and its operations
-- are marked deleted (a transfer's other side with them).
CREATE OR ALTER PROCEDURE PR_DEL_PR_FROM_STOCK (
    ID INTEGER)
AS
BEGIN
    UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1, O.WYLACZONE = 1
     WHERE O.ID IN (SELECT P.ID_PARA FROM MAGAZYN_OPERACJE P WHERE P.ID_MAGAZYN_PRODUKT = :ID AND P.ID_PARA IS NOT NULL)
       AND O.USUNIETY = 0;
    UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1, O.WYLACZONE = 1
     WHERE O.ID_MAGAZYN_PRODUKT = :ID AND O.USUNIETY = 0;
    UPDATE MAGAZYN_PRODUKT MP SET MP.USUNIETY = 1 WHERE MP.ID = :ID;
END^

-- Every product (the "- - -" row left out) with whether the store holds it (STATUS 1) and
-- how many operations it has there.
CREATE OR ALTER PROCEDURE PR_GET_PR_FOR_STOCK_ALL (
    ID_MAGAZYNU INTEGER)
RETURNS (
    ID_MAG_PR       INTEGER,
    ID_PRODUKTU     INTEGER,
    KOD             VARCHAR(50),
    NAZWA_PRODUKTU  VARCHAR(255),
    STATUS          INTEGER,
    MAG_OPER_COUNT  INTEGER)
AS
BEGIN
    FOR SELECT COALESCE(MP.ID, 0), T.ID, T.KOD, T.WARTOSC, IIF(MP.ID IS NULL, 0, 1)
          FROM TAB_1 T
          LEFT JOIN MAGAZYN_PRODUKT MP ON MP.ID_PRODUKT = T.ID AND MP.ID_MAGAZYN = :ID_MAGAZYNU AND MP.USUNIETY = 0
         WHERE T.ID > 1 AND T.USUNIETY = 0
         ORDER BY T.WARTOSC, T.ID
          INTO :ID_MAG_PR, :ID_PRODUKTU, :KOD, :NAZWA_PRODUKTU, :STATUS
    DO
    BEGIN
        MAG_OPER_COUNT = 0;
        IF (ID_MAG_PR > 0) THEN
            SELECT COUNT(*) FROM MAGAZYN_OPERACJE O WHERE O.ID_MAGAZYN_PRODUKT = :ID_MAG_PR AND O.USUNIETY = 0
              INTO :MAG_OPER_COUNT;
        SUSPEND;
    END
END^

-- Operations ---------------------------------------------------------------------------

-- Records a stock operation. ID_MAGAZYN_IN books the operation; a transfer (code 2 with
-- ID_MAGAZYN_OUT above 0) also receives the mass into ID_MAGAZYN_OUT (NEW_ID_2). A
-- second store given with any other code is ignored. NEW_ID_1: the operation's id; -1
-- when ID_MAGAZYN_IN does not hold the product, -2 when the transfer's other store does
-- not; nothing is stored then.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_OPERACJE_INSERT (
    ID_MAGAZYN_IN      INTEGER,
    ID_MAGAZYN_OUT     INTEGER,
    ID_PRODUKT         INTEGER,
    ID_OPER_TYPE       INTEGER,
    MASA               DECIMAL(18, 2),
    NOTATKA            VARCHAR(255),
    ID_USER            INTEGER,
    ID_WAZENIA         INTEGER,
    ID_CHILD           INTEGER,
    ID_MAGAZYN_PROCES  INTEGER,
    DATA_OPERACJI      TIMESTAMP,
    UBYTEK_KG          DECIMAL(18, 2),
    UBYTEK_PROCENT     DECIMAL(18, 2))
RETURNS (
    NEW_ID_1  INTEGER,
    NEW_ID_2  INTEGER)
AS
    DECLARE MP1 INTEGER;
    DECLARE MP2 INTEGER;
    DECLARE PRZESUNIECIE SMALLINT;
BEGIN
    NEW_ID_1 = 0;
    NEW_ID_2 = 0;
    IF (COALESCE(ID_OPER_TYPE, 0) NOT BETWEEN 1 AND 4) THEN
        EXCEPTION EX_MAGAZYN_TYP_OPERACJI;
    DATA_OPERACJI = COALESCE(DATA_OPERACJI, CAST('NOW' AS TIMESTAMP));
    MP1 = FN_MAGAZYN_PRODUKT(:ID_MAGAZYN_IN, :ID_PRODUKT);
    IF (MP1 IS NULL) THEN
    BEGIN
        NEW_ID_1 = -1;
        EXIT;
    END
    PRZESUNIECIE = IIF(ID_OPER_TYPE = 2 AND COALESCE(ID_MAGAZYN_OUT, 0) > 0, 1, 0);
    IF (PRZESUNIECIE = 1) THEN
    BEGIN
        MP2 = FN_MAGAZYN_PRODUKT(:ID_MAGAZYN_OUT, :ID_PRODUKT);
        IF (MP2 IS NULL OR ID_MAGAZYN_OUT = ID_MAGAZYN_IN) THEN
        BEGIN
            NEW_ID_1 = -2;
            EXIT;
        END
    END
    NEW_ID_1 = NEXT VALUE FOR GEN_MAGAZYN_OPERACJE_ID;
    IF (PRZESUNIECIE = 1) THEN
        NEW_ID_2 = NEXT VALUE FOR GEN_MAGAZYN_OPERACJE_ID;
    INSERT INTO MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, ID_MAGAZYN_2,
                                  ID_PARA, NETTO, NETTO_KOREKTA, UBYTEK_KG, UBYTEK_PROCENT, DATA_OPERACJI,
                                  ID_WAZENIA, ID_MAGAZYN_PROCES, ID_CHILD, NOTATKA, ID_USER)
    VALUES (:NEW_ID_1, :ID_MAGAZYN_IN, :ID_PRODUKT, :MP1, :ID_OPER_TYPE,
            IIF(:PRZESUNIECIE = 1, :ID_MAGAZYN_OUT, NULL), NULLIF(:NEW_ID_2, 0), COALESCE(:MASA, 0), 0,
            COALESCE(:UBYTEK_KG, 0), COALESCE(:UBYTEK_PROCENT, 0), :DATA_OPERACJI, NULLIF(:ID_WAZENIA, 0),
            :ID_MAGAZYN_PROCES, :ID_CHILD, :NOTATKA, :ID_USER);
    IF (PRZESUNIECIE = 1) THEN
        INSERT INTO MAGAZYN_OPERACJE (ID, ID_MAGAZYN, ID_PRODUKT, ID_MAGAZYN_PRODUKT, ID_TYP_WAZENIA, ID_MAGAZYN_2,
                                      ID_PARA, NETTO, NETTO_KOREKTA, DATA_OPERACJI, ID_WAZENIA, NOTATKA, ID_USER)
        VALUES (:NEW_ID_2, :ID_MAGAZYN_OUT, :ID_PRODUKT, :MP2, 1, :ID_MAGAZYN_IN, :NEW_ID_1, COALESCE(:MASA, 0), 0,
                :DATA_OPERACJI, NULLIF(:ID_WAZENIA, 0), :NOTATKA, :ID_USER);
END^

-- Deletes an operation (with a transfer's other side). An operation of a weighing stays
-- deleted when the weighing changes later. STATUS 1: deleted; 0: no such operation or
-- deleted already.
CREATE OR ALTER PROCEDURE PR_MAG_OPERACJE_USUN (
    ID INTEGER)
RETURNS (
    STATUS INTEGER)
AS
    DECLARE PARA INTEGER;
BEGIN
    STATUS = 0;
    PARA = NULL;
    SELECT O.ID_PARA FROM MAGAZYN_OPERACJE O WHERE O.ID = :ID AND O.USUNIETY = 0 INTO :PARA;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1, O.WYLACZONE = IIF(O.ID_WAZENIA IS NULL, 0, 1)
     WHERE (O.ID = :ID OR O.ID = :PARA) AND O.USUNIETY = 0;
    STATUS = 1;
END^

-- Processes -----------------------------------------------------------------------------

-- Adds (ID 0) or updates a process record; with USUNIETY 1 the record is marked deleted
-- and every operation booked under it with it. NEW_ID: the record's id; 0 when an
-- existing record to update or delete is not there.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_PROCES_INSERT (
    ID        INTEGER,
    ID_OD     INTEGER,
    ID_UN     INTEGER,
    IS_W      SMALLINT,
    ID_USER   INTEGER,
    USUNIETY  SMALLINT)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = 0;
    IF (COALESCE(ID, 0) <= 0) THEN
    BEGIN
        IF (COALESCE(USUNIETY, 0) <> 0) THEN
            EXIT;
        NEW_ID = NEXT VALUE FOR GEN_MAGAZYN_PROCES_ID;
        INSERT INTO MAGAZYN_PROCES (ID, ID_OD, ID_UN, IS_W, ID_USER, DATA_ZAPISU)
        VALUES (:NEW_ID, :ID_OD, :ID_UN, :IS_W, :ID_USER, CAST('NOW' AS TIMESTAMP));
        EXIT;
    END
    IF (COALESCE(USUNIETY, 0) <> 0) THEN
    BEGIN
        UPDATE MAGAZYN_PROCES P SET P.USUNIETY = 1, P.ID_USER = :ID_USER, P.DATA_ZAPISU = CAST('NOW' AS TIMESTAMP)
         WHERE P.ID = :ID AND P.USUNIETY = 0;
        IF (ROW_COUNT = 0) THEN
            EXIT;
        UPDATE MAGAZYN_OPERACJE O SET O.USUNIETY = 1 WHERE O.ID_MAGAZYN_PROCES = :ID AND O.USUNIETY = 0;
    END
    ELSE
    BEGIN
        UPDATE MAGAZYN_PROCES P
           SET P.ID_OD = :ID_OD, P.ID_UN = :ID_UN, P.IS_W = :IS_W, P.ID_USER = :ID_USER,
               P.DATA_ZAPISU = CAST('NOW' AS TIMESTAMP)
         WHERE P.ID = :ID AND P.USUNIETY = 0;
        IF (ROW_COUNT = 0) THEN
            EXIT;
    END
    NEW_ID = ID;
END^

-- Recount ----------------------------------------------------------------------------

-- Builds the kept levels again from the operations: of one year (ROK above 0) or of all,
-- of the two stores given or of all (both NULL), one row per store, product and month.
-- The moment of the recount is kept under STORE_COUNTING_DATE.
CREATE OR ALTER PROCEDURE PR_MAGAZYN_OBLICZ_STANY (
    ROK           INTEGER,
    ID_MAGAZYN_1  INTEGER,
    ID_MAGAZYN_2  INTEGER)
AS
    DECLARE OD TIMESTAMP;
    DECLARE DO TIMESTAMP;
BEGIN
    ROK = COALESCE(ROK, 0);
    IF (ROK > 0) THEN
    BEGIN
        OD = CAST(ROK || '-01-01' AS TIMESTAMP);
        DO = DATEADD(1 YEAR TO OD);
    END
    ELSE
    BEGIN
        OD = CAST('0001-01-01' AS TIMESTAMP);
        DO = CAST('9999-12-31 23:59:59' AS TIMESTAMP);
    END
    IF (ID_MAGAZYN_1 IS NULL AND ID_MAGAZYN_2 IS NULL) THEN
    BEGIN
        IF (ROK > 0) THEN
            DELETE FROM MAGAZYN_STANY S WHERE S.ROK = :ROK;
        ELSE
            DELETE FROM MAGAZYN_STANY S;
        INSERT INTO MAGAZYN_STANY (ID, ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC, PRZ_WAZ, PRZ_RECZ, WYD_WAZ, WYD_RECZ,
                                   PRZ_KOR, WYD_KOR)
        SELECT NEXT VALUE FOR GEN_MAGAZYN_STANY_ID, A.ID_MAGAZYN, A.ID_PRODUKT, A.ROK, A.MIESIAC, A.PRZ_WAZ,
               A.PRZ_RECZ, A.WYD_WAZ, A.WYD_RECZ, A.PRZ_KOR, A.WYD_KOR
          FROM (SELECT O.ID_MAGAZYN, O.ID_PRODUKT, EXTRACT(YEAR FROM O.DATA_OPERACJI) AS ROK,
                       EXTRACT(MONTH FROM O.DATA_OPERACJI) AS MIESIAC,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (1, 3) AND O.ID_WAZENIA IS NOT NULL, O.NETTO, 0)) AS PRZ_WAZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (1, 3) AND O.ID_WAZENIA IS NULL, O.NETTO, 0)) AS PRZ_RECZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (2, 4) AND O.ID_WAZENIA IS NOT NULL, -O.NETTO, 0)) AS WYD_WAZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (2, 4) AND O.ID_WAZENIA IS NULL, -O.NETTO, 0)) AS WYD_RECZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (1, 3), O.NETTO_KOREKTA, 0)) AS PRZ_KOR,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (2, 4), -O.NETTO_KOREKTA, 0)) AS WYD_KOR
                  FROM MAGAZYN_OPERACJE O
                 WHERE O.USUNIETY = 0 AND O.DATA_OPERACJI >= :OD AND O.DATA_OPERACJI < :DO
                 GROUP BY 1, 2, 3, 4) A;
    END
    ELSE
    BEGIN
        IF (ROK > 0) THEN
            DELETE FROM MAGAZYN_STANY S WHERE S.ROK = :ROK AND S.ID_MAGAZYN IN (:ID_MAGAZYN_1, :ID_MAGAZYN_2);
        ELSE
            DELETE FROM MAGAZYN_STANY S WHERE S.ID_MAGAZYN IN (:ID_MAGAZYN_1, :ID_MAGAZYN_2);
        INSERT INTO MAGAZYN_STANY (ID, ID_MAGAZYN, ID_PRODUKT, ROK, MIESIAC, PRZ_WAZ, PRZ_RECZ, WYD_WAZ, WYD_RECZ,
                                   PRZ_KOR, WYD_KOR)
        SELECT NEXT VALUE FOR GEN_MAGAZYN_STANY_ID, A.ID_MAGAZYN, A.ID_PRODUKT, A.ROK, A.MIESIAC, A.PRZ_WAZ,
               A.PRZ_RECZ, A.WYD_WAZ, A.WYD_RECZ, A.PRZ_KOR, A.WYD_KOR
          FROM (SELECT O.ID_MAGAZYN, O.ID_PRODUKT, EXTRACT(YEAR FROM O.DATA_OPERACJI) AS ROK,
                       EXTRACT(MONTH FROM O.DATA_OPERACJI) AS MIESIAC,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (1, 3) AND O.ID_WAZENIA IS NOT NULL, O.NETTO, 0)) AS PRZ_WAZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (1, 3) AND O.ID_WAZENIA IS NULL, O.NETTO, 0)) AS PRZ_RECZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (2, 4) AND O.ID_WAZENIA IS NOT NULL, -O.NETTO, 0)) AS WYD_WAZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (2, 4) AND O.ID_WAZENIA IS NULL, -O.NETTO, 0)) AS WYD_RECZ,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (1, 3), O.NETTO_KOREKTA, 0)) AS PRZ_KOR,
                       SUM(IIF(O.ID_TYP_WAZENIA IN (2, 4), -O.NETTO_KOREKTA, 0)) AS WYD_KOR
                  FROM MAGAZYN_OPERACJE O
                 WHERE O.USUNIETY = 0 AND O.DATA_OPERACJI >= :OD AND O.DATA_OPERACJI < :DO
                   AND O.ID_MAGAZYN IN (:ID_MAGAZYN_1, :ID_MAGAZYN_2)
                 GROUP BY 1, 2, 3, 4) A;
    END
    UPDATE OR INSERT INTO KONFIGURACJA (KLUCZ, WARTOSC_DATETIME) VALUES ('STORE_COUNTING_DATE', CAST('NOW' AS TIMESTAMP))
    MATCHING (KLUCZ);
END^

SET TERM ; ^
