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

SET TERM ^ ;

-- The next number of a kind (0 KP, 1 KW): KP_FORMAT 0 gives "NUMER/ROK", 1 "NUMER".
CREATE OR ALTER PROCEDURE KP_GENERUJ_NBR (
    KP_FORMAT  INTEGER,
    TYP_KWITU  INTEGER)
RETURNS (
    KP_NBR  VARCHAR(25))
AS
    DECLARE ROK INTEGER;
    DECLARE LP INTEGER;
BEGIN
    ROK = EXTRACT(YEAR FROM CURRENT_DATE);
    SELECT MAX(K.KP_LP) FROM KP_DANE K
     WHERE K.TYP_KWITU = COALESCE(:TYP_KWITU, 0) AND K.KP_ROK = :ROK AND K.USUNIETY = 0
      INTO :LP;
    LP = COALESCE(LP, 0) + 1;
    IF (COALESCE(KP_FORMAT, 0) = 1) THEN
        KP_NBR = LP;
    ELSE
        KP_NBR = LP || '/' || ROK;
END^

-- Stores a slip's header: ID above 0 changes it, otherwise a new one is made. NEW_ID is
-- its id, -1 when its kind holds the number that year (nothing written), 0 when the
-- slip to change is not there. USUNIETY 1 only marks the slip deleted (and frees its
-- number), whatever else the call sends.
CREATE OR ALTER PROCEDURE KP_DANE_INSERT_UPDATE (
    ID                   INTEGER,
    ID_FIRMA_LICENCJA    INTEGER,
    FIRMA_LICENCJA_DANE  VARCHAR(2000),
    ID_KLIENT            INTEGER,
    KLIENT_DANE          VARCHAR(2000),
    ID_USER              INTEGER,
    SUMA                 DECIMAL(18, 2),
    USUNIETY             SMALLINT,
    KP_NBR               VARCHAR(25),
    KP_LP                INTEGER,
    KP_ROK               INTEGER,
    TYP_PLATNOSCI        INTEGER,
    PLATNOSC_DNI         INTEGER,
    TYP_KWITU            INTEGER,
    ID_WALUTA            INTEGER)
RETURNS (
    NEW_ID  INTEGER)
AS
    DECLARE NR VARCHAR(60);
    DECLARE ROK INTEGER;
BEGIN
    NEW_ID = 0;
    TYP_KWITU = COALESCE(TYP_KWITU, 0);
    IF (COALESCE(USUNIETY, 0) = 1) THEN
    BEGIN
        UPDATE KP_DANE K SET K.USUNIETY = 1, K.NR_SERII = NULL, K.ID_USER = :ID_USER
         WHERE K.ID = :ID AND K.USUNIETY = 0;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
        EXIT;
    END
    ROK = KP_ROK;
    IF (ROK IS NULL AND COALESCE(ID, 0) > 0) THEN
        SELECT EXTRACT(YEAR FROM K.DATA_WYSTAWIENIA) FROM KP_DANE K WHERE K.ID = :ID INTO :ROK;
    ROK = COALESCE(ROK, EXTRACT(YEAR FROM CURRENT_DATE));
    NR = NULLIF(TRIM(COALESCE(KP_NBR, '')), '');
    IF (NR IS NOT NULL) THEN
    BEGIN
        IF (KP_LP IS NOT NULL) THEN
            NR = TYP_KWITU || '/' || ROK || '/' || KP_LP;
        ELSE
            NR = TYP_KWITU || '/' || ROK || '/#' || UPPER(NR);
    END
    IF (NR IS NOT NULL AND EXISTS (
            SELECT 1 FROM KP_DANE K WHERE K.NR_SERII = :NR AND K.ID <> COALESCE(:ID, 0))) THEN
    BEGIN
        NEW_ID = -1;
        EXIT;
    END
    IF (COALESCE(ID, 0) > 0) THEN
    BEGIN
        UPDATE KP_DANE K SET
            K.TYP_KWITU = :TYP_KWITU, K.NR_KP = :KP_NBR, K.KP_LP = :KP_LP, K.KP_ROK = :KP_ROK,
            K.NR_SERII = :NR, K.ID_FIRMA_LICENCJA = :ID_FIRMA_LICENCJA,
            K.FIRMA_LICENCJA_DANE = :FIRMA_LICENCJA_DANE, K.ID_KLIENT = :ID_KLIENT,
            K.KLIENT_DANE = :KLIENT_DANE, K.ID_USER = :ID_USER, K.SUMA = COALESCE(:SUMA, 0),
            K.TYP_PLATNOSCI = COALESCE(:TYP_PLATNOSCI, 0), K.PLATNOSC_DNI = COALESCE(:PLATNOSC_DNI, 0),
            K.ID_WALUTA = COALESCE(:ID_WALUTA, 0)
         WHERE K.ID = :ID AND K.USUNIETY = 0;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
    END
    ELSE
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KP_DANE_ID;
        BEGIN
            INSERT INTO KP_DANE (ID, TYP_KWITU, NR_KP, KP_LP, KP_ROK, NR_SERII, ID_FIRMA_LICENCJA,
                FIRMA_LICENCJA_DANE, DATA_WYSTAWIENIA, ID_KLIENT, KLIENT_DANE, ID_USER_DODAL, ID_USER, SUMA,
                TYP_PLATNOSCI, PLATNOSC_DNI, ID_WALUTA, USUNIETY)
            VALUES (:NEW_ID, :TYP_KWITU, :KP_NBR, :KP_LP, :KP_ROK, :NR, :ID_FIRMA_LICENCJA,
                :FIRMA_LICENCJA_DANE, CURRENT_TIMESTAMP, :ID_KLIENT, :KLIENT_DANE, :ID_USER, :ID_USER,
                COALESCE(:SUMA, 0), COALESCE(:TYP_PLATNOSCI, 0), COALESCE(:PLATNOSC_DNI, 0),
                COALESCE(:ID_WALUTA, 0), 0);
            -- Another station stored the number meanwhile.
            WHEN GDSCODE unique_key_violation, GDSCODE no_dup DO
                NEW_ID = -1;
        END
    END
