-- The archive of the waste summaries: a generated summary workbook kept with its kind,
-- year, months and description. PLIK holds the workbook, packed into a 7z archive when
-- SPAKOWANY is 1. Nothing is removed: a deleted record is marked USUNIETY 1.
--
-- Rules the program leaves to these procedures:
--   - PR_ZESTAWIENIA_INS_UPD: ID 0 adds a record with everything given (DATA_DODANIA
--     now, ID_DODAL the user); an ID above 0 changes only the description, the deleted
--     flag and the user: the stored file, its packed flag, kind, year and months stay.
--     NEW_ID is the record's id (0 for an unknown ID).
--   - PR_ZESTAWIENIA_SELECT (ID_IN, ROK_IN, TYP_IN): with ID_IN above 0 that live
--     record; else the live records of the year (0: every year) and kind, newest first.
--   - PR_ODPAD_ZESTAWIENIE_GLOWNE gives one row per weighing of a summary: the live
--     finished weighings (with a net mass) of products that carry a waste code, of the
--     year ROK_IN (by exit time, else entry time) and the months of MIESIACE_IN ("1,2,12";
--     empty: the whole year), of the direction TYP_KWITU (0 delivered, 1 removed, 3
--     both) and, when above 0, of the customer ID_KLIENT_IN and the product
--     ID_PRODUKT_IN; MASA is the weighing's net mass in kg (TYP_WARTOSCI 1). The
--     seventh parameter (the callers' grouping: 0 single weighings, 2 or 3 grouped) does
--     not change the rows: the callers group them. PSZOK -1 takes every weighing, 1 only
--     the collection point's, 0 the others. The collection point (PSZOK) takes waste
--     from residents: its weighings are the delivered weighings (TYP_KWITU 0) of
--     customers without a tax number (NIP_NR_DOWODU empty). PUKININ, FV, ID_TAB_4_IN and WC, and the contract columns (ID_UMOWY,
--     CENA_JEDN, VAT, RABAT, FORMA_PLATNOSCI, PLATNOSC_DNI, UMOWA_DATA_OD/DO, OPIS,
--     LIMIT_OD, LIMIT, LIMIT_TYP, EXT_CENA) wait for the contracts: the columns are
--     NULL.
--   - PR_ODPAD_ZESTAWIENIE_WYTW (ROK_IN, MIESIACE_IN, ID_PRODUKT_IN, TYP_WARTOSCI): the
--     waste the station generated: one row per live waste transfer card with the
--     generation activity (W) of the year and months (by card date), its waste (a
--     product; ID_PRODUKT_IN above 0 keeps that one) and its mass in kg.

CREATE GENERATOR GEN_ZESTAWIENIA_ID;

CREATE TABLE ZESTAWIENIA (
    ID            INTEGER NOT NULL,
    TYP           INTEGER,
    RODZAJ        INTEGER DEFAULT 0,
    ROK           INTEGER,
    MIESIAC       VARCHAR(200),
    OPIS          VARCHAR(1020),
    PLIK          BLOB SUB_TYPE 0,
    SPAKOWANY     SMALLINT DEFAULT 0 NOT NULL,
    ID_DODAL      INTEGER,
    DATA_DODANIA  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY      SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ZESTAWIENIA PRIMARY KEY (ID)
);
CREATE INDEX IX_ZESTAWIENIA_ROK ON ZESTAWIENIA (ROK, TYP);

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_ZESTAWIENIA_INS_UPD (
    ID         INTEGER,
    TYP        INTEGER,
    RODZAJ     INTEGER,
    ROK        INTEGER,
    MIESIAC    VARCHAR(200),
    OPIS       VARCHAR(1020),
    PLIK       BLOB SUB_TYPE 0,
    ID_USER    INTEGER,
    USUNIETY   INTEGER,
    SPAKOWANY  INTEGER)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_ZESTAWIENIA_ID;
        INSERT INTO ZESTAWIENIA (ID, TYP, RODZAJ, ROK, MIESIAC, OPIS, PLIK, SPAKOWANY, ID_DODAL, DATA_DODANIA, USUNIETY)
        VALUES (:NEW_ID, :TYP, COALESCE(:RODZAJ, 0), :ROK, :MIESIAC, :OPIS, :PLIK, COALESCE(:SPAKOWANY, 0), :ID_USER,
                CURRENT_TIMESTAMP, COALESCE(:USUNIETY, 0));
        EXIT;
    END
    IF (NOT EXISTS (SELECT 1 FROM ZESTAWIENIA Z WHERE Z.ID = :NEW_ID)) THEN
    BEGIN
        NEW_ID = 0;
        EXIT;
    END
    UPDATE ZESTAWIENIA Z SET Z.OPIS = :OPIS, Z.USUNIETY = COALESCE(:USUNIETY, 0), Z.ID_DODAL = :ID_USER
     WHERE Z.ID = :NEW_ID;
END^

CREATE OR ALTER PROCEDURE PR_ZESTAWIENIA_SELECT (
    ID_IN   INTEGER,
    ROK_IN  INTEGER,
    TYP_IN  INTEGER)
RETURNS (
    ID            INTEGER,
    TYP           INTEGER,
    RODZAJ        INTEGER,
    ROK           INTEGER,
    MIESIAC       VARCHAR(200),
    OPIS          VARCHAR(1020),
    DATA_DODANIA  TIMESTAMP,
    ID_DODAL      INTEGER,
    PLIK          BLOB SUB_TYPE 0,
    SPAKOWANY     INTEGER)
AS
BEGIN
    FOR SELECT Z.ID, Z.TYP, Z.RODZAJ, Z.ROK, Z.MIESIAC, Z.OPIS, Z.DATA_DODANIA, Z.ID_DODAL, Z.PLIK, Z.SPAKOWANY
          FROM ZESTAWIENIA Z
         WHERE Z.USUNIETY = 0
           AND ((COALESCE(:ID_IN, 0) > 0 AND Z.ID = :ID_IN)
             OR (COALESCE(:ID_IN, 0) <= 0 AND (COALESCE(:ROK_IN, 0) = 0 OR Z.ROK = :ROK_IN)
                 AND Z.TYP = COALESCE(:TYP_IN, 0)))
         ORDER BY Z.DATA_DODANIA DESC, Z.ID DESC
          INTO :ID, :TYP, :RODZAJ, :ROK, :MIESIAC, :OPIS, :DATA_DODANIA, :ID_DODAL, :PLIK, :SPAKOWANY
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_GLOWNE (
    ROK_IN         INTEGER,
    MIESIACE_IN    VARCHAR(200),
    ID_KLIENT_IN   INTEGER,
    ID_PRODUKT_IN  INTEGER,
    TYP_KWITU      INTEGER,
    TYP_WARTOSCI   INTEGER,
    GRUPOWANIE     INTEGER,
    PUKININ        INTEGER,
    FV             INTEGER,
    ID_TAB_4_IN    INTEGER,
    WC             INTEGER,
    PSZOK          SMALLINT)
RETURNS (
    MASA             NUMERIC(18, 3),
    ROK              INTEGER,
    MIESIAC          INTEGER,
    DZIEN            INTEGER,
    ID_KLIENT        INTEGER,
    KLIENT_NAZWA     VARCHAR(255),
    KLIENT_ADRES     VARCHAR(255),
    KLIENT_POCZTA    VARCHAR(255),
    KLIENT_NIP       VARCHAR(255),
    KLIENT_REGON     VARCHAR(50),
    KLIENT_UMOWA     VARCHAR(100),
    ID_TAB_1         INTEGER,
    PROD_KOD         VARCHAR(50),
    PROD_NAZWA       VARCHAR(255),
    ID_UMOWY         INTEGER,
    CENA_JEDN        NUMERIC(18, 4),
    VAT              INTEGER,
    RABAT            NUMERIC(18, 2),
    FORMA_PLATNOSCI  INTEGER,
    PLATNOSC_DNI     INTEGER,
    UMOWA_DATA_OD    TIMESTAMP,
    UMOWA_DATA_DO    TIMESTAMP,
    OPIS             VARCHAR(1000),
    LIMIT_OD         NUMERIC(18, 3),
    LIMIT            NUMERIC(18, 3),
    LIMIT_TYP        INTEGER,
    EXT_CENA         INTEGER)
AS
    DECLARE VARIABLE OD TIMESTAMP;
    DECLARE VARIABLE DO_ TIMESTAMP;
    DECLARE VARIABLE M VARCHAR(210);
    DECLARE VARIABLE KIEDY TIMESTAMP;
BEGIN
    OD = CAST(ROK_IN || '-01-01' AS TIMESTAMP);
    DO_ = DATEADD(1 YEAR TO OD);
    M = ',' || REPLACE(COALESCE(MIESIACE_IN, ''), ' ', '') || ',';
    FOR SELECT W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, C.NAZWA_FIRMY, C.ADRES,
               C.KOD_POCZTOWY, C.NIP_NR_DOWODU, C.REGON, W.ID_TAB_1, P.KOD, P.WARTOSC
          FROM WAZENIA W
          JOIN TAB_1 P ON P.ID = W.ID_TAB_1 AND COALESCE(P.ID_ODPADU, 0) > 0
          LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
         WHERE W.USUNIETY = 0 AND W.NETTO IS NOT NULL
           AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) < :DO_
           AND (COALESCE(:TYP_KWITU, 3) = 3 OR W.TYP_KWITU = :TYP_KWITU)
           AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR W.ID_KLIENT = :ID_KLIENT_IN)
           AND (COALESCE(:ID_PRODUKT_IN, 0) <= 0 OR W.ID_TAB_1 = :ID_PRODUKT_IN)
           AND (COALESCE(:PSZOK, -1) = -1
             OR (:PSZOK = 1 AND W.TYP_KWITU = 0 AND TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = '')
             OR (:PSZOK = 0 AND NOT (W.TYP_KWITU = 0 AND TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = '')))
          INTO :MASA, :KIEDY, :ID_KLIENT, :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP, :KLIENT_REGON,
               :ID_TAB_1, :PROD_KOD, :PROD_NAZWA
    DO
    BEGIN
        ROK = EXTRACT(YEAR FROM KIEDY);
        MIESIAC = EXTRACT(MONTH FROM KIEDY);
        DZIEN = EXTRACT(DAY FROM KIEDY);
        IF (M = ',,' OR POSITION(',' || MIESIAC || ',' IN M) > 0) THEN
            SUSPEND;
    END
