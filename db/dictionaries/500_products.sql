-- Dictionary table one: the products, their recipe lines (a composite product is
-- made of other products in given shares) and their price list. Row 1 of TAB_1 is
-- the built-in "- - -" product that stands for no value; it is never deleted.
--
-- Searches take every value as a parameter. The text matches the code or the name
-- anywhere, without regard to letter case. The weighing-related narrowing inputs
-- (plate, customer, tab-four record, dates, search mode, customer ids) are accepted
-- here and not applied: they need the weighing register's columns, and the weighing
-- subsystem redefines the search (CREATE OR ALTER) when it adds them.
--
-- The Polish collation named by the sortable grids' ORDER BY clauses.

CREATE COLLATION UNICODE_PL_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=pl_PL';

CREATE GENERATOR GEN_TAB_1_ID;
CREATE GENERATOR GEN_TAB_1_RECEPTURA_ID;
CREATE GENERATOR GEN_TAB_1_CENA_ID;

CREATE TABLE TAB_1 (
    ID                     INTEGER NOT NULL,
    KOD                    VARCHAR(50),
    WARTOSC                VARCHAR(255),
    NUMER_PRODUKTU         VARCHAR(25),
    ID_ODPADU              INTEGER,
    NIEBEZPIECZNY          INTEGER DEFAULT 0,
    CENA_JEDN              DECIMAL(18, 5) DEFAULT 0,
    STAWKA_VAT             INTEGER,
    ID_FROM_ERP            INTEGER,
    PKWIU                  VARCHAR(255),
    RABAT                  INTEGER DEFAULT 0,
    WARTOSC_DLA_FV         VARCHAR(255),
    MASA_1_SZTUKI          DECIMAL(18, 2) DEFAULT 0,
    OPIS_DLA_FV            VARCHAR(255),
    CZY_ODPAD              INTEGER DEFAULT 0,
    ZANIECZYSZCZENIE_KG    DECIMAL(18, 2) DEFAULT 0,
    ZANIECZYSZCZENIE_PROC  DECIMAL(18, 2) DEFAULT 0,
    VAT_TYP                INTEGER DEFAULT 0,
    ODWR_OBCIAZ            SMALLINT DEFAULT 0,
    TYP                    INTEGER DEFAULT 0,
    OPIS                   VARCHAR(255),
    OZNACZENIE             VARCHAR(255),
    NR_NORMY               VARCHAR(100),
    NR_JEDN_CERT           VARCHAR(100),
    NR_CERTYFIKATU         VARCHAR(100),
    DATA_RECEPTURY         TIMESTAMP,
    TYP_OPERACJI           INTEGER,
    GESTOSC                DECIMAL(18, 5) DEFAULT 0,
    USUNIETY               SMALLINT DEFAULT 0 NOT NULL,
    ID_USER                INTEGER,
    DATA_MODYFIKACJI       TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_TAB_1 PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_1_KOD ON TAB_1 (KOD);
CREATE INDEX IX_TAB_1_WARTOSC ON TAB_1 (WARTOSC);

INSERT INTO TAB_1 (ID, KOD, WARTOSC) VALUES (1, '', '- - -');
SET GENERATOR GEN_TAB_1_ID TO 1;

CREATE TABLE TAB_1_RECEPTURA (
    ID               INTEGER NOT NULL,
    ID_TAB_1_MAIN    INTEGER NOT NULL,
    ID_TAB_1_RECEPT  INTEGER NOT NULL,
    WARTOSC_PROC     DECIMAL(18, 4) DEFAULT 0,
    USUNIETY         SMALLINT DEFAULT 0 NOT NULL,
    ID_USER          INTEGER,
    CONSTRAINT PK_TAB_1_RECEPTURA PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_1_RECEPTURA_MAIN ON TAB_1_RECEPTURA (ID_TAB_1_MAIN);
CREATE INDEX IX_TAB_1_RECEPTURA_RECEPT ON TAB_1_RECEPTURA (ID_TAB_1_RECEPT);

-- Prices of a product. ID_TYP_WAZENIA 0 intake, 1 issue; ID_WALUTA 0 PLN, 1 EUR,
-- 2 GBP; ID_MAGAZYN NULL for any store; LIMIT_DO NULL for no upper end (kilograms).
CREATE TABLE TAB_1_CENA (
    ID              INTEGER NOT NULL,
    ID_TAB_1        INTEGER NOT NULL,
    CENA_JEDN       DECIMAL(18, 5),
    STAWKA_VAT      INTEGER,
    LIMIT_OD        DECIMAL(18, 4) DEFAULT 0,
    LIMIT_DO        DECIMAL(18, 4),
    OPIS            VARCHAR(255),
    ID_TYP_WAZENIA  INTEGER DEFAULT 0,
    ID_MAGAZYN      INTEGER,
    ID_WALUTA       INTEGER DEFAULT 0,
    VAT_TYP         INTEGER DEFAULT 0,
    ODWR_OBCIAZ     SMALLINT DEFAULT 0,
    USUNIETY        SMALLINT DEFAULT 0 NOT NULL,
    ID_USER         INTEGER,
    CONSTRAINT PK_TAB_1_CENA PRIMARY KEY (ID)
);
CREATE INDEX IX_TAB_1_CENA_PRODUCT ON TAB_1_CENA (ID_TAB_1);
