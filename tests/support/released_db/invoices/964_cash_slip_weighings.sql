-- Weighings priced in one pass. PR_LISTA_ID splits a list of ids ("12,7,3") into its
-- ids in list order. FV_CENY_WAZEN prices the listed weighings in one statement by the
-- rule of the invoices: the weighing's own price (PLN only), else the newest valid
-- contract line of its customer, else the product's price-list entry for its direction,
-- net mass and currency, else the product's price (PLN only); then the contract's
-- discount, else the customer's newest discount on the product, else the product's.
-- FV_CENA_WAZENIA, the routine that prices one weighing for the invoices, now reads
-- FV_CENY_WAZEN, and KP_WAZENIA_SELECT joins the weighings of a slip to FV_CENY_WAZEN,
-- so a weighing costs the same on a slip and on an invoice by one rule. A change of the
-- rule goes into FV_CENY_WAZEN.
--
-- KP_WAZENIA_SELECT reads the weighings with their enterprise, customer, product,
-- price and live invoice in one statement; the totals and weighing numbers of an
-- invoice are read once for a run of listed weighings on that invoice.

SET TERM ^ ;

-- The ids of a list ("12,7,3"; blanks ignored), one row each in list order (LP from
-- 1), repeats kept; a part that is not a number of one to nine digits is skipped.
CREATE OR ALTER PROCEDURE PR_LISTA_ID (
    INPUT_IDS  VARCHAR(32000) CHARACTER SET ASCII)
RETURNS (
    LP  INTEGER,
    ID  INTEGER)
AS
    DECLARE LISTA VARCHAR(32002) CHARACTER SET ASCII;
    DECLARE POZ INTEGER;
    DECLARE NAST INTEGER;
    DECLARE KAWALEK VARCHAR(20) CHARACTER SET ASCII;
BEGIN
    LP = 0;
    LISTA = REPLACE(COALESCE(INPUT_IDS, ''), ' ', '') || ',';
    POZ = 1;
    WHILE (POZ <= CHAR_LENGTH(LISTA)) DO
    BEGIN
        NAST = POSITION(',', LISTA, POZ);
        KAWALEK = SUBSTRING(LISTA FROM POZ FOR NAST - POZ);
        POZ = NAST + 1;
        IF (KAWALEK SIMILAR TO '[0-9]{1,9}') THEN
        BEGIN
            LP = LP + 1;
            ID = CAST(KAWALEK AS INTEGER);
            SUSPEND;
        END
    END
END^

-- The prices of the listed weighings ("12,7,3") for a customer (0: each weighing's own)
-- and a currency, one row per weighing in the list's order, by the rule above (ZRODLO
-- 1 own price, 4 contract, 2 price-list entry ID_CENY, 3 product, 0 none). Each choice
-- is looked up once per weighing, and only while no earlier one applies.
CREATE OR ALTER PROCEDURE FV_CENY_WAZEN (
    INPUT_IDS   VARCHAR(32000) CHARACTER SET ASCII,
    ID_KLIENT   INTEGER,
    ID_WALUTA   INTEGER)
RETURNS (
    LP          INTEGER,
    ID_WAZENIA  INTEGER,
    CENA_JEDN   DECIMAL(18, 5),
    STAWKA_VAT  INTEGER,
    VAT_TYP     INTEGER,
    RABAT       INTEGER,
    ID_CENY     INTEGER,
    ZRODLO      INTEGER)
AS
    DECLARE WALUTA INTEGER;
    DECLARE KLIENT_IN INTEGER;
    DECLARE P_CENA DECIMAL(18, 5);
    DECLARE P_VAT INTEGER;
    DECLARE P_VAT_TYP INTEGER;
    DECLARE P_RABAT INTEGER;
    DECLARE WLASNA INTEGER;
    DECLARE UMOWA_POZ INTEGER;
    DECLARE RABAT_ID INTEGER;
    DECLARE W_CENA DECIMAL(18, 5);
    DECLARE W_VAT INTEGER;
    DECLARE U_CENA DECIMAL(18, 5);
    DECLARE U_VAT INTEGER;
    DECLARE U_VAT_TYP INTEGER;
    DECLARE U_RABAT INTEGER;
    DECLARE C_CENA DECIMAL(18, 5);
    DECLARE C_VAT INTEGER;
    DECLARE C_VAT_TYP INTEGER;
    DECLARE R_RABAT INTEGER;
