-- The waste summaries' contract, price and limit columns: the accounting summaries of
-- delivered and removed waste, the asbestos summary and the collection point's
-- summaries by limit and by payment read the weighing's contract, its price and its
-- limits from PR_ODPAD_ZESTAWIENIE_GLOWNE, the weighings paid by a cash invoice from
-- PR_ODPAD_ZESTAWIENIE_FV_GOT and the mass paid at the counter from
-- PR_PARAGON_ILE_ZAPLACONO. Masses in kg, unit prices per kg.
--
-- Rules the program leaves to these procedures:
--   - A weighing's contract: the newest live contract (TYP_UMOWY 0) of the weighing's
--     customer (without one, of its dictionary-two entry) valid on the weighing's day,
--     of its weighing type (0: any), of its dictionary-four entry when the contract
--     names entries, with a live line of the weighing's product in PLN (the first such
--     line), as FV_CENA_WAZENIA prices weighings. ID_UMOWY and KLIENT_UMOWA are the
--     contract and its number; FORMA_PLATNOSCI, PLATNOSC_DNI, UMOWA_DATA_OD/DO and OPIS
--     the contract's; CENA_JEDN, VAT (0 for exempt lines) and RABAT the line's. LIMIT_OD
--     is the line's lower limit; LIMIT and LIMIT_TYP the line's limit when above 0,
--     else its joint-limit group's, else the contract's own (for the collection point
--     the resident's limit). A weighing without a contract has no contract columns and
--     the price FV_CENA_WAZENIA gives it.
--   - PR_ODPAD_ZESTAWIENIE_GLOWNE, besides the rows it gave (see the summaries'
--     archive script): EXT_CENA is the weighing's price group, 2 x (its contract line,
--     0 without one) + 1, or + 2 when the weighing sits on a live cash invoice
--     (FAKTURY.FORMA_ZAPLATY 0). WC in a grouped call (GRUPOWANIE 2 or 3): 1 leaves out
--     the weighings on a cash invoice (PR_ODPAD_ZESTAWIENIE_FV_GOT gives them), 0 takes
--     them; in a call of single weighings (GRUPOWANIE 0) a WC above 0 keeps only the
--     weighings of that price group, 0 takes all; with WC 0 and FV 0 such a call gives
--     the masses and dates alone (no contract columns, EXT_CENA 0). FV 0 takes every
--     weighing, 1 those on a live invoice, 2 those on a live cash invoice. Prices
--     without a contract are read in grouped calls only. CENA_JEDN carries five
--     decimals; ID_WAZENIA, after the other columns, names the weighing. Rows come by
--     customer, waste and time. PUKININ and
--     ID_TAB_4_IN are kept for the callers that pass them.
--   - PR_ODPAD_ZESTAWIENIE_FV_GOT (ROK_IN, MIESIACE_IN, ID_KLIENT_IN, ID_PRODUKT_IN,
--     TYP_KWITU, GRUPOWANIE, PSZOK): the weighings that sit on a live cash invoice, one
--     row each, chosen as PR_ODPAD_ZESTAWIENIE_GLOWNE chooses them, with the contract
--     columns of the weighing's contract, the price per kg (a line in tonnes: its price
--     / 1000), VAT and discount of the invoice line that holds the weighing, payment 0
--     (cash) after 0 days, and the price group as EXT_CENA (GRUPOWANIE is kept for the
--     callers that pass it).
--   - PR_PARAGON_ILE_ZAPLACONO (KLIENCI_IDS "12,15", ID_PRODUKT 0 any, DATA_OD, DATA_DO
--     both included): MASA_ZAPLACONO, one row, the net mass of the live finished
--     weighings of those customers and that product (either direction), dated by exit
--     time (else entry time) in the period, that were paid at the station: with a live
--     fiscal receipt printed for the weighing, on a live KP slip line (a KP, not a KW),
--     or on a live cash invoice.

-- The summaries read the weighings of a span of months by exit time.
CREATE INDEX IX_WAZENIA_WYJAZD ON WAZENIA (DATA_WYJAZD);
CREATE INDEX IX_WAZENIA_KLIENT_PRODUKT ON WAZENIA (ID_KLIENT, ID_TAB_1, DATA_WYJAZD);
CREATE INDEX IX_PARAGONY_WAZENIE ON PARAGONY (ID_WAZENIA);

SET TERM ^ ;

