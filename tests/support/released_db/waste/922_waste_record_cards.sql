-- Waste record cards (KEO): one card per waste (a product of table 1), year and place
-- of activity of a holder, or per community; its month lines (KEO_ELEM, one per month
-- and product), the entries each line sums (KEO_KPO: a waste transfer card, a weighing
-- or a stock operation) and the files attached to a line (KEO_PLIKI). Masses are
-- kilograms. Nothing is removed: rows are marked USUNIETY 1.
--
-- Rules the program leaves to these procedures:
--   - The entries of a card (PR_KEO_SZUKAJ_ELEMENTOW with ID_KEO_ELEM_IN 0) are those of
--     the card's waste family: the product itself, the products of the same catalogue
--     code and those of its hand-made sub-waste codes. They are
--       1 the live waste transfer cards of the period (by card date), with the card's
--         activities, processes and transfer kind;
--       2 the live weighings of the period (by exit time, else entry time) with a net
--         mass that no live waste transfer card covers; a weighing brings the card's
--         own activities W, ZB and OK (W_IN, ZB_IN, OK_IN), and no process: those are
--         chosen in the entry editor;
--       3 stock operations: none until the stock registers exist.
--     ID_GMINA_IN (ids joined by ",") keeps the entries of those communities (a card's
--     waste community, a weighing's customer community); empty keeps every entry.
--     DODATKOWE 0 gives every entry of the period; DODATKOWE 1 only those that no live
--     line of a live card holds yet.
--   - With ID_KEO_ELEM_IN above 0 the procedure gives the live entries stored on that
--     line, with what the entry itself stores (activities, processes, transfer) and the
--     source's number, date and mass.
--   - PR_KEO_SZUKAJ: 0 in a filter means no filter; ID_GMINA_IN -1 no community filter,
--     0 only cards that are not community cards, above 0 that community's cards.
--   - PR_KEO_AUTONUM numbers the live cards of the year 1, 2, ... in the order they were
--     made: "N/YYYY".
--   - PR_KEO_USUN marks the card, its lines and their entries and files deleted.

CREATE GENERATOR GEN_KEO_ID;
CREATE GENERATOR GEN_KEO_ELEM_ID;
CREATE GENERATOR GEN_KEO_KPO_ID;
CREATE GENERATOR GEN_KEO_PLIKI_ID;

CREATE TABLE KEO (
    ID                   INTEGER NOT NULL,
    ROK                  INTEGER,
    MIESIAC              INTEGER,
    NR_KARTY             VARCHAR(25),
    ID_ODPADU            INTEGER,
    ID_POSIADACZ         INTEGER,
    ID_DZIALALNOSC       INTEGER,
    ID_GMINA             INTEGER,
    ID_GMINA_DODATKOWA   VARCHAR(500),
    PCB                  SMALLINT DEFAULT -1,
    W                    SMALLINT DEFAULT 0,
    ZB                   SMALLINT DEFAULT 0,
    OD                   SMALLINT DEFAULT 0,
    UN                   SMALLINT DEFAULT 0,
    OK                   SMALLINT DEFAULT 0,
    ID_USER              INTEGER,
    DATA_EDYCJI          TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_ROK ON KEO (ROK, ID_ODPADU);

CREATE TABLE KEO_ELEM (
    ID           INTEGER NOT NULL,
    ID_KEO       INTEGER NOT NULL,
    MIESIAC      INTEGER,
    ID_PRODUKT   INTEGER,
    MASA_W       NUMERIC(18, 3) DEFAULT 0,
    MASA_W2      NUMERIC(18, 3) DEFAULT 0,
    MASA_OK      NUMERIC(18, 3) DEFAULT 0,
    MASA_ZB      NUMERIC(18, 3) DEFAULT 0,
    MASA_OD_UN   NUMERIC(18, 3) DEFAULT 0,
    MASA_PRZEK   NUMERIC(18, 3) DEFAULT 0,
    MASA_WYD     NUMERIC(18, 3) DEFAULT 0,
    NR_KPO_1     VARCHAR(500),
    NR_KPO_2     VARCHAR(500),
    ODZYSK       VARCHAR(255),
    UNIESZK      VARCHAR(255),
    SP_GOSP      VARCHAR(255),
    ID_OD        INTEGER,
    ID_UN        INTEGER,
    ID_EDYTOWAL  INTEGER,
    DATA_EDYCJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO_ELEM PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_ELEM_KEO ON KEO_ELEM (ID_KEO);

CREATE TABLE KEO_KPO (
    ID                   INTEGER NOT NULL,
    ID_KEO_ELEM          INTEGER NOT NULL,
    ID_KPO               INTEGER,
    ID_WAZENIA           INTEGER,
    ID_MAGAZYN_OPERACJE  INTEGER,
    W                    SMALLINT DEFAULT 0,
    W2                   SMALLINT DEFAULT 0,
    WYD                  SMALLINT DEFAULT 0,
    ZB                   SMALLINT DEFAULT 0,
    OD                   SMALLINT DEFAULT 0,
    UN                   SMALLINT DEFAULT 0,
    OK                   SMALLINT DEFAULT 0,
    ID_PRZEKAZ_DALEJ     INTEGER,
    PRZEKAZ_DALEJ        VARCHAR(255),
    ID_PROCES_OD         INTEGER,
    ID_PROCES_UN         INTEGER,
    ID_PRODUKT           INTEGER,
    ID_PRZYJECIE         INTEGER,
    PRZYJECIE            VARCHAR(255),
    ID_SP_GOSP           INTEGER,
    SP_GOSP              VARCHAR(255),
    USUNIETY             SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO_KPO PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_KPO_ELEM ON KEO_KPO (ID_KEO_ELEM);
CREATE INDEX IX_KEO_KPO_KPO ON KEO_KPO (ID_KPO);
CREATE INDEX IX_KEO_KPO_WGT ON KEO_KPO (ID_WAZENIA);

CREATE TABLE KEO_PLIKI (
    ID           INTEGER NOT NULL,
    ID_KEO_ELEM  INTEGER NOT NULL,
    NAZWA_PLIKU  VARCHAR(255),
    ID_USER      INTEGER,
    USUNIETY     SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KEO_PLIKI PRIMARY KEY (ID)
);
CREATE INDEX IX_KEO_PLIKI_ELEM ON KEO_PLIKI (ID_KEO_ELEM);
CREATE INDEX IX_WAZENIA_PRODUKT ON WAZENIA (ID_TAB_1, DATA_WJAZD);

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_KEO_ZAPISZ (
    OK                         INTEGER,
    UN                         INTEGER,
    OD                         INTEGER,
    ZB                         INTEGER,
    W                          INTEGER,
    ID_DZIALALNOSC_POSIADACZA  INTEGER,
    ID_POSIADACZ_ODPADU        INTEGER,
    ID_ODPADU                  INTEGER,
    NR_KARTY                   VARCHAR(25),
    ID_USER                    INTEGER,
    PCB                        INTEGER,
    ROK                        INTEGER,
    MIESIAC                    INTEGER,
    ID                         INTEGER,
    ID_GMINA                   INTEGER,
    ID_GMINA_DODATKOWA         VARCHAR(500))
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KEO_ID;
        INSERT INTO KEO (ID) VALUES (:NEW_ID);
    END
    ELSE IF (NOT EXISTS (SELECT 1 FROM KEO K WHERE K.ID = :NEW_ID AND K.USUNIETY = 0)) THEN
    BEGIN
        NEW_ID = 0;
        EXIT;
    END
    UPDATE KEO K SET K.ROK = :ROK, K.MIESIAC = :MIESIAC, K.NR_KARTY = :NR_KARTY, K.ID_ODPADU = :ID_ODPADU,
           K.ID_POSIADACZ = :ID_POSIADACZ_ODPADU, K.ID_DZIALALNOSC = :ID_DZIALALNOSC_POSIADACZA,
           K.ID_GMINA = :ID_GMINA, K.ID_GMINA_DODATKOWA = :ID_GMINA_DODATKOWA, K.PCB = :PCB,
           K.W = COALESCE(:W, 0), K.ZB = COALESCE(:ZB, 0), K.OD = COALESCE(:OD, 0), K.UN = COALESCE(:UN, 0),
           K.OK = COALESCE(:OK, 0), K.ID_USER = :ID_USER, K.DATA_EDYCJI = CURRENT_TIMESTAMP
     WHERE K.ID = :NEW_ID;
END^

CREATE OR ALTER PROCEDURE PR_KEO_ELEM_INSERT_UPDATE (
    ID          INTEGER,
    ID_KEO      INTEGER,
    MIESIAC     INTEGER,
    MASA_W      NUMERIC(18, 3),
    MASA_OK     NUMERIC(18, 3),
    MASA_ZB     NUMERIC(18, 3),
    NR_KPO_1    VARCHAR(500),
    MASA_OD_UN  NUMERIC(18, 3),
    ODZYSK      VARCHAR(255),
    UNIESZK     VARCHAR(255),
    MASA_PRZEK  NUMERIC(18, 3),
    NR_KPO_2    VARCHAR(500),
    ID_USER     INTEGER,
    USUNIETY    INTEGER,
    ID_OD       INTEGER,
    ID_UN       INTEGER,
    ID_PRODUKT  INTEGER,
    MASA_W2     NUMERIC(18, 3),
    MASA_WYD    NUMERIC(18, 3),
    SP_GOSP     VARCHAR(255))
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KEO_ELEM_ID;
        INSERT INTO KEO_ELEM (ID, ID_KEO) VALUES (:NEW_ID, :ID_KEO);
    END
    UPDATE KEO_ELEM E SET E.MIESIAC = :MIESIAC, E.ID_PRODUKT = :ID_PRODUKT,
           E.MASA_W = COALESCE(:MASA_W, 0), E.MASA_W2 = COALESCE(:MASA_W2, 0), E.MASA_OK = COALESCE(:MASA_OK, 0),
           E.MASA_ZB = COALESCE(:MASA_ZB, 0), E.MASA_OD_UN = COALESCE(:MASA_OD_UN, 0),
           E.MASA_PRZEK = COALESCE(:MASA_PRZEK, 0), E.MASA_WYD = COALESCE(:MASA_WYD, 0),
           E.NR_KPO_1 = :NR_KPO_1, E.NR_KPO_2 = :NR_KPO_2, E.ODZYSK = :ODZYSK, E.UNIESZK = :UNIESZK,
           E.SP_GOSP = :SP_GOSP, E.ID_OD = :ID_OD, E.ID_UN = :ID_UN, E.ID_EDYTOWAL = :ID_USER,
           E.DATA_EDYCJI = CURRENT_TIMESTAMP, E.USUNIETY = COALESCE(:USUNIETY, 0)
     WHERE E.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_KEO_KPO_ZAPISZ (
    ID_KEO_ELEM          INTEGER,
    ID_KPO               INTEGER,
    ID_WAZENIA           INTEGER,
    ID_MAGAZYN_OPERACJE  INTEGER,
    W                    SMALLINT,
    ZB                   SMALLINT,
    OD                   SMALLINT,
    UN                   SMALLINT,
    OK                   SMALLINT,
    USUNIETY             SMALLINT,
    ID_PRZEKAZ_DALEJ     INTEGER,
    PRZEKAZ_DALEJ        VARCHAR(255),
    ID_PROCES_UN         INTEGER,
    ID_PROCES_OD         INTEGER,
    ID                   INTEGER,
    ID_PRODUKT           INTEGER,
    W2                   SMALLINT,
    WYD                  SMALLINT,
    ID_PRZYJECIE         INTEGER,
    PRZYJECIE            VARCHAR(255),
    ID_SP_GOSP           INTEGER,
    SP_GOSP              VARCHAR(255))
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KEO_KPO_ID;
        INSERT INTO KEO_KPO (ID, ID_KEO_ELEM) VALUES (:NEW_ID, :ID_KEO_ELEM);
    END
    UPDATE KEO_KPO E SET E.ID_KEO_ELEM = :ID_KEO_ELEM, E.ID_KPO = :ID_KPO, E.ID_WAZENIA = :ID_WAZENIA,
           E.ID_MAGAZYN_OPERACJE = :ID_MAGAZYN_OPERACJE, E.W = COALESCE(:W, 0), E.W2 = COALESCE(:W2, 0),
           E.WYD = COALESCE(:WYD, 0), E.ZB = COALESCE(:ZB, 0), E.OD = COALESCE(:OD, 0), E.UN = COALESCE(:UN, 0),
           E.OK = COALESCE(:OK, 0), E.ID_PRZEKAZ_DALEJ = :ID_PRZEKAZ_DALEJ, E.PRZEKAZ_DALEJ = :PRZEKAZ_DALEJ,
           E.ID_PROCES_OD = :ID_PROCES_OD, E.ID_PROCES_UN = :ID_PROCES_UN, E.ID_PRODUKT = :ID_PRODUKT,
           E.ID_PRZYJECIE = :ID_PRZYJECIE, E.PRZYJECIE = :PRZYJECIE, E.ID_SP_GOSP = :ID_SP_GOSP,
           E.SP_GOSP = :SP_GOSP, E.USUNIETY = COALESCE(:USUNIETY, 0)
     WHERE E.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_KEO_PLIKI_INS_UPD (
    ID           INTEGER,
    ID_KEO_ELEM  INTEGER,
    NAZWA_PLIKU  VARCHAR(255),
    USUNIETY     SMALLINT,
    ID_USER      INTEGER)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = COALESCE(ID, 0);
    IF (NEW_ID <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KEO_PLIKI_ID;
        INSERT INTO KEO_PLIKI (ID, ID_KEO_ELEM) VALUES (:NEW_ID, :ID_KEO_ELEM);
    END
    UPDATE KEO_PLIKI F SET F.ID_KEO_ELEM = :ID_KEO_ELEM, F.NAZWA_PLIKU = :NAZWA_PLIKU, F.ID_USER = :ID_USER,
           F.USUNIETY = COALESCE(:USUNIETY, 0)
     WHERE F.ID = :NEW_ID;
    IF (ROW_COUNT = 0) THEN
        NEW_ID = 0;
END^

CREATE OR ALTER PROCEDURE PR_KEO_USUN (
    ID_KEO   INTEGER,
    ID_USER  INTEGER)
AS
BEGIN
    UPDATE KEO K SET K.USUNIETY = 1, K.ID_USER = :ID_USER WHERE K.ID = :ID_KEO;
    UPDATE KEO_KPO E SET E.USUNIETY = 1
     WHERE E.ID_KEO_ELEM IN (SELECT L.ID FROM KEO_ELEM L WHERE L.ID_KEO = :ID_KEO);
    UPDATE KEO_PLIKI F SET F.USUNIETY = 1
     WHERE F.ID_KEO_ELEM IN (SELECT L.ID FROM KEO_ELEM L WHERE L.ID_KEO = :ID_KEO);
    UPDATE KEO_ELEM L SET L.USUNIETY = 1 WHERE L.ID_KEO = :ID_KEO;
END^

CREATE OR ALTER PROCEDURE PR_KEO_AUTONUM (
    ROK INTEGER)
AS
    DECLARE VARIABLE N INTEGER;
    DECLARE VARIABLE K_ID INTEGER;
BEGIN
    N = 0;
    FOR SELECT K.ID FROM KEO K WHERE K.ROK = :ROK AND K.USUNIETY = 0 ORDER BY K.ID INTO :K_ID
    DO
    BEGIN
        N = N + 1;
        UPDATE KEO K SET K.NR_KARTY = :N || '/' || :ROK WHERE K.ID = :K_ID;
    END
END^

CREATE OR ALTER PROCEDURE PR_KEO_SZUKAJ (
    ID_KEO           INTEGER,
    ID_POSIADACZ_IN  INTEGER,
    ID_ODPADU_IN     INTEGER,
    MIESIAC_IN       INTEGER,
    ROK_IN           INTEGER,
    ID_GMINA_IN      INTEGER)
RETURNS (
    NAZWA_ODPADU        VARCHAR(255),
    ID                  INTEGER,
    GMINA2              VARCHAR(255),
    WOJEWODZTWO2        VARCHAR(255),
    GMINA               VARCHAR(255),
    WOJEWODZTWO         VARCHAR(255),
    KOD_ODPADU          VARCHAR(50),
    KOD_POCZTOWY        VARCHAR(255),
    ADRES               VARCHAR(255),
    NAZWA_FIRMY         VARCHAR(255),
    ROK                 INTEGER,
    MIESIAC             INTEGER,
    NR_KARTY            VARCHAR(25),
    ID_ODPADU           INTEGER,
    ID_POSIADACZ        INTEGER,
    ID_DZIALALNOSC      INTEGER,
    W                   SMALLINT,
    ZB                  SMALLINT,
    OD                  SMALLINT,
    TEL2                VARCHAR(50),
    KOD_POCZTOWY2       VARCHAR(255),
    ADRES2              VARCHAR(255),
    UN                  SMALLINT,
    OK                  SMALLINT,
    TEL                 VARCHAR(50),
    UZYTKOWNIK          VARCHAR(255),
    PCB                 SMALLINT,
    NIP                 VARCHAR(255),
    NIP2                VARCHAR(255),
    REGON               VARCHAR(25),
    REGON2              VARCHAR(25),
    EMAIL               VARCHAR(255),
    EMAIL2              VARCHAR(255),
    ID_GMINA            INTEGER,
    ID_GMINA_DODATKOWA  VARCHAR(500),
    POSIADACZ_NR_REJ    VARCHAR(100))
AS
BEGIN
    ID = 0;
    FOR SELECT K.ID, K.ROK, K.MIESIAC, K.NR_KARTY, K.ID_ODPADU, K.ID_POSIADACZ, K.ID_DZIALALNOSC,
               K.W, K.ZB, K.OD, K.UN, K.OK, K.PCB, K.ID_GMINA, K.ID_GMINA_DODATKOWA,
               P.KOD, P.WARTOSC,
               H.NAZWA_FIRMY, H.ADRES, H.KOD_POCZTOWY, H.TEL, H.NIP_NR_DOWODU, H.REGON, H.EMAIL, H.NR_REJESTROWY,
               HV.NAZWA, HG.NAZWA,
               A.ADRES, A.KOD_POCZTOWY, A.TEL, A.NIP_NR_DOWODU, A.REGON, A.EMAIL,
               COALESCE(CG.NAZWA, AG.NAZWA), COALESCE(CV.NAZWA, AV.NAZWA),
               TRIM(COALESCE(U.NAZWISKO, '') || ' ' || COALESCE(U.IMIE, ''))
          FROM KEO K
          LEFT JOIN TAB_1 P ON P.ID = K.ID_ODPADU
          LEFT JOIN KLIENCI H ON H.ID = K.ID_POSIADACZ
          LEFT JOIN WOJEWODZTWA HV ON HV.ID = H.ID_WOJEWODZTWO
          LEFT JOIN GMINY HG ON HG.ID = H.ID_GMINA
          LEFT JOIN KLIENCI A ON A.ID = K.ID_DZIALALNOSC
          LEFT JOIN WOJEWODZTWA AV ON AV.ID = A.ID_WOJEWODZTWO
          LEFT JOIN GMINY AG ON AG.ID = A.ID_GMINA
          LEFT JOIN GMINY CG ON CG.ID = K.ID_GMINA
          LEFT JOIN WOJEWODZTWA CV ON CV.ID = CG.ID_WOJEWODZTWO
          LEFT JOIN UZYTKOWNICY U ON U.ID = K.ID_USER
         WHERE K.USUNIETY = 0
           AND (COALESCE(:ID_KEO, 0) <= 0 OR K.ID = :ID_KEO)
           AND (COALESCE(:ID_POSIADACZ_IN, 0) <= 0 OR K.ID_POSIADACZ = :ID_POSIADACZ_IN)
           AND (COALESCE(:ID_ODPADU_IN, 0) <= 0 OR K.ID_ODPADU = :ID_ODPADU_IN)
           AND (COALESCE(:MIESIAC_IN, 0) <= 0 OR K.MIESIAC = :MIESIAC_IN)
           AND (COALESCE(:ROK_IN, 0) <= 0 OR K.ROK = :ROK_IN)
           AND (COALESCE(:ID_GMINA_IN, -1) < 0
                OR (:ID_GMINA_IN = 0 AND COALESCE(K.ID_GMINA, 0) <= 0)
                OR (:ID_GMINA_IN > 0 AND K.ID_GMINA = :ID_GMINA_IN))
         ORDER BY K.ROK DESC, K.ID DESC
          INTO :ID, :ROK, :MIESIAC, :NR_KARTY, :ID_ODPADU, :ID_POSIADACZ, :ID_DZIALALNOSC,
               :W, :ZB, :OD, :UN, :OK, :PCB, :ID_GMINA, :ID_GMINA_DODATKOWA,
               :KOD_ODPADU, :NAZWA_ODPADU,
               :NAZWA_FIRMY, :ADRES, :KOD_POCZTOWY, :TEL, :NIP, :REGON, :EMAIL, :POSIADACZ_NR_REJ,
               :WOJEWODZTWO, :GMINA,
               :ADRES2, :KOD_POCZTOWY2, :TEL2, :NIP2, :REGON2, :EMAIL2,
               :GMINA2, :WOJEWODZTWO2, :UZYTKOWNIK
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_KEO_ELEM_SELECT (
    ID_KEO_IN INTEGER)
RETURNS (
    ID           INTEGER,
    ID_KEO       INTEGER,
    MIESIAC      INTEGER,
    MASA_W       NUMERIC(18, 3),
    MASA_OK      NUMERIC(18, 3),
    MASA_ZB      NUMERIC(18, 3),
    ID_ODPADU    INTEGER,
    KOD_ODPADU   VARCHAR(50),
    NR_KPO_1     VARCHAR(500),
    MASA_OD_UN   NUMERIC(18, 3),
    ID_OD        INTEGER,
    ID_UN        INTEGER,
    ODZYSK       VARCHAR(255),
    UNIESZK      VARCHAR(255),
    MASA_PRZEK   NUMERIC(18, 3),
    NR_KPO_2     VARCHAR(500),
    MASA_W2      NUMERIC(18, 3),
    MASA_WYD     NUMERIC(18, 3),
    SP_GOSP      VARCHAR(255),
    ID_EDYTOWAL  INTEGER,
    DATA_EDYCJI  TIMESTAMP,
    UZYTKOWNIK   VARCHAR(255))
AS
BEGIN
    FOR SELECT E.ID, E.ID_KEO, E.MIESIAC, E.MASA_W, E.MASA_OK, E.MASA_ZB, E.ID_PRODUKT, P.KOD, E.NR_KPO_1,
               E.MASA_OD_UN, E.ID_OD, E.ID_UN, E.ODZYSK, E.UNIESZK, E.MASA_PRZEK, E.NR_KPO_2, E.MASA_W2,
               E.MASA_WYD, E.SP_GOSP, E.ID_EDYTOWAL, E.DATA_EDYCJI,
               TRIM(COALESCE(U.NAZWISKO, '') || ' ' || COALESCE(U.IMIE, ''))
          FROM KEO_ELEM E
          LEFT JOIN TAB_1 P ON P.ID = E.ID_PRODUKT
          LEFT JOIN UZYTKOWNICY U ON U.ID = E.ID_EDYTOWAL
         WHERE E.ID_KEO = :ID_KEO_IN AND E.USUNIETY = 0
         ORDER BY E.MIESIAC, E.ID
          INTO :ID, :ID_KEO, :MIESIAC, :MASA_W, :MASA_OK, :MASA_ZB, :ID_ODPADU, :KOD_ODPADU, :NR_KPO_1,
               :MASA_OD_UN, :ID_OD, :ID_UN, :ODZYSK, :UNIESZK, :MASA_PRZEK, :NR_KPO_2, :MASA_W2,
               :MASA_WYD, :SP_GOSP, :ID_EDYTOWAL, :DATA_EDYCJI, :UZYTKOWNIK
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_KEO_PLIKI_SELECT (
    ID_KEO_ELEM_IN INTEGER)
RETURNS (
    ID           INTEGER,
    ID_KEO_ELEM  INTEGER,
    NAZWA_PLIKU  VARCHAR(255))
AS
BEGIN
    FOR SELECT F.ID, F.ID_KEO_ELEM, F.NAZWA_PLIKU FROM KEO_PLIKI F
         WHERE F.ID_KEO_ELEM = :ID_KEO_ELEM_IN AND F.USUNIETY = 0 ORDER BY F.ID
          INTO :ID, :ID_KEO_ELEM, :NAZWA_PLIKU
    DO
        SUSPEND;
END^

CREATE OR ALTER PROCEDURE PR_KEO_POBIERZ_GMINY_DODATKOWE (
    ID_GMINA_DODATKOWA VARCHAR(500))
RETURNS (
    ID     INTEGER,
    NAZWA  VARCHAR(255))
AS
    DECLARE VARIABLE REST VARCHAR(501);
    DECLARE VARIABLE PART VARCHAR(20);
    DECLARE VARIABLE P INTEGER;
BEGIN
    REST = COALESCE(ID_GMINA_DODATKOWA, '') || ',';
    WHILE (CHAR_LENGTH(REST) > 0) DO
    BEGIN
        P = POSITION(',' IN REST);
        PART = TRIM(SUBSTRING(REST FROM 1 FOR P - 1));
        REST = SUBSTRING(REST FROM P + 1);
        IF (PART SIMILAR TO '[0-9]{1,9}') THEN
            FOR SELECT G.ID, G.NAZWA FROM GMINY G WHERE G.ID = CAST(:PART AS INTEGER) INTO :ID, :NAZWA
            DO
                SUSPEND;
    END
END^

CREATE OR ALTER PROCEDURE PR_KEO_SZUKAJ_ELEMENTOW (
    ID_KEO_ELEM_IN  INTEGER,
    DODATKOWE       INTEGER,
    DATA_OD         TIMESTAMP,
    DATA_DO         TIMESTAMP,
    ID_PRODUKT      INTEGER,
    ID_MAGAZYN      INTEGER,
    W_IN            INTEGER,
    ZB_IN           INTEGER,
    OD_IN           INTEGER,
    UN_IN           INTEGER,
    OK_IN           INTEGER,
    ID_GMINA_IN     VARCHAR(1000))
RETURNS (
    ID                   INTEGER,
    TYP_ELEMENTU         INTEGER,
    NUMER_OPERACJI       VARCHAR(255),
    DATA                 TIMESTAMP,
    MASA                 NUMERIC(18, 3),
    ID_TYP_OPERACJI      INTEGER,
    TYP_OPERACJI         VARCHAR(255),
    W                    SMALLINT,
    ZB                   SMALLINT,
    OD                   SMALLINT,
    UN                   SMALLINT,
    OK                   SMALLINT,
    ID_KPO               INTEGER,
    ID_WAZENIA           INTEGER,
    ID_MAGAZYN_OPERACJE  INTEGER,
    ID_PRZEKAZ_DALEJ     INTEGER,
    PRZEKAZ_DALEJ        VARCHAR(255),
    ID_PROCES_OD         INTEGER,
    ID_PROCES_UN         INTEGER,
    PROCES_OD            VARCHAR(25),
    PROCES_UN            VARCHAR(25),
    ID_PRODUKT_OUT       INTEGER,
    PRODUKT_KOD_OUT      VARCHAR(50),
    OPIS                 VARCHAR(255),
    W2                   SMALLINT,
    WYD                  SMALLINT,
    ID_PRZYJECIE         INTEGER,
    PRZYJECIE            VARCHAR(255),
    ID_SP_GOSP           INTEGER,
    SP_GOSP              VARCHAR(255))
AS
    DECLARE VARIABLE ODPAD INTEGER;
    DECLARE VARIABLE GMINY VARCHAR(1002);
    DECLARE VARIABLE G INTEGER;
BEGIN
    IF (COALESCE(ID_KEO_ELEM_IN, 0) > 0) THEN
    BEGIN
        FOR SELECT E.ID, E.ID_KPO, E.ID_WAZENIA, E.ID_MAGAZYN_OPERACJE, E.W, E.ZB, E.OD, E.UN, E.OK, E.W2, E.WYD,
                   E.ID_PRZEKAZ_DALEJ, E.PRZEKAZ_DALEJ, E.ID_PROCES_OD, E.ID_PROCES_UN, R.KOD, D.KOD,
                   E.ID_PRODUKT, P.KOD, E.ID_PRZYJECIE, E.PRZYJECIE, E.ID_SP_GOSP, E.SP_GOSP
              FROM KEO_KPO E
              LEFT JOIN PROCESY_ODZYSKU R ON R.ID = E.ID_PROCES_OD
              LEFT JOIN PROCESY_UNIESZKODLIWIANIA D ON D.ID = E.ID_PROCES_UN
              LEFT JOIN TAB_1 P ON P.ID = E.ID_PRODUKT
             WHERE E.ID_KEO_ELEM = :ID_KEO_ELEM_IN AND E.USUNIETY = 0
             ORDER BY E.ID
              INTO :ID, :ID_KPO, :ID_WAZENIA, :ID_MAGAZYN_OPERACJE, :W, :ZB, :OD, :UN, :OK, :W2, :WYD,
                   :ID_PRZEKAZ_DALEJ, :PRZEKAZ_DALEJ, :ID_PROCES_OD, :ID_PROCES_UN, :PROCES_OD, :PROCES_UN,
                   :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT, :ID_PRZYJECIE, :PRZYJECIE, :ID_SP_GOSP, :SP_GOSP
        DO
        BEGIN
            NUMER_OPERACJI = NULL; DATA = NULL; MASA = 0; OPIS = NULL;
            ID_TYP_OPERACJI = -1; TYP_OPERACJI = NULL;
            IF (COALESCE(ID_KPO, 0) > 0) THEN
            BEGIN
                TYP_ELEMENTU = 1;
                SELECT K.NR_KARTY, K.DATA_MIESIAC, K.MASA, K.PRZEJMUJACY_NAZWA FROM KPO K WHERE K.ID = :ID_KPO
                  INTO :NUMER_OPERACJI, :DATA, :MASA, :OPIS;
            END
            ELSE IF (COALESCE(ID_WAZENIA, 0) > 0) THEN
            BEGIN
                TYP_ELEMENTU = 2;
                SELECT W.NR_WAZENIA, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.NETTO, W.TYP_KWITU, W.NAZWA_FIRMY
                  FROM WAZENIA W WHERE W.ID = :ID_WAZENIA
                  INTO :NUMER_OPERACJI, :DATA, :MASA, :ID_TYP_OPERACJI, :OPIS;
            END
            ELSE
                TYP_ELEMENTU = 3;
            SUSPEND;
        END
        EXIT;
    END

    SELECT P.ID_ODPADU FROM TAB_1 P WHERE P.ID = :ID_PRODUKT INTO :ODPAD;
    ODPAD = COALESCE(ODPAD, 0);
    GMINY = ',' || TRIM(COALESCE(ID_GMINA_IN, '')) || ',';

    -- 1: the waste transfer cards of the period.
    FOR SELECT K.ID, K.NR_KARTY, K.DATA_MIESIAC, K.MASA, K.W, K.ZB, K.OD, K.UN, K.OK, K.ID_PRZEKAZ_DALEJ, T.OPIS,
               K.ID_PROCES_ODZYSKU, K.ID_PROCESU_UNIESZKOD, K.KOD_PROCESU_ODZYSKU, K.KOD_PROCESU_UNIESZKOD,
               P.ID, P.KOD, K.PRZEJMUJACY_NAZWA, K.ODPAD_ID_GMINA
          FROM KPO K
          JOIN TAB_1 P ON P.ID = K.ID_ODPADU
          LEFT JOIN PRZEKAZANIE_ODPADU T ON T.ID = K.ID_PRZEKAZ_DALEJ
         WHERE K.USUNIETY = 0 AND K.DATA_MIESIAC >= :DATA_OD AND K.DATA_MIESIAC <= :DATA_DO
           AND (P.ID = :ID_PRODUKT
                OR (:ODPAD > 0 AND (P.ID_ODPADU = :ODPAD
                                    OR P.ID_ODPADU IN (SELECT O.ID FROM ODPADY O WHERE O.ID_PARENT = :ODPAD))))
         ORDER BY K.DATA_MIESIAC, K.ID
          INTO :ID_KPO, :NUMER_OPERACJI, :DATA, :MASA, :W, :ZB, :OD, :UN, :OK, :ID_PRZEKAZ_DALEJ, :PRZEKAZ_DALEJ,
               :ID_PROCES_OD, :ID_PROCES_UN, :PROCES_OD, :PROCES_UN, :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT, :OPIS, :G
    DO
    BEGIN
        IF ((GMINY = ',,' OR POSITION(',' || COALESCE(G, 0) || ',' IN GMINY) > 0)
            AND (COALESCE(DODATKOWE, 0) = 0
                 OR NOT EXISTS (SELECT 1 FROM KEO_KPO E JOIN KEO_ELEM L ON L.ID = E.ID_KEO_ELEM
                                 JOIN KEO C ON C.ID = L.ID_KEO
                                WHERE E.ID_KPO = :ID_KPO AND E.USUNIETY = 0 AND L.USUNIETY = 0 AND C.USUNIETY = 0))) THEN
        BEGIN
            ID = 0; TYP_ELEMENTU = 1; ID_WAZENIA = NULL; ID_MAGAZYN_OPERACJE = NULL;
            ID_TYP_OPERACJI = -1; TYP_OPERACJI = NULL; W2 = 0; WYD = 0;
            ID_PRZYJECIE = IIF(COALESCE(ZB, 0) > 0, 1, 0); PRZYJECIE = NULL; ID_SP_GOSP = 0; SP_GOSP = NULL;
            SUSPEND;
        END
    END

    -- 2: the weighings of the period that no card covers.
    FOR SELECT W.ID, W.NR_WAZENIA, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.NETTO, W.TYP_KWITU,
               P.ID, P.KOD, W.NAZWA_FIRMY, C.ID_GMINA
          FROM WAZENIA W
          JOIN TAB_1 P ON P.ID = W.ID_TAB_1
          LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
         WHERE COALESCE(W.USUNIETY, 0) = 0 AND COALESCE(W.KPO_ID, 0) = 0 AND COALESCE(W.NETTO, 0) <> 0
           AND W.DATA_WJAZD <= :DATA_DO
           AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :DATA_OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) <= :DATA_DO
           AND (P.ID = :ID_PRODUKT
                OR (:ODPAD > 0 AND (P.ID_ODPADU = :ODPAD
                                    OR P.ID_ODPADU IN (SELECT O.ID FROM ODPADY O WHERE O.ID_PARENT = :ODPAD))))
         ORDER BY 3, W.ID
          INTO :ID_WAZENIA, :NUMER_OPERACJI, :DATA, :MASA, :ID_TYP_OPERACJI, :ID_PRODUKT_OUT, :PRODUKT_KOD_OUT,
               :OPIS, :G
    DO
    BEGIN
        IF ((GMINY = ',,' OR POSITION(',' || COALESCE(G, 0) || ',' IN GMINY) > 0)
            AND (COALESCE(DODATKOWE, 0) = 0
                 OR NOT EXISTS (SELECT 1 FROM KEO_KPO E JOIN KEO_ELEM L ON L.ID = E.ID_KEO_ELEM
                                 JOIN KEO C ON C.ID = L.ID_KEO
                                WHERE E.ID_WAZENIA = :ID_WAZENIA AND E.USUNIETY = 0 AND L.USUNIETY = 0
                                  AND C.USUNIETY = 0))) THEN
        BEGIN
            ID = 0; TYP_ELEMENTU = 2; ID_KPO = NULL; ID_MAGAZYN_OPERACJE = NULL; TYP_OPERACJI = NULL;
            W = IIF(COALESCE(W_IN, 0) > 0, 1, 0); ZB = IIF(COALESCE(ZB_IN, 0) > 0, 1, 0);
            OK = IIF(COALESCE(OK_IN, 0) > 0, 1, 0); OD = 0; UN = 0;
            ID_PRZEKAZ_DALEJ = 0; PRZEKAZ_DALEJ = NULL; ID_PROCES_OD = 0; ID_PROCES_UN = 0;
            PROCES_OD = NULL; PROCES_UN = NULL; W2 = 0; WYD = 0;
            ID_PRZYJECIE = 0; PRZYJECIE = NULL; ID_SP_GOSP = 0; SP_GOSP = NULL;
            SUSPEND;
        END
    END
END^

SET TERM ; ^
