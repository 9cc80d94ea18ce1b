-- Invoices: VAT and RR invoices and their corrections (FAKTURY), their lines
-- (FAKTURY_POZYCJE), the weighings each line invoices (FAKTURY_POZYCJE_WAZENIA), the
-- customers' discounts on products (FAKTURY_RABATY), the one routine that prices a
-- weighing, and the procedures of the invoice data module.
--
-- Series and numbers. A series is a document kind (TYP: 0 VAT, 1 RR) with or without
-- correction (KOREKTA). FV_POBIERZ_NR_FAKTURY gives 1 + the highest LP of the series'
-- live invoices issued in the current year (numbering settings 0 and 2) or month (1).
-- Two live invoices of a series never share a number text: NR_SERII holds the series
-- and the number ("0/0/07/2024") while an invoice is live (NULL once deleted, or when
-- the number is blank) under a unique constraint, and FV_ZAPISZ_FAKTURE answers -10 for a number the series holds, also
-- when another station stores it at the same moment.
--
-- Weighing links. A weighing sits on one live invoice line plus that line's
-- corrections (a correction's lines name the line they correct, ID_POZYCJA_FV_PARENT,
-- and every link keeps the first line of that chain, ID_POZYCJA_GLOWNA). Any other link
-- is refused (EX_WAZENIE_ZAFAKTUROWANE) inside the caller's transaction, so a save that
-- would put a weighing on two invoices stores nothing. The weighing row is locked
-- before the check, so two stations invoicing one weighing at once cannot both pass.
-- WAZENIA.FV_ID and FV_NUMER name the invoice of the chain's first line; they are kept
-- in step with every link written or removed, and cleared when the last one goes.
--
-- Prices. FV_CENA_WAZENIA prices one weighing for a customer and a currency: the
-- weighing's own price (WAZENIA_CENY), else the product's price-list entry for the
-- weighing's direction (weighing type 2 is an issue, any other an intake), net mass
-- (LIMIT_OD up to, not including, LIMIT_DO; the highest LIMIT_OD wins) and currency,
-- else the product's own price. Prices of weighings and products are PLN prices: for
-- another currency only a price-list entry in that currency gives a price (0 without
-- one). Then the customer's discount on the product, else the product's own. Prices are
-- per kilogram, or per piece for a product sold by the piece (one with a piece mass,
-- on a weighing with a piece count: unit 2). Cash slips and contracts extend this
-- routine (CREATE OR ALTER) rather than price weighings anew.

-- Invoice units with a fixed meaning: 0 kilogram, 1 tonne, 2 piece, 3 cubic metre.
-- The units that came with the database had tonne and piece the other way round; no
-- document stored a unit before invoices, so the two numbers are swapped.
UPDATE SLOWNIKI SET ID_SLOWNIK = 1 WHERE ID = 3 AND TYP_ELEMENTU = 1 AND ID_SLOWNIK = 2 AND KOD_ELEMENTU = 't';
UPDATE SLOWNIKI SET ID_SLOWNIK = 2 WHERE ID = 2 AND TYP_ELEMENTU = 1 AND ID_SLOWNIK = 1 AND KOD_ELEMENTU = 'szt.';

CREATE GENERATOR GEN_FAKTURY_ID;
CREATE GENERATOR GEN_FAKTURY_POZYCJE_ID;
CREATE GENERATOR GEN_FAKTURY_POZ_WAZ_ID;
CREATE GENERATOR GEN_FAKTURY_RABATY_ID;

CREATE TABLE FAKTURY (
    ID                    INTEGER NOT NULL,
    TYP                   INTEGER DEFAULT 0 NOT NULL,
    KOREKTA               SMALLINT DEFAULT 0 NOT NULL,
    LP                    INTEGER,
    NR_FAKTURY            VARCHAR(50),
    NR_SERII              VARCHAR(70),
    ROK                   INTEGER,
    MIESIAC               INTEGER,
    DATA_FAKTURY          TIMESTAMP,
    DATA_SPRZEDAZY        TIMESTAMP,
    FORMA_ZAPLATY         INTEGER DEFAULT 0,
    PRZELEW_DNI           INTEGER DEFAULT 0,
    SUMA_DO_ZAPLATY       DECIMAL(18, 2) DEFAULT 0,
    ZAPLACONO             DECIMAL(18, 2) DEFAULT 0,
    OPIS                  VARCHAR(255),
    WYSTAWIL              VARCHAR(255),
    ID_SPRZEDAWCA         INTEGER,
    SPRZEDAWCA_NAZWA      VARCHAR(255),
    SPRZEDAWCA_ADRES      VARCHAR(255),
    SPRZEDAWCA_POCZTA     VARCHAR(255),
    SPRZEDAWCA_NIP        VARCHAR(255),
    SPRZEDAWCA_BANK       VARCHAR(255),
    SPRZEDAWCA_KONTO      VARCHAR(255),
    ID_KLIENT             INTEGER,
    KLIENT_KOD            VARCHAR(25),
    KLIENT_NAZWA          VARCHAR(255),
    KLIENT_ADRES          VARCHAR(255),
    KLIENT_POCZTA         VARCHAR(255),
    KLIENT_NIP            VARCHAR(255),
    ID_ODBIORCA           INTEGER,
    ODBIORCA_NAZWA        VARCHAR(255),
    ODBIORCA_ADRES        VARCHAR(255),
    ODBIORCA_POCZTA       VARCHAR(255),
    ODBIORCA_NIP          VARCHAR(255),
    ID_FAKTURY_NAD        INTEGER,
    ID_WALUTA             INTEGER DEFAULT 0,
    ODWR_OBCIAZ           SMALLINT DEFAULT 0,
    RR_F_PROMOCJI         VARCHAR(100),
    RR_F_PROM_KWOTA       DECIMAL(18, 2) DEFAULT 0,
    RR_BEZ_ZWROTU_KWOTA   DECIMAL(18, 2) DEFAULT 0,
    RR_TYP_DOKUMENTU_ID   INTEGER,
    RR_TYP_DOKUMENTU      VARCHAR(50),
    RR_SERIA_DOKUMENTU    VARCHAR(50),
    RR_NUMER_DOKUMENTU    VARCHAR(50),
    RR_WYDAWCA_DOKUMENTU  VARCHAR(100),
    RR_DATA_DOKUMENTU     TIMESTAMP,
    RR_NAZWA_BANKU        VARCHAR(100),
    RR_NUMER_KONTA        VARCHAR(50),
    PATH_TO_FILE          VARCHAR(500),
    ID_USER               INTEGER,
    DATA_DODANIA          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY              SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FAKTURY PRIMARY KEY (ID),
    CONSTRAINT UQ_FAKTURY_NR_SERII UNIQUE (NR_SERII)
);
CREATE INDEX IX_FAKTURY_SERIA ON FAKTURY (TYP, KOREKTA, ROK, MIESIAC, LP);
CREATE INDEX IX_FAKTURY_NAD ON FAKTURY (ID_FAKTURY_NAD);
CREATE DESCENDING INDEX IX_FAKTURY_LISTA ON FAKTURY (DATA_FAKTURY, ID);