-- The contract that prices a weighing (see above), ID_UMOWY NULL without one, and
-- DO_DNIA, the last day on which the same answer holds (a newer contract may start).
CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_UMOWA (
    ID_KLIENT_IN   INTEGER,
    ID_TAB_2_IN    INTEGER,
    ID_TAB_4_IN    INTEGER,
    ID_PRODUKT_IN  INTEGER,
    TYP_KWITU_IN   INTEGER,
    DZIEN          DATE)
RETURNS (
    ID_UMOWY         INTEGER,
    ID_POZYCJI       INTEGER,
    NR_UMOWY         VARCHAR(50),
    CENA_JEDN        NUMERIC(18, 5),
    VAT              INTEGER,
    RABAT            NUMERIC(18, 2),
    FORMA_PLATNOSCI  INTEGER,
    PLATNOSC_DNI     INTEGER,
    DATA_OD          TIMESTAMP,
    DATA_DO          TIMESTAMP,
    OPIS             VARCHAR(1000),
    LIMIT_OD         NUMERIC(18, 3),
    LIMIT            NUMERIC(18, 3),
    LIMIT_TYP        INTEGER,
    DO_DNIA          DATE)
AS
    DECLARE VARIABLE GRUPA INTEGER;
    DECLARE VARIABLE NASTEPNA DATE;
    DECLARE VARIABLE G_LIMIT NUMERIC(18, 3);
    DECLARE VARIABLE G_TYP INTEGER;
    DECLARE VARIABLE U_LIMIT NUMERIC(18, 3);
    DECLARE VARIABLE U_TYP INTEGER;
