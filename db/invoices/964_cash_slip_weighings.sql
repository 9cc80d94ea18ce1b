-- A slip made from weighings in one pass. PR_LISTA_ID splits a list of ids ("12,7,3")
-- into its ids in list order; KP_WAZENIA_SELECT reads the listed weighings joined with
-- their enterprise, customer, product and live invoice in one statement and prices
-- each, as it comes, through FV_CENA_WAZENIA, the routine of the invoices, so a
-- weighing costs the same on a slip and on an invoice. The totals and weighing numbers
-- of an invoice are read once for a run of listed weighings on that invoice.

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

-- What a slip made from the listed weighings ("12,7,3") starts with, one row per
-- weighing in the list's order: the weighing's enterprise and customer (a one-off
-- customer's texts as the weighing printed them), its product priced by
-- FV_CENA_WAZENIA for the currency (per piece, with PRODUKT_ILOSC_SZTUK, for a product
-- sold by the piece), and the live invoice it is on with that invoice's totals
-- (VAT_FAKTURY the one rate of its lines, 0 for mixed rates; NR_WAZENIA then the
-- numbers of all its weighings, each followed by ","). The list drives the join and
-- every other table is reached by its primary key, so rows come in the list's order
-- without a sort of these wide rows.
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
    DECLARE ID_CENY INTEGER;
    DECLARE ZRODLO INTEGER;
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
               F.ID, F.NR_FAKTURY, F.SUMA_DO_ZAPLATY
          FROM PR_LISTA_ID(:INPUT_IDS) I
          JOIN WAZENIA W ON W.ID = I.ID
          LEFT JOIN LICENCJA L ON L.ID = W.ID_FIRMA_LICENCJA
          LEFT JOIN KLIENCI K ON K.ID = W.ID_KLIENT
          LEFT JOIN TAB_1 P ON P.ID = W.ID_TAB_1
          LEFT JOIN FAKTURY F ON F.ID = W.FV_ID AND W.FV_ID > 0 AND F.USUNIETY = 0
          INTO :ID_WAZENIA, :NR_WAZENIA, :ID_FIRMA_LICENCJA, :LICENCJA_NAZWA, :LICENCJA_ADRES, :LICENCJA_POCZTA,
               :LICENCJA_TEL, :LICENCJA_NIP, :ID_KLIENT, :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :KLIENT_NIP,
               :ID_PRODUKT, :PRODUKT_KOD, :PRODUKT_NAZWA, :PRODUKT_WARTOSC_DLA_FV, :PRODUKT_ILOSC_SZTUK,
               :NETTO_BEZ_ZANIECZYSZCZEN, :ID_TAB_4, :ID_FAKTURY, :NR_FAKTURY, :WARTOSC_FAKTURY
    DO
    BEGIN
        EXECUTE PROCEDURE FV_CENA_WAZENIA(:ID_WAZENIA, 0, :ID_WALUTA_IN)
            RETURNING_VALUES :PRODUKT_CENA, :PRODUKT_VAT, :VAT_TYP, :PRODUKT_RABAT, :ID_CENY, :ZRODLO;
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