END^

-- Stores one line of a slip (ID above 0 changes it; USUNIETY 1 marks it deleted).
CREATE OR ALTER PROCEDURE KP_POZYCJE_INSERT_UPDATE (
    ID            INTEGER,
    ID_KP         INTEGER,
    LP            INTEGER,
    ID_PRODUKT    INTEGER,
    PRODUKT_DANE  VARCHAR(500),
    KWOTA         DECIMAL(18, 2),
    MA_KONTO      VARCHAR(50),
    ID_USER       INTEGER,
    USUNIETY      SMALLINT,
    ID_FAKTURY    INTEGER,
    ID_WAZENIA    INTEGER,
    KWOTA_NETTO   DECIMAL(18, 2),
    VAT           INTEGER,
    VAT_TYP       INTEGER)
RETURNS (
    NEW_ID  INTEGER)
AS
BEGIN
    NEW_ID = 0;
    IF (COALESCE(ID, 0) > 0) THEN
    BEGIN
        UPDATE KP_POZYCJE P SET
            P.LP = :LP, P.ID_PRODUKT = :ID_PRODUKT, P.PRODUKT_DANE = :PRODUKT_DANE,
            P.KWOTA = COALESCE(:KWOTA, 0), P.MA_KONTO = :MA_KONTO, P.ID_USER = :ID_USER,
            P.USUNIETY = COALESCE(:USUNIETY, 0), P.ID_FAKTURY = :ID_FAKTURY, P.ID_WAZENIA = :ID_WAZENIA,
            P.KWOTA_NETTO = COALESCE(:KWOTA_NETTO, 0), P.VAT = COALESCE(:VAT, 0),
            P.VAT_TYP = COALESCE(:VAT_TYP, 0)
         WHERE P.ID = :ID AND P.ID_KP = :ID_KP;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
    END
    ELSE IF (COALESCE(USUNIETY, 0) = 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_KP_POZYCJE_ID;
        INSERT INTO KP_POZYCJE (ID, ID_KP, LP, ID_PRODUKT, PRODUKT_DANE, KWOTA, MA_KONTO, ID_USER,
            USUNIETY, ID_FAKTURY, ID_WAZENIA, KWOTA_NETTO, VAT, VAT_TYP)
        VALUES (:NEW_ID, :ID_KP, :LP, :ID_PRODUKT, :PRODUKT_DANE, COALESCE(:KWOTA, 0), :MA_KONTO, :ID_USER,
            0, :ID_FAKTURY, :ID_WAZENIA, COALESCE(:KWOTA_NETTO, 0), COALESCE(:VAT, 0), COALESCE(:VAT_TYP, 0));
    END
END^

-- Live slips: one (ID_IN above 0) or those issued from DATA_OD to the whole day of
-- DATA_DO (NULL: no bound), of the counterparty (0: any), whose number holds NR_KP_IN
-- (any case; empty: any), of the kind (-1: both), newest first.
CREATE OR ALTER PROCEDURE KP_DANE_SELECT (
    ID_IN         INTEGER,
    DATA_OD       TIMESTAMP,
    DATA_DO       TIMESTAMP,
    ID_KLIENT_IN  INTEGER,
    NR_KP_IN      VARCHAR(100),
    TYP_KWITU_IN  INTEGER)
RETURNS (
    ID                   INTEGER,
    NR_KP                VARCHAR(100),
    ID_FIRMA_LICENCJA    INTEGER,
    FIRMA_LICENCJA_DANE  VARCHAR(2000),
    DATA_WYSTAWIENIA     TIMESTAMP,
    ID_KLIENT            INTEGER,
    KLIENT_DANE          VARCHAR(2000),
    ID_USER_DODAL        INTEGER,
    SUMA                 DECIMAL(18, 2),
    UZYTKOWNIK_DODAL     VARCHAR(1020),
    TYP_KWITU            INTEGER,
    TYP_PLATNOSCI        INTEGER,
    PLATNOSC_DNI         INTEGER,
    ID_WALUTA            INTEGER)
AS
    DECLARE NR VARCHAR(102);
    DECLARE DO_DNIA TIMESTAMP;
BEGIN
    NR = '%' || UPPER(TRIM(COALESCE(NR_KP_IN, ''))) || '%';
    IF (DATA_DO IS NOT NULL) THEN
        DO_DNIA = DATEADD(1 DAY TO CAST(CAST(DATA_DO AS DATE) AS TIMESTAMP));
    FOR SELECT K.ID, K.NR_KP, K.ID_FIRMA_LICENCJA, K.FIRMA_LICENCJA_DANE, K.DATA_WYSTAWIENIA, K.ID_KLIENT,
               K.KLIENT_DANE, K.ID_USER_DODAL, K.SUMA,
               TRIM(COALESCE(U.NAZWISKO, '') || ' ' || COALESCE(U.IMIE, '')), K.TYP_KWITU, K.TYP_PLATNOSCI,
               K.PLATNOSC_DNI, K.ID_WALUTA
          FROM KP_DANE K LEFT JOIN UZYTKOWNICY U ON U.ID = K.ID_USER_DODAL
         WHERE K.USUNIETY = 0
           AND (COALESCE(:ID_IN, 0) <= 0 OR K.ID = :ID_IN)
           AND (COALESCE(:ID_IN, 0) > 0 OR (
                    (:DATA_OD IS NULL OR K.DATA_WYSTAWIENIA >= CAST(CAST(:DATA_OD AS DATE) AS TIMESTAMP))
                AND (:DO_DNIA IS NULL OR K.DATA_WYSTAWIENIA < :DO_DNIA)
                AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR K.ID_KLIENT = :ID_KLIENT_IN)
                AND (COALESCE(:TYP_KWITU_IN, -1) < 0 OR K.TYP_KWITU = :TYP_KWITU_IN)
                AND (:NR = '%%' OR UPPER(K.NR_KP) LIKE :NR)))
         ORDER BY K.DATA_WYSTAWIENIA DESC, K.ID DESC
          INTO :ID, :NR_KP, :ID_FIRMA_LICENCJA, :FIRMA_LICENCJA_DANE, :DATA_WYSTAWIENIA, :ID_KLIENT,
               :KLIENT_DANE, :ID_USER_DODAL, :SUMA, :UZYTKOWNIK_DODAL, :TYP_KWITU, :TYP_PLATNOSCI,
               :PLATNOSC_DNI, :ID_WALUTA
    DO
        SUSPEND;