BEGIN
    -- The customer's contracts through their index; with a dictionary-two entry, also
    -- those of the entry without a customer.
    IF (ID_TAB_2_IN > 0) THEN
        SELECT FIRST 1 U.ID, P.ID, U.NR_UMOWY, P.CENA_JEDN, IIF(COALESCE(P.VAT_TYP, 0) <> 0, 0, P.VAT), P.RABAT,
               U.FORMA_PLATNOSCI, U.PLATNOSC_DNI, U.DATA_OD, U.DATA_DO, U.OPIS, COALESCE(P.LIMIT_OD, 0),
               COALESCE(P.LIMIT, 0), COALESCE(P.LIMIT_TYP, 0), P.ID_UMOWY_POZYCJE_GRUPY, COALESCE(U.LIMIT, 0),
               COALESCE(U.LIMIT_TYP, 0)
          FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID
         WHERE ((:ID_KLIENT_IN > 0 AND U.ID_KLIENT = :ID_KLIENT_IN)
                OR (U.ID_KLIENT IS NULL AND U.ID_TAB_2 = :ID_TAB_2_IN))
           AND P.ID_PRODUKT + 0 = :ID_PRODUKT_IN AND P.USUNIETY = 0 AND COALESCE(P.ID_WALUTA, 0) = 0
           AND U.USUNIETY + 0 = 0 AND U.TYP_UMOWY + 0 = 0
           AND (COALESCE(U.TYP_WAZENIA, 0) = 0 OR U.TYP_WAZENIA = :TYP_KWITU_IN)
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
           AND (NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                            WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = :ID_TAB_4_IN))
         ORDER BY U.DATA_OD DESC, U.ID DESC, P.ID
          INTO :ID_UMOWY, :ID_POZYCJI, :NR_UMOWY, :CENA_JEDN, :VAT, :RABAT, :FORMA_PLATNOSCI, :PLATNOSC_DNI, :DATA_OD,
               :DATA_DO, :OPIS, :LIMIT_OD, :LIMIT, :LIMIT_TYP, :GRUPA, :U_LIMIT, :U_TYP;
    ELSE
        SELECT FIRST 1 U.ID, P.ID, U.NR_UMOWY, P.CENA_JEDN, IIF(COALESCE(P.VAT_TYP, 0) <> 0, 0, P.VAT), P.RABAT,
               U.FORMA_PLATNOSCI, U.PLATNOSC_DNI, U.DATA_OD, U.DATA_DO, U.OPIS, COALESCE(P.LIMIT_OD, 0),
               COALESCE(P.LIMIT, 0), COALESCE(P.LIMIT_TYP, 0), P.ID_UMOWY_POZYCJE_GRUPY, COALESCE(U.LIMIT, 0),
               COALESCE(U.LIMIT_TYP, 0)
          FROM UMOWY U
          JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID
         WHERE U.ID_KLIENT = :ID_KLIENT_IN
           AND P.ID_PRODUKT + 0 = :ID_PRODUKT_IN AND P.USUNIETY = 0 AND COALESCE(P.ID_WALUTA, 0) = 0
           AND U.USUNIETY + 0 = 0 AND U.TYP_UMOWY + 0 = 0
           AND (COALESCE(U.TYP_WAZENIA, 0) = 0 OR U.TYP_WAZENIA = :TYP_KWITU_IN)
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
           AND (NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                            WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = :ID_TAB_4_IN))
         ORDER BY U.DATA_OD DESC, U.ID DESC, P.ID
          INTO :ID_UMOWY, :ID_POZYCJI, :NR_UMOWY, :CENA_JEDN, :VAT, :RABAT, :FORMA_PLATNOSCI, :PLATNOSC_DNI, :DATA_OD,
               :DATA_DO, :OPIS, :LIMIT_OD, :LIMIT, :LIMIT_TYP, :GRUPA, :U_LIMIT, :U_TYP;
    IF (ROW_COUNT = 0) THEN
        ID_UMOWY = NULL;
    -- The first later start of a contract that could price the weighing.
    SELECT MIN(CAST(U.DATA_OD AS DATE)) FROM UMOWY U
      JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID
     WHERE ((:ID_KLIENT_IN > 0 AND U.ID_KLIENT = :ID_KLIENT_IN)
            OR (:ID_TAB_2_IN > 0 AND U.ID_KLIENT IS NULL AND U.ID_TAB_2 = :ID_TAB_2_IN))
       AND P.ID_PRODUKT + 0 = :ID_PRODUKT_IN AND P.USUNIETY = 0 AND COALESCE(P.ID_WALUTA, 0) = 0
       AND U.USUNIETY + 0 = 0 AND U.TYP_UMOWY + 0 = 0 AND CAST(U.DATA_OD AS DATE) > :DZIEN
      INTO :NASTEPNA;
    DO_DNIA = COALESCE(DATEADD(-1 DAY TO NASTEPNA), DATE '9999-12-31');
    IF (ID_UMOWY IS NULL) THEN
    BEGIN
        ID_POZYCJI = NULL;
        NR_UMOWY = NULL;
        CENA_JEDN = NULL;
        VAT = NULL;
        RABAT = NULL;
        FORMA_PLATNOSCI = NULL;
        PLATNOSC_DNI = NULL;
        DATA_OD = NULL;
        DATA_DO = NULL;
        OPIS = NULL;
        LIMIT_OD = NULL;
        LIMIT = NULL;
        LIMIT_TYP = NULL;
        SUSPEND;
        EXIT;
    END
    IF (DATA_DO IS NOT NULL) THEN
        DO_DNIA = MINVALUE(DO_DNIA, CAST(DATA_DO AS DATE));
    IF (LIMIT <= 0 AND GRUPA IS NOT NULL) THEN
    BEGIN
        SELECT COALESCE(G.LIMIT, 0), COALESCE(G.LIMIT_TYP, 0) FROM UMOWY_POZYCJE_GRUPY G
         WHERE G.ID = :GRUPA AND G.USUNIETY = 0
          INTO :G_LIMIT, :G_TYP;
        IF (ROW_COUNT > 0 AND G_LIMIT > 0) THEN
        BEGIN
            LIMIT = G_LIMIT;
            LIMIT_TYP = G_TYP;
        END
    END
    IF (LIMIT <= 0 AND U_LIMIT > 0) THEN
    BEGIN
        LIMIT = U_LIMIT;
        LIMIT_TYP = U_TYP;
    END
    SUSPEND;
END^

-- The live weighings with a net mass dated (by exit time, else entry time) in [OD, DO_)
-- of a customer and a product (0: any), each through the index that fits (named: a station's index
-- statistics are those of its empty database).
CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_WAZENIA (
    KLIENT   INTEGER,
    PRODUKT  INTEGER,
    OD       TIMESTAMP,
    DO_      TIMESTAMP)
RETURNS (
    ID          INTEGER,
    NETTO       NUMERIC(18, 3),
    KIEDY       TIMESTAMP,
    ID_KLIENT   INTEGER,
    ID_TAB_1    INTEGER,
    TYP_KWITU   INTEGER,
    ID_TAB_2    INTEGER,
    ID_TAB_4    INTEGER,
    FV_ID       INTEGER)
