-- Contracts with customers (TYP_UMOWY 0) and waste decisions (TYP_UMOWY 1): the
-- agreements (UMOWY), their lines (UMOWY_POZYCJE) grouped under joint limits
-- (UMOWY_POZYCJE_GRUPY), their attached files, stores and dictionary-four entries, the
-- storing and reading procedures of the contract data module, the limit check of the
-- stock process document, the contract report and the contract prices.
--
-- Validity. An agreement is valid from the start of DATA_OD's day to the end of
-- DATA_DO's day (the whole last day, whatever time DATA_DO holds); DATA_DO NULL is
-- open-ended.
--
-- Accepted mass. One routine, PR_UMOWY_MASA, sums what an agreement has accepted in a
-- window of time: the net after dirt (NETTO_BEZ_ZANIECZYSZCZEN, else NETTO) of the
-- live weighings (completed or single, not deleted), dated by DATA_WYJAZD, of the
-- products of its live lines (one line, one joint-limit group or the whole agreement),
-- of its weighing type (TYP_WAZENIA 0: every type) and, for a contract, of its
-- customer (or, without one, of its dictionary-two entry), inside its validity.
-- MASA_ZAPLACONO is the part of it on an invoice (WAZENIA.FV_ID) or on a live KP slip
-- line. The limit check (PR_UMOWY_POBIERZ_LIMITY) and both reports (pr_umowy_limity,
-- PR_UMOWY_POZYCJE_RAPORT) call it, so check and report agree.
--
-- Limit periods (LIMIT_TYP): 0 the agreement's validity, 1 the calendar month of the
-- date, 2 to 4 its calendar year; each clipped to the validity.
--
-- Prices. A valid contract of the weighing's customer with a line of the weighing's
-- product in the asked currency prices the weighing before the price list
-- (FV_CENA_WAZENIA); PR_KLIENT_PRODUKT_GET_CENA lists those contract prices and the
-- general price.

CREATE GENERATOR GEN_UMOWY_ID;
CREATE GENERATOR GEN_UMOWY_POZYCJE_ID;
CREATE GENERATOR GEN_UMOWY_POZYCJE_GRUPY_ID;
CREATE GENERATOR GEN_UMOWY_PLIKI_ID;
CREATE GENERATOR GEN_UMOWY_MAGAZYN_ID;
CREATE GENERATOR GEN_UMOWY_TAB_4_ID;

