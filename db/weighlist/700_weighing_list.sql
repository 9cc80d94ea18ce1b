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

CREATE INDEX IX_LOGS_WAZENIA ON LOGS (ID_WAZENIA);