AS
BEGIN
    IF (KLIENT > 0 AND PRODUKT > 0) THEN
        FOR SELECT W.ID, W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, W.ID_TAB_1, COALESCE(W.TYP_KWITU, 0),
                   COALESCE(W.ID_TAB_2, 0), COALESCE(W.ID_TAB_4, 0), COALESCE(W.FV_ID, 0) FROM WAZENIA W
             WHERE W.ID_KLIENT = :KLIENT AND W.ID_TAB_1 = :PRODUKT AND W.DATA_WYJAZD >= :OD AND W.DATA_WYJAZD < :DO_
               AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL
              PLAN (W INDEX (IX_WAZENIA_KLIENT_PRODUKT))
              INTO :ID, :NETTO, :KIEDY, :ID_KLIENT, :ID_TAB_1, :TYP_KWITU, :ID_TAB_2, :ID_TAB_4, :FV_ID
        DO
            SUSPEND;
    ELSE IF (KLIENT > 0) THEN
        FOR SELECT W.ID, W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, W.ID_TAB_1, COALESCE(W.TYP_KWITU, 0),
                   COALESCE(W.ID_TAB_2, 0), COALESCE(W.ID_TAB_4, 0), COALESCE(W.FV_ID, 0) FROM WAZENIA W
             WHERE W.ID_KLIENT = :KLIENT AND W.DATA_WYJAZD >= :OD AND W.DATA_WYJAZD < :DO_
               AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL
              PLAN (W INDEX (IX_WAZENIA_KLIENT_PRODUKT))
              INTO :ID, :NETTO, :KIEDY, :ID_KLIENT, :ID_TAB_1, :TYP_KWITU, :ID_TAB_2, :ID_TAB_4, :FV_ID
        DO
            SUSPEND;
    ELSE IF (PRODUKT > 0) THEN
        FOR SELECT W.ID, W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, W.ID_TAB_1, COALESCE(W.TYP_KWITU, 0),
                   COALESCE(W.ID_TAB_2, 0), COALESCE(W.ID_TAB_4, 0), COALESCE(W.FV_ID, 0) FROM WAZENIA W
             WHERE W.ID_TAB_1 = :PRODUKT AND W.DATA_WYJAZD >= :OD AND W.DATA_WYJAZD < :DO_
               AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL
              PLAN (W INDEX (IX_WAZENIA_PRODUKT_WYJAZD))
              INTO :ID, :NETTO, :KIEDY, :ID_KLIENT, :ID_TAB_1, :TYP_KWITU, :ID_TAB_2, :ID_TAB_4, :FV_ID
        DO
            SUSPEND;
    ELSE
        FOR SELECT W.ID, W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, W.ID_TAB_1, COALESCE(W.TYP_KWITU, 0),
                   COALESCE(W.ID_TAB_2, 0), COALESCE(W.ID_TAB_4, 0), COALESCE(W.FV_ID, 0) FROM WAZENIA W
             WHERE W.DATA_WYJAZD >= :OD AND W.DATA_WYJAZD < :DO_
               AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL
              PLAN (W INDEX (IX_WAZENIA_WYJAZD))
              INTO :ID, :NETTO, :KIEDY, :ID_KLIENT, :ID_TAB_1, :TYP_KWITU, :ID_TAB_2, :ID_TAB_4, :FV_ID
        DO
            SUSPEND;
    FOR SELECT W.ID, W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, W.ID_TAB_1, COALESCE(W.TYP_KWITU, 0),
               COALESCE(W.ID_TAB_2, 0), COALESCE(W.ID_TAB_4, 0), COALESCE(W.FV_ID, 0) FROM WAZENIA W
         WHERE W.DATA_WYJAZD IS NULL AND W.DATA_WJAZD >= :OD AND W.DATA_WJAZD < :DO_
           AND (:KLIENT <= 0 OR W.ID_KLIENT = :KLIENT) AND (:PRODUKT <= 0 OR W.ID_TAB_1 = :PRODUKT)
           AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL
          PLAN (W INDEX (IX_WAZENIA_WYJAZD))
          INTO :ID, :NETTO, :KIEDY, :ID_KLIENT, :ID_TAB_1, :TYP_KWITU, :ID_TAB_2, :ID_TAB_4, :FV_ID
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
    CENA_JEDN        NUMERIC(18, 5),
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
    EXT_CENA         INTEGER,
    ID_WAZENIA       INTEGER)