BEGIN
    WALUTA = COALESCE(ID_WALUTA, 0);
    KLIENT_IN = COALESCE(ID_KLIENT, 0);
    FOR SELECT Z.LP, Z.ID_WAZENIA, Z.P_CENA, Z.P_VAT, Z.P_VAT_TYP, Z.P_RABAT, Z.WLASNA, Z.UMOWA_POZ, Z.ID_CENY,
               Z.RABAT_ID, WC.CENA, WC.VAT, UP.CENA_JEDN, UP.VAT, UP.VAT_TYP, UP.RABAT, E.CENA_JEDN, E.STAWKA_VAT,
               E.VAT_TYP, R.RABAT
          FROM (
            SELECT Y.*,
                   IIF(Y.WLASNA IS NULL AND Y.UMOWA_POZ IS NULL,
                       (SELECT FIRST 1 C.ID FROM TAB_1_CENA C
                         WHERE C.ID_TAB_1 = Y.PRODUKT AND C.USUNIETY = 0
                           AND COALESCE(C.ID_TYP_WAZENIA, 0) = Y.KIERUNEK
                           AND COALESCE(C.ID_WALUTA, 0) = :WALUTA
                           AND COALESCE(C.LIMIT_OD, 0) <= Y.MASA
                           AND (C.LIMIT_DO IS NULL OR C.LIMIT_DO <= 0 OR Y.MASA < C.LIMIT_DO)
                           AND (C.ID_MAGAZYN IS NULL OR C.ID_MAGAZYN = Y.MAGAZYN)
                         ORDER BY COALESCE(C.LIMIT_OD, 0) DESC, C.ID DESC), NULL) ID_CENY,
                   IIF(Y.UMOWA_POZ IS NULL,
                       (SELECT FIRST 1 R.ID FROM FAKTURY_RABATY R
                         WHERE R.ID_KLIENT = Y.KLIENT AND R.ID_TAB_1 = Y.PRODUKT AND R.USUNIETY = 0
                         ORDER BY R.ID DESC), NULL) RABAT_ID
              FROM (
                SELECT X.*,
                       IIF(X.WLASNA IS NULL AND X.PRODUKT IS NOT NULL,
                           (SELECT FIRST 1 P.ID FROM UMOWY U
                              JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
                             WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 0
                               AND ((X.KLIENT > 0 AND U.ID_KLIENT = X.KLIENT)
                                    OR (U.ID_KLIENT IS NULL AND X.TAB2 > 0 AND U.ID_TAB_2 = X.TAB2))
                               AND P.ID_PRODUKT = X.PRODUKT AND COALESCE(P.ID_WALUTA, 0) = :WALUTA
                               AND COALESCE(P.ZA_SZTUKE, 0) = X.SZTUKI
                               AND (COALESCE(U.TYP_WAZENIA, 0) = 0 OR U.TYP_WAZENIA = X.TYP_W)
                               AND CAST(U.DATA_OD AS DATE) <= X.DZIEN
                               AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= X.DZIEN)
                               AND (NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                                    OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                                                WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = X.TAB4))
                             ORDER BY U.DATA_OD DESC, U.ID DESC, P.ID), NULL) UMOWA_POZ
                  FROM (
                    SELECT I.LP, W.ID ID_WAZENIA, W.ID_TAB_1 PRODUKT, IIF(W.TYP_KWITU = 2, 1, 0) KIERUNEK,
                           COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0) MASA, W.ID_MAGAZYN1 MAGAZYN,
                           IIF(:KLIENT_IN > 0, :KLIENT_IN, COALESCE(W.ID_KLIENT, 0)) KLIENT,
                           P.CENA_JEDN P_CENA, P.STAWKA_VAT P_VAT, P.VAT_TYP P_VAT_TYP, P.RABAT P_RABAT,
                           COALESCE(W.TYP_KWITU, 0) TYP_W, CAST(COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) AS DATE) DZIEN,
                           COALESCE(W.ID_TAB_2, 0) TAB2, COALESCE(W.ID_TAB_4, 0) TAB4,
                           IIF(COALESCE(W.ILOSC_SZTUK, 0) > 0 AND COALESCE(P.MASA_1_SZTUKI, 0) > 0, 1, 0) SZTUKI,
                           IIF(:WALUTA = 0,
                               (SELECT FIRST 1 C.ID FROM WAZENIA_CENY C
                                 WHERE C.ID_WAZENIA = W.ID AND COALESCE(C.USUNIETY, 0) = 0 AND C.CENA IS NOT NULL
                                 ORDER BY C.ID DESC), NULL) WLASNA
                      FROM PR_LISTA_ID(:INPUT_IDS) I
                      JOIN WAZENIA W ON W.ID = I.ID
                      LEFT JOIN TAB_1 P ON P.ID = W.ID_TAB_1
                  ) X
              ) Y
          ) Z
          LEFT JOIN WAZENIA_CENY WC ON WC.ID = Z.WLASNA
          LEFT JOIN UMOWY_POZYCJE UP ON UP.ID = Z.UMOWA_POZ
          LEFT JOIN TAB_1_CENA E ON E.ID = Z.ID_CENY
          LEFT JOIN FAKTURY_RABATY R ON R.ID = Z.RABAT_ID
          INTO :LP, :ID_WAZENIA, :P_CENA, :P_VAT, :P_VAT_TYP, :P_RABAT, :WLASNA, :UMOWA_POZ, :ID_CENY, :RABAT_ID,
               :W_CENA, :W_VAT, :U_CENA, :U_VAT, :U_VAT_TYP, :U_RABAT, :C_CENA, :C_VAT, :C_VAT_TYP, :R_RABAT
    DO
    BEGIN
        CENA_JEDN = 0;
        STAWKA_VAT = COALESCE(P_VAT, 0);
        VAT_TYP = COALESCE(P_VAT_TYP, 0);
        ZRODLO = 0;
        IF (WLASNA IS NOT NULL) THEN
        BEGIN
            CENA_JEDN = W_CENA;
            STAWKA_VAT = W_VAT;
            ZRODLO = 1;
        END
        ELSE IF (UMOWA_POZ IS NOT NULL) THEN
        BEGIN
            CENA_JEDN = U_CENA;
            STAWKA_VAT = U_VAT;
            VAT_TYP = U_VAT_TYP;
            ZRODLO = 4;
        END
        ELSE IF (ID_CENY IS NOT NULL) THEN
        BEGIN
            CENA_JEDN = C_CENA;
            STAWKA_VAT = C_VAT;
            VAT_TYP = C_VAT_TYP;
            ZRODLO = 2;
        END
        ELSE IF (WALUTA = 0 AND P_CENA IS NOT NULL) THEN
        BEGIN
            CENA_JEDN = P_CENA;
            ZRODLO = 3;
        END
        CENA_JEDN = COALESCE(CENA_JEDN, 0);
        STAWKA_VAT = COALESCE(STAWKA_VAT, 0);
        VAT_TYP = COALESCE(VAT_TYP, 0);
        -- Exempt and not-subject lines carry rate 0.
        IF (VAT_TYP <> 0) THEN
            STAWKA_VAT = 0;
        IF (ZRODLO = 4) THEN
            RABAT = COALESCE(U_RABAT, 0);
        ELSE IF (RABAT_ID IS NOT NULL) THEN
            RABAT = COALESCE(R_RABAT, 0);
        ELSE
            RABAT = COALESCE(P_RABAT, 0);
        SUSPEND;
    END