CREATE TABLE UMOWY (
    ID                   INTEGER NOT NULL,
    NR_UMOWY             VARCHAR(50),
    TYP_UMOWY            SMALLINT DEFAULT 0 NOT NULL,
    DATA_OD              TIMESTAMP,
    DATA_DO              TIMESTAMP,
    ID_KLIENT            INTEGER,
    KLIENT_KOD           VARCHAR(25),
    KLIENT_NAZWA         VARCHAR(255),
    KLIENT_ADRES         VARCHAR(255),
    KLIENT_KOD_POCZTOWY  VARCHAR(255),
    FORMA_PLATNOSCI      INTEGER,
    PLATNOSC_DNI         INTEGER,
    LIMIT                NUMERIC(18, 2),
    LIMIT_TYP            SMALLINT,
    LIMIT_2              NUMERIC(18, 2),
    LIMIT_TYP_2          SMALLINT,
    ID_OD                INTEGER,
    ID_UN                INTEGER,
    IS_W                 SMALLINT,
    IS_ZB                SMALLINT,
    IS_OD                SMALLINT,
    IS_UN                SMALLINT,
    IS_OK                SMALLINT,
    OPIS                 VARCHAR(500),
    TYP_WAZENIA          INTEGER DEFAULT 0,
    ID_TAB_2             INTEGER,
    ID_USER              INTEGER,
    DATA_EDYCJI          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_TYP ON UMOWY (TYP_UMOWY, USUNIETY);
CREATE INDEX IX_UMOWY_KLIENT ON UMOWY (ID_KLIENT);

CREATE TABLE UMOWY_POZYCJE_GRUPY (
    ID         INTEGER NOT NULL,
    LIMIT      NUMERIC(18, 2) DEFAULT 0,
    LIMIT_TYP  SMALLINT DEFAULT 0,
    USUNIETY   SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_POZYCJE_GRUPY PRIMARY KEY (ID)
);

CREATE TABLE UMOWY_POZYCJE (
    ID                      INTEGER NOT NULL,
    ID_UMOWY                INTEGER NOT NULL,
    ID_PRODUKT              INTEGER,
    PRODUKT_KOD             VARCHAR(25),
    PRODUKT_WARTOSC         VARCHAR(255),
    CENA_JEDN               NUMERIC(16, 5) DEFAULT 0,
    VAT                     INTEGER DEFAULT 0,
    VAT_TYP                 SMALLINT DEFAULT 0,
    RABAT                   INTEGER DEFAULT 0,
    LIMIT_OD                NUMERIC(18, 2) DEFAULT 0,
    LIMIT                   NUMERIC(18, 2) DEFAULT 0,
    LIMIT_TYP               SMALLINT DEFAULT 0,
    ID_UMOWY_POZYCJE_GRUPY  INTEGER,
    ZA_SZTUKE               SMALLINT DEFAULT 0,
    ID_WALUTA               INTEGER DEFAULT 0,
    ID_USER                 INTEGER,
    USUNIETY                SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_POZYCJE PRIMARY KEY (ID),
    CONSTRAINT FK_UMOWY_POZYCJE_UMOWY FOREIGN KEY (ID_UMOWY) REFERENCES UMOWY (ID)
);
CREATE INDEX IX_UMOWY_POZYCJE_PRODUKT ON UMOWY_POZYCJE (ID_PRODUKT, USUNIETY);
CREATE INDEX IX_UMOWY_POZYCJE_GRUPA ON UMOWY_POZYCJE (ID_UMOWY_POZYCJE_GRUPY);

CREATE TABLE UMOWY_PLIKI (
    ID           INTEGER NOT NULL,
    ID_UMOWY     INTEGER NOT NULL,
    NAZWA_PLIKU  VARCHAR(255),
    ID_USER      INTEGER,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_PLIKI PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_PLIKI_UMOWA ON UMOWY_PLIKI (ID_UMOWY);

CREATE TABLE UMOWY_MAGAZYN (
    ID          INTEGER NOT NULL,
    ID_UMOWY    INTEGER NOT NULL,
    ID_MAGAZYN  INTEGER NOT NULL,
    ID_USER     INTEGER,
    USUNIETY    SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_MAGAZYN PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_MAGAZYN_UMOWA ON UMOWY_MAGAZYN (ID_UMOWY);

CREATE TABLE UMOWY_TAB_4 (
    ID         INTEGER NOT NULL,
    ID_UMOWY   INTEGER NOT NULL,
    ID_TAB_4   INTEGER NOT NULL,
    ID_USER    INTEGER,
    USUNIETY   SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_TAB_4 PRIMARY KEY (ID)
);
CREATE INDEX IX_UMOWY_TAB_4_UMOWA ON UMOWY_TAB_4 (ID_UMOWY);

-- The accepted masses of a product in a window of time.
CREATE INDEX IX_WAZENIA_PRODUKT_WYJAZD ON WAZENIA (ID_TAB_1, DATA_WYJAZD);

SET TERM ^ ;

-- --- storing ------------------------------------------------------------------------------

-- ID 0 inserts, an ID above 0 updates (NEW_ID 0 when there is no such agreement),
-- USUNIETY 1 deletes. STATUS: 1 inserted, 2 updated, 0 nothing done.
CREATE OR ALTER PROCEDURE PR_UMOWY_INSERT_UPDATE (
    ID                   INTEGER,
    ID_KLIENT            INTEGER,
    DATA_OD              TIMESTAMP,
    DATA_DO              TIMESTAMP,
    ID_USER              INTEGER,
    USUNIETY             SMALLINT,
    NR_UMOWY             VARCHAR(50),
    KLIENT_KOD           VARCHAR(25),
    KLIENT_NAZWA         VARCHAR(255),
    KLIENT_ADRES         VARCHAR(255),
    KLIENT_KOD_POCZTOWY  VARCHAR(255),
    FORMA_PLATNOSCI      INTEGER,
    PLATNOSC_DNI         INTEGER,
    TYP_UMOWY            SMALLINT,
    LIMIT                NUMERIC(18, 2),
    LIMIT_TYP            SMALLINT,
    ID_OD                INTEGER,
    ID_UN                INTEGER,
    IS_W                 SMALLINT,
    IS_OD                SMALLINT,
    IS_ZB                SMALLINT,
    IS_UN                SMALLINT,
    IS_OK                SMALLINT,
    OPIS                 VARCHAR(500),
    LIMIT_2              NUMERIC(18, 2),
    TYP_WAZENIA          INTEGER,
    ID_TAB_2             INTEGER,
    LIMIT_TYP_2          SMALLINT = NULL)
RETURNS (
    NEW_ID  INTEGER,
    STATUS  INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    STATUS = 0;
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UMOWY_ID;
        INSERT INTO UMOWY (ID) VALUES (:NEW_ID);
        STATUS = 1;
    END
    ELSE IF (EXISTS (SELECT 1 FROM UMOWY U WHERE U.ID = :NEW_ID)) THEN
        STATUS = 2;
    ELSE
    BEGIN
        NEW_ID = 0;
        EXIT;
    END
    UPDATE UMOWY U
       SET U.ID_KLIENT = NULLIF(:ID_KLIENT, 0), U.DATA_OD = :DATA_OD, U.DATA_DO = :DATA_DO, U.ID_USER = :ID_USER,
           U.USUNIETY = COALESCE(:USUNIETY, 0), U.NR_UMOWY = :NR_UMOWY, U.KLIENT_KOD = :KLIENT_KOD,
           U.KLIENT_NAZWA = :KLIENT_NAZWA, U.KLIENT_ADRES = :KLIENT_ADRES,
           U.KLIENT_KOD_POCZTOWY = :KLIENT_KOD_POCZTOWY, U.FORMA_PLATNOSCI = :FORMA_PLATNOSCI,
           U.PLATNOSC_DNI = :PLATNOSC_DNI, U.TYP_UMOWY = COALESCE(:TYP_UMOWY, 0), U.LIMIT = :LIMIT,
           U.LIMIT_TYP = :LIMIT_TYP, U.LIMIT_2 = :LIMIT_2, U.LIMIT_TYP_2 = :LIMIT_TYP_2,
           U.ID_OD = NULLIF(:ID_OD, 0), U.ID_UN = NULLIF(:ID_UN, 0), U.IS_W = :IS_W, U.IS_OD = :IS_OD,
           U.IS_ZB = :IS_ZB, U.IS_UN = :IS_UN, U.IS_OK = :IS_OK, U.OPIS = :OPIS,
           U.TYP_WAZENIA = COALESCE(:TYP_WAZENIA, 0), U.ID_TAB_2 = NULLIF(:ID_TAB_2, 0),
           U.DATA_EDYCJI = CURRENT_TIMESTAMP
     WHERE U.ID = :NEW_ID;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_POZYCJE_GRUPY_INS_UPD (
    ID         INTEGER,
    LIMIT      NUMERIC(18, 2),
    LIMIT_TYP  SMALLINT,
    USUNIETY   SMALLINT)
RETURNS (
    NEW_ID  INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UMOWY_POZYCJE_GRUPY_ID;
        INSERT INTO UMOWY_POZYCJE_GRUPY (ID) VALUES (:NEW_ID);
    END
    UPDATE UMOWY_POZYCJE_GRUPY G
       SET G.LIMIT = COALESCE(:LIMIT, 0), G.LIMIT_TYP = COALESCE(:LIMIT_TYP, 0), G.USUNIETY = COALESCE(:USUNIETY, 0)
     WHERE G.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_POZYCJE_INS_UPD (
    ID                      INTEGER,
    ID_UMOWY                INTEGER,
    ID_PRODUKT              INTEGER,
    PRODUKT_KOD             VARCHAR(25),
    PRODUKT_WARTOSC         VARCHAR(255),
    CENA_JEDN               NUMERIC(16, 5),
    VAT                     INTEGER,
    RABAT                   INTEGER,
    LIMIT                   NUMERIC(18, 2),
    USUNIETY                SMALLINT,
    ID_USER                 INTEGER,
    LIMIT_TYP               SMALLINT,
    ID_UMOWY_POZYCJE_GRUPY  INTEGER,
    LIMIT_OD                NUMERIC(18, 2),
    ZA_SZTUKE               SMALLINT,
    ID_WALUTA               INTEGER,
    VAT_TYP                 SMALLINT)
RETURNS (
    NEW_ID  INTEGER,
    STATUS  INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    STATUS = 2;
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UMOWY_POZYCJE_ID;
        INSERT INTO UMOWY_POZYCJE (ID, ID_UMOWY) VALUES (:NEW_ID, :ID_UMOWY);
        STATUS = 1;
    END
    UPDATE UMOWY_POZYCJE P
       SET P.ID_UMOWY = :ID_UMOWY, P.ID_PRODUKT = NULLIF(:ID_PRODUKT, 0), P.PRODUKT_KOD = :PRODUKT_KOD,
           P.PRODUKT_WARTOSC = :PRODUKT_WARTOSC, P.CENA_JEDN = COALESCE(:CENA_JEDN, 0), P.VAT = COALESCE(:VAT, 0),
           P.RABAT = COALESCE(:RABAT, 0), P.LIMIT = COALESCE(:LIMIT, 0), P.USUNIETY = COALESCE(:USUNIETY, 0),
           P.ID_USER = :ID_USER, P.LIMIT_TYP = COALESCE(:LIMIT_TYP, 0),
           P.ID_UMOWY_POZYCJE_GRUPY = NULLIF(:ID_UMOWY_POZYCJE_GRUPY, 0), P.LIMIT_OD = COALESCE(:LIMIT_OD, 0),
           P.ZA_SZTUKE = COALESCE(:ZA_SZTUKE, 0), P.ID_WALUTA = COALESCE(:ID_WALUTA, 0),
           P.VAT_TYP = COALESCE(:VAT_TYP, 0)
     WHERE P.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
    BEGIN
        NEW_ID = 0;
        STATUS = 0;
    END
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_PLIKI_INS_UPD (
    ID           INTEGER,
    ID_UMOWY     INTEGER,
    NAZWA_PLIKU  VARCHAR(255),
    USUNIETY     SMALLINT,
    ID_USER      INTEGER)
RETURNS (
    NEW_ID  INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UMOWY_PLIKI_ID;
        INSERT INTO UMOWY_PLIKI (ID, ID_UMOWY) VALUES (:NEW_ID, :ID_UMOWY);
    END
    UPDATE UMOWY_PLIKI F
       SET F.ID_UMOWY = :ID_UMOWY, F.NAZWA_PLIKU = :NAZWA_PLIKU, F.USUNIETY = COALESCE(:USUNIETY, 0),
           F.ID_USER = :ID_USER
     WHERE F.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_MAGAZYN_INS_UPD (
    ID          INTEGER,
    ID_UMOWY    INTEGER,
    ID_MAGAZYN  INTEGER,
    USUNIETY    SMALLINT,
    ID_USER     INTEGER)
RETURNS (
    NEW_ID  INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UMOWY_MAGAZYN_ID;
        INSERT INTO UMOWY_MAGAZYN (ID, ID_UMOWY, ID_MAGAZYN) VALUES (:NEW_ID, :ID_UMOWY, :ID_MAGAZYN);
    END
    UPDATE UMOWY_MAGAZYN M
       SET M.ID_UMOWY = :ID_UMOWY, M.ID_MAGAZYN = :ID_MAGAZYN, M.USUNIETY = COALESCE(:USUNIETY, 0),
           M.ID_USER = :ID_USER
     WHERE M.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_TAB_4_INS_UPD (
    ID        INTEGER,
    ID_UMOWY  INTEGER,
    ID_TAB_4  INTEGER,
    USUNIETY  SMALLINT,
    ID_USER   INTEGER)
RETURNS (
    NEW_ID  INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_UMOWY_TAB_4_ID;
        INSERT INTO UMOWY_TAB_4 (ID, ID_UMOWY, ID_TAB_4) VALUES (:NEW_ID, :ID_UMOWY, :ID_TAB_4);
    END
    UPDATE UMOWY_TAB_4 T
       SET T.ID_UMOWY = :ID_UMOWY, T.ID_TAB_4 = :ID_TAB_4, T.USUNIETY = COALESCE(:USUNIETY, 0), T.ID_USER = :ID_USER
     WHERE T.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

-- --- reading ------------------------------------------------------------------------------

-- The live agreements: one (ID_UMOWY_IN above 0) or those of a customer (0 any), whose
-- number contains the text ('' any), of a kind (-1 any), with a live line of a product
-- (0 any). X_IN is kept for the callers that pass it. JEDNOSTKA 1 gives the limits in
-- tonnes, 0 in kilograms.
CREATE OR ALTER PROCEDURE PR_UMOWY_SELECT (
    ID_UMOWY_IN    INTEGER,
    ID_KLIENT_IN   INTEGER,
    NR_UMOWY_IN    VARCHAR(200),
    TYP_UMOWY_IN   SMALLINT,
    X_IN           INTEGER,
    ID_PRODUKT_IN  INTEGER,
    JEDNOSTKA      INTEGER)
RETURNS (
    ID_UMOWY         INTEGER,
    NR_UMOWY         VARCHAR(50),
    ID_KLIENT        INTEGER,
    DATA_OD          TIMESTAMP,
    DATA_DO          TIMESTAMP,
    KLIENT_KOD       VARCHAR(25),
    KLIENT_NAZWA     VARCHAR(255),
    KLIENT_ADRES     VARCHAR(255),
    KLIENT_POCZTA    VARCHAR(255),
    FORMA_PLATNOSCI  INTEGER,
    PLATNOSC_DNI     INTEGER,
    TYP_UMOWY        SMALLINT,
    OPIS             VARCHAR(500),
    LIMIT            NUMERIC(18, 3),
    LIMIT_2          NUMERIC(18, 3),
    LIMIT_TYP        SMALLINT,
    LIMIT_TYP_2      SMALLINT,
    ID_OD            INTEGER,
    ID_UN            INTEGER,
    IS_W             SMALLINT,
    IS_ZB            SMALLINT,
    IS_OD            SMALLINT,
    IS_UN            SMALLINT,
    IS_OK            SMALLINT,
    TYP_WAZENIA      INTEGER,
    ID_TAB_2         INTEGER,
    TAB_2            VARCHAR(255))
AS
    DECLARE DZIELNIK NUMERIC(18, 3);
BEGIN
    DZIELNIK = IIF(COALESCE(JEDNOSTKA, 0) = 1, 1000, 1);
    FOR SELECT U.ID, U.NR_UMOWY, U.ID_KLIENT, U.DATA_OD, U.DATA_DO, U.KLIENT_KOD, U.KLIENT_NAZWA, U.KLIENT_ADRES,
               U.KLIENT_KOD_POCZTOWY, U.FORMA_PLATNOSCI, U.PLATNOSC_DNI, U.TYP_UMOWY, U.OPIS,
               U.LIMIT / :DZIELNIK, U.LIMIT_2 / :DZIELNIK, U.LIMIT_TYP, COALESCE(U.LIMIT_TYP_2, 0),
               U.ID_OD, U.ID_UN, U.IS_W, U.IS_ZB, U.IS_OD, U.IS_UN, U.IS_OK, U.TYP_WAZENIA, U.ID_TAB_2, T.WARTOSC
          FROM UMOWY U
          LEFT JOIN TAB_2 T ON T.ID = U.ID_TAB_2
         WHERE U.USUNIETY = 0
           AND (COALESCE(:ID_UMOWY_IN, 0) <= 0 OR U.ID = :ID_UMOWY_IN)
           AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR U.ID_KLIENT = :ID_KLIENT_IN)
           AND (COALESCE(:NR_UMOWY_IN, '') = '' OR UPPER(U.NR_UMOWY) CONTAINING UPPER(:NR_UMOWY_IN))
           AND (COALESCE(:TYP_UMOWY_IN, -1) < 0 OR U.TYP_UMOWY = :TYP_UMOWY_IN)
           AND (COALESCE(:ID_PRODUKT_IN, 0) <= 0
                OR EXISTS (SELECT 1 FROM UMOWY_POZYCJE P
                            WHERE P.ID_UMOWY = U.ID AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN))
         ORDER BY U.DATA_OD DESC, U.ID DESC
          INTO :ID_UMOWY, :NR_UMOWY, :ID_KLIENT, :DATA_OD, :DATA_DO, :KLIENT_KOD, :KLIENT_NAZWA, :KLIENT_ADRES,
               :KLIENT_POCZTA, :FORMA_PLATNOSCI, :PLATNOSC_DNI, :TYP_UMOWY, :OPIS, :LIMIT, :LIMIT_2, :LIMIT_TYP,
               :LIMIT_TYP_2, :ID_OD, :ID_UN, :IS_W, :IS_ZB, :IS_OD, :IS_UN, :IS_OK, :TYP_WAZENIA, :ID_TAB_2, :TAB_2
    DO
        SUSPEND;
END^

-- The live lines of live agreements: of one agreement (ID_UMOWY_IN above 0) or of every
-- agreement of a kind (-1 any), by customer, agreement and line. X1_IN, X2_IN and
-- X_TXT are kept for the callers that pass them.
CREATE OR ALTER PROCEDURE PR_UMOWY_POZYCJE_SELECT (
    ID_UMOWY_IN   INTEGER,
    X1_IN         INTEGER,
    X2_IN         INTEGER,
    X_TXT         VARCHAR(200),
    TYP_UMOWY_IN  SMALLINT)
RETURNS (
    ID_UMOWY                INTEGER,
    ID_UMOWA_POZYCJA        INTEGER,
    NR_UMOWY                VARCHAR(50),
    ID_KLIENT               INTEGER,
    ID_PRODUKT              INTEGER,
    DATA_OD                 TIMESTAMP,
    DATA_DO                 TIMESTAMP,
    CENA_JEDN               NUMERIC(16, 5),
    VAT                     INTEGER,
    LIMIT_OD                NUMERIC(18, 2),
    LIMIT                   NUMERIC(18, 2),
    KLIENT_KOD              VARCHAR(25),
    KLIENT_NAZWA            VARCHAR(255),
    RABAT                   INTEGER,
    KLIENT_ADRES            VARCHAR(255),
    KLIENT_POCZTA           VARCHAR(255),
    KLIENT_NIP              VARCHAR(255),
    KLIENT_REGON            VARCHAR(25),
    PRODUKT_KOD             VARCHAR(25),
    PRODUKT_WARTOSC         VARCHAR(255),
    LIMIT_TYP               SMALLINT,
    TYP_UMOWY               SMALLINT,
    ZA_SZTUKE               SMALLINT,
    ID_UMOWY_POZYCJE_GRUPY  INTEGER,
    GRUPA_LIMIT             NUMERIC(18, 2),
    GRUPA_LIMIT_TYP         SMALLINT,
    ID_WALUTA               INTEGER,
    VAT_TYP                 SMALLINT,
    TYP_WAZENIA             INTEGER,
    TYP_WAZENIA_NAZWA       VARCHAR(255))
AS
BEGIN
    FOR SELECT U.ID, P.ID, U.NR_UMOWY, U.ID_KLIENT, P.ID_PRODUKT, U.DATA_OD, U.DATA_DO, P.CENA_JEDN, P.VAT,
               P.LIMIT_OD, P.LIMIT, U.KLIENT_KOD, U.KLIENT_NAZWA, P.RABAT, U.KLIENT_ADRES, U.KLIENT_KOD_POCZTOWY,
               K.NIP_NR_DOWODU, K.REGON, P.PRODUKT_KOD, P.PRODUKT_WARTOSC, P.LIMIT_TYP, U.TYP_UMOWY, P.ZA_SZTUKE,
               COALESCE(P.ID_UMOWY_POZYCJE_GRUPY, 0), COALESCE(G.LIMIT, 0), COALESCE(G.LIMIT_TYP, 0), P.ID_WALUTA,
               P.VAT_TYP, U.TYP_WAZENIA, TW.OPIS
          FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
          LEFT JOIN UMOWY_POZYCJE_GRUPY G ON G.ID = P.ID_UMOWY_POZYCJE_GRUPY
          LEFT JOIN KLIENCI K ON K.ID = U.ID_KLIENT
          LEFT JOIN TYPY_WAZEN TW ON TW.ID = U.TYP_WAZENIA
         WHERE U.USUNIETY = 0
           AND (COALESCE(:ID_UMOWY_IN, 0) <= 0 OR U.ID = :ID_UMOWY_IN)
           AND (COALESCE(:TYP_UMOWY_IN, -1) < 0 OR U.TYP_UMOWY = :TYP_UMOWY_IN)
         ORDER BY U.KLIENT_NAZWA, U.ID_KLIENT, U.ID, P.ID
          INTO :ID_UMOWY, :ID_UMOWA_POZYCJA, :NR_UMOWY, :ID_KLIENT, :ID_PRODUKT, :DATA_OD, :DATA_DO, :CENA_JEDN, :VAT,
               :LIMIT_OD, :LIMIT, :KLIENT_KOD, :KLIENT_NAZWA, :RABAT, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP,
               :KLIENT_REGON, :PRODUKT_KOD, :PRODUKT_WARTOSC, :LIMIT_TYP, :TYP_UMOWY, :ZA_SZTUKE,
               :ID_UMOWY_POZYCJE_GRUPY, :GRUPA_LIMIT, :GRUPA_LIMIT_TYP, :ID_WALUTA, :VAT_TYP, :TYP_WAZENIA,
               :TYP_WAZENIA_NAZWA
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_PLIKI_SELECT (
    ID_UMOWY_IN INTEGER)
RETURNS (
    ID           INTEGER,
    ID_UMOWA     INTEGER,
    NAZWA_PLIKU  VARCHAR(255))
AS
BEGIN
    FOR SELECT F.ID, F.ID_UMOWY, F.NAZWA_PLIKU FROM UMOWY_PLIKI F
         WHERE F.ID_UMOWY = :ID_UMOWY_IN AND F.USUNIETY = 0
         ORDER BY F.ID
          INTO :ID, :ID_UMOWA, :NAZWA_PLIKU
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_MAGAZYN_SELECT (
    ID_UMOWA_IN INTEGER)
RETURNS (
    ID             INTEGER,
    ID_UMOWA       INTEGER,
    ID_MAGAZYN     INTEGER,
    MAGAZYN_NAZWA  VARCHAR(50))
AS
BEGIN
    FOR SELECT S.ID, S.ID_UMOWY, S.ID_MAGAZYN, M.NAZWA FROM UMOWY_MAGAZYN S
          LEFT JOIN MAGAZYNY M ON M.ID = S.ID_MAGAZYN
         WHERE S.ID_UMOWY = :ID_UMOWA_IN AND S.USUNIETY = 0
         ORDER BY S.ID
          INTO :ID, :ID_UMOWA, :ID_MAGAZYN, :MAGAZYN_NAZWA
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_UMOWY_TAB_4_SELECT (
    ID_UMOWA_IN INTEGER)
RETURNS (
    ID           INTEGER,
    ID_UMOWA     INTEGER,
    ID_TAB_4     INTEGER,
    TAB_4_NAZWA  VARCHAR(255))
AS
BEGIN
    FOR SELECT E.ID, E.ID_UMOWY, E.ID_TAB_4, T.WARTOSC FROM UMOWY_TAB_4 E
          LEFT JOIN TAB_4 T ON T.ID = E.ID_TAB_4
         WHERE E.ID_UMOWY = :ID_UMOWA_IN AND E.USUNIETY = 0
         ORDER BY E.ID
          INTO :ID, :ID_UMOWA, :ID_TAB_4, :TAB_4_NAZWA
    DO
        SUSPEND;
END^

-- --- accepted masses ----------------------------------------------------------------------

-- The window [OKNO_OD, OKNO_DO) of a limit period for a date, clipped to the
-- agreement's validity. For the reports, LIMIT_TYP -1 asks for the year ROK (0: every
-- year) and the month MIESIAC of it (0: the whole year) instead of the date's period.
CREATE OR ALTER PROCEDURE PR_UMOWY_OKNO (
    ID_UMOWY   INTEGER,
    LIMIT_TYP  SMALLINT,
    DATA_IN    TIMESTAMP,
    ROK        INTEGER,
    MIESIAC    INTEGER)
RETURNS (
    OKNO_OD  TIMESTAMP,
    OKNO_DO  TIMESTAMP)
AS
    DECLARE WAZNA_OD TIMESTAMP;
    DECLARE WAZNA_DO TIMESTAMP;
    DECLARE D DATE;
BEGIN
    SELECT CAST(CAST(U.DATA_OD AS DATE) AS TIMESTAMP),
           IIF(U.DATA_DO IS NULL, NULL, CAST(DATEADD(1 DAY TO CAST(U.DATA_DO AS DATE)) AS TIMESTAMP))
      FROM UMOWY U WHERE U.ID = :ID_UMOWY
      INTO :WAZNA_OD, :WAZNA_DO;
    OKNO_OD = COALESCE(WAZNA_OD, CAST('1900-01-01' AS TIMESTAMP));
    OKNO_DO = COALESCE(WAZNA_DO, CAST('9999-12-31' AS TIMESTAMP));
    IF (LIMIT_TYP = -1) THEN
    BEGIN
        IF (COALESCE(ROK, 0) > 0) THEN
        BEGIN
            IF (COALESCE(MIESIAC, 0) BETWEEN 1 AND 12) THEN
            BEGIN
                D = CAST(ROK || '-' || MIESIAC || '-1' AS DATE);
                OKNO_OD = MAXVALUE(OKNO_OD, CAST(D AS TIMESTAMP));
                OKNO_DO = MINVALUE(OKNO_DO, CAST(DATEADD(1 MONTH TO D) AS TIMESTAMP));
            END
            ELSE
            BEGIN
                D = CAST(ROK || '-1-1' AS DATE);
                OKNO_OD = MAXVALUE(OKNO_OD, CAST(D AS TIMESTAMP));
                OKNO_DO = MINVALUE(OKNO_DO, CAST(DATEADD(1 YEAR TO D) AS TIMESTAMP));
            END
        END
    END
    ELSE IF (LIMIT_TYP = 1) THEN
    BEGIN
        D = CAST(DATA_IN AS DATE);
        D = DATEADD(1 - EXTRACT(DAY FROM D) DAY TO D);
        OKNO_OD = MAXVALUE(OKNO_OD, CAST(D AS TIMESTAMP));
        OKNO_DO = MINVALUE(OKNO_DO, CAST(DATEADD(1 MONTH TO D) AS TIMESTAMP));
    END
    ELSE IF (LIMIT_TYP BETWEEN 2 AND 4) THEN
    BEGIN
        D = CAST(DATA_IN AS DATE);
        D = DATEADD(-EXTRACT(YEARDAY FROM D) DAY TO D);
        OKNO_OD = MAXVALUE(OKNO_OD, CAST(D AS TIMESTAMP));
        OKNO_DO = MINVALUE(OKNO_DO, CAST(DATEADD(1 YEAR TO D) AS TIMESTAMP));
    END
END^

-- What the agreement accepted in [OKNO_OD, OKNO_DO): ZAKRES 1 the line ID_ZAKRESU, 2 the
-- joint-limit group ID_ZAKRESU, 3 every live line of the agreement; and the part of it
-- on an invoice or a live KP slip (MASA_ZAPLACONO). In kilograms.
CREATE OR ALTER PROCEDURE PR_UMOWY_MASA (
    ID_UMOWY    INTEGER,
    ZAKRES      SMALLINT,
    ID_ZAKRESU  INTEGER,
    OKNO_OD     TIMESTAMP,
    OKNO_DO     TIMESTAMP)
RETURNS (
    PRZYJETO        NUMERIC(18, 2),
    MASA_ZAPLACONO  NUMERIC(18, 2))
AS
    DECLARE PRODUKT INTEGER;
    DECLARE TYP_UMOWY SMALLINT;
    DECLARE TYP_WAZ INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE TAB2 INTEGER;
    DECLARE SUMA NUMERIC(18, 2);
    DECLARE ZAPL NUMERIC(18, 2);
BEGIN
    PRZYJETO = 0;
    MASA_ZAPLACONO = 0;
    SELECT U.TYP_UMOWY, COALESCE(U.TYP_WAZENIA, 0), COALESCE(U.ID_KLIENT, 0), COALESCE(U.ID_TAB_2, 0)
      FROM UMOWY U WHERE U.ID = :ID_UMOWY
      INTO :TYP_UMOWY, :TYP_WAZ, :KLIENT, :TAB2;
    IF (TYP_UMOWY IS NULL OR OKNO_OD >= OKNO_DO) THEN
        EXIT;
    -- A decision accepts from everybody; a contract from its customer.
    IF (TYP_UMOWY <> 0) THEN
    BEGIN
        KLIENT = 0;
        TAB2 = 0;
    END
    ELSE IF (KLIENT > 0) THEN
        TAB2 = 0;
    FOR SELECT DISTINCT P.ID_PRODUKT FROM UMOWY_POZYCJE P
         WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT > 0
           AND (:ZAKRES = 3 OR (:ZAKRES = 1 AND P.ID = :ID_ZAKRESU)
                OR (:ZAKRES = 2 AND P.ID_UMOWY_POZYCJE_GRUPY = :ID_ZAKRESU))
          INTO :PRODUKT
    DO
    BEGIN
        SUMA = NULL;
        ZAPL = NULL;
        SELECT SUM(COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0)),
               SUM(IIF(COALESCE(W.FV_ID, 0) > 0
                       OR EXISTS (SELECT 1 FROM KP_POZYCJE K JOIN KP_DANE D ON D.ID = K.ID_KP
                                   WHERE K.ID_WAZENIA = W.ID AND K.USUNIETY = 0 AND D.USUNIETY = 0),
                       COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0), 0))
          FROM WAZENIA W
         WHERE W.ID_TAB_1 = :PRODUKT AND W.DATA_WYJAZD >= :OKNO_OD AND W.DATA_WYJAZD < :OKNO_DO
           AND W.RODZ_WAZENIA IN (2, 3) AND COALESCE(W.USUNIETY, 0) = 0
           AND (:TYP_WAZ = 0 OR W.TYP_KWITU = :TYP_WAZ)
           AND (:KLIENT = 0 OR W.ID_KLIENT = :KLIENT)
           AND (:TAB2 = 0 OR W.ID_TAB_2 = :TAB2)
          INTO :SUMA, :ZAPL;
        PRZYJETO = PRZYJETO + COALESCE(SUMA, 0);
        MASA_ZAPLACONO = MASA_ZAPLACONO + COALESCE(ZAPL, 0);
    END
END^

-- --- the limit check ----------------------------------------------------------------------

-- One row per limit above 0 (a line's, its joint group's, a decision's first and
-- second) of the live agreements of the kind valid on the date with a live line of the
-- product, of the customer (a contract; 0 any), of the process asked (a decision; none
-- asked: any), to which the store and the dictionary-four entry belong (an agreement
-- without stores or entries takes any; 0 or -1 asks for none). TYP_WYNIK: 1 line,
-- 2 group, 3 the first and 4 the second limit of the agreement. ID_OPER_MAG_IN and
-- PUKININ are kept for the callers that pass them.
CREATE OR ALTER PROCEDURE PR_UMOWY_POBIERZ_LIMITY (
    ID_OPER_MAG_IN    INTEGER,
    TYP_UMOWY_IN      SMALLINT,
    ID_PRODUKT_IN     INTEGER,
    ID_KLIENT_IN      INTEGER,
    DATA_OPERACJI_IN  TIMESTAMP,
    ID_MAGAZYN_IN     INTEGER,
    ID_TAB_4_IN       INTEGER,
    ID_OD_IN          INTEGER,
    ID_UN_IN          INTEGER,
    PUKININ           INTEGER)
RETURNS (
    ID_UMOWY        INTEGER,
    NR_UMOWY        VARCHAR(50),
    ID_PRODUKT      INTEGER,
    PRZYJETO        NUMERIC(18, 2),
    LIMIT           NUMERIC(18, 2),
    LIMIT_TYP       SMALLINT,
    TYP_WYNIK       SMALLINT,
    MASA_ZAPLACONO  NUMERIC(18, 2))
AS
    DECLARE U_LIMIT NUMERIC(18, 2);
    DECLARE U_LIMIT_TYP SMALLINT;
    DECLARE U_LIMIT_2 NUMERIC(18, 2);
    DECLARE U_LIMIT_TYP_2 SMALLINT;
    DECLARE ELEM INTEGER;
    DECLARE OD TIMESTAMP;
    DECLARE DO_ TIMESTAMP;
    DECLARE DZIEN DATE;
BEGIN
    DZIEN = CAST(DATA_OPERACJI_IN AS DATE);
    ID_PRODUKT = ID_PRODUKT_IN;
    FOR SELECT U.ID, U.NR_UMOWY, COALESCE(U.LIMIT, 0), COALESCE(U.LIMIT_TYP, 0), COALESCE(U.LIMIT_2, 0),
               COALESCE(U.LIMIT_TYP_2, 0)
          FROM UMOWY U
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = :TYP_UMOWY_IN
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
           AND EXISTS (SELECT 1 FROM UMOWY_POZYCJE P
                        WHERE P.ID_UMOWY = U.ID AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN)
           AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR U.ID_KLIENT = :ID_KLIENT_IN)
           AND ((COALESCE(:ID_OD_IN, 0) <= 0 AND COALESCE(:ID_UN_IN, 0) <= 0)
                OR (:ID_OD_IN > 0 AND U.ID_OD = :ID_OD_IN) OR (:ID_UN_IN > 0 AND U.ID_UN = :ID_UN_IN))
           AND (COALESCE(:ID_MAGAZYN_IN, 0) <= 0
                OR NOT EXISTS (SELECT 1 FROM UMOWY_MAGAZYN M WHERE M.ID_UMOWY = U.ID AND M.USUNIETY = 0)
                OR EXISTS (SELECT 1 FROM UMOWY_MAGAZYN M
                            WHERE M.ID_UMOWY = U.ID AND M.USUNIETY = 0 AND M.ID_MAGAZYN = :ID_MAGAZYN_IN))
           AND (COALESCE(:ID_TAB_4_IN, 0) <= 0
                OR NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                            WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = :ID_TAB_4_IN))
         ORDER BY U.ID
          INTO :ID_UMOWY, :NR_UMOWY, :U_LIMIT, :U_LIMIT_TYP, :U_LIMIT_2, :U_LIMIT_TYP_2
    DO
    BEGIN
        -- The lines of the product.
        TYP_WYNIK = 1;
        FOR SELECT P.ID, P.LIMIT, COALESCE(P.LIMIT_TYP, 0) FROM UMOWY_POZYCJE P
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN AND P.LIMIT > 0
             ORDER BY P.ID
              INTO :ELEM, :LIMIT, :LIMIT_TYP
        DO
        BEGIN
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, :LIMIT_TYP, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :OD, :DO_;
            EXECUTE PROCEDURE PR_UMOWY_MASA(:ID_UMOWY, 1, :ELEM, :OD, :DO_) RETURNING_VALUES :PRZYJETO, :MASA_ZAPLACONO;
            SUSPEND;
        END
        -- Their joint limits.
        TYP_WYNIK = 2;
        FOR SELECT G.ID, G.LIMIT, COALESCE(G.LIMIT_TYP, 0) FROM UMOWY_POZYCJE_GRUPY G
             WHERE G.USUNIETY = 0 AND G.LIMIT > 0
               AND EXISTS (SELECT 1 FROM UMOWY_POZYCJE P
                            WHERE P.ID_UMOWY_POZYCJE_GRUPY = G.ID AND P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0
                              AND P.ID_PRODUKT = :ID_PRODUKT_IN)
             ORDER BY G.ID
              INTO :ELEM, :LIMIT, :LIMIT_TYP
        DO
        BEGIN
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, :LIMIT_TYP, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :OD, :DO_;
            EXECUTE PROCEDURE PR_UMOWY_MASA(:ID_UMOWY, 2, :ELEM, :OD, :DO_) RETURNING_VALUES :PRZYJETO, :MASA_ZAPLACONO;
            SUSPEND;
        END
        -- The agreement's own two limits.
        IF (U_LIMIT > 0) THEN
        BEGIN
            TYP_WYNIK = 3;
            LIMIT = U_LIMIT;
            LIMIT_TYP = U_LIMIT_TYP;
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, :LIMIT_TYP, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :OD, :DO_;
            EXECUTE PROCEDURE PR_UMOWY_MASA(:ID_UMOWY, 3, 0, :OD, :DO_) RETURNING_VALUES :PRZYJETO, :MASA_ZAPLACONO;
            SUSPEND;
        END
        IF (U_LIMIT_2 > 0) THEN
        BEGIN
            TYP_WYNIK = 4;
            LIMIT = U_LIMIT_2;
            LIMIT_TYP = U_LIMIT_TYP_2;
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, :LIMIT_TYP, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :OD, :DO_;
            EXECUTE PROCEDURE PR_UMOWY_MASA(:ID_UMOWY, 3, 0, :OD, :DO_) RETURNING_VALUES :PRZYJETO, :MASA_ZAPLACONO;
            SUSPEND;
        END
    END
END^

-- The recovery and disposal processes of the live decisions valid today with a live
-- line of the product.
CREATE OR ALTER PROCEDURE PR_UMOWY_POBIERZ_PROCESY (
    ID_PRODUKT_IN INTEGER)
RETURNS (
    ID_OD  INTEGER,
    ID_UN  INTEGER)
AS
BEGIN
    FOR SELECT U.ID_OD, U.ID_UN FROM UMOWY U
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 1
           AND CAST(U.DATA_OD AS DATE) <= CURRENT_DATE
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= CURRENT_DATE)
           AND EXISTS (SELECT 1 FROM UMOWY_POZYCJE P
                        WHERE P.ID_UMOWY = U.ID AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN)
          INTO :ID_OD, :ID_UN
    DO
        SUSPEND;
END^

-- The stores of the live agreements of a kind, one row per store and product of their
-- live lines.
CREATE OR ALTER PROCEDURE PR_UMOWY_POBIERZ_MAGAZYNY (
    TYP_UMOWY SMALLINT)
RETURNS (
    ID_UMOWY    INTEGER,
    ID_PRODUKT  INTEGER,
    ID_MAGAZYN  INTEGER)
AS
BEGIN
    FOR SELECT U.ID, P.ID_PRODUKT, M.ID_MAGAZYN FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
          JOIN UMOWY_MAGAZYN M ON M.ID_UMOWY = U.ID AND M.USUNIETY = 0
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = :TYP_UMOWY
          INTO :ID_UMOWY, :ID_PRODUKT, :ID_MAGAZYN
    DO
        SUSPEND;
END^

-- --- the reports --------------------------------------------------------------------------

-- One row per live agreement of the kind (one when ID_UMOWY_IN holds its id) with what
-- it accepted in the year ROK_IN (0 every year) and month MIESIAC_IN (0 the whole year)
-- and the rest of its two limits. JEDNOSTKA 1: masses in tonnes.
CREATE OR ALTER PROCEDURE PR_UMOWY_LIMITY (
    TYP_UMOWY_IN  SMALLINT,
    ROK_IN        INTEGER,
    MIESIAC_IN    INTEGER,
    JEDNOSTKA     INTEGER,
    ID_UMOWY_IN   VARCHAR(20))
RETURNS (
    ID_UMOWY         INTEGER,
    NR_UMOWY         VARCHAR(50),
    ID_KLIENT        INTEGER,
    DATA_OD          TIMESTAMP,
    DATA_DO          TIMESTAMP,
    KLIENT_KOD       VARCHAR(25),
    KLIENT_NAZWA     VARCHAR(255),
    KLIENT_ADRES     VARCHAR(255),
    KLIENT_POCZTA    VARCHAR(255),
    FORMA_PLATNOSCI  INTEGER,
    PLATNOSC_DNI     INTEGER,
    TYP_UMOWY        SMALLINT,
    OPIS             VARCHAR(500),
    LIMIT            NUMERIC(18, 3),
    LIMIT_TYP        SMALLINT,
    LIMIT_2          NUMERIC(18, 3),
    LIMIT_TYP_2      SMALLINT,
    ID_OD            INTEGER,
    ID_UN            INTEGER,
    IS_W             SMALLINT,
    IS_ZB            SMALLINT,
    IS_OD            SMALLINT,
    IS_UN            SMALLINT,
    IS_OK            SMALLINT,
    PRZYJECIE        NUMERIC(18, 3),
    PRZYJECIE_2      NUMERIC(18, 3),
    ROZNICA          NUMERIC(18, 3),
    ROZNICA_2        NUMERIC(18, 3))
AS
    DECLARE DZIELNIK NUMERIC(18, 3);
    DECLARE JEDEN INTEGER;
    DECLARE OD TIMESTAMP;
    DECLARE DO_ TIMESTAMP;
    DECLARE MASA NUMERIC(18, 2);
    DECLARE ZAPL NUMERIC(18, 2);
BEGIN
    DZIELNIK = IIF(COALESCE(JEDNOSTKA, 0) = 1, 1000, 1);
    JEDEN = IIF(TRIM(COALESCE(ID_UMOWY_IN, '')) = '', 0, CAST(TRIM(ID_UMOWY_IN) AS INTEGER));
    FOR SELECT U.ID, U.NR_UMOWY, U.ID_KLIENT, U.DATA_OD, U.DATA_DO, U.KLIENT_KOD, U.KLIENT_NAZWA, U.KLIENT_ADRES,
               U.KLIENT_KOD_POCZTOWY, U.FORMA_PLATNOSCI, U.PLATNOSC_DNI, U.TYP_UMOWY, U.OPIS,
               COALESCE(U.LIMIT, 0) / :DZIELNIK, COALESCE(U.LIMIT_TYP, 0), COALESCE(U.LIMIT_2, 0) / :DZIELNIK,
               COALESCE(U.LIMIT_TYP_2, 0), U.ID_OD, U.ID_UN, U.IS_W, U.IS_ZB, U.IS_OD, U.IS_UN, U.IS_OK
          FROM UMOWY U
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = :TYP_UMOWY_IN AND (:JEDEN <= 0 OR U.ID = :JEDEN)
         ORDER BY U.NR_UMOWY, U.ID
          INTO :ID_UMOWY, :NR_UMOWY, :ID_KLIENT, :DATA_OD, :DATA_DO, :KLIENT_KOD, :KLIENT_NAZWA, :KLIENT_ADRES,
               :KLIENT_POCZTA, :FORMA_PLATNOSCI, :PLATNOSC_DNI, :TYP_UMOWY, :OPIS, :LIMIT, :LIMIT_TYP, :LIMIT_2,
               :LIMIT_TYP_2, :ID_OD, :ID_UN, :IS_W, :IS_ZB, :IS_OD, :IS_UN, :IS_OK
    DO
    BEGIN
        EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, -1, NULL, :ROK_IN, :MIESIAC_IN) RETURNING_VALUES :OD, :DO_;
        EXECUTE PROCEDURE PR_UMOWY_MASA(:ID_UMOWY, 3, 0, :OD, :DO_) RETURNING_VALUES :MASA, :ZAPL;
        PRZYJECIE = MASA / DZIELNIK;
        PRZYJECIE_2 = PRZYJECIE;
        ROZNICA = LIMIT - PRZYJECIE;
        ROZNICA_2 = LIMIT_2 - PRZYJECIE_2;
        SUSPEND;
    END
END^

-- The live lines of an agreement with what each accepted in the year and month asked
-- (as PR_UMOWY_LIMITY) and the rest of its limit. LIMIT_IN 1 lists only the lines that
-- used PROG_OSTRZEG percent of their limit or more; 0 every line.
CREATE OR ALTER PROCEDURE PR_UMOWY_POZYCJE_RAPORT (
    ID_UMOWY      INTEGER,
    TYP_UMOWY_IN  SMALLINT,
    PROG_OSTRZEG  INTEGER,
    LIMIT_IN      INTEGER,
    JEDNOSTKA     INTEGER,
    ROK_IN        INTEGER,
    MIESIAC_IN    INTEGER)
RETURNS (
    NR_UMOWY          VARCHAR(50),
    ID_KLIENT         INTEGER,
    ID_PRODUKT        INTEGER,
    DATA_OD           TIMESTAMP,
    DATA_DO           TIMESTAMP,
    CENA_JEDN         NUMERIC(16, 5),
    VAT               INTEGER,
    LIMIT             NUMERIC(18, 3),
    KLIENT_KOD        VARCHAR(25),
    KLIENT_NAZWA      VARCHAR(255),
    RABAT             INTEGER,
    KLIENT_ADRES      VARCHAR(255),
    KLIENT_POCZTA     VARCHAR(255),
    PRODUKT_KOD       VARCHAR(25),
    PRODUKT_WARTOSC   VARCHAR(255),
    ID_UMOWA_POZYCJA  INTEGER,
    LIMIT_TYP         SMALLINT,
    TYP_UMOWY         SMALLINT,
    PRZYJECIE         NUMERIC(18, 3),
    ROZNICA           NUMERIC(18, 3),
    ROK               INTEGER,
    MIESIAC           INTEGER)
AS
    DECLARE DZIELNIK NUMERIC(18, 3);
    DECLARE OD TIMESTAMP;
    DECLARE DO_ TIMESTAMP;
    DECLARE MASA NUMERIC(18, 2);
    DECLARE ZAPL NUMERIC(18, 2);
BEGIN
    DZIELNIK = IIF(COALESCE(JEDNOSTKA, 0) = 1, 1000, 1);
    ROK = COALESCE(ROK_IN, 0);
    MIESIAC = IIF(ROK > 0, COALESCE(MIESIAC_IN, 0), 0);
    EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, -1, NULL, :ROK, :MIESIAC) RETURNING_VALUES :OD, :DO_;
    FOR SELECT U.NR_UMOWY, U.ID_KLIENT, P.ID_PRODUKT, U.DATA_OD, U.DATA_DO, P.CENA_JEDN, P.VAT,
               COALESCE(P.LIMIT, 0) / :DZIELNIK, U.KLIENT_KOD, U.KLIENT_NAZWA, P.RABAT, U.KLIENT_ADRES,
               U.KLIENT_KOD_POCZTOWY, P.PRODUKT_KOD, P.PRODUKT_WARTOSC, P.ID, COALESCE(P.LIMIT_TYP, 0), U.TYP_UMOWY
          FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
         WHERE U.ID = :ID_UMOWY AND U.USUNIETY = 0
           AND (COALESCE(:TYP_UMOWY_IN, -1) < 0 OR U.TYP_UMOWY = :TYP_UMOWY_IN)
         ORDER BY P.ID
          INTO :NR_UMOWY, :ID_KLIENT, :ID_PRODUKT, :DATA_OD, :DATA_DO, :CENA_JEDN, :VAT, :LIMIT, :KLIENT_KOD,
               :KLIENT_NAZWA, :RABAT, :KLIENT_ADRES, :KLIENT_POCZTA, :PRODUKT_KOD, :PRODUKT_WARTOSC,
               :ID_UMOWA_POZYCJA, :LIMIT_TYP, :TYP_UMOWY
    DO
    BEGIN
        EXECUTE PROCEDURE PR_UMOWY_MASA(:ID_UMOWY, 1, :ID_UMOWA_POZYCJA, :OD, :DO_) RETURNING_VALUES :MASA, :ZAPL;
        PRZYJECIE = MASA / DZIELNIK;
        ROZNICA = LIMIT - PRZYJECIE;
        IF (COALESCE(LIMIT_IN, 0) = 0
            OR (LIMIT > 0 AND PRZYJECIE * 100 >= LIMIT * COALESCE(PROG_OSTRZEG, 0))) THEN
            SUSPEND;
    END
