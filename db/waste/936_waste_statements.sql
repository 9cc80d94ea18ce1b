-- The periodic waste statements: the half-yearly statement of a collector of used
-- electrical and electronic equipment (SPR_ELEKTRO with its lines SPR_ELEKTRO_POZYCJA,
-- masses in kg) and the quarterly municipal-waste statement (SPR_KWARTAL with its
-- waste lines SPR_KWARTAL_ODPADY and property owners SPR_KWARTAL_WLASC, masses in Mg);
-- the list of every kind of statement; and the catalogue of used equipment.
-- Nothing is removed: rows are marked USUNIETY 1.
--
-- The catalogue of used equipment lies in the waste catalogue (ODPADY) with
-- ZUZYTY_SPRZET 1: the six groups of equipment of the e-waste act (top-level entries,
-- codes "1" to "6") and below each the kinds of equipment of that group. A kind is
-- moved into the products like a waste code, so a weighing of such a product is a
-- weighing of that kind.
--
-- Rules the program leaves to these procedures:
--   - PR_ZUZYTY_SPRZET_SELECT: every live kind (ID and ID_ODPADU are the kind's
--     catalogue entry) with its group, in group order and kind order.
--   - PR_SPR_ELEKTRO_WGT_SELECT (ROK, POLROCZE): the live finished weighings of the
--     half-year (by exit time, else entry time; half-year 1 is January to June, 2 July
--     to December) of products whose waste entry is a kind of used equipment, one row
--     per kind: the net masses of delivered weighings (TYP_KWITU 0) of customers
--     without a tax number (or without a customer) as households (MASA_GOSP), of
--     customers with one as other users (MASA_INNE), and of removed weighings
--     (TYP_KWITU 1) as handed over to a processing plant (MASA_PRZEK).
--   - The insert-or-update procedures take ID 0 for a new row and give its id in
--     NEW_ID. A statement that is sent with USUNIETY 1 is only marked deleted: what it
--     holds stays as it was stored. An update of a statement that is not live gives
--     NEW_ID 0.
--   - UZYTKOWNIK_EDYTOWAL_IMIE/NAZWISKO and UZYTKOWNIK_IMIE/NAZWISKO are the names of
--     the user who saved the statement last.
--   - PR_SPR_SELECT_LIST (ROK_IN, TYP_IN): the live statements of the year (0: every
--     year), TYP_IN 0 every kind, else the kind (1 electrical equipment, 3 quarterly);
--     POLROCZE is the half-year or the quarter.

CREATE GENERATOR GEN_SPR_ELEKTRO_ID;
CREATE GENERATOR GEN_SPR_ELEKTRO_POZYCJA_ID;
CREATE GENERATOR GEN_SPR_KWARTAL_ID;
CREATE GENERATOR GEN_SPR_KWARTAL_ODPADY_ID;
CREATE GENERATOR GEN_SPR_KWARTAL_WLASC_ID;

CREATE TABLE SPR_ELEKTRO (
    ID                 INTEGER NOT NULL,
    NR_REJ             VARCHAR(50),
    ID_FIRMA_LICENCJA  INTEGER,
    ROK                INTEGER,
    POLROCZE           INTEGER,
    MIEJSCOWOSC        VARCHAR(200),
    KOD_POCZTOWY       VARCHAR(200),
    ULICA              VARCHAR(200),
    NR_DOMU            VARCHAR(50),
    NR_LOKALU          VARCHAR(50),
    EMAIL              VARCHAR(200),
    TELEFON            VARCHAR(50),
    FAX                VARCHAR(50),
    ID_USER            INTEGER,
    DATA_EDYCJI        TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY           SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SPR_ELEKTRO PRIMARY KEY (ID)
);
CREATE INDEX IX_SPR_ELEKTRO_ROK ON SPR_ELEKTRO (ROK);

CREATE TABLE SPR_ELEKTRO_POZYCJA (
    ID               INTEGER NOT NULL,
    ID_SPR_ELEKTRO   INTEGER NOT NULL,
    ID_TAB_1         INTEGER,
    ID_ODPAD         INTEGER,
    ID_ODPAD_PARENT  INTEGER,
    KOD              VARCHAR(25),
    NAZWA            VARCHAR(1000),
    PARENT_KOD       VARCHAR(25),
    PARENT_NAZWA     VARCHAR(1000),
    MASA_GOSP        NUMERIC(18, 1) DEFAULT 0,
    MASA_INNE        NUMERIC(18, 1) DEFAULT 0,
    MASA_PRZEK       NUMERIC(18, 1) DEFAULT 0,
    ID_USER          INTEGER,
    USUNIETY         SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SPR_ELEKTRO_POZYCJA PRIMARY KEY (ID)
);
CREATE INDEX IX_SPR_ELEKTRO_POZYCJA_SPR ON SPR_ELEKTRO_POZYCJA (ID_SPR_ELEKTRO);

