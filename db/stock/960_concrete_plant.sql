-- The concrete plant: customers' orders of concrete products for a construction site
-- and day, the jobs of the plant's concrete pumps at the sites, declarations of
-- conformity for the deliveries (weighings) of one product to one customer's site,
-- and what the price breakdown of a delivery or pump job reads: the mix components and
-- attributes of the products and the contracts or offers with their price items.
--
-- Products are dictionary 1 (TAB_1), sites dictionary 2, pumps dictionary 5. Rows are
-- never removed: a deletion marks them USUNIETY. A declaration's number is unique
-- among the live declarations (USUNIETY_ID is 0 for a live row, its own id once
-- deleted): a number another declaration has is answered with NEW_ID -1, and two
-- stations storing one number at once are kept apart by the unique constraint.
--
-- The mix components, product attributes, contracts and price items have no window
-- of their own: the plant's recipe or accounting system fills them.

CREATE GENERATOR GEN_ZAMOWIENIA_ID;
CREATE GENERATOR GEN_ZAMOWIENIA_TAB_1_ID;
CREATE GENERATOR GEN_VL_PRACA_POMPY_ID;
CREATE GENERATOR GEN_VL_DEKLARACJA_ID;
CREATE GENERATOR GEN_VL_DEKLARACJA_WAZENIE_ID;
CREATE GENERATOR GEN_VL_BETON_SKLAD_ID;
CREATE GENERATOR GEN_VL_ATRYBUTY_ID;
CREATE GENERATOR GEN_VL_UMOWY_ID;
CREATE GENERATOR GEN_VL_UMOWY_CENY_ID;

CREATE TABLE ZAMOWIENIA (
    ID                INTEGER NOT NULL,
    ID_KLIENT         INTEGER,
    ID_TAB_2          INTEGER,
    DATA_OD           TIMESTAMP,
    DATA_DO           TIMESTAMP,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ZAMOWIENIA PRIMARY KEY (ID)
);
CREATE INDEX IX_ZAMOWIENIA_DATA ON ZAMOWIENIA (DATA_OD);

CREATE TABLE ZAMOWIENIA_TAB_1 (
    ID                INTEGER NOT NULL,
    ID_ZAMOWIENIA     INTEGER NOT NULL,
    ID_TAB_1          INTEGER,
    ZAMOWIONO         DECIMAL(18, 2) DEFAULT 0,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ZAMOWIENIA_TAB_1 PRIMARY KEY (ID),
    CONSTRAINT FK_ZAMOWIENIA_TAB_1_ZAM FOREIGN KEY (ID_ZAMOWIENIA) REFERENCES ZAMOWIENIA (ID)
);

-- CZY_WYSLANO: NULL not for the accounting system, 0 waiting for its transfer, above 0
-- transferred (written by the transfer, never by the station).
CREATE TABLE VL_PRACA_POMPY (
    ID                INTEGER NOT NULL,
    ID_KLIENT         INTEGER,
    ID_TAB_2          INTEGER,
    ID_TAB_5          INTEGER,
    DATA_PRZYJAZDU    TIMESTAMP,
    DATA_WYJAZDU      TIMESTAMP,
    CZAS_POSTOJU      TIMESTAMP,
    RUROCIAG_STALOWY  INTEGER DEFAULT 0,
    RUROCIAG_GUMOWY   INTEGER DEFAULT 0,
    PRZESTAWIENIE     INTEGER DEFAULT 0,
    BRAK_UMYCIA       INTEGER DEFAULT 0,
    ILOSC             DECIMAL(18, 2) DEFAULT 0,
    CENA_NETTO        DECIMAL(18, 2) DEFAULT 0,
    VAT               INTEGER DEFAULT 0,
    CZY_WYSLANO       SMALLINT,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_VL_PRACA_POMPY PRIMARY KEY (ID)
);
CREATE INDEX IX_VL_PRACA_POMPY_DATA ON VL_PRACA_POMPY (DATA_PRZYJAZDU);

CREATE TABLE VL_DEKLARACJA (
    ID                     INTEGER NOT NULL,
    NR_LP                  INTEGER DEFAULT 0,
    NR_DEKLARACJI          VARCHAR(25) NOT NULL,
    DATA_OD                TIMESTAMP,
    DATA_DO                TIMESTAMP,
    DATA_DODANIA           TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    ID_FIRMA_LICENCJA      INTEGER,
    DOK_ODNIESIENIA        VARCHAR(255),
    DOK_ODNIESIENIA_TYTUL  VARCHAR(500),
    ID_TAB_1               INTEGER,
    ID_TAB_2               INTEGER,
    ID_KLIENT              INTEGER,
    CZY_WZ_NUMER           SMALLINT DEFAULT 1 NOT NULL,
    ILOSC                  DECIMAL(18, 2) DEFAULT 0,
    ID_USER                INTEGER,
    DATA_MODYFIKACJI       TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY               SMALLINT DEFAULT 0 NOT NULL,
    USUNIETY_ID            INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_VL_DEKLARACJA PRIMARY KEY (ID),
    CONSTRAINT UQ_VL_DEKLARACJA_NR UNIQUE (NR_DEKLARACJI, USUNIETY_ID)
);
CREATE INDEX IX_VL_DEKLARACJA_DATA ON VL_DEKLARACJA (DATA_DODANIA);

