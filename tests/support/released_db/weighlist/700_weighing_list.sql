-- The weighing list: what the list shows and filters beside the register's own
-- columns (the kind of scale a weighing came from, booking, sending, invoice and
-- waste-card numbers, the card or PIN it was made with, compositions, the receipt
-- number, the weighing it was paired with), and the indexes the list walks.
--
-- The list is read newest first a page at a time. Its ORDER BY (DATA_WJAZD DESC,
-- ID DESC) is served by one descending index in the same column order, so the
-- engine walks the index instead of sorting the register, and a date range becomes
-- bounds of that walk. With a customer chosen the list is ordered by
-- (ID_KLIENT DESC, DATA_WJAZD DESC, ID DESC) - the same order, as the customer is
-- one - so the walk starts at that customer's newest weighing.

ALTER TABLE WAZENIA
    ADD TYP_WAGI SMALLINT DEFAULT 1,
    ADD CZY_ZAKSIEGOWANO SMALLINT DEFAULT 0,
    ADD CZY_WYSLANO SMALLINT DEFAULT 0,
    ADD ID_WAZENIA_NAD INTEGER,
    ADD LACZ_ID_WAZENIA INTEGER,
    ADD FV_ID INTEGER,
    ADD FV_NUMER VARCHAR(50),
    ADD KPO_ID INTEGER,
    ADD KPO_NR_KARTY VARCHAR(50),
    ADD IDX_WAZENIA_CARD VARCHAR(50),
    ADD SKLAD_1 VARCHAR(255),
    ADD SKLAD_2 VARCHAR(255),
    ADD NR_PARAGONU INTEGER,
    ADD MODYFIKACJE SMALLINT DEFAULT 0;

CREATE DESCENDING INDEX IX_WAZENIA_LISTA ON WAZENIA (DATA_WJAZD, ID);
CREATE DESCENDING INDEX IX_WAZENIA_LISTA_KLIENT ON WAZENIA (ID_KLIENT, DATA_WJAZD, ID);
CREATE INDEX IX_WAZENIA_NACZEPA ON WAZENIA (NR_NACZEPY);
CREATE INDEX IX_WAZENIA_KARTA ON WAZENIA (IDX_WAZENIA_CARD);

-- The old and new values of every field an edit of a stored weighing changed, one
-- row per field, under the event-log row of that edit (written in the edit's own
-- transaction, so the change and its record stay or go together).
CREATE GENERATOR GEN_LOGS_ZMIANY_ID;

CREATE TABLE LOGS_ZMIANY (
    ID             INTEGER NOT NULL,
    ID_LOG         INTEGER NOT NULL,
    ID_WAZENIA     INTEGER,
    POLE           VARCHAR(63) NOT NULL,
    STARA_WARTOSC  VARCHAR(1000),
    NOWA_WARTOSC   VARCHAR(1000),
    CONSTRAINT PK_LOGS_ZMIANY PRIMARY KEY (ID)
);
CREATE INDEX IX_LOGS_ZMIANY_LOG ON LOGS_ZMIANY (ID_LOG);
CREATE INDEX IX_LOGS_ZMIANY_WGT ON LOGS_ZMIANY (ID_WAZENIA);

SET TERM ^ ;

CREATE OR ALTER PROCEDURE LOGS_ZMIANY_INSERT (
    ID_LOG         INTEGER,
    ID_WAZENIA     INTEGER,
    POLE           VARCHAR(63),
    STARA_WARTOSC  VARCHAR(1000),
    NOWA_WARTOSC   VARCHAR(1000))
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = NEXT VALUE FOR GEN_LOGS_ZMIANY_ID;
    INSERT INTO LOGS_ZMIANY (ID, ID_LOG, ID_WAZENIA, POLE, STARA_WARTOSC, NOWA_WARTOSC)
    VALUES (:NEW_ID, :ID_LOG, :ID_WAZENIA, :POLE, :STARA_WARTOSC, :NOWA_WARTOSC);
END^

-- The edits of one weighing, oldest first: when, who, and whether it was a change of
-- the data (1) or of the state (0: deleted, restored, booked).
CREATE OR ALTER PROCEDURE PR_MODYFIKACJE_WAZENIA_SELECT (
    ID_WAZENIA INTEGER)
RETURNS (
    ID                INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP,
    KTO_ZMIENIAL      VARCHAR(255),
    CZY_MODYFIKACJA   INTEGER)
AS
BEGIN
    FOR SELECT L.ID, L.DATA, L.UZYTKOWNIK, IIF(L.RODZAJ = 1, 1, 0)
        FROM LOGS L
        WHERE L.ID_WAZENIA = :ID_WAZENIA AND L.TYP = 4
        ORDER BY L.DATA, L.ID
        INTO :ID, :DATA_MODYFIKACJI, :KTO_ZMIENIAL, :CZY_MODYFIKACJA
    DO
        SUSPEND;
END^

SET TERM ; ^

CREATE INDEX IX_LOGS_WAZENIA ON LOGS (ID_WAZENIA);