CREATE TABLE SPR_KWARTAL (
    ID                 INTEGER NOT NULL,
    ID_FIRMA_LICENCJA  INTEGER,
    ROK                INTEGER,
    KWARTAL            INTEGER,
    NR_REJ             VARCHAR(50),
    ADRESAT            VARCHAR(2000),
    DATA_SPR           TIMESTAMP,
    LBA_WLASCICIELI    INTEGER DEFAULT 0,
    LBA_ZALACZNIKOW    INTEGER DEFAULT 0,
    MIEJSCOWOSC        VARCHAR(200),
    KOD_POCZTOWY       VARCHAR(200),
    ULICA              VARCHAR(200),
    NR_DOMU            VARCHAR(50),
    NR_LOKALU          VARCHAR(50),
    EMAIL              VARCHAR(200),
    TELEFON            VARCHAR(50),
    FAX                VARCHAR(50),
    M200301_OD         NUMERIC(18, 3) DEFAULT 0,
    M200301_SK         NUMERIC(18, 3) DEFAULT 0,
    M200301_IN         NUMERIC(18, 3) DEFAULT 0,
    W200301_OD         NUMERIC(18, 3) DEFAULT 0,
    W200301_SK         NUMERIC(18, 3) DEFAULT 0,
    W200301_IN         NUMERIC(18, 3) DEFAULT 0,
    POZIOM_BIO         NUMERIC(9, 2) DEFAULT 0,
    POZIOM_REC_PAP     NUMERIC(9, 2) DEFAULT 0,
    POZIOM_REC_BUD     NUMERIC(9, 2) DEFAULT 0,
    ID_USER            INTEGER,
    DATA_EDYCJI        TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY           SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SPR_KWARTAL PRIMARY KEY (ID)
);
CREATE INDEX IX_SPR_KWARTAL_ROK ON SPR_KWARTAL (ROK);

CREATE TABLE SPR_KWARTAL_ODPADY (
    ID              INTEGER NOT NULL,
    ID_KWARTAL      INTEGER NOT NULL,
    TYP_POZYCJI     INTEGER NOT NULL,
    ID_PRODUKT      INTEGER,
    KOD             VARCHAR(50),
    NAZWA           VARCHAR(255),
    ID_PROCES_OD    INTEGER,
    MASA_ODEBR      NUMERIC(18, 3) DEFAULT 0,
    MASA_REC        NUMERIC(18, 3) DEFAULT 0,
    MASA_UZYCIE     NUMERIC(18, 3) DEFAULT 0,
    MASA_ODZYSK_IN  NUMERIC(18, 3) DEFAULT 0,
    ID_USER         INTEGER,
    USUNIETY        SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SPR_KWARTAL_ODPADY PRIMARY KEY (ID)
);
CREATE INDEX IX_SPR_KWARTAL_ODPADY_KW ON SPR_KWARTAL_ODPADY (ID_KWARTAL);

CREATE TABLE SPR_KWARTAL_WLASC (
    ID          INTEGER NOT NULL,
    ID_KWARTAL  INTEGER NOT NULL,
    NAZWA       VARCHAR(2000),
    ADRES       VARCHAR(2000),
    ID_USER     INTEGER,
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_SPR_KWARTAL_WLASC PRIMARY KEY (ID)
);
CREATE INDEX IX_SPR_KWARTAL_WLASC_KW ON SPR_KWARTAL_WLASC (ID_KWARTAL);

-- The groups of used equipment (since 15 August 2018) and the kinds of equipment each
-- group takes in.
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (901, 0, '1', 'Sprzęt działający w cyklu temperaturowym', 101, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (902, 0, '2', 'Ekrany, monitory i sprzęt zawierający ekrany o powierzchni większej niż 100 cm2', 102, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (903, 0, '3', 'Lampy', 103, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (904, 0, '4', 'Sprzęt wielkogabarytowy', 104, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (905, 0, '5', 'Sprzęt małogabarytowy', 105, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (906, 0, '6', 'Małogabarytowy sprzęt informatyczny i telekomunikacyjny', 106, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (911, 901, '1.1', 'Chłodziarki i zamrażarki', 1, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (912, 901, '1.2', 'Urządzenia klimatyzacyjne', 2, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (913, 901, '1.3', 'Pompy ciepła i osuszacze', 3, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (921, 902, '2.1', 'Telewizory i monitory', 1, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (922, 902, '2.2', 'Laptopy i tablety', 2, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (923, 902, '2.3', 'Ramki cyfrowe i inne urządzenia z ekranem', 3, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (931, 903, '3.1', 'Świetlówki i lampy wyładowcze', 1, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (932, 903, '3.2', 'Lampy LED', 2, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (941, 904, '4.1', 'Duże urządzenia gospodarstwa domowego', 1, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (942, 904, '4.2', 'Duży sprzęt informatyczny, telekomunikacyjny i konsumencki', 2, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (943, 904, '4.3', 'Panele fotowoltaiczne', 3, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (944, 904, '4.4', 'Duże narzędzia, automaty do wydawania i przyrządy', 4, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (951, 905, '5.1', 'Małe urządzenia gospodarstwa domowego', 1, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (952, 905, '5.2', 'Sprzęt konsumencki i oświetleniowy', 2, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (953, 905, '5.3', 'Narzędzia, zabawki, sprzęt rekreacyjny i sportowy', 3, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (954, 905, '5.4', 'Wyroby medyczne, przyrządy do monitorowania i kontroli', 4, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (961, 906, '6.1', 'Telefony komórkowe i inny sprzęt telekomunikacyjny', 1, 1);
INSERT INTO ODPADY (ID, ID_PARENT, KOD, NAZWA, KOLEJNOSC, ZUZYTY_SPRZET) VALUES (962, 906, '6.2', 'Komputery osobiste, drukarki i inny sprzęt informatyczny', 2, 1);