END^

-- --- prices -------------------------------------------------------------------------------

-- The prices for a customer's product in a currency: the lines of the customer's live
-- contracts valid on DATA_IN (TYP 0; of the dictionary-four entry when the contract
-- names entries and one is asked), then the general price (TYP 1: the product's first
-- price-list entry of the currency, else its own price in PLN). ID_WAZENIA and
-- TYP_KWITU are kept for the callers that pass them.
CREATE OR ALTER PROCEDURE PR_KLIENT_PRODUKT_GET_CENA (
    ID_KLIENT_IN   INTEGER,
    ID_PRODUKT_IN  INTEGER,
    ID_TAB_4_IN    INTEGER,
    DATA_IN        TIMESTAMP,
    ID_WAZENIA     INTEGER,
    TYP_KWITU      INTEGER,
    ID_WALUTA_IN   INTEGER)
RETURNS (
    ID_UMOWA_POZYCJA  INTEGER,
    NR_UMOWY          VARCHAR(50),
    DATA_OD           TIMESTAMP,
    DATA_DO           TIMESTAMP,
    ID_KLIENT         INTEGER,
    ID_PRODUKT        INTEGER,
    CENA_JEDN         NUMERIC(16, 5),
    VAT               INTEGER,
    RABAT             INTEGER,
    TYP               INTEGER,
    FORMA_PLATNOSCI   INTEGER,
    PLATNOSC_DNI      INTEGER,
    NAZWA_KWITU       VARCHAR(255))