END^

CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_WYTW (
    ROK_IN         INTEGER,
    MIESIACE_IN    VARCHAR(200),
    ID_PRODUKT_IN  INTEGER,
    TYP_WARTOSCI   INTEGER)
RETURNS (
    MASA        NUMERIC(18, 3),
    ROK         INTEGER,
    MIESIAC     INTEGER,
    ID_TAB_1    INTEGER,
    PROD_KOD    VARCHAR(50),
    PROD_NAZWA  VARCHAR(255))
AS
    DECLARE VARIABLE M VARCHAR(210);
BEGIN
    M = ',' || REPLACE(COALESCE(MIESIACE_IN, ''), ' ', '') || ',';
    FOR SELECT K.MASA, EXTRACT(YEAR FROM K.DATA_MIESIAC), EXTRACT(MONTH FROM K.DATA_MIESIAC), K.ID_ODPADU,
               COALESCE(P.KOD, K.ODPAD_KOD), COALESCE(P.WARTOSC, K.ODPAD_NAZWA)
          FROM KPO K
          LEFT JOIN TAB_1 P ON P.ID = K.ID_ODPADU
         WHERE K.USUNIETY = 0 AND COALESCE(K.W, 0) > 0
           AND K.DATA_MIESIAC >= CAST(:ROK_IN || '-01-01' AS TIMESTAMP)
           AND K.DATA_MIESIAC < DATEADD(1 YEAR TO CAST(:ROK_IN || '-01-01' AS TIMESTAMP))
           AND (COALESCE(:ID_PRODUKT_IN, 0) <= 0 OR K.ID_ODPADU = :ID_PRODUKT_IN)
          INTO :MASA, :ROK, :MIESIAC, :ID_TAB_1, :PROD_KOD, :PROD_NAZWA
    DO
        IF (M = ',,' OR POSITION(',' || MIESIAC || ',' IN M) > 0) THEN
            SUSPEND;
END^

SET TERM ; ^
