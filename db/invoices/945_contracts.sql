-- Contracts with customers (TYP_UMOWY 0) and waste decisions (TYP_UMOWY 1): the
-- agreements (UMOWY), their lines (UMOWY_POZYCJE) grouped under joint limits
-- (UMOWY_POZYCJE_GRUPY), their attached files, stores and dictionary-four entries, the
-- storing and reading procedures of the contract data module, the limit check of the
-- stock process document, the contract report and the contract prices.
--
-- Validity. An agreement is valid from the start of DATA_OD's day to the end of
-- DATA_DO's day (the whole last day, whatever time DATA_DO holds); DATA_DO NULL is
-- open-ended.
--
-- Accepted mass. One routine, PR_UMOWY_MASA, sums what an agreement has accepted in a
-- window of time: the net after dirt (NETTO_BEZ_ZANIECZYSZCZEN, else NETTO) of the
-- live weighings (completed or single, not deleted), dated by DATA_WYJAZD, of the
-- products of its live lines (one line, one joint-limit group or the whole agreement),
-- of its weighing type (TYP_WAZENIA 0: every type) and, for a contract, of its
-- customer (or, without one, of its dictionary-two entry), inside its validity.
-- MASA_ZAPLACONO is the part of it on an invoice (WAZENIA.FV_ID) or on a live KP slip
-- line. The limit check (PR_UMOWY_POBIERZ_LIMITY) and both reports (pr_umowy_limity,
-- PR_UMOWY_POZYCJE_RAPORT) call it, so check and report agree.
--
-- Limit periods (LIMIT_TYP): 0 the agreement's validity, 1 the calendar month of the
-- date, 2 to 4 its calendar year; each clipped to the validity.
--
-- Prices. A valid contract of the weighing's customer with a line of the weighing's
-- product in the asked currency prices the weighing before the price list
-- (FV_CENA_WAZENIA); PR_KLIENT_PRODUKT_GET_CENA lists those contract prices and the
-- general price.

CREATE GENERATOR GEN_UMOWY_ID;
CREATE GENERATOR GEN_UMOWY_POZYCJE_ID;
CREATE GENERATOR GEN_UMOWY_POZYCJE_GRUPY_ID;
CREATE GENERATOR GEN_UMOWY_PLIKI_ID;
CREATE GENERATOR GEN_UMOWY_MAGAZYN_ID;
CREATE GENERATOR GEN_UMOWY_TAB_4_ID;

CREATE TABLE UMOWY (
    ID                   INTEGER NOT NULL,
    NR_UMOWY             VARCHAR(50),
    TYP_UMOWY            SMALLINT DEFAULT 0 NOT NULL,
    DATA_OD              TIMESTAMP,
    DATA_DO              TIMESTAMP,
    ID_KLIENT            INTEGER,
    KLIENT_KOD           VARCHAR(25),
    KLIENT_NAZWA         VARCHAR(255),
    KLIENT_ADRES         VARCHAR(255),
    KLIENT_KOD_POCZTOWY  VARCHAR(255),
    FORMA_PLATNOSCI      INTEGER,
    PLATNOSC_DNI         INTEGER,
    LIMIT                NUMERIC(18, 2),
    LIMIT_TYP            SMALLINT,
    LIMIT_2              NUMERIC(18, 2),
    LIMIT_TYP_2          SMALLINT,
    ID_OD                INTEGER,
    ID_UN                INTEGER,
    IS_W                 SMALLINT,
    IS_ZB                SMALLINT,
    IS_OD                SMALLINT,
    IS_UN                SMALLINT,
    IS_OK                SMALLINT,
    OPIS                 VARCHAR(500),
    TYP_WAZENIA          INTEGER DEFAULT 0,
    ID_TAB_2             INTEGER,
    ID_USER              INTEGER,
    DATA_EDYCJI          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_TYP ON UMOWY (TYP_UMOWY, USUNIETY);
CREATE INDEX IX_UMOWY_KLIENT ON UMOWY (ID_KLIENT);

CREATE TABLE UMOWY_POZYCJE_GRUPY (
    ID         INTEGER NOT NULL,
    LIMIT      NUMERIC(18, 2) DEFAULT 0,
    LIMIT_TYP  SMALLINT DEFAULT 0,
    USUNIETY   SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_POZYCJE_GRUPY PRIMARY KEY (ID)
);

CREATE TABLE UMOWY_POZYCJE (
    ID                      INTEGER NOT NULL,
    ID_UMOWY                INTEGER NOT NULL,
    ID_PRODUKT              INTEGER,
    PRODUKT_KOD             VARCHAR(25),
    PRODUKT_WARTOSC         VARCHAR(255),
    CENA_JEDN               NUMERIC(16, 5) DEFAULT 0,
    VAT                     INTEGER DEFAULT 0,
    VAT_TYP                 SMALLINT DEFAULT 0,
    RABAT                   INTEGER DEFAULT 0,
    LIMIT_OD                NUMERIC(18, 2) DEFAULT 0,
    LIMIT                   NUMERIC(18, 2) DEFAULT 0,
    LIMIT_TYP               SMALLINT DEFAULT 0,
    ID_UMOWY_POZYCJE_GRUPY  INTEGER,
    ZA_SZTUKE               SMALLINT DEFAULT 0,
    ID_WALUTA               INTEGER DEFAULT 0,
    ID_USER                 INTEGER,
    USUNIETY                SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_POZYCJE PRIMARY KEY (ID),
    CONSTRAINT FK_UMOWY_POZYCJE_UMOWY FOREIGN KEY (ID_UMOWY) REFERENCES UMOWY (ID)
);
CREATE INDEX IX_UMOWY_POZYCJE_PRODUKT ON UMOWY_POZYCJE (ID_PRODUKT, USUNIETY);
CREATE INDEX IX_UMOWY_POZYCJE_GRUPA ON UMOWY_POZYCJE (ID_UMOWY_POZYCJE_GRUPY);

CREATE TABLE UMOWY_PLIKI (
    ID           INTEGER NOT NULL,
    ID_UMOWY     INTEGER NOT NULL,
    NAZWA_PLIKU  VARCHAR(255),
    ID_USER      INTEGER,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_PLIKI PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_PLIKI_UMOWA ON UMOWY_PLIKI (ID_UMOWY);

CREATE TABLE UMOWY_MAGAZYN (
    ID          INTEGER NOT NULL,
    ID_UMOWY    INTEGER NOT NULL,
    ID_MAGAZYN  INTEGER NOT NULL,
    ID_USER     INTEGER,
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_MAGAZYN PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_MAGAZYN_UMOWA ON UMOWY_MAGAZYN (ID_UMOWY);

CREATE TABLE UMOWY_TAB_4 (
    ID         INTEGER NOT NULL,
    ID_UMOWY   INTEGER NOT NULL,
    ID_TAB_4   INTEGER NOT NULL,
    ID_USER    INTEGER,
    USUNIETY   SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_TAB_4 PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_TAB_4_UMOWA ON UMOWY_TAB_4 (ID_UMOWY);

-- The accepted masses of a product in a window of time.
CREATE INDEX IX_WAZENIA_PRODUKT_WYJAZD ON WAZENIA (ID_TAB_1, DATA_WYJAZD);

SET TERM ^ ;

-- --- storing ------------------------------------------------------------------------------

-- --- reading ------------------------------------------------------------------------------

-- --- accepted masses ----------------------------------------------------------------------

-- --- the limit check ----------------------------------------------------------------------

-- --- the reports --------------------------------------------------------------------------

-- --- prices -------------------------------------------------------------------------------

SET TERM ; ^