CREATE TABLE FAKTURY_POZYCJE (
    ID                    INTEGER NOT NULL,
    ID_FAKTURA            INTEGER NOT NULL,
    LP                    INTEGER,
    ID_PRODUKT            INTEGER,
    PRODUKT_NAZWA         VARCHAR(255),
    PRODUKT_KOD           VARCHAR(50),
    PRODUKT_PKWIU         VARCHAR(255),
    PRODUKT_OZN           VARCHAR(255),
    PRODUKT_ILOSC         DECIMAL(15, 4) DEFAULT 0,
    PRODUKT_CENA_JEDN     DECIMAL(16, 5) DEFAULT 0,
    CENA_NETTO            DECIMAL(18, 2) DEFAULT 0,
    VAT_PROCENT           INTEGER DEFAULT 0,
    VAT_TYP               INTEGER DEFAULT 0,
    VAT_WARTOSC           DECIMAL(18, 2) DEFAULT 0,
    CENA_BRUTTO           DECIMAL(18, 2) DEFAULT 0,
    RABAT_PROCENT         INTEGER DEFAULT 0,
    RABAT_WARTOSC         DECIMAL(18, 2) DEFAULT 0,
    JM                    INTEGER DEFAULT 0,
    ID_POZYCJA_FV_PARENT  INTEGER,
    ID_WAZENIE            INTEGER,
    ID_USER               INTEGER,
    DATA_DODANIA          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY              SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FAKTURY_POZYCJE PRIMARY KEY (ID),
    CONSTRAINT FK_FAKTURY_POZYCJE_FV FOREIGN KEY (ID_FAKTURA) REFERENCES FAKTURY (ID)
);
CREATE INDEX IX_FAKTURY_POZYCJE_PARENT ON FAKTURY_POZYCJE (ID_POZYCJA_FV_PARENT);

CREATE TABLE FAKTURY_POZYCJE_WAZENIA (
    ID                 INTEGER NOT NULL,
    ID_POZYCJA_FV      INTEGER NOT NULL,
    ID_WAZENIA         INTEGER NOT NULL,
    ID_POZYCJA_GLOWNA  INTEGER NOT NULL,
    CONSTRAINT PK_FAKTURY_POZYCJE_WAZENIA PRIMARY KEY (ID),
    CONSTRAINT UQ_FAKTURY_POZYCJE_WAZENIA UNIQUE (ID_POZYCJA_FV, ID_WAZENIA),
    CONSTRAINT FK_FAKTURY_POZ_WAZ_POZ FOREIGN KEY (ID_POZYCJA_FV) REFERENCES FAKTURY_POZYCJE (ID),
    CONSTRAINT FK_FAKTURY_POZ_WAZ_WAZ FOREIGN KEY (ID_WAZENIA) REFERENCES WAZENIA (ID)
);
CREATE INDEX IX_FAKTURY_POZ_WAZ_WAZENIE ON FAKTURY_POZYCJE_WAZENIA (ID_WAZENIA);

CREATE TABLE FAKTURY_RABATY (
    ID         INTEGER NOT NULL,
    ID_KLIENT  INTEGER NOT NULL,
    ID_TAB_1   INTEGER NOT NULL,
    RABAT      INTEGER DEFAULT 0,
    USUNIETY   SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FAKTURY_RABATY PRIMARY KEY (ID)
);
CREATE INDEX IX_FAKTURY_RABATY_KLIENT ON FAKTURY_RABATY (ID_KLIENT, ID_TAB_1);

CREATE EXCEPTION EX_WAZENIE_ZAFAKTUROWANE 'The weighing is on another invoice already';
CREATE EXCEPTION EX_FAKTURA_NIE_ISTNIEJE 'No such invoice';
