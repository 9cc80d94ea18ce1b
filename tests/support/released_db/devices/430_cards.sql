-- The register of data sets ("cards"): a bundle of weighing data called up by a
-- proximity-card, remote-control or PIN number or by the vehicle's plate; the
-- elements a card terminal may offer for each card; and the ordered products a
-- card may be weighed for. The procedures over them come with the dictionaries
-- (db/dictionaries/570_cards.sql), whose tables they read.

CREATE GENERATOR GEN_KARTY_ID;
CREATE GENERATOR GEN_TERMINAL_KARTY_ID;
CREATE GENERATOR GEN_KARTY_PRODUKTY_ID;

CREATE TABLE KARTY (
    ID                     INTEGER NOT NULL,
    ID_ZESTAWU             VARCHAR(50),
    NR_KARTY_ZBL           VARCHAR(50),
    NR_REJESTRACYJNY       VARCHAR(50),
    NR_NACZEPY             VARCHAR(50),
    ID_KLIENT              INTEGER,
    ID_TAB_1                  INTEGER,
    ID_TAB_2                  INTEGER,
    ID_TAB_3                  INTEGER,
    ID_TAB_4                  INTEGER,
    ID_TAB_5                  INTEGER,
    ID_TAB_6                  INTEGER,
    ID_TAB_7                  INTEGER,
    ID_TAB_8                  INTEGER,
    ID_TAB_9                  INTEGER,
    ID_TAB_10                 INTEGER,
    ID_TAB_11                 INTEGER,
    INFO_1                    VARCHAR(255),
    INFO_2                    VARCHAR(255),
    INFO_3                    VARCHAR(255),
    INFO_4                    VARCHAR(255),
    INFO_5                    VARCHAR(255),
    INFO_6                    VARCHAR(255),
    INFO_7                    VARCHAR(255),
    INFO_8                    VARCHAR(255),
    PRZYJECIE_WYDANIE      SMALLINT,
    WAZENIE_POJEDYNCZE     SMALLINT DEFAULT 0,
    WAZENIE_PODWOJNE       SMALLINT DEFAULT 0,
    TAROWANIE              SMALLINT DEFAULT 0,
    BRAK_WAZ_TERMINAL      SMALLINT DEFAULT 0,
    MINUT                  INTEGER DEFAULT 0,
    ID_FIRMA_LICENCJA      INTEGER,
    IS_MASTER              SMALLINT DEFAULT 0,
    ID_OSIE_TYPY           INTEGER,
    NETTO_DEKLAROWANE      DECIMAL(18, 2) DEFAULT 0,
    JEDNORAZOWA            SMALLINT DEFAULT 0,
    ID_MYSQL               INTEGER,
    MASA_MIN               DECIMAL(18, 2) DEFAULT 0,
    AKTYWNA_OD             TIMESTAMP,
    AKTYWNA_DO             TIMESTAMP,
    ZANIECZYSZCZENIE_KG    DECIMAL(18, 2) DEFAULT 0,
    ZANIECZYSZCZENIE_PROC  DECIMAL(18, 2) DEFAULT 0,
    AXAPTA_ID              INTEGER,
    USUNIETY               SMALLINT DEFAULT 0 NOT NULL,
    ID_USER                INTEGER,
    DATA_MODYFIKACJI       TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_KARTY PRIMARY KEY (ID)
);
CREATE INDEX IX_KARTY_NR ON KARTY (NR_KARTY_ZBL);
CREATE INDEX IX_KARTY_NR_REJ ON KARTY (NR_REJESTRACYJNY);
CREATE INDEX IX_KARTY_KLIENT ON KARTY (ID_KLIENT);

CREATE TABLE TERMINAL_KARTY (
    ID        INTEGER NOT NULL,
    ID_KARTY  INTEGER NOT NULL,
    ID_FIELD  INTEGER NOT NULL,
    AKTYWNY   SMALLINT DEFAULT 1,
    CONSTRAINT PK_TERMINAL_KARTY PRIMARY KEY (ID),
    CONSTRAINT UQ_TERMINAL_KARTY UNIQUE (ID_KARTY, ID_FIELD)
);

CREATE TABLE KARTY_PRODUKTY (
    ID            INTEGER NOT NULL,
    ID_KARTY_ZBL  INTEGER NOT NULL,
    ID_PRODUKT    INTEGER NOT NULL,
    LP            INTEGER NOT NULL,
    ID_WAZENIA    INTEGER,
    ID_USER       INTEGER,
    DATA_MODYFIKACJI TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_KARTY_PRODUKTY PRIMARY KEY (ID)
);
CREATE INDEX IX_KARTY_PRODUKTY_KARTA ON KARTY_PRODUKTY (ID_KARTY_ZBL, LP);