AS
    DECLARE VARIABLE OD TIMESTAMP;
    DECLARE VARIABLE DO_ TIMESTAMP;
    DECLARE VARIABLE M VARCHAR(210);
    DECLARE VARIABLE I INTEGER;
    DECLARE VARIABLE PIERWSZY INTEGER;
    DECLARE VARIABLE OSTATNI INTEGER;
    DECLARE VARIABLE PRODUKT INTEGER;
    DECLARE VARIABLE KLIENT INTEGER;
    DECLARE VARIABLE KIERUNEK INTEGER;
    DECLARE VARIABLE WID INTEGER;
    DECLARE VARIABLE KIEDY TIMESTAMP;
    DECLARE VARIABLE TYP_W INTEGER;
    DECLARE VARIABLE TAB2 INTEGER;
    DECLARE VARIABLE TAB4 INTEGER;
    DECLARE VARIABLE FAKTURA INTEGER;
    DECLARE VARIABLE POZYCJA INTEGER;
    DECLARE VARIABLE GOTOWKA INTEGER;
    DECLARE VARIABLE X_VAT_TYP INTEGER;
    DECLARE VARIABLE X_ID_CENY INTEGER;
    DECLARE VARIABLE X_ZRODLO INTEGER;
    DECLARE VARIABLE NA_FAKTURZE INTEGER;
    DECLARE VARIABLE GOLE INTEGER;
    DECLARE VARIABLE FAKTURA_ZYWA INTEGER;
    DECLARE VARIABLE DZIEN_W DATE;
    DECLARE VARIABLE ODPAD INTEGER;
    DECLARE VARIABLE BEZ_NIPU INTEGER;
    DECLARE VARIABLE L_PRODUKT INTEGER;
    DECLARE VARIABLE L_KLIENT INTEGER;
    DECLARE VARIABLE L_KLIENT_ZNANY INTEGER = 0;
    DECLARE VARIABLE K_OD DATE;
    DECLARE VARIABLE K_DO DATE;
    DECLARE VARIABLE K_KLIENT INTEGER;
    DECLARE VARIABLE K_PRODUKT INTEGER;
    DECLARE VARIABLE K_TAB2 INTEGER;
    DECLARE VARIABLE K_TAB4 INTEGER;
    DECLARE VARIABLE K_TYP INTEGER;
    DECLARE VARIABLE K_UMOWA INTEGER;
    DECLARE VARIABLE K_POZYCJA INTEGER;
    DECLARE VARIABLE K_NR VARCHAR(100);
    DECLARE VARIABLE K_CENA NUMERIC(18, 5);
    DECLARE VARIABLE K_VAT INTEGER;
    DECLARE VARIABLE K_RABAT NUMERIC(18, 2);
    DECLARE VARIABLE K_FORMA INTEGER;
    DECLARE VARIABLE K_DNI INTEGER;
    DECLARE VARIABLE K_UMOWA_OD TIMESTAMP;
    DECLARE VARIABLE K_UMOWA_DO TIMESTAMP;
    DECLARE VARIABLE K_OPIS VARCHAR(1000);
    DECLARE VARIABLE K_LIMIT_OD NUMERIC(18, 3);
    DECLARE VARIABLE K_LIMIT NUMERIC(18, 3);
    DECLARE VARIABLE K_LIMIT_TYP INTEGER;