END^

-- The sum and count of the slips KP_DANE_SELECT lists for the same filters (ID_IN 0),
-- summed by the database over the table.
CREATE OR ALTER PROCEDURE KP_DANE_SUMA (
    DATA_OD       TIMESTAMP,
    DATA_DO       TIMESTAMP,
    ID_KLIENT_IN  INTEGER,
    NR_KP_IN      VARCHAR(100),
    TYP_KWITU_IN  INTEGER)
RETURNS (
    SUMA   DECIMAL(18, 2),
    ILOSC  INTEGER)
AS
    DECLARE NR VARCHAR(102);
    DECLARE DO_DNIA TIMESTAMP;
BEGIN
    NR = '%' || UPPER(TRIM(COALESCE(NR_KP_IN, ''))) || '%';
    IF (DATA_DO IS NOT NULL) THEN
        DO_DNIA = DATEADD(1 DAY TO CAST(CAST(DATA_DO AS DATE) AS TIMESTAMP));
    SELECT COALESCE(SUM(K.SUMA), 0), COUNT(*) FROM KP_DANE K
     WHERE K.USUNIETY = 0
       AND (:DATA_OD IS NULL OR K.DATA_WYSTAWIENIA >= CAST(CAST(:DATA_OD AS DATE) AS TIMESTAMP))
       AND (:DO_DNIA IS NULL OR K.DATA_WYSTAWIENIA < :DO_DNIA)
       AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR K.ID_KLIENT = :ID_KLIENT_IN)
       AND (COALESCE(:TYP_KWITU_IN, -1) < 0 OR K.TYP_KWITU = :TYP_KWITU_IN)
       AND (:NR = '%%' OR UPPER(K.NR_KP) LIKE :NR)
      INTO :SUMA, :ILOSC;
    SUSPEND;
