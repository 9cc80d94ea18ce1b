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