BEGIN
    M = ',' || REPLACE(COALESCE(MIESIACE_IN, ''), ' ', '') || ',';
    -- The span from the first to the last chosen month (no month: the whole year).
    PIERWSZY = 0;
    OSTATNI = 0;
    I = 1;
    WHILE (I <= 12) DO
    BEGIN
        IF (POSITION(',' || I || ',' IN M) > 0) THEN
        BEGIN
            IF (PIERWSZY = 0) THEN
                PIERWSZY = I;
            OSTATNI = I;
        END
        I = I + 1;
    END
    IF (OSTATNI = 0) THEN
    BEGIN
        PIERWSZY = 1;
        OSTATNI = 12;
    END
    OD = CAST(ROK_IN || '-' || PIERWSZY || '-1' AS TIMESTAMP);
    DO_ = DATEADD(1 MONTH TO CAST(ROK_IN || '-' || OSTATNI || '-1' AS TIMESTAMP));
    PRODUKT = COALESCE(ID_PRODUKT_IN, 0);
    KLIENT = COALESCE(ID_KLIENT_IN, 0);
    KIERUNEK = COALESCE(TYP_KWITU, 3);
    GRUPOWANIE = COALESCE(GRUPOWANIE, 0);
    WC = COALESCE(WC, 0);
    PSZOK = COALESCE(PSZOK, -1);
    FV = COALESCE(FV, 0);
    -- A cash price group or an invoice asked for: only weighings with an invoice.
    NA_FAKTURZE = IIF(FV > 0 OR (GRUPOWANIE = 0 AND WC > 0 AND MOD(WC, 2) = 0), 1, 0);
    -- Masses and dates alone: no contract is looked for.
    GOLE = IIF(GRUPOWANIE = 0 AND WC <= 0 AND FV = 0, 1, 0);
    -- The weighings by customer, waste and time, so that one lookup of the waste, the
    -- customer and the contract serves the weighings (and days) it holds for.
    FOR SELECT X.ID, X.NETTO, X.KIEDY, X.ID_KLIENT, X.ID_TAB_1, X.TYP_KWITU, X.ID_TAB_2, X.ID_TAB_4, X.FV_ID
          FROM PR_ODPAD_ZESTAWIENIE_WAZENIA(:KLIENT, :PRODUKT, :OD, :DO_) X
         WHERE (:NA_FAKTURZE = 0 OR X.FV_ID > 0) AND (:KIERUNEK = 3 OR X.TYP_KWITU = :KIERUNEK)
         ORDER BY X.ID_KLIENT, X.ID_TAB_1, X.KIEDY
          INTO :WID, :MASA, :KIEDY, :ID_KLIENT, :ID_TAB_1, :TYP_W, :TAB2, :TAB4, :FAKTURA
    DO
    BEGIN
        -- The waste and the customer, read once for their weighings.
        IF (L_PRODUKT IS DISTINCT FROM ID_TAB_1) THEN
        BEGIN
            ODPAD = 0;
            PROD_KOD = NULL;
            PROD_NAZWA = NULL;
            SELECT P.KOD, P.WARTOSC, IIF(COALESCE(P.ID_ODPADU, 0) > 0, 1, 0) FROM TAB_1 P WHERE P.ID = :ID_TAB_1
              INTO :PROD_KOD, :PROD_NAZWA, :ODPAD;
            L_PRODUKT = ID_TAB_1;
        END
        IF (L_KLIENT_ZNANY = 0 OR L_KLIENT IS DISTINCT FROM ID_KLIENT) THEN
        BEGIN
            KLIENT_NAZWA = NULL;
            KLIENT_ADRES = NULL;
            KLIENT_POCZTA = NULL;
            KLIENT_NIP = NULL;
            KLIENT_REGON = NULL;
            SELECT C.NAZWA_FIRMY, C.ADRES, C.KOD_POCZTOWY, C.NIP_NR_DOWODU, C.REGON FROM KLIENCI C WHERE C.ID = :ID_KLIENT
              INTO :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP, :KLIENT_REGON;
            BEZ_NIPU = IIF(TRIM(COALESCE(KLIENT_NIP, '')) = '', 1, 0);
            L_KLIENT = ID_KLIENT;
            L_KLIENT_ZNANY = 1;
        END
        IF (ODPAD = 1 AND (PSZOK = -1 OR (PSZOK = 1 AND TYP_W = 0 AND BEZ_NIPU = 1)
                           OR (PSZOK = 0 AND NOT (TYP_W = 0 AND BEZ_NIPU = 1)))) THEN
        BEGIN
        ID_WAZENIA = WID;
        ROK = EXTRACT(YEAR FROM KIEDY);
        MIESIAC = EXTRACT(MONTH FROM KIEDY);
        DZIEN = EXTRACT(DAY FROM KIEDY);
        IF (M = ',,' OR POSITION(',' || MIESIAC || ',' IN M) > 0) THEN
        BEGIN
            ID_UMOWY = NULL;
            KLIENT_UMOWA = NULL;
            CENA_JEDN = NULL;
            VAT = NULL;
            RABAT = NULL;
            FORMA_PLATNOSCI = NULL;
            PLATNOSC_DNI = NULL;
            UMOWA_DATA_OD = NULL;
            UMOWA_DATA_DO = NULL;
            OPIS = NULL;
            LIMIT_OD = NULL;
            LIMIT = NULL;
            LIMIT_TYP = NULL;
            EXT_CENA = 0;
            IF (GOLE = 1) THEN
                SUSPEND;
            ELSE
            BEGIN
                DZIEN_W = CAST(KIEDY AS DATE);
                IF (K_DO IS NULL OR K_KLIENT IS DISTINCT FROM ID_KLIENT OR K_PRODUKT <> ID_TAB_1 OR K_TAB2 <> TAB2
                    OR K_TAB4 <> TAB4 OR K_TYP <> TYP_W OR DZIEN_W < K_OD OR DZIEN_W > K_DO) THEN
                BEGIN
                    SELECT FIRST 1 ID_UMOWY, ID_POZYCJI, NR_UMOWY, CENA_JEDN, VAT, RABAT, FORMA_PLATNOSCI,
                           PLATNOSC_DNI, DATA_OD, DATA_DO, OPIS, LIMIT_OD, LIMIT, LIMIT_TYP, DO_DNIA
                      FROM PR_ODPAD_ZESTAWIENIE_UMOWA(COALESCE(:ID_KLIENT, 0), :TAB2, :TAB4, :ID_TAB_1, :TYP_W, :DZIEN_W)
                      INTO :K_UMOWA, :K_POZYCJA, :K_NR, :K_CENA, :K_VAT, :K_RABAT, :K_FORMA, :K_DNI, :K_UMOWA_OD,
                           :K_UMOWA_DO, :K_OPIS, :K_LIMIT_OD, :K_LIMIT, :K_LIMIT_TYP, :K_DO;
                    K_OD = DZIEN_W;
                    K_KLIENT = ID_KLIENT;
                    K_PRODUKT = ID_TAB_1;
                    K_TAB2 = TAB2;
                    K_TAB4 = TAB4;
                    K_TYP = TYP_W;
                END
                ID_UMOWY = K_UMOWA;
                POZYCJA = K_POZYCJA;
                KLIENT_UMOWA = K_NR;
                CENA_JEDN = K_CENA;
                VAT = K_VAT;
                RABAT = K_RABAT;
                FORMA_PLATNOSCI = K_FORMA;
                PLATNOSC_DNI = K_DNI;
                UMOWA_DATA_OD = K_UMOWA_OD;
                UMOWA_DATA_DO = K_UMOWA_DO;
                OPIS = K_OPIS;
                LIMIT_OD = K_LIMIT_OD;
                LIMIT = K_LIMIT;
                LIMIT_TYP = K_LIMIT_TYP;
                GOTOWKA = 0;
                FAKTURA_ZYWA = 0;
                IF (FAKTURA > 0) THEN
                    SELECT 1, IIF(COALESCE(F.FORMA_ZAPLATY, 0) = 0, 1, 0) FROM FAKTURY F
                     WHERE F.ID = :FAKTURA AND F.USUNIETY = 0
                      INTO :FAKTURA_ZYWA, :GOTOWKA;
                EXT_CENA = 2 * COALESCE(POZYCJA, 0) + 1 + GOTOWKA;
                IF (NOT ((GRUPOWANIE = 0 AND WC > 0 AND EXT_CENA <> WC)
                         OR (GRUPOWANIE <> 0 AND WC = 1 AND GOTOWKA = 1)
                         OR (FV = 1 AND FAKTURA_ZYWA = 0) OR (FV = 2 AND GOTOWKA = 0))) THEN
                BEGIN
                    IF (GRUPOWANIE <> 0 AND ID_UMOWY IS NULL) THEN
                        EXECUTE PROCEDURE FV_CENA_WAZENIA(:WID, 0, 0)
                            RETURNING_VALUES :CENA_JEDN, :VAT, :X_VAT_TYP, :RABAT, :X_ID_CENY, :X_ZRODLO;
                    SUSPEND;
                END
            END
        END
        END
    END
