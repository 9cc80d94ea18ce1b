-- Waste record cards (KEO): one card per waste (a product of table 1), year and place
-- of activity of a holder, or per community; its month lines (KEO_ELEM, one per month
-- and product), the entries each line sums (KEO_KPO: a waste transfer card, a weighing
-- or a stock operation) and the files attached to a line (KEO_PLIKI). Masses are
-- kilograms. Nothing is removed: rows are marked USUNIETY 1.
--
-- Rules the program leaves to these procedures:
--   - The entries of a card (PR_KEO_SZUKAJ_ELEMENTOW with ID_KEO_ELEM_IN 0) are those of
--     the card's waste family: the product itself, the products of the same catalogue
--     code and those of its hand-made sub-waste codes. They are
--       1 the live waste transfer cards of the period (by card date), with the card's
--         activities, processes and transfer kind;
--       2 the live weighings of the period (by exit time, else entry time) with a net
--         mass that no live waste transfer card covers; a weighing brings the card's
--         own activities W, ZB and OK (W_IN, ZB_IN, OK_IN), and no process: those are
--         chosen in the entry editor;
--       3 stock operations: none until the stock registers exist.
--     ID_GMINA_IN (ids joined by ",") keeps the entries of those communities (a card's
--     waste community, a weighing's customer community); empty keeps every entry.
--     DODATKOWE 0 gives every entry of the period; DODATKOWE 1 only those that no live
--     line of a live card holds yet.
--   - With ID_KEO_ELEM_IN above 0 the procedure gives the live entries stored on that
--     line, with what the entry itself stores (activities, processes, transfer) and the
--     source's number, date and mass.
--   - PR_KEO_SZUKAJ: 0 in a filter means no filter; ID_GMINA_IN -1 no community filter,
--     0 only cards that are not community cards, above 0 that community's cards.
--   - PR_KEO_AUTONUM numbers the live cards of the year 1, 2, ... in the order they were
--     made: "N/YYYY".
--   - PR_KEO_USUN marks the card, its lines and their entries and files deleted.

CREATE GENERATOR GEN_KEO_ID;
CREATE GENERATOR GEN_KEO_ELEM_ID;
CREATE GENERATOR GEN_KEO_KPO_ID;
CREATE GENERATOR GEN_KEO_PLIKI_ID;

CREATE TABLE KEO (
    ID                   INTEGER NOT NULL,
    ROK                  INTEGER,
    MIESIAC              INTEGER,
    NR_KARTY             VARCHAR(25),
    ID_ODPADU            INTEGER,
    ID_POSIADACZ         INTEGER,
    ID_DZIALALNOSC       INTEGER,
    ID_GMINA             INTEGER,
    ID_GMINA_DODATKOWA   VARCHAR(500),
    PCB                  SMALLINT DEFAULT -1,
    W                    SMALLINT DEFAULT 0,
    ZB                   SMALLINT DEFAULT 0,
    OD                   SMALLINT DEFAULT 0,
    UN                   SMALLINT DEFAULT 0,
    OK                   SMALLINT DEFAULT 0,
    ID_USER              INTEGER,
    DATA_EDYCJI          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_ROK ON KEO (ROK, ID_ODPADU);

CREATE TABLE KEO_ELEM (
    ID           INTEGER NOT NULL,
    ID_KEO       INTEGER NOT NULL,
    MIESIAC      INTEGER,
    ID_PRODUKT   INTEGER,
    MASA_W       NUMERIC(18, 3) DEFAULT 0,
    MASA_W2      NUMERIC(18, 3) DEFAULT 0,
    MASA_OK      NUMERIC(18, 3) DEFAULT 0,
    MASA_ZB      NUMERIC(18, 3) DEFAULT 0,
    MASA_OD_UN   NUMERIC(18, 3) DEFAULT 0,
    MASA_PRZEK   NUMERIC(18, 3) DEFAULT 0,
    MASA_WYD     NUMERIC(18, 3) DEFAULT 0,
    NR_KPO_1     VARCHAR(500),
    NR_KPO_2     VARCHAR(500),
    ODZYSK       VARCHAR(255),
    UNIESZK      VARCHAR(255),
    SP_GOSP      VARCHAR(255),
    ID_OD        INTEGER,
    ID_UN        INTEGER,
    ID_EDYTOWAL  INTEGER,
    DATA_EDYCJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO_ELEM PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_ELEM_KEO ON KEO_ELEM (ID_KEO);

CREATE TABLE KEO_KPO (
    ID                   INTEGER NOT NULL,
    ID_KEO_ELEM          INTEGER NOT NULL,
    ID_KPO               INTEGER,
    ID_WAZENIA           INTEGER,
    ID_MAGAZYN_OPERACJE  INTEGER,
    W                    SMALLINT DEFAULT 0,
    W2                   SMALLINT DEFAULT 0,
    WYD                  SMALLINT DEFAULT 0,
    ZB                   SMALLINT DEFAULT 0,
    OD                   SMALLINT DEFAULT 0,
    UN                   SMALLINT DEFAULT 0,
    OK                   SMALLINT DEFAULT 0,
    ID_PRZEKAZ_DALEJ     INTEGER,
    PRZEKAZ_DALEJ        VARCHAR(255),
    ID_PROCES_OD         INTEGER,
    ID_PROCES_UN         INTEGER,
    ID_PRODUKT           INTEGER,
    ID_PRZYJECIE         INTEGER,
    PRZYJECIE            VARCHAR(255),
    ID_SP_GOSP           INTEGER,
    SP_GOSP              VARCHAR(255),
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO_KPO PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_KPO_ELEM ON KEO_KPO (ID_KEO_ELEM);
CREATE INDEX IX_KEO_KPO_KPO ON KEO_KPO (ID_KPO);
CREATE INDEX IX_KEO_KPO_WGT ON KEO_KPO (ID_WAZENIA);

CREATE TABLE KEO_PLIKI (
    ID           INTEGER NOT NULL,
    ID_KEO_ELEM  INTEGER NOT NULL,
    NAZWA_PLIKU  VARCHAR(255),
    ID_USER      INTEGER,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO_PLIKI PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_PLIKI_ELEM ON KEO_PLIKI (ID_KEO_ELEM);
CREATE INDEX IX_WAZENIA_PRODUKT ON WAZENIA (ID_TAB_1, DATA_WJAZD);