CREATE TABLE VL_DEKLARACJA_WAZENIE (
    ID                INTEGER NOT NULL,
    ID_VL_DEKLARACJA  INTEGER NOT NULL,
    ID_WAZENIE        INTEGER NOT NULL,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_VL_DEKLARACJA_WAZENIE PRIMARY KEY (ID),
    CONSTRAINT FK_VL_DEKL_WAZ_DEKL FOREIGN KEY (ID_VL_DEKLARACJA) REFERENCES VL_DEKLARACJA (ID),
    CONSTRAINT FK_VL_DEKL_WAZ_WAZENIE FOREIGN KEY (ID_WAZENIE) REFERENCES WAZENIA (ID)
);
CREATE INDEX IX_VL_DEKL_WAZ_WAZENIE ON VL_DEKLARACJA_WAZENIE (ID_WAZENIE);

-- The chloride class and further information of a concrete product.
CREATE TABLE VL_BETON_PRODUKT (
    ID_TAB_1  INTEGER NOT NULL,
    KLASA_CL  VARCHAR(50),
    INFO      VARCHAR(500),
    CONSTRAINT PK_VL_BETON_PRODUKT PRIMARY KEY (ID_TAB_1)
);

-- The mix components of a product (by its id or its recipe code): exposure class (kind
-- 2), consistency class (3), aggregate (7), watertightness (9), other properties (10-13).
CREATE TABLE VL_BETON_SKLAD (
    ID               INTEGER NOT NULL,
    ID_TAB_1         INTEGER,
    KOD_TAB_1        VARCHAR(50),
    ID_SKLADNIKA     INTEGER,
    TYP_SKLADNIKA    INTEGER,
    NAZWA_SKLADNIKA  VARCHAR(255),
    PELNY_KOD        VARCHAR(100),
    LP               INTEGER DEFAULT 0,
    CONSTRAINT PK_VL_BETON_SKLAD PRIMARY KEY (ID)
);
CREATE INDEX IX_VL_BETON_SKLAD_TAB_1 ON VL_BETON_SKLAD (ID_TAB_1);

-- The attributes of a product: its reference documents (name) and their titles.
CREATE TABLE VL_ATRYBUTY (
    ID           INTEGER NOT NULL,
    ID_TAB_1     INTEGER NOT NULL,
    ID_FROM_ERP  INTEGER,
    NAZWA        VARCHAR(255),
    TYTUL        VARCHAR(500),
    LP           INTEGER DEFAULT 0,
    CONSTRAINT PK_VL_ATRYBUTY PRIMARY KEY (ID)
);
CREATE INDEX IX_VL_ATRYBUTY_TAB_1 ON VL_ATRYBUTY (ID_TAB_1);

-- Contracts and offers (no customer: the plant's general offer), in force from DATA_OD
-- to DATA_DO (NULL: open).
CREATE TABLE VL_UMOWY (
    ID                 INTEGER NOT NULL,
    NR_UMOWY           VARCHAR(50),
    OPIS_UMOWY         VARCHAR(255),
    ID_FIRMA_LICENCJA  INTEGER,
    ID_KLIENT          INTEGER,
    DATA_OD            TIMESTAMP,
    DATA_DO            TIMESTAMP,
    FORMA_PLATNOSCI    INTEGER DEFAULT 0,
    PLATNOSC_DNI       INTEGER DEFAULT 0,
    USUNIETY           SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_VL_UMOWY PRIMARY KEY (ID)
);

-- The price items of a contract. TYP_CENY is the kind of price (product kinds 0, 3, 4,
-- 7, 9, 10-13, separate -2, additive -1, pump 100, transport 101); an item applies when
-- each of its dictionary ids is NULL or the one asked and TYP_WAZENIA is NULL or the
-- weighing's type.
CREATE TABLE VL_UMOWY_CENY (
    ID                     INTEGER NOT NULL,
    ID_UMOWY               INTEGER NOT NULL,
    LP                     INTEGER DEFAULT 0,
    TYP_CENY               INTEGER DEFAULT 0,
    ID_TMP                 INTEGER DEFAULT 0,
    NAZWA                  VARCHAR(255),
    TYP_WAZENIA            INTEGER,
    ID_TAB_1               INTEGER,
    ID_TAB_2               INTEGER,
    ID_TAB_5               INTEGER,
    ID_TAB_8               INTEGER,
    JEDNOSTKA              INTEGER DEFAULT 0,
    VAT_PROCENT            INTEGER DEFAULT 23,
    CENA_JEDN              DECIMAL(18, 2) DEFAULT 0,
    RYCZALT_ILOSC          DECIMAL(18, 2) DEFAULT 0,
    RYCZALT_CENA           DECIMAL(18, 2) DEFAULT 0,
    RYCZALT_CENA_ZMNIEJSZ  DECIMAL(18, 2) DEFAULT 0,
    CENA_DOJAZD            DECIMAL(18, 2) DEFAULT 0,
    CENA_GODZ              DECIMAL(18, 2) DEFAULT 0,
    METR_MIN_GODZ          DECIMAL(18, 2) DEFAULT 0,
    CZAS_ROZLADUNKU        DECIMAL(18, 2) DEFAULT 0,
    CENA_POSTOJU           DECIMAL(18, 2) DEFAULT 0,
    TYP_POSTOJU            INTEGER DEFAULT 0,
    DOPLATA_CENA           DECIMAL(18, 2) DEFAULT 0,
    DOPLATA_M3             DECIMAL(18, 2) DEFAULT 0,
    CONSTRAINT PK_VL_UMOWY_CENY PRIMARY KEY (ID),
    CONSTRAINT FK_VL_UMOWY_CENY_UMOWA FOREIGN KEY (ID_UMOWY) REFERENCES VL_UMOWY (ID)
);

CREATE EXCEPTION EX_VL_BRAK_REKORDU 'The concrete-plant record does not exist';
