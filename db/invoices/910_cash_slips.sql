-- Cash slips: KP (cash received) and KW (cash paid), their lines, their numbering, and
-- what a slip made from weighings starts with.
--
-- Numbers. KP_LP and KP_ROK are the running number and the year of a slip's number
-- ("12/2024": 12 and 2024; "12": 12 and the year the client sends). KP_GENERUJ_NBR
-- gives 1 + the highest KP_LP of the live slips of the kind in the current year. Two
-- live slips of one kind never hold one number in one year: NR_SERII ("0/2024/12", or
-- the number text itself when it has no running number) is unique while a slip is
-- live (NULL once deleted, or when the number is blank), and KP_DANE_INSERT_UPDATE
-- answers -1 for a number the kind holds, also when another station stores it at the
-- same moment.
--
-- Prices. KP_WAZENIA_SELECT prices each weighing through FV_CENA_WAZENIA, the routine
-- of the invoices, so a weighing costs the same on a slip and on an invoice.

CREATE GENERATOR GEN_KP_DANE_ID;
CREATE GENERATOR GEN_KP_POZYCJE_ID;

CREATE TABLE KP_DANE (
    ID                   INTEGER NOT NULL,
    TYP_KWITU            SMALLINT DEFAULT 0 NOT NULL,
    NR_KP                VARCHAR(25),
    KP_LP                INTEGER,
    KP_ROK               INTEGER,
    NR_SERII             VARCHAR(60),
    ID_FIRMA_LICENCJA    INTEGER,
    FIRMA_LICENCJA_DANE  VARCHAR(2000),
    DATA_WYSTAWIENIA     TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    ID_KLIENT            INTEGER,
    KLIENT_DANE          VARCHAR(2000),
    ID_USER_DODAL        INTEGER,
    ID_USER              INTEGER,
    SUMA                 DECIMAL(18, 2) DEFAULT 0,
    TYP_PLATNOSCI        INTEGER DEFAULT 0,
    PLATNOSC_DNI         INTEGER DEFAULT 7,
    ID_WALUTA            INTEGER DEFAULT 0,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KP_DANE PRIMARY KEY (ID),
    CONSTRAINT UQ_KP_DANE_NR_SERII UNIQUE (NR_SERII)
);
CREATE DESCENDING INDEX IX_KP_DANE_LISTA ON KP_DANE (DATA_WYSTAWIENIA, ID);
CREATE INDEX IX_KP_DANE_NUMER ON KP_DANE (TYP_KWITU, KP_ROK, KP_LP);

CREATE TABLE KP_POZYCJE (
    ID            INTEGER NOT NULL,
    ID_KP         INTEGER NOT NULL,
    LP            INTEGER,
    ID_PRODUKT    INTEGER,
    PRODUKT_DANE  VARCHAR(500),
    KWOTA_NETTO   DECIMAL(18, 2) DEFAULT 0,
    VAT           INTEGER DEFAULT 0,
    VAT_TYP       INTEGER DEFAULT 0,
    KWOTA         DECIMAL(18, 2) DEFAULT 0,
    MA_KONTO      VARCHAR(50),
    ID_FAKTURY    INTEGER,
    ID_WAZENIA    INTEGER,
    ID_USER       INTEGER,
    DATA_DODANIA  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY      SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KP_POZYCJE PRIMARY KEY (ID),
    CONSTRAINT FK_KP_POZYCJE_KP FOREIGN KEY (ID_KP) REFERENCES KP_DANE (ID)
);
CREATE INDEX IX_KP_POZYCJE_WAZENIE ON KP_POZYCJE (ID_WAZENIA);
