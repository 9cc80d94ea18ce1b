-- The yearly environmental-fee statements: a head (year and own enterprise) with its
-- stored-waste, dust and gas, boiler-house and engine parts and their lines; the
-- register of the decisions and permits the parts cite; the fee rates of the waste
-- products. Amounts are exact (NUMERIC); masses in kilograms. Nothing is removed: a
-- row sent with USUNIETY 1 is marked and left out of every select.
--
-- Rules the program leaves to these procedures:
--   - Every *_INS_UPD / *_INS procedure takes the row's ID (0 or less for a new row)
--     and returns the row's id in NEW_ID; an ID that names no row returns 0, so the
--     program's save fails instead of writing lines under nothing.
--   - PR_SPR_OPLATY_SROD_INS_UPD with USUNIETY 1 on a stored head only marks it (the
--     user who did it and when): its year and enterprise stay as they were. The parts
--     and lines of a marked head stay as stored; every select of a head leaves a
--     marked head out, so its parts are not reached.
--   - The selects return the live rows of their parent in the order they were stored.
--   - PR_SPR_DOKUMENTY_SELECT: an empty TEKST lists every live document; any other text
--     matches any part of the description, letter case ignored. A document still cited
--     by a stored statement may be marked deleted: the statements keep their copy of
--     its text and dates.
--   - PR_ODPADY_STAWKI_INSERT_UPDATE: USUNIETY 1 marks the row ID. Otherwise the
--     product is ID_PRODUKT, or when that is 0 the live product of table 1 whose code
--     (KOD) or waste code (the waste catalogue entry's KOD) equals KOD_PRODUKTU, blanks
--     around ignored; a code that names no product stores nothing and returns 0. The
--     rate of that product, year and rate type is updated when it exists, else added;
--     NEW_ID is its id. So an edited rate whose year changed stands beside the old one.
--   - PR_ODPADY_STAWKI_SELECT: the live rates of TYP_STAWKI of one product, or of every
--     product when ID_PRODUKT_IN is 0 or less, by year (newest first) and product code.

CREATE GENERATOR GEN_SPR_OPLATY_ID;

CREATE TABLE SPR_OPLATY_SROD (
    ID                 INTEGER NOT NULL,
    ROK                INTEGER,
    ID_FIRMA_LICENCJA  INTEGER,
    USUNIETY           SMALLINT DEFAULT 0 NOT NULL,
    ID_USER            INTEGER,
    DATA_EDYCJI        TIMESTAMP,
    CONSTRAINT PK_SPR_OPLATY_SROD PRIMARY KEY (ID)
);
CREATE INDEX IX_SPR_OPLATY_SROD_ROK ON SPR_OPLATY_SROD (ROK);

CREATE TABLE SPR_OPLATY_SKLAD (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_SROD  INTEGER NOT NULL,
    MIEJSCE_NAZWA       VARCHAR(250),
    MIEJSCE_ADRES       VARCHAR(250),
    MIEJSCE_GMINA       VARCHAR(250),
    MIEJSCE_POWIAT      VARCHAR(250),
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_SKLAD PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_SKLAD FOREIGN KEY (ID_SPR_OPLATY_SROD) REFERENCES SPR_OPLATY_SROD (ID)
);

CREATE TABLE SPR_OPLATY_SKLAD_DOK (
    ID                   INTEGER NOT NULL,
    ID_SPR_OPLATY_SKLAD  INTEGER NOT NULL,
    TYP_DOK              INTEGER,
    ID_DOK               INTEGER,
    DOK_TEXT             VARCHAR(2000),
    DATA_OD              DATE,
    DATA_DO              DATE,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    ID_USER              INTEGER,
    CONSTRAINT PK_SPR_OPLATY_SKLAD_DOK PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_SKLAD_DOK FOREIGN KEY (ID_SPR_OPLATY_SKLAD) REFERENCES SPR_OPLATY_SKLAD (ID)
);

CREATE TABLE SPR_OPLATY_SKLAD_ODPADY (
    ID                   INTEGER NOT NULL,
    ID_SPR_OPLATY_SKLAD  INTEGER NOT NULL,
    ID_TAB_1             INTEGER,
    KOD_ODPADU           VARCHAR(25),
    NAZWA                VARCHAR(255),
    MASA                 NUMERIC(18, 3) DEFAULT 0,
    WSPOLCZYNNIK_IK      NUMERIC(18, 4) DEFAULT 0,
    OPLATA_JEDN          NUMERIC(18, 4) DEFAULT 0,
    LICZBA_DOB           INTEGER DEFAULT 0,
    STAN_UWODNIENIA      INTEGER DEFAULT 0,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    ID_USER              INTEGER,
    CONSTRAINT PK_SPR_OPLATY_SKLAD_ODPADY PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_SKLAD_ODPADY FOREIGN KEY (ID_SPR_OPLATY_SKLAD) REFERENCES SPR_OPLATY_SKLAD (ID)
);

CREATE TABLE SPR_OPLATY_GAZY (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_SROD  INTEGER NOT NULL,
    EMISJA_INSTALACJA   VARCHAR(250),
    ZRODLO_POWSTANIA    VARCHAR(250),
    ADRES_1             VARCHAR(250),
    GMINA_1             VARCHAR(250),
    POWIAT_1            VARCHAR(250),
    ADRES_2             VARCHAR(250),
    GMINA_2             VARCHAR(250),
    POWIAT_2            VARCHAR(250),
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_GAZY PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_GAZY FOREIGN KEY (ID_SPR_OPLATY_SROD) REFERENCES SPR_OPLATY_SROD (ID)
);

CREATE TABLE SPR_OPLATY_GAZY_ZR (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_GAZY  INTEGER NOT NULL,
    ADRES               VARCHAR(500),
    RODZAJ_INSTALACJI   VARCHAR(255),
    MOC_NOMINALNA       NUMERIC(18, 6) DEFAULT 0,
    URZADZ_OCHRONNE     VARCHAR(255),
    ID_DOK              INTEGER,
    DOK_TEXT            VARCHAR(2000),
    DOK_DATA_OD         DATE,
    DOK_DATA_DO         DATE,
    ZUZYCIE             NUMERIC(18, 6) DEFAULT 0,
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_GAZY_ZR PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_GAZY_ZR FOREIGN KEY (ID_SPR_OPLATY_GAZY) REFERENCES SPR_OPLATY_GAZY (ID)
);

CREATE TABLE SPR_OPLATY_GAZY_PYLY (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_GAZY  INTEGER NOT NULL,
    SUBSTANCJA          VARCHAR(255),
    SKUTECZNOSC_OCHR    NUMERIC(18, 6) DEFAULT 0,
    WSKAZNIK_EMISJI     NUMERIC(18, 6) DEFAULT 0,
    WIELKOSC_EMISJI     NUMERIC(18, 6) DEFAULT 0,
    STAWKA_JEDN         NUMERIC(18, 6) DEFAULT 0,
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_GAZY_PYLY PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_GAZY_PYLY FOREIGN KEY (ID_SPR_OPLATY_GAZY) REFERENCES SPR_OPLATY_GAZY (ID)
);

CREATE TABLE SPR_OPLATY_GAZY_PALIWO (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_GAZY  INTEGER NOT NULL,
    PALIWO              VARCHAR(255),
    ZUZYCIE             NUMERIC(18, 6) DEFAULT 0,
    WARTOSC_OPALOWA     NUMERIC(18, 6) DEFAULT 0,
    ZAWARTOSC_POPIOLU   NUMERIC(18, 6) DEFAULT 0,
    ZAWARTOSC_SIARKI    NUMERIC(18, 6) DEFAULT 0,
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_GAZY_PALIWO PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_GAZY_PALIWO FOREIGN KEY (ID_SPR_OPLATY_GAZY) REFERENCES SPR_OPLATY_GAZY (ID)
);

CREATE TABLE SPR_OPLATY_KOTLOWNIA (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_SROD  INTEGER NOT NULL,
    GMINA               VARCHAR(250),
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_KOTLOWNIA PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_KOTLOWNIA FOREIGN KEY (ID_SPR_OPLATY_SROD) REFERENCES SPR_OPLATY_SROD (ID)
);

CREATE TABLE SPR_OPLATY_KOTL_DETAL (
    ID                       INTEGER NOT NULL,
    ID_SPR_OPLATY_KOTLOWNIA  INTEGER NOT NULL,
    RODZAJ_KOTLA             VARCHAR(255),
    KATEGORIA                INTEGER,
    LICZBA_KOTLOW            INTEGER DEFAULT 0,
    ZUZYCIE                  NUMERIC(18, 6) DEFAULT 0,
    JEDN_OPLATA              NUMERIC(18, 6) DEFAULT 0,
    TYP_OPLATY               INTEGER DEFAULT 0,
    USUNIETY                 SMALLINT DEFAULT 0 NOT NULL,
    ID_USER                  INTEGER,
    CONSTRAINT PK_SPR_OPLATY_KOTL_DETAL PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_KOTL_DETAL FOREIGN KEY (ID_SPR_OPLATY_KOTLOWNIA) REFERENCES SPR_OPLATY_KOTLOWNIA (ID)
);

CREATE TABLE SPR_OPLATY_TRANSPORT (
    ID                  INTEGER NOT NULL,
    ID_SPR_OPLATY_SROD  INTEGER NOT NULL,
    USUNIETY            SMALLINT DEFAULT 0 NOT NULL,
    ID_USER             INTEGER,
    CONSTRAINT PK_SPR_OPLATY_TRANSPORT PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_TRANSPORT FOREIGN KEY (ID_SPR_OPLATY_SROD) REFERENCES SPR_OPLATY_SROD (ID)
);

CREATE TABLE SPR_OPLATY_TRANS_DETAL (
    ID                       INTEGER NOT NULL,
    ID_SPR_OPLATY_TRANSPORT  INTEGER NOT NULL,
    RODZAJ_PALIWA            VARCHAR(255),
    KATEGORIA                INTEGER,
    ZUZYCIE                  NUMERIC(18, 6) DEFAULT 0,
    JEDN_OPLATA              NUMERIC(18, 6) DEFAULT 0,
    USUNIETY                 SMALLINT DEFAULT 0 NOT NULL,
    ID_USER                  INTEGER,
    CONSTRAINT PK_SPR_OPLATY_TRANS_DETAL PRIMARY KEY (ID),
    CONSTRAINT FK_SPR_OPLATY_TRANS_DETAL FOREIGN KEY (ID_SPR_OPLATY_TRANSPORT) REFERENCES SPR_OPLATY_TRANSPORT (ID)
);

CREATE GENERATOR GEN_SPR_DOKUMENTY_ID;

CREATE TABLE SPR_DOKUMENTY (
    ID                      INTEGER NOT NULL,
    OPIS                    VARCHAR(2000),
    DATA_OD                 DATE,
    DATA_DO                 DATE,
    USUNIETY                SMALLINT DEFAULT 0 NOT NULL,
    ID_UZYTKOWNIK_EDYTOWAL  INTEGER,
    DATA_EDYCJI             TIMESTAMP,
    CONSTRAINT PK_SPR_DOKUMENTY PRIMARY KEY (ID)
);

CREATE GENERATOR GEN_ODPADY_STAWKI_ID;

CREATE TABLE ODPADY_STAWKI (
    ID             INTEGER NOT NULL,
    ID_PRODUKT     INTEGER NOT NULL,
    ROK            INTEGER NOT NULL,
    TYP_STAWKI     INTEGER DEFAULT 0 NOT NULL,
    STAWKA_BEZ_UW  NUMERIC(18, 2) DEFAULT 0,
    STAWKA_PO_UW   NUMERIC(18, 2) DEFAULT 0,
    IMPORT         SMALLINT DEFAULT 0,
    USUNIETY       SMALLINT DEFAULT 0 NOT NULL,
    DATA_EDYCJI    TIMESTAMP,
    CONSTRAINT PK_ODPADY_STAWKI PRIMARY KEY (ID)
);
CREATE INDEX IX_ODPADY_STAWKI_PRODUKT ON ODPADY_STAWKI (ID_PRODUKT, ROK, TYP_STAWKI);

SET TERM ^ ;

-- ---- writing ------------------------------------------------------------------------

-- ---- reading ------------------------------------------------------------------------

-- ---- statement documents ------------------------------------------------------------

-- ---- fee rates ----------------------------------------------------------------------

SET TERM ; ^
