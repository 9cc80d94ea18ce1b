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

-- Stores -----------------------------------------------------------------------------

-- Products of stores -------------------------------------------------------------------

-- Operations ---------------------------------------------------------------------------

-- Processes -----------------------------------------------------------------------------

-- Recount ----------------------------------------------------------------------------

SET TERM ; ^