END^

-- The price of one weighing for a customer (0: the weighing's own) and a currency, by
-- the rule of FV_CENY_WAZEN; all 0 (ZRODLO 0) for a weighing that does not exist.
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
BEGIN
    CENA_JEDN = 0;
    STAWKA_VAT = 0;
    VAT_TYP = 0;
    RABAT = 0;
    ID_CENY = NULL;
    ZRODLO = 0;
    IF (ID_WAZENIA IS NOT NULL) THEN
        SELECT FIRST 1 C.CENA_JEDN, C.STAWKA_VAT, C.VAT_TYP, C.RABAT, C.ID_CENY, C.ZRODLO
          FROM FV_CENY_WAZEN(:ID_WAZENIA, :ID_KLIENT, :ID_WALUTA) C
          INTO :CENA_JEDN, :STAWKA_VAT, :VAT_TYP, :RABAT, :ID_CENY, :ZRODLO;
END^

-- What a slip made from the listed weighings ("12,7,3") starts with, one row per
-- weighing in the list's order: the weighing's enterprise and customer (a one-off
-- customer's texts as the weighing printed them), its product priced by FV_CENY_WAZEN
-- for the currency (per piece, with PRODUKT_ILOSC_SZTUK, for a product sold by the
-- piece), and the live invoice it is on with that invoice's totals (VAT_FAKTURY the one
-- rate of its lines, 0 for mixed rates; NR_WAZENIA then the numbers of all its
-- weighings, each followed by ","). The priced list drives the join and every other
-- table is reached by its primary key, so rows come in the list's order without a sort
-- of these wide rows.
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
    DECLARE MIN_VAT INTEGER;
    DECLARE MAX_VAT INTEGER;
    DECLARE MIN_TYP INTEGER;
    DECLARE MAX_TYP INTEGER;
    DECLARE NR_INNY VARCHAR(25);
    -- The invoice whose totals and numbers were read last, and what was read.
    DECLARE FV_OSTATNIA INTEGER;
    DECLARE FV_NETTO DECIMAL(18, 2);
    DECLARE FV_VAT_WARTOSC DECIMAL(18, 2);
    DECLARE FV_VAT INTEGER;
    DECLARE FV_VAT_TYP INTEGER;
    DECLARE FV_NUMERY VARCHAR(2000);
BEGIN
    FOR SELECT W.ID, W.NR_WAZENIA, W.ID_FIRMA_LICENCJA, L.NAZWA_FIRMY, L.ADRES, L.KOD_POCZTOWY, L.TEL, L.NIP,
               W.ID_KLIENT,
               IIF(K.ID IS NULL, W.NAZWA_FIRMY, K.NAZWA_FIRMY), IIF(K.ID IS NULL, W.KLIENT_ADRES, K.ADRES),
               IIF(K.ID IS NULL, W.KLIENT_KOD_POCZTOWY, K.KOD_POCZTOWY),
               IIF(K.ID IS NULL, W.KLIENT_NIP_NR_DOWODU, K.NIP_NR_DOWODU),
               W.ID_TAB_1, COALESCE(P.KOD, W.KOD1), COALESCE(P.WARTOSC, W.WARTOSC1), P.WARTOSC_DLA_FV,
               IIF(COALESCE(P.MASA_1_SZTUKI, 0) > 0 AND COALESCE(W.ILOSC_SZTUK, 0) > 0, W.ILOSC_SZTUK, 0),
               COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0), W.ID_TAB_4,
               F.ID, F.NR_FAKTURY, F.SUMA_DO_ZAPLATY, C.CENA_JEDN, C.STAWKA_VAT, C.VAT_TYP, C.RABAT
          FROM FV_CENY_WAZEN(:INPUT_IDS, 0, :ID_WALUTA_IN) C
          JOIN WAZENIA W ON W.ID = C.ID_WAZENIA
          LEFT JOIN LICENCJA L ON L.ID = W.ID_FIRMA_LICENCJA
          LEFT JOIN KLIENCI K ON K.ID = W.ID_KLIENT
          LEFT JOIN TAB_1 P ON P.ID = W.ID_TAB_1
          LEFT JOIN FAKTURY F ON F.ID = W.FV_ID AND W.FV_ID > 0 AND F.USUNIETY = 0
          INTO :ID_WAZENIA, :NR_WAZENIA, :ID_FIRMA_LICENCJA, :LICENCJA_NAZWA, :LICENCJA_ADRES, :LICENCJA_POCZTA,
               :LICENCJA_TEL, :LICENCJA_NIP, :ID_KLIENT, :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP,
               :ID_PRODUKT, :PRODUKT_KOD, :PRODUKT_NAZWA, :PRODUKT_WARTOSC_DLA_FV, :PRODUKT_ILOSC_SZTUK,
               :NETTO_BEZ_ZANIECZYSZCZEN, :ID_TAB_4, :ID_FAKTURY, :NR_FAKTURY, :WARTOSC_FAKTURY, :PRODUKT_CENA,
               :PRODUKT_VAT, :VAT_TYP, :PRODUKT_RABAT
    DO
    BEGIN
        WARTOSC_FAKTURY_NETTO = NULL; VAT_FAKTURY = NULL; VAT_TYP_FAKTURY = NULL; CENA_JEDN_FAKTURY = NULL;
        WARTOSC_VAT_FAKTURY = NULL;
        IF (ID_FAKTURY IS NOT NULL) THEN
        BEGIN
            IF (FV_OSTATNIA IS DISTINCT FROM ID_FAKTURY) THEN
            BEGIN
                SELECT COALESCE(SUM(P.CENA_NETTO), 0), COALESCE(SUM(P.VAT_WARTOSC), 0),
                       MIN(P.VAT_PROCENT), MAX(P.VAT_PROCENT), MIN(P.VAT_TYP), MAX(P.VAT_TYP)
                  FROM FAKTURY_POZYCJE P WHERE P.ID_FAKTURA = :ID_FAKTURY AND P.USUNIETY = 0
                  INTO :FV_NETTO, :FV_VAT_WARTOSC, :MIN_VAT, :MAX_VAT, :MIN_TYP, :MAX_TYP;
                FV_VAT = IIF(MIN_VAT = MAX_VAT, MIN_VAT, 0);
                FV_VAT_TYP = IIF(MIN_TYP = MAX_TYP, MIN_TYP, 0);
                FV_NUMERY = '';
                FOR SELECT DISTINCT W.NR_WAZENIA FROM WAZENIA W
                      JOIN FAKTURY_POZYCJE_WAZENIA L ON L.ID_WAZENIA = W.ID
                      JOIN FAKTURY_POZYCJE P ON P.ID = L.ID_POZYCJA_FV
                     WHERE P.ID_FAKTURA = :ID_FAKTURY AND P.USUNIETY = 0 AND W.NR_WAZENIA IS NOT NULL
                      INTO :NR_INNY
                DO
                    IF (CHAR_LENGTH(FV_NUMERY) + CHAR_LENGTH(NR_INNY) < 1990) THEN
                        FV_NUMERY = FV_NUMERY || TRIM(NR_INNY) || ',';
                FV_OSTATNIA = ID_FAKTURY;
            END
            WARTOSC_FAKTURY_NETTO = FV_NETTO;
            WARTOSC_VAT_FAKTURY = FV_VAT_WARTOSC;
            VAT_FAKTURY = FV_VAT;
            VAT_TYP_FAKTURY = FV_VAT_TYP;
            NR_WAZENIA = FV_NUMERY;
            SELECT FIRST 1 P.PRODUKT_CENA_JEDN FROM FAKTURY_POZYCJE P
              JOIN FAKTURY_POZYCJE_WAZENIA L ON L.ID_POZYCJA_FV = P.ID
             WHERE P.ID_FAKTURA = :ID_FAKTURY AND P.USUNIETY = 0 AND L.ID_WAZENIA = :ID_WAZENIA
              INTO :CENA_JEDN_FAKTURY;
        END
        SUSPEND;
    END
END^

SET TERM ; ^