AS
    DECLARE DZIEN DATE;
BEGIN
    DZIEN = CAST(COALESCE(DATA_IN, CURRENT_TIMESTAMP) AS DATE);
    ID_WALUTA_IN = COALESCE(ID_WALUTA_IN, 0);
    TYP = 0;
    FOR SELECT P.ID, U.NR_UMOWY, U.DATA_OD, U.DATA_DO, U.ID_KLIENT, P.ID_PRODUKT, P.CENA_JEDN,
               IIF(COALESCE(P.VAT_TYP, 0) <> 0, 0, P.VAT), P.RABAT, U.FORMA_PLATNOSCI, U.PLATNOSC_DNI, TW.OPIS
          FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
          LEFT JOIN TYPY_WAZEN TW ON TW.ID = U.TYP_WAZENIA
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 0 AND U.ID_KLIENT = :ID_KLIENT_IN
           AND P.ID_PRODUKT = :ID_PRODUKT_IN AND COALESCE(P.ID_WALUTA, 0) = :ID_WALUTA_IN
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
           AND (COALESCE(:ID_TAB_4_IN, 0) <= 0
                OR NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                            WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = :ID_TAB_4_IN))
         ORDER BY U.DATA_OD DESC, P.ID
          INTO :ID_UMOWA_POZYCJA, :NR_UMOWY, :DATA_OD, :DATA_DO, :ID_KLIENT, :ID_PRODUKT, :CENA_JEDN, :VAT, :RABAT,
               :FORMA_PLATNOSCI, :PLATNOSC_DNI, :NAZWA_KWITU
    DO
        SUSPEND;

    TYP = 1;
    ID_UMOWA_POZYCJA = 0;
    NR_UMOWY = NULL;
    DATA_OD = NULL;
    DATA_DO = NULL;
    ID_KLIENT = ID_KLIENT_IN;
    ID_PRODUKT = ID_PRODUKT_IN;
    FORMA_PLATNOSCI = NULL;
    PLATNOSC_DNI = NULL;
    NAZWA_KWITU = NULL;
    CENA_JEDN = NULL;
    SELECT FIRST 1 C.CENA_JEDN, IIF(COALESCE(C.VAT_TYP, 0) <> 0, 0, C.STAWKA_VAT) FROM TAB_1_CENA C
     WHERE C.ID_TAB_1 = :ID_PRODUKT_IN AND C.USUNIETY = 0 AND COALESCE(C.ID_WALUTA, 0) = :ID_WALUTA_IN
     ORDER BY COALESCE(C.LIMIT_OD, 0), C.ID DESC
      INTO :CENA_JEDN, :VAT;
    IF (ROW_COUNT = 0 AND ID_WALUTA_IN = 0) THEN
        SELECT T.CENA_JEDN, IIF(COALESCE(T.VAT_TYP, 0) <> 0, 0, T.STAWKA_VAT) FROM TAB_1 T WHERE T.ID = :ID_PRODUKT_IN
          INTO :CENA_JEDN, :VAT;
    SELECT T.RABAT FROM TAB_1 T WHERE T.ID = :ID_PRODUKT_IN INTO :RABAT;
    IF (CENA_JEDN IS NOT NULL) THEN
    BEGIN
        VAT = COALESCE(VAT, 0);
        RABAT = COALESCE(RABAT, 0);
        SUSPEND;
    END