END^

-- The live lines of a slip in their order.
CREATE OR ALTER PROCEDURE KP_POZYCJE_SELECT (
    ID_KP_IN  INTEGER)
RETURNS (
    ID            INTEGER,
    ID_KP         INTEGER,
    LP            INTEGER,
    ID_WAZENIA    INTEGER,
    ID_PRODUKT    INTEGER,
    PRODUKT_DANE  VARCHAR(500),
    MA_KONTO      VARCHAR(50),
    KWOTA_NETTO   DECIMAL(18, 2),
    KWOTA         DECIMAL(18, 2),
    VAT           INTEGER,
    VAT_TYP       INTEGER,
    ID_FAKTURY    INTEGER)
AS
BEGIN
    FOR SELECT P.ID, P.ID_KP, P.LP, P.ID_WAZENIA, P.ID_PRODUKT, P.PRODUKT_DANE, P.MA_KONTO, P.KWOTA_NETTO,
               P.KWOTA, P.VAT, P.VAT_TYP, P.ID_FAKTURY
          FROM KP_POZYCJE P
         WHERE P.ID_KP = :ID_KP_IN AND P.USUNIETY = 0
         ORDER BY P.LP, P.ID
          INTO :ID, :ID_KP, :LP, :ID_WAZENIA, :ID_PRODUKT, :PRODUKT_DANE, :MA_KONTO, :KWOTA_NETTO, :KWOTA,
               :VAT, :VAT_TYP, :ID_FAKTURY
    DO
        SUSPEND;
END^

-- What a slip made from the listed weighings ("12,7,3") starts with, one row per
-- weighing in the list's order: the weighing's enterprise and customer, its product
-- priced by FV_CENA_WAZENIA for the currency (per piece, with PRODUKT_ILOSC_SZTUK, for
-- a product sold by the piece), and the live invoice it is on with that invoice's
-- totals (VAT_FAKTURY the one rate of its lines, 0 for mixed rates; NR_WAZENIA then
-- the numbers of all its weighings, each followed by ",").
CREATE OR ALTER PROCEDURE KP_WAZENIA_SELECT (
    INPUT_IDS     VARCHAR(32000) CHARACTER SET ASCII,
    ID_WALUTA_IN  INTEGER)
RETURNS (
    ID_WAZENIA                INTEGER,
    NR_WAZENIA                VARCHAR(2000),
    ID_FIRMA_LICENCJA         INTEGER,
    LICENCJA_NAZWA            VARCHAR(255),
    LICENCJA_ADRES            VARCHAR(255),
    LICENCJA_POCZTA           VARCHAR(255),
    LICENCJA_TEL              VARCHAR(255),
    LICENCJA_NIP              VARCHAR(255),
    ID_KLIENT                 INTEGER,
    KLIENT_NAZWA              VARCHAR(255),
    KLIENT_ADRES              VARCHAR(255),
    KLIENT_POCZTA             VARCHAR(255),
    KLIENT_NIP                VARCHAR(255),
    ID_PRODUKT                INTEGER,
    PRODUKT_KOD               VARCHAR(50),
    PRODUKT_NAZWA             VARCHAR(255),
    PRODUKT_WARTOSC_DLA_FV    VARCHAR(255),
    PRODUKT_CENA              DECIMAL(18, 5),
    PRODUKT_RABAT             INTEGER,
    PRODUKT_VAT               INTEGER,
    VAT_TYP                   INTEGER,
    PRODUKT_ILOSC_SZTUK       DECIMAL(18, 2),
    NETTO_BEZ_ZANIECZYSZCZEN  DECIMAL(18, 2),
    ID_TAB_4                  INTEGER,
    ID_FAKTURY                INTEGER,
    NR_FAKTURY                VARCHAR(50),
    WARTOSC_FAKTURY_NETTO     DECIMAL(18, 2),
    VAT_FAKTURY               INTEGER,
    VAT_TYP_FAKTURY           INTEGER,
    CENA_JEDN_FAKTURY         DECIMAL(18, 5),
    WARTOSC_VAT_FAKTURY       DECIMAL(18, 2),
    WARTOSC_FAKTURY           DECIMAL(18, 2))
