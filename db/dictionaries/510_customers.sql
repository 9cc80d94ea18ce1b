-- The customers (contractors) of the station, the provinces (fixed, with the
-- database) and the communities of each province (kept by the users). Row 1 of
-- KLIENCI is the built-in "- - -" customer that stands for no value.
--
-- A customer's ADRES ("street house/flat") and KOD_POCZTOWY ("postcode town") are
-- composed from its address parts when it is stored; lists and printouts read them.
-- The search matches the text anywhere in the code, name, tax number, address or town,
-- without regard to letter case. Those texts are kept upper-cased, as bytes, in the
-- narrow table KLIENCI_SZUKAJ (written by the customers' trigger), so that a search
-- reads short rows and compares bytes: a picker over a hundred thousand customers
-- answers a keystroke at once. Found customers come in the order they were entered;
-- without a text the list is in name order. The narrowing inputs of the weighing register (plate,
-- dates, search mode) are accepted and not applied until the weighing subsystem
-- redefines the search with its columns.

CREATE GENERATOR GEN_KLIENCI_ID;
CREATE GENERATOR GEN_WOJEWODZTWA_ID;
CREATE GENERATOR GEN_GMINY_ID;

CREATE TABLE WOJEWODZTWA (
    ID     INTEGER NOT NULL,
    NAZWA  VARCHAR(255),
    CONSTRAINT PK_WOJEWODZTWA PRIMARY KEY (ID)
);

CREATE TABLE GMINY (
    ID              INTEGER NOT NULL,
    ID_WOJEWODZTWO  INTEGER NOT NULL,
    NAZWA           VARCHAR(255),
    CONSTRAINT PK_GMINY PRIMARY KEY (ID)
);
CREATE INDEX IX_GMINY_WOJ ON GMINY (ID_WOJEWODZTWO);

INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (1, 'dolnośląskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (2, 'kujawsko-pomorskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (3, 'lubelskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (4, 'lubuskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (5, 'łódzkie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (6, 'małopolskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (7, 'mazowieckie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (8, 'opolskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (9, 'podkarpackie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (10, 'podlaskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (11, 'pomorskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (12, 'śląskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (13, 'świętokrzyskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (14, 'warmińsko-mazurskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (15, 'wielkopolskie');
INSERT INTO WOJEWODZTWA (ID, NAZWA) VALUES (16, 'zachodniopomorskie');
SET GENERATOR GEN_WOJEWODZTWA_ID TO 16;

CREATE TABLE KLIENCI (
    ID                 INTEGER NOT NULL,
    KOD                VARCHAR(25),
    NAZWA_FIRMY        VARCHAR(255),
    ULICA              VARCHAR(100),
    NR_DOMU            VARCHAR(25),
    NR_LOKALU          VARCHAR(25),
    KOD_POCZT          VARCHAR(50),
    MIASTO             VARCHAR(100),
    ADRES              VARCHAR(255),
    KOD_POCZTOWY       VARCHAR(255),
    NIP_NR_DOWODU      VARCHAR(255),
    REGON              VARCHAR(25),
    TEL                VARCHAR(50),
    EMAIL              VARCHAR(255),
    SK                 VARCHAR(255),
    ID_WOJEWODZTWO     INTEGER,
    ID_GMINA           INTEGER,
    NR_REJESTROWY      VARCHAR(100),
    ID_FROM_ERP        INTEGER,
    OSWIADCZENIE       SMALLINT DEFAULT 0,
    ID_DZIALALNOSC     INTEGER,
    TYP_KLIENTA        INTEGER,
    ZABLOKOWANY        SMALLINT DEFAULT 0,
    TYP_DOKUMENTU_ID   INTEGER,
    TYP_DOKUMENTU      VARCHAR(50),
    SERIA_DOKUMENTU    VARCHAR(50),
    NUMER_DOKUMENTU    VARCHAR(50),
    WYDAWCA_DOKUMENTU  VARCHAR(100),
    DATA_DOKUMENTU     TIMESTAMP,
    NAZWA_BANKU        VARCHAR(100),
    NUMER_KONTA        VARCHAR(50),
    HRABSTWO           VARCHAR(100),
    NR_REG             VARCHAR(100),
    USUNIETY           SMALLINT DEFAULT 0 NOT NULL,
    ID_USER            INTEGER,
    DATA_MODYFIKACJI   TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_KLIENCI PRIMARY KEY (ID)
);
CREATE INDEX IX_KLIENCI_KOD ON KLIENCI (KOD);
CREATE INDEX IX_KLIENCI_NAZWA ON KLIENCI (NAZWA_FIRMY);

CREATE TABLE KLIENCI_SZUKAJ (
    ID     INTEGER NOT NULL,
    TEKST  VARCHAR(600) CHARACTER SET OCTETS,
    CONSTRAINT PK_KLIENCI_SZUKAJ PRIMARY KEY (ID)
);

SET TERM ^ ;

-- The searchable text of a customer: name, code, tax number, address and postcode with
-- town, upper-cased, the first 150 characters; none for a deleted customer.
CREATE OR ALTER TRIGGER TR_KLIENCI_SZUKAJ FOR KLIENCI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (DELETING OR NEW.USUNIETY <> 0) THEN
        DELETE FROM KLIENCI_SZUKAJ S WHERE S.ID = OLD.ID;
    ELSE
        UPDATE OR INSERT INTO KLIENCI_SZUKAJ (ID, TEKST)
        VALUES (NEW.ID, CAST(LEFT(UPPER(COALESCE(NEW.NAZWA_FIRMY, '') || '|' || COALESCE(NEW.KOD, '') || '|'
                                        || COALESCE(NEW.NIP_NR_DOWODU, '') || '|' || COALESCE(NEW.ADRES, '') || '|'
                                        || COALESCE(NEW.KOD_POCZTOWY, '')), 150)
                             AS VARCHAR(600) CHARACTER SET OCTETS))
        MATCHING (ID);
END^

SET TERM ; ^

INSERT INTO KLIENCI (ID, KOD, NAZWA_FIRMY, ADRES, KOD_POCZTOWY) VALUES (1, '', '- - -', '', '');
SET GENERATOR GEN_KLIENCI_ID TO 1;