END^

-- The price of one weighing for a customer (0: the weighing's own) and a currency, as
-- before, with a contract between the weighing's own price and the price list: the
-- newest live contract of the customer (or, without one, of the weighing's
-- dictionary-two entry) valid on the weighing's date, of its weighing type (0 any), of
-- its dictionary-four entry when the contract names entries, with a live line of the
-- product in the currency, priced as the weighing is (per piece or per kilogram),
-- gives price, VAT and discount (ZRODLO 4).
CREATE OR ALTER PROCEDURE FV_CENA_WAZENIA (
    ID_WAZENIA  INTEGER,
    ID_KLIENT   INTEGER,
    ID_WALUTA   INTEGER)
RETURNS (
    CENA_JEDN   DECIMAL(18, 5),
    STAWKA_VAT  INTEGER,
    VAT_TYP     INTEGER,
    RABAT       INTEGER,
    ID_CENY     INTEGER,
    ZRODLO      INTEGER)
AS
    DECLARE PRODUKT INTEGER;
    DECLARE KIERUNEK INTEGER;
    DECLARE MASA DECIMAL(18, 2);
    DECLARE MAGAZYN INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE P_CENA DECIMAL(18, 5);
    DECLARE P_VAT INTEGER;
    DECLARE P_VAT_TYP INTEGER;
    DECLARE P_RABAT INTEGER;
    DECLARE TYP_W INTEGER;
    DECLARE DZIEN DATE;
    DECLARE TAB2 INTEGER;
    DECLARE TAB4 INTEGER;
    DECLARE SZTUKI INTEGER;
    DECLARE U_RABAT INTEGER;
    DECLARE U_POZ INTEGER;
BEGIN
    CENA_JEDN = 0;
    STAWKA_VAT = 0;
    VAT_TYP = 0;
    RABAT = 0;
    ID_CENY = NULL;
    ZRODLO = 0;
    ID_WALUTA = COALESCE(ID_WALUTA, 0);
    SELECT W.ID_TAB_1, IIF(W.TYP_KWITU = 2, 1, 0), COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0),
           W.ID_MAGAZYN1, W.ID_KLIENT, P.CENA_JEDN, P.STAWKA_VAT, P.VAT_TYP, P.RABAT, COALESCE(W.TYP_KWITU, 0),
           CAST(COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) AS DATE), COALESCE(W.ID_TAB_2, 0), COALESCE(W.ID_TAB_4, 0),
           IIF(COALESCE(W.ILOSC_SZTUK, 0) > 0 AND COALESCE(P.MASA_1_SZTUKI, 0) > 0, 1, 0)
      FROM WAZENIA W LEFT JOIN TAB_1 P ON P.ID = W.ID_TAB_1
     WHERE W.ID = :ID_WAZENIA
      INTO :PRODUKT, :KIERUNEK, :MASA, :MAGAZYN, :KLIENT, :P_CENA, :P_VAT, :P_VAT_TYP, :P_RABAT, :TYP_W, :DZIEN,
           :TAB2, :TAB4, :SZTUKI;
    IF (COALESCE(ID_KLIENT, 0) > 0) THEN
        KLIENT = ID_KLIENT;
    KLIENT = COALESCE(KLIENT, 0);
    STAWKA_VAT = COALESCE(P_VAT, 0);
    VAT_TYP = COALESCE(P_VAT_TYP, 0);

    IF (ID_WALUTA = 0) THEN
    BEGIN
        SELECT FIRST 1 C.CENA, C.VAT FROM WAZENIA_CENY C
         WHERE C.ID_WAZENIA = :ID_WAZENIA AND COALESCE(C.USUNIETY, 0) = 0 AND C.CENA IS NOT NULL
         ORDER BY C.ID DESC
          INTO :CENA_JEDN, :STAWKA_VAT;
        IF (ROW_COUNT > 0) THEN
            ZRODLO = 1;
    END
    IF (ZRODLO = 0 AND PRODUKT IS NOT NULL) THEN
    BEGIN
        SELECT FIRST 1 P.ID, P.CENA_JEDN, P.VAT, P.VAT_TYP, P.RABAT
          FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 0
           AND ((:KLIENT > 0 AND U.ID_KLIENT = :KLIENT)
                OR (U.ID_KLIENT IS NULL AND :TAB2 > 0 AND U.ID_TAB_2 = :TAB2))
           AND P.ID_PRODUKT = :PRODUKT AND COALESCE(P.ID_WALUTA, 0) = :ID_WALUTA
           AND COALESCE(P.ZA_SZTUKE, 0) = :SZTUKI
           AND (COALESCE(U.TYP_WAZENIA, 0) = 0 OR U.TYP_WAZENIA = :TYP_W)
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
           AND (NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                            WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = :TAB4))
         ORDER BY U.DATA_OD DESC, U.ID DESC, P.ID
          INTO :U_POZ, :CENA_JEDN, :STAWKA_VAT, :VAT_TYP, :U_RABAT;
        IF (ROW_COUNT > 0) THEN
            ZRODLO = 4;
    END
    IF (ZRODLO = 0) THEN
    BEGIN
        SELECT FIRST 1 C.ID, C.CENA_JEDN, C.STAWKA_VAT, C.VAT_TYP FROM TAB_1_CENA C
         WHERE C.ID_TAB_1 = :PRODUKT AND C.USUNIETY = 0
           AND COALESCE(C.ID_TYP_WAZENIA, 0) = :KIERUNEK
           AND COALESCE(C.ID_WALUTA, 0) = :ID_WALUTA
           AND COALESCE(C.LIMIT_OD, 0) <= :MASA
           AND (C.LIMIT_DO IS NULL OR C.LIMIT_DO <= 0 OR :MASA < C.LIMIT_DO)
           AND (C.ID_MAGAZYN IS NULL OR C.ID_MAGAZYN = :MAGAZYN)
         ORDER BY COALESCE(C.LIMIT_OD, 0) DESC, C.ID DESC
          INTO :ID_CENY, :CENA_JEDN, :STAWKA_VAT, :VAT_TYP;
        IF (ROW_COUNT > 0) THEN
            ZRODLO = 2;
        ELSE IF (ID_WALUTA = 0 AND P_CENA IS NOT NULL) THEN
        BEGIN
            CENA_JEDN = P_CENA;
            ZRODLO = 3;
        END
    END
    CENA_JEDN = COALESCE(CENA_JEDN, 0);
    STAWKA_VAT = COALESCE(STAWKA_VAT, 0);
    VAT_TYP = COALESCE(VAT_TYP, 0);
    -- Exempt and not-subject lines carry rate 0.
    IF (VAT_TYP <> 0) THEN
        STAWKA_VAT = 0;

    IF (ZRODLO = 4) THEN
        RABAT = COALESCE(U_RABAT, 0);
    ELSE
    BEGIN
        SELECT FIRST 1 R.RABAT FROM FAKTURY_RABATY R
         WHERE R.ID_KLIENT = :KLIENT AND R.ID_TAB_1 = :PRODUKT AND R.USUNIETY = 0
         ORDER BY R.ID DESC
          INTO :RABAT;
        IF (ROW_COUNT = 0) THEN
            RABAT = COALESCE(P_RABAT, 0);
    END
    RABAT = COALESCE(RABAT, 0);
END^

SET TERM ; ^