END^

CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_FV_GOT (
    ROK_IN         INTEGER,
    MIESIACE_IN    VARCHAR(200),
    ID_KLIENT_IN   INTEGER,
    ID_PRODUKT_IN  INTEGER,
    TYP_KWITU      INTEGER,
    GRUPOWANIE     INTEGER,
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
    CENA_JEDN        NUMERIC(18, 5),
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
    DECLARE VARIABLE WID INTEGER;
    DECLARE VARIABLE L_CENA NUMERIC(18, 5);
    DECLARE VARIABLE L_VAT INTEGER;
    DECLARE VARIABLE L_RABAT NUMERIC(18, 2);
BEGIN
    -- The single weighings on a live cash invoice.
    FOR SELECT G.MASA, G.ROK, G.MIESIAC, G.DZIEN, G.ID_KLIENT, G.KLIENT_NAZWA, G.KLIENT_ADRES, G.KLIENT_POCZTA,
               G.KLIENT_NIP, G.KLIENT_REGON, G.KLIENT_UMOWA, G.ID_TAB_1, G.PROD_KOD, G.PROD_NAZWA, G.ID_UMOWY,
               G.CENA_JEDN, G.VAT, G.RABAT, G.UMOWA_DATA_OD, G.UMOWA_DATA_DO, G.OPIS, G.LIMIT_OD, G.LIMIT,
               G.LIMIT_TYP, G.EXT_CENA, G.ID_WAZENIA
          FROM PR_ODPAD_ZESTAWIENIE_GLOWNE(:ROK_IN, :MIESIACE_IN, :ID_KLIENT_IN, :ID_PRODUKT_IN, :TYP_KWITU, 1, 0, 0,
                                           2, 0, 0, :PSZOK) G
          INTO :MASA, :ROK, :MIESIAC, :DZIEN, :ID_KLIENT, :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP,
               :KLIENT_REGON, :KLIENT_UMOWA, :ID_TAB_1, :PROD_KOD, :PROD_NAZWA, :ID_UMOWY, :CENA_JEDN, :VAT,
               :RABAT, :UMOWA_DATA_OD, :UMOWA_DATA_DO, :OPIS, :LIMIT_OD, :LIMIT, :LIMIT_TYP, :EXT_CENA, :WID
    DO
    BEGIN
        FORMA_PLATNOSCI = 0;
        PLATNOSC_DNI = 0;
        -- The invoice line that holds the weighing (the first line of its chain).
        SELECT FIRST 1 IIF(COALESCE(L.JM, 0) = 1, L.PRODUKT_CENA_JEDN / 1000, L.PRODUKT_CENA_JEDN),
               IIF(COALESCE(L.VAT_TYP, 0) <> 0, 0, L.VAT_PROCENT), L.RABAT_PROCENT
          FROM FAKTURY_POZYCJE_WAZENIA X
          JOIN FAKTURY_POZYCJE L ON L.ID = X.ID_POZYCJA_GLOWNA
         WHERE X.ID_WAZENIA = :WID
         ORDER BY X.ID
          INTO :L_CENA, :L_VAT, :L_RABAT;
        IF (ROW_COUNT > 0) THEN
        BEGIN
            CENA_JEDN = L_CENA;
            VAT = COALESCE(L_VAT, 0);
            RABAT = COALESCE(L_RABAT, 0);
        END
        SUSPEND;
    END
END^

CREATE OR ALTER PROCEDURE PR_PARAGON_ILE_ZAPLACONO (
    KLIENCI_IDS  VARCHAR(2000),
    ID_PRODUKT   INTEGER,
    DATA_OD      TIMESTAMP,
    DATA_DO      TIMESTAMP)
RETURNS (
    MASA_ZAPLACONO  NUMERIC(18, 3))
AS
    DECLARE VARIABLE K VARCHAR(2010);
    DECLARE VARIABLE PRZECINEK INTEGER;
    DECLARE VARIABLE KLIENT INTEGER;
    DECLARE VARIABLE NETTO NUMERIC(18, 3);
    DECLARE VARIABLE WID INTEGER;
    DECLARE VARIABLE FAKTURA INTEGER;
    DECLARE VARIABLE DO_ TIMESTAMP;
BEGIN
    MASA_ZAPLACONO = 0;
    DO_ = DATEADD(1 MILLISECOND TO DATA_DO);
    K = REPLACE(COALESCE(KLIENCI_IDS, ''), ' ', '') || ',';
    WHILE (K <> '') DO
    BEGIN
        PRZECINEK = POSITION(',' IN K);
        KLIENT = IIF(PRZECINEK > 1, CAST(SUBSTRING(K FROM 1 FOR PRZECINEK - 1) AS INTEGER), 0);
        K = SUBSTRING(K FROM PRZECINEK + 1);
        IF (KLIENT > 0) THEN
            FOR SELECT X.ID, X.NETTO, X.FV_ID
                  FROM PR_ODPAD_ZESTAWIENIE_WAZENIA(:KLIENT, COALESCE(:ID_PRODUKT, 0), :DATA_OD, :DO_) X
                  INTO :WID, :NETTO, :FAKTURA
            DO
                IF (EXISTS (SELECT 1 FROM PARAGONY R WHERE R.ID_WAZENIA = :WID AND COALESCE(R.USUNIETY, 0) = 0)
                    OR EXISTS (SELECT 1 FROM KP_POZYCJE L JOIN KP_DANE D ON D.ID = L.ID_KP
                                WHERE L.ID_WAZENIA = :WID AND L.USUNIETY = 0 AND D.USUNIETY = 0 AND D.TYP_KWITU = 0)
                    OR (FAKTURA > 0 AND EXISTS (SELECT 1 FROM FAKTURY F WHERE F.ID = :FAKTURA AND F.USUNIETY = 0
                                                  AND COALESCE(F.FORMA_ZAPLATY, 0) = 0))) THEN
                    MASA_ZAPLACONO = MASA_ZAPLACONO + NETTO;
    END
    SUSPEND;
END^

SET TERM ; ^