AS
    DECLARE LISTA VARCHAR(32002) CHARACTER SET ASCII;
    DECLARE POZ INTEGER;
    DECLARE NAST INTEGER;
    DECLARE KAWALEK VARCHAR(20) CHARACTER SET ASCII;
    DECLARE W_NAZWA VARCHAR(255);
    DECLARE W_ADRES VARCHAR(255);
    DECLARE W_POCZTA VARCHAR(255);
    DECLARE W_NIP VARCHAR(255);
    DECLARE W_NR VARCHAR(25);
    DECLARE W_KOD VARCHAR(50);
    DECLARE W_NAZWA_P VARCHAR(255);
    DECLARE SZTUKI DECIMAL(18, 2);
    DECLARE MASA_1 DECIMAL(18, 2);
    DECLARE FV INTEGER;
    DECLARE ID_CENY INTEGER;
    DECLARE ZRODLO INTEGER;
    DECLARE MIN_VAT INTEGER;
    DECLARE MAX_VAT INTEGER;
    DECLARE MIN_TYP INTEGER;
    DECLARE MAX_TYP INTEGER;
    DECLARE NR_INNY VARCHAR(25);
BEGIN
    LISTA = REPLACE(COALESCE(INPUT_IDS, ''), ' ', '') || ',';
    POZ = 1;
    WHILE (POZ <= CHAR_LENGTH(LISTA)) DO
    BEGIN
        NAST = POSITION(',', LISTA, POZ);
        KAWALEK = SUBSTRING(LISTA FROM POZ FOR NAST - POZ);
        POZ = NAST + 1;
        IF (KAWALEK SIMILAR TO '[0-9]{1,9}') THEN
        BEGIN
            ID_WAZENIA = NULL;
            SELECT W.ID, W.NR_WAZENIA, W.ID_FIRMA_LICENCJA, W.ID_KLIENT, W.NAZWA_FIRMY, W.KLIENT_ADRES,
                   W.KLIENT_KOD_POCZTOWY, W.KLIENT_NIP_NR_DOWODU, W.ID_TAB_1, W.KOD1, W.WARTOSC1,
                   COALESCE(W.ILOSC_SZTUK, 0), COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0), W.ID_TAB_4,
                   W.FV_ID
              FROM WAZENIA W
             WHERE W.ID = CAST(:KAWALEK AS INTEGER)
              INTO :ID_WAZENIA, :W_NR, :ID_FIRMA_LICENCJA, :ID_KLIENT, :W_NAZWA, :W_ADRES, :W_POCZTA, :W_NIP,
                   :ID_PRODUKT, :W_KOD, :W_NAZWA_P, :SZTUKI, :NETTO_BEZ_ZANIECZYSZCZEN, :ID_TAB_4, :FV;
            IF (ID_WAZENIA IS NOT NULL) THEN
            BEGIN
                LICENCJA_NAZWA = NULL; LICENCJA_ADRES = NULL; LICENCJA_POCZTA = NULL;
                LICENCJA_TEL = NULL; LICENCJA_NIP = NULL;
                SELECT L.NAZWA_FIRMY, L.ADRES, L.KOD_POCZTOWY, L.TEL, L.NIP FROM LICENCJA L
                 WHERE L.ID = :ID_FIRMA_LICENCJA
                  INTO :LICENCJA_NAZWA, :LICENCJA_ADRES, :LICENCJA_POCZTA, :LICENCJA_TEL, :LICENCJA_NIP;
                SELECT K.NAZWA_FIRMY, K.ADRES, K.KOD_POCZTOWY, K.NIP_NR_DOWODU FROM KLIENCI K
                 WHERE K.ID = :ID_KLIENT
                  INTO :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP;
                IF (ROW_COUNT = 0) THEN
                BEGIN
                    -- A one-off customer: the texts the weighing printed.
                    KLIENT_NAZWA = W_NAZWA;
                    KLIENT_ADRES = W_ADRES;
                    KLIENT_POCZTA = W_POCZTA;
                    KLIENT_NIP = W_NIP;
                END
                PRODUKT_KOD = W_KOD; PRODUKT_NAZWA = W_NAZWA_P; PRODUKT_WARTOSC_DLA_FV = NULL; MASA_1 = NULL;
                SELECT COALESCE(P.KOD, :W_KOD), COALESCE(P.WARTOSC, :W_NAZWA_P), P.WARTOSC_DLA_FV, P.MASA_1_SZTUKI
                  FROM TAB_1 P WHERE P.ID = :ID_PRODUKT
                  INTO :PRODUKT_KOD, :PRODUKT_NAZWA, :PRODUKT_WARTOSC_DLA_FV, :MASA_1;
                EXECUTE PROCEDURE FV_CENA_WAZENIA(:ID_WAZENIA, 0, :ID_WALUTA_IN)
                    RETURNING_VALUES :PRODUKT_CENA, :PRODUKT_VAT, :VAT_TYP, :PRODUKT_RABAT, :ID_CENY, :ZRODLO;
                PRODUKT_ILOSC_SZTUK = IIF(COALESCE(MASA_1, 0) > 0 AND SZTUKI > 0, SZTUKI, 0);
                NR_WAZENIA = W_NR;

                ID_FAKTURY = NULL; NR_FAKTURY = NULL; WARTOSC_FAKTURY_NETTO = NULL; VAT_FAKTURY = NULL;
                VAT_TYP_FAKTURY = NULL; CENA_JEDN_FAKTURY = NULL; WARTOSC_VAT_FAKTURY = NULL;
                WARTOSC_FAKTURY = NULL;
                IF (COALESCE(FV, 0) > 0) THEN
                    SELECT F.ID, F.NR_FAKTURY, F.SUMA_DO_ZAPLATY FROM FAKTURY F
                     WHERE F.ID = :FV AND F.USUNIETY = 0
                      INTO :ID_FAKTURY, :NR_FAKTURY, :WARTOSC_FAKTURY;
                IF (ID_FAKTURY IS NOT NULL) THEN
                BEGIN
                    SELECT COALESCE(SUM(P.CENA_NETTO), 0), COALESCE(SUM(P.VAT_WARTOSC), 0),
                           MIN(P.VAT_PROCENT), MAX(P.VAT_PROCENT), MIN(P.VAT_TYP), MAX(P.VAT_TYP)
                      FROM FAKTURY_POZYCJE P WHERE P.ID_FAKTURA = :ID_FAKTURY AND P.USUNIETY = 0
                      INTO :WARTOSC_FAKTURY_NETTO, :WARTOSC_VAT_FAKTURY, :MIN_VAT, :MAX_VAT, :MIN_TYP, :MAX_TYP;
                    VAT_FAKTURY = IIF(MIN_VAT = MAX_VAT, MIN_VAT, 0);
                    VAT_TYP_FAKTURY = IIF(MIN_TYP = MAX_TYP, MIN_TYP, 0);
                    SELECT FIRST 1 P.PRODUKT_CENA_JEDN FROM FAKTURY_POZYCJE P
                      JOIN FAKTURY_POZYCJE_WAZENIA L ON L.ID_POZYCJA_FV = P.ID
                     WHERE P.ID_FAKTURA = :ID_FAKTURY AND P.USUNIETY = 0 AND L.ID_WAZENIA = :ID_WAZENIA
                      INTO :CENA_JEDN_FAKTURY;
                    NR_WAZENIA = '';
                    FOR SELECT DISTINCT W.NR_WAZENIA FROM WAZENIA W
                          JOIN FAKTURY_POZYCJE_WAZENIA L ON L.ID_WAZENIA = W.ID
                          JOIN FAKTURY_POZYCJE P ON P.ID = L.ID_POZYCJA_FV
                         WHERE P.ID_FAKTURA = :ID_FAKTURY AND P.USUNIETY = 0 AND W.NR_WAZENIA IS NOT NULL
                          INTO :NR_INNY
                    DO
                        IF (CHAR_LENGTH(NR_WAZENIA) + CHAR_LENGTH(NR_INNY) < 1990) THEN
                            NR_WAZENIA = NR_WAZENIA || TRIM(NR_INNY) || ',';
                END
                SUSPEND;
            END
        END
    END
END^

SET TERM ; ^
