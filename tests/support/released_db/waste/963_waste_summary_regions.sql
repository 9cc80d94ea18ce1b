-- The waste summaries by collection area (commune) and district, of the environmental
-- fee for waste disposed of by a process (D5, landfilling) and of the waste per
-- treatment process. Masses are net masses in kg, fee rates zł/Mg as kept in
-- ODPADY_STAWKI.
--
-- Which weighings count: the live finished weighings (a net mass, not deleted) of
-- products that carry a waste code, dated by exit time (else entry time), of the year
-- ROK_IN and of the months of MIESIACE_IN ("1,2,12"; empty: the whole year); TYP_KWITU 0
-- the delivered, 1 the removed, 3 both; ID_KLIENT_IN and ID_PRODUKT_IN above 0 keep that
-- customer or product. PSZOK -1 takes every weighing, 1 only the collection point's (the
-- deliveries of customers without a tax number), 0 the others. TYP_WARTOSCI 1 is the net
-- mass (the only value the summaries ask for); PUKININ is kept for the callers that pass
-- it and changes nothing.
--
-- A weighing's process (FN_ODPAD_PROCES_WAZENIA): the recovery and disposal process of
-- the live waste transfer card that lists the weighing (the first such card by id that
-- names a process); a delivered weighing on no such card takes the processes of the live
-- decision (contract kind 1: the station's own permits for what it accepts) valid on the
-- weighing's day with a live line of the weighing's product and a process (the first by
-- id). Neither: no process. Where one name is shown
-- for a weighing, a decision or a stock process (FN_ODPAD_PROCES_KOD), it is the
-- recovery process ("R5") when there is one, else the disposal process ("D5").
--
--   - PR_ODPAD_ZESTAWIENIE_REGION: one row per counted weighing. The collection area is
--     the customer's commune (KLIENCI.ID_GMINA, its name from GMINY): ID_REGION its id;
--     a customer without a commune is an enterprise: ID_REGION -1, REGION
--     "Przedsiębiorstwo". ID_REGION_IN 0 takes every area, above 0 that commune, -1 the
--     customers without one. The district is the customer's county text (HRABSTWO,
--     trimmed); there is no district dictionary, so ID_POWIAT is 0.
--   - PR_ODPAD_ZESTAWIENIE_STAWKA_SRO: one row per counted weighing (no customer filter,
--     PSZOK -1; TYP_KWITU 3, as the fee summary asks, reads the delivered weighings: the
--     fee is owed for what the station itself puts on its landfill, not for what it
--     removes to another's process) whose process is the disposal process ID_UN_IN (when above 0) or the
--     recovery process ID_OD_IN (when above 0; both 0: every weighing), with the fee
--     rates of its product: the live rate of rate type 0 of the year ROK_IN, else of the
--     newest earlier year; none: 0.
--   - PR_ODPAD_ZESTAWIENIE_PROCESY (ROK_IN, TYP_WARTOSCI, PSZOK): one row per waste
--     product and process of the whole year, by product code and process name. The
--     processes of a waste are those of its delivered weighings, of the live decisions
--     valid at some time of the year with a live line of it, and of the stock processes
--     of the year that it went into or came out of; a row without a process name takes
--     the delivered weighings without a process (and stands alone for a waste that has
--     masses but no process). Per row: PROCES_SUMA the delivered mass of that process;
--     PROCES_LIMIT_S the limits of the decisions' lines of that waste and PROCES_LIMIT_P
--     the decisions' own limits ("1500 Mg na rok", several joined by "; "). Per waste,
--     the same on each of its rows: PROCES_PRZYJETE delivered, PROCES_WYWIEZIONE
--     removed, PROCES_MAG_ARCH its stock in the live stores at the end of the previous
--     year and PROCES_MAG at the end of the year. Per row, of the stock processes of the
--     row's process only (source lines, code 4, going in; results, code 3, coming out):
--     PROCES_<p>_3 what went in from January to September and PROCES_<p>_4 from October
--     to December for R5, D5, R3 and D8; PROCES_R12_S what went into R12 in the year and
--     PROCES_R12_P what R12 gave without the generation flag; PROCES_W_R3, _W_D8 and
--     _W_R12 what those processes gave with the generation flag (waste generated).
--     PSZOK 1 reads only the collection point's deliveries: their processes, PROCES_SUMA
--     and PROCES_PRZYJETE; every other mass is 0. Any other PSZOK value reads everything.

SET TERM ^ ;

-- A weighing's process: RODZAJ 1 the recovery process id, 2 the disposal process id; 0
-- none.
CREATE OR ALTER FUNCTION FN_ODPAD_PROCES_WAZENIA (
    ID_WAZENIA  INTEGER,
    RODZAJ      SMALLINT)
RETURNS INTEGER
AS
    DECLARE OD INTEGER;
    DECLARE UN INTEGER;
    DECLARE PRODUKT INTEGER;
    DECLARE DZIEN DATE;
    DECLARE KIERUNEK SMALLINT;
BEGIN
    SELECT FIRST 1 COALESCE(K.ID_PROCES_ODZYSKU, 0), COALESCE(K.ID_PROCESU_UNIESZKOD, 0)
      FROM KPO_WAZENIA L JOIN KPO K ON K.ID = L.ID_KPO
     WHERE L.ID_WAZENIA = :ID_WAZENIA AND K.USUNIETY = 0
       AND (COALESCE(K.ID_PROCES_ODZYSKU, 0) > 0 OR COALESCE(K.ID_PROCESU_UNIESZKOD, 0) > 0)
     ORDER BY K.ID
      INTO :OD, :UN;
    IF (OD IS NULL) THEN
    BEGIN
        SELECT W.ID_TAB_1, CAST(COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) AS DATE), W.TYP_KWITU FROM WAZENIA W
         WHERE W.ID = :ID_WAZENIA
          INTO :PRODUKT, :DZIEN, :KIERUNEK;
        IF (KIERUNEK = 0) THEN
        SELECT FIRST 1 COALESCE(U.ID_OD, 0), COALESCE(U.ID_UN, 0) FROM UMOWY U
         WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 1
           AND (COALESCE(U.ID_OD, 0) > 0 OR COALESCE(U.ID_UN, 0) > 0)
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
           AND EXISTS (SELECT 1 FROM UMOWY_POZYCJE P
                        WHERE P.ID_UMOWY = U.ID AND P.USUNIETY = 0 AND P.ID_PRODUKT = :PRODUKT)
         ORDER BY U.ID
          INTO :OD, :UN;
    END
    RETURN IIF(RODZAJ = 1, COALESCE(OD, 0), COALESCE(UN, 0));
END^

-- The name of a process pair: the recovery process's code, else the disposal
-- process's; empty for none.
CREATE OR ALTER FUNCTION FN_ODPAD_PROCES_KOD (
    ID_OD  INTEGER,
    ID_UN  INTEGER)
RETURNS VARCHAR(25)
AS
    DECLARE KOD VARCHAR(25);
BEGIN
    IF (COALESCE(ID_OD, 0) > 0) THEN
        SELECT R.KOD FROM PROCESY_ODZYSKU R WHERE R.ID = :ID_OD INTO :KOD;
    ELSE IF (COALESCE(ID_UN, 0) > 0) THEN
        SELECT D.KOD FROM PROCESY_UNIESZKODLIWIANIA D WHERE D.ID = :ID_UN INTO :KOD;
    RETURN COALESCE(KOD, '');
END^

-- A limit in kg as a text in Mg with its period: "1500 Mg na rok".
CREATE OR ALTER FUNCTION FN_ODPAD_LIMIT_TEKST (
    LIMIT_KG   NUMERIC(18, 2),
    LIMIT_TYP  SMALLINT)
RETURNS VARCHAR(100)
AS
    DECLARE T VARCHAR(40);
BEGIN
    T = TRIM(CAST(CAST(LIMIT_KG / 1000 AS NUMERIC(18, 5)) AS VARCHAR(40)));
    IF (POSITION('.' IN T) > 0) THEN
    BEGIN
        T = TRIM(TRAILING '0' FROM T);
        T = TRIM(TRAILING '.' FROM T);
    END
    RETURN T || ' Mg ' || DECODE(COALESCE(LIMIT_TYP, 0), 1, 'na miesiąc', 2, 'na rok', 3, 'na rok/nieruchomość',
                                 4, 'na rok/mieszkańca', 'na decyzję');
END^

CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_REGION (
    ROK_IN         INTEGER,
    MIESIACE_IN    VARCHAR(200),
    ID_KLIENT_IN   INTEGER,
    ID_PRODUKT_IN  INTEGER,
    ID_REGION_IN   INTEGER,
    TYP_KWITU      INTEGER,
    TYP_WARTOSCI   INTEGER,
    PUKININ        INTEGER,
    PSZOK          SMALLINT)
RETURNS (
    MASA           NUMERIC(18, 3),
    ROK            INTEGER,
    MIESIAC        INTEGER,
    DZIEN          INTEGER,
    ID_KLIENT      INTEGER,
    KLIENT_NAZWA   VARCHAR(255),
    KLIENT_ADRES   VARCHAR(255),
    KLIENT_POCZTA  VARCHAR(255),
    ID_TAB_1       INTEGER,
    PROD_KOD       VARCHAR(50),
    PROD_NAZWA     VARCHAR(255),
    ID_REGION      INTEGER,
    REGION         VARCHAR(255),
    ID_POWIAT      INTEGER,
    POWIAT         VARCHAR(255))
AS
    DECLARE VARIABLE OD TIMESTAMP;
    DECLARE VARIABLE DO_ TIMESTAMP;
    DECLARE VARIABLE M VARCHAR(210);
    DECLARE VARIABLE KIEDY TIMESTAMP;
BEGIN
    OD = CAST(ROK_IN || '-01-01' AS TIMESTAMP);
    DO_ = DATEADD(1 YEAR TO OD);
    M = ',' || REPLACE(COALESCE(MIESIACE_IN, ''), ' ', '') || ',';
    ID_POWIAT = 0;
    FOR SELECT W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_KLIENT, C.NAZWA_FIRMY, C.ADRES,
               C.KOD_POCZTOWY, W.ID_TAB_1, P.KOD, P.WARTOSC, IIF(G.ID IS NULL, -1, G.ID),
               IIF(G.ID IS NULL, 'Przedsiębiorstwo', G.NAZWA), TRIM(COALESCE(C.HRABSTWO, ''))
          FROM WAZENIA W
          JOIN TAB_1 P ON P.ID = W.ID_TAB_1 AND COALESCE(P.ID_ODPADU, 0) > 0
          LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
          LEFT JOIN GMINY G ON G.ID = C.ID_GMINA
         WHERE W.USUNIETY = 0 AND W.NETTO IS NOT NULL
           AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) < :DO_
           AND (COALESCE(:TYP_KWITU, 3) = 3 OR W.TYP_KWITU = :TYP_KWITU)
           AND (COALESCE(:ID_KLIENT_IN, 0) <= 0 OR W.ID_KLIENT = :ID_KLIENT_IN)
           AND (COALESCE(:ID_PRODUKT_IN, 0) <= 0 OR W.ID_TAB_1 = :ID_PRODUKT_IN)
           AND (COALESCE(:ID_REGION_IN, 0) = 0 OR (:ID_REGION_IN = -1 AND G.ID IS NULL) OR G.ID = :ID_REGION_IN)
           AND (COALESCE(:PSZOK, -1) = -1
             OR (:PSZOK = 1 AND W.TYP_KWITU = 0 AND TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = '')
             OR (:PSZOK = 0 AND NOT (W.TYP_KWITU = 0 AND TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = '')))
          INTO :MASA, :KIEDY, :ID_KLIENT, :KLIENT_NAZWA, :KLIENT_ADRES, :KLIENT_POCZTA, :ID_TAB_1, :PROD_KOD,
               :PROD_NAZWA, :ID_REGION, :REGION, :POWIAT
    DO
    BEGIN
        ROK = EXTRACT(YEAR FROM KIEDY);
        MIESIAC = EXTRACT(MONTH FROM KIEDY);
        DZIEN = EXTRACT(DAY FROM KIEDY);
        IF (M = ',,' OR POSITION(',' || MIESIAC || ',' IN M) > 0) THEN
            SUSPEND;
    END
END^

CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_STAWKA_SRO (
    ROK_IN         INTEGER,
    MIESIACE_IN    VARCHAR(200),
    ID_PRODUKT_IN  INTEGER,
    TYP_KWITU      INTEGER,
    TYP_WARTOSCI   INTEGER,
    ID_UN_IN       INTEGER,
    ID_OD_IN       INTEGER)
RETURNS (
    MASA           NUMERIC(18, 3),
    ROK            INTEGER,
    MIESIAC        INTEGER,
    ID_TAB_1       INTEGER,
    PROD_KOD       VARCHAR(50),
    PROD_NAZWA     VARCHAR(255),
    STAWKA_BEZ_UW  NUMERIC(18, 2),
    STAWKA_PO_UW   NUMERIC(18, 2))
AS
    DECLARE VARIABLE OD TIMESTAMP;
    DECLARE VARIABLE DO_ TIMESTAMP;
    DECLARE VARIABLE M VARCHAR(210);
    DECLARE VARIABLE KIEDY TIMESTAMP;
    DECLARE VARIABLE WAZENIE INTEGER;
BEGIN
    OD = CAST(ROK_IN || '-01-01' AS TIMESTAMP);
    DO_ = DATEADD(1 YEAR TO OD);
    M = ',' || REPLACE(COALESCE(MIESIACE_IN, ''), ' ', '') || ',';
    FOR SELECT W.ID, W.NETTO, COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD), W.ID_TAB_1, P.KOD, P.WARTOSC
          FROM WAZENIA W
          JOIN TAB_1 P ON P.ID = W.ID_TAB_1 AND COALESCE(P.ID_ODPADU, 0) > 0
         WHERE W.USUNIETY = 0 AND W.NETTO IS NOT NULL
           AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) < :DO_
           AND W.TYP_KWITU = IIF(COALESCE(:TYP_KWITU, 3) = 3, 0, :TYP_KWITU)
           AND (COALESCE(:ID_PRODUKT_IN, 0) <= 0 OR W.ID_TAB_1 = :ID_PRODUKT_IN)
          INTO :WAZENIE, :MASA, :KIEDY, :ID_TAB_1, :PROD_KOD, :PROD_NAZWA
    DO
    BEGIN
        ROK = EXTRACT(YEAR FROM KIEDY);
        MIESIAC = EXTRACT(MONTH FROM KIEDY);
        IF ((M = ',,' OR POSITION(',' || MIESIAC || ',' IN M) > 0)
            AND ((COALESCE(ID_UN_IN, 0) <= 0 AND COALESCE(ID_OD_IN, 0) <= 0)
                 OR (ID_UN_IN > 0 AND FN_ODPAD_PROCES_WAZENIA(:WAZENIE, 2) = ID_UN_IN)
                 OR (ID_OD_IN > 0 AND FN_ODPAD_PROCES_WAZENIA(:WAZENIE, 1) = ID_OD_IN))) THEN
        BEGIN
            STAWKA_BEZ_UW = NULL;
            STAWKA_PO_UW = NULL;
            SELECT FIRST 1 S.STAWKA_BEZ_UW, S.STAWKA_PO_UW FROM ODPADY_STAWKI S
             WHERE S.ID_PRODUKT = :ID_TAB_1 AND S.USUNIETY = 0 AND S.TYP_STAWKI = 0 AND S.ROK <= :ROK_IN
             ORDER BY S.ROK DESC, S.ID DESC
              INTO :STAWKA_BEZ_UW, :STAWKA_PO_UW;
            STAWKA_BEZ_UW = COALESCE(STAWKA_BEZ_UW, 0);
            STAWKA_PO_UW = COALESCE(STAWKA_PO_UW, 0);
            SUSPEND;
        END
    END
END^

CREATE OR ALTER PROCEDURE PR_ODPAD_ZESTAWIENIE_PROCESY (
    ROK_IN        INTEGER,
    TYP_WARTOSCI  INTEGER,
    PSZOK         SMALLINT)
RETURNS (
    ID_TAB_1            INTEGER,
    PROD_KOD            VARCHAR(50),
    PROD_NAZWA          VARCHAR(255),
    PROCES_NAZWA        VARCHAR(25),
    PROCES_SUMA         NUMERIC(18, 3),
    PROCES_LIMIT_S      VARCHAR(1000),
    PROCES_LIMIT_P      VARCHAR(1000),
    PROCES_PRZYJETE     NUMERIC(18, 3),
    PROCES_MAG_ARCH     NUMERIC(18, 3),
    PROCES_R5_3         NUMERIC(18, 3),
    PROCES_R5_4         NUMERIC(18, 3),
    PROCES_D5_3         NUMERIC(18, 3),
    PROCES_D5_4         NUMERIC(18, 3),
    PROCES_R3_3         NUMERIC(18, 3),
    PROCES_R3_4         NUMERIC(18, 3),
    PROCES_D8_3         NUMERIC(18, 3),
    PROCES_D8_4         NUMERIC(18, 3),
    PROCES_R12_S        NUMERIC(18, 3),
    PROCES_R12_P        NUMERIC(18, 3),
    PROCES_W_R3         NUMERIC(18, 3),
    PROCES_W_D8         NUMERIC(18, 3),
    PROCES_W_R12        NUMERIC(18, 3),
    PROCES_MAG          NUMERIC(18, 3),
    PROCES_WYWIEZIONE   NUMERIC(18, 3))
AS
    DECLARE VARIABLE OD TIMESTAMP;
    DECLARE VARIABLE DO_ TIMESTAMP;
    DECLARE VARIABLE PUNKT SMALLINT;
    DECLARE VARIABLE WIERSZE INTEGER;
    DECLARE VARIABLE LIMIT_TEKST VARCHAR(100);
    DECLARE VARIABLE LIMIT_TEKST_2 VARCHAR(100);
    DECLARE VARIABLE WYNIK NUMERIC(18, 3);
    DECLARE VARIABLE WYNIK_W NUMERIC(18, 3);
    DECLARE VARIABLE WEJSCIE_3 NUMERIC(18, 3);
    DECLARE VARIABLE WEJSCIE_4 NUMERIC(18, 3);
BEGIN
    OD = CAST(ROK_IN || '-01-01' AS TIMESTAMP);
    DO_ = DATEADD(1 YEAR TO OD);
    PUNKT = IIF(COALESCE(PSZOK, 0) = 1, 1, 0);
    FOR SELECT P.ID, P.KOD, P.WARTOSC FROM TAB_1 P
         WHERE COALESCE(P.ID_ODPADU, 0) > 0
         ORDER BY P.KOD, P.ID
          INTO :ID_TAB_1, :PROD_KOD, :PROD_NAZWA
    DO
    BEGIN
        -- The waste's own masses, the same on each of its rows.
        SELECT COALESCE(SUM(IIF(W.TYP_KWITU = 0, W.NETTO, 0)), 0), COALESCE(SUM(IIF(W.TYP_KWITU = 1, W.NETTO, 0)), 0)
          FROM WAZENIA W LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
         WHERE W.ID_TAB_1 = :ID_TAB_1 AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL
           AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) < :DO_
           AND (:PUNKT = 0 OR (W.TYP_KWITU = 0 AND TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = ''))
          INTO :PROCES_PRZYJETE, :PROCES_WYWIEZIONE;
        PROCES_MAG_ARCH = 0;
        PROCES_MAG = 0;
        IF (PUNKT = 0) THEN
            SELECT COALESCE(SUM(IIF(S.ROK < :ROK_IN, S.PRZ_WAZ + S.PRZ_RECZ + S.WYD_WAZ + S.WYD_RECZ, 0)), 0),
                   COALESCE(SUM(S.PRZ_WAZ + S.PRZ_RECZ + S.WYD_WAZ + S.WYD_RECZ), 0)
              FROM MAGAZYN_STANY S JOIN MAGAZYNY G ON G.ID = S.ID_MAGAZYN AND G.USUNIETY = 0
             WHERE S.ID_PRODUKT = :ID_TAB_1 AND S.ROK <= :ROK_IN
              INTO :PROCES_MAG_ARCH, :PROCES_MAG;
        WIERSZE = 0;
        FOR SELECT X.KOD FROM (
                SELECT FN_ODPAD_PROCES_KOD(FN_ODPAD_PROCES_WAZENIA(W.ID, 1), FN_ODPAD_PROCES_WAZENIA(W.ID, 2)) AS KOD
                  FROM WAZENIA W LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
                 WHERE W.ID_TAB_1 = :ID_TAB_1 AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL AND W.TYP_KWITU = 0
                   AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) < :DO_
                   AND (:PUNKT = 0 OR TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = '')
                UNION
                SELECT FN_ODPAD_PROCES_KOD(U.ID_OD, U.ID_UN) FROM UMOWY U
                 WHERE :PUNKT = 0 AND U.USUNIETY = 0 AND U.TYP_UMOWY = 1
                   AND (COALESCE(U.ID_OD, 0) > 0 OR COALESCE(U.ID_UN, 0) > 0)
                   AND U.DATA_OD < :DO_ AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= CAST(:OD AS DATE))
                   AND EXISTS (SELECT 1 FROM UMOWY_POZYCJE L
                                WHERE L.ID_UMOWY = U.ID AND L.USUNIETY = 0 AND L.ID_PRODUKT = :ID_TAB_1)
                UNION
                SELECT FN_ODPAD_PROCES_KOD(MP.ID_OD, MP.ID_UN) FROM MAGAZYN_OPERACJE O
                  JOIN MAGAZYN_PROCES MP ON MP.ID = O.ID_MAGAZYN_PROCES AND MP.USUNIETY = 0
                 WHERE :PUNKT = 0 AND O.ID_PRODUKT = :ID_TAB_1 AND O.USUNIETY = 0 AND O.ID_TYP_WAZENIA IN (3, 4)
                   AND O.DATA_OPERACJI >= :OD AND O.DATA_OPERACJI < :DO_) X
             ORDER BY X.KOD
              INTO :PROCES_NAZWA
        DO
        BEGIN
            SELECT COALESCE(SUM(W.NETTO), 0)
              FROM WAZENIA W LEFT JOIN KLIENCI C ON C.ID = W.ID_KLIENT
             WHERE W.ID_TAB_1 = :ID_TAB_1 AND W.USUNIETY = 0 AND W.NETTO IS NOT NULL AND W.TYP_KWITU = 0
               AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) >= :OD AND COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) < :DO_
               AND (:PUNKT = 0 OR TRIM(COALESCE(C.NIP_NR_DOWODU, '')) = '')
               AND FN_ODPAD_PROCES_KOD(FN_ODPAD_PROCES_WAZENIA(W.ID, 1), FN_ODPAD_PROCES_WAZENIA(W.ID, 2)) = :PROCES_NAZWA
              INTO :PROCES_SUMA;
            -- The limits of the decisions of that process valid in the year.
            PROCES_LIMIT_S = '';
            PROCES_LIMIT_P = '';
            IF (PUNKT = 0 AND PROCES_NAZWA <> '') THEN
            BEGIN
                FOR SELECT FN_ODPAD_LIMIT_TEKST(L.LIMIT, L.LIMIT_TYP) FROM UMOWY U
                      JOIN UMOWY_POZYCJE L ON L.ID_UMOWY = U.ID AND L.USUNIETY = 0 AND L.ID_PRODUKT = :ID_TAB_1
                     WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 1 AND L.LIMIT > 0
                       AND FN_ODPAD_PROCES_KOD(U.ID_OD, U.ID_UN) = :PROCES_NAZWA
                       AND U.DATA_OD < :DO_ AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= CAST(:OD AS DATE))
                     ORDER BY U.ID, L.ID
                      INTO :LIMIT_TEKST
                DO
                    PROCES_LIMIT_S = IIF(PROCES_LIMIT_S = '', LIMIT_TEKST, PROCES_LIMIT_S || '; ' || LIMIT_TEKST);
                FOR SELECT IIF(COALESCE(U.LIMIT, 0) > 0, FN_ODPAD_LIMIT_TEKST(U.LIMIT, U.LIMIT_TYP), ''),
                           IIF(COALESCE(U.LIMIT_2, 0) > 0, FN_ODPAD_LIMIT_TEKST(U.LIMIT_2, U.LIMIT_TYP_2), '')
                      FROM UMOWY U
                     WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 1 AND (COALESCE(U.LIMIT, 0) > 0 OR COALESCE(U.LIMIT_2, 0) > 0)
                       AND FN_ODPAD_PROCES_KOD(U.ID_OD, U.ID_UN) = :PROCES_NAZWA
                       AND U.DATA_OD < :DO_ AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= CAST(:OD AS DATE))
                       AND EXISTS (SELECT 1 FROM UMOWY_POZYCJE L
                                    WHERE L.ID_UMOWY = U.ID AND L.USUNIETY = 0 AND L.ID_PRODUKT = :ID_TAB_1)
                     ORDER BY U.ID
                      INTO :LIMIT_TEKST, :LIMIT_TEKST_2
                DO
                BEGIN
                    IF (LIMIT_TEKST <> '') THEN
                        PROCES_LIMIT_P = IIF(PROCES_LIMIT_P = '', LIMIT_TEKST, PROCES_LIMIT_P || '; ' || LIMIT_TEKST);
                    IF (LIMIT_TEKST_2 <> '') THEN
                        PROCES_LIMIT_P = IIF(PROCES_LIMIT_P = '', LIMIT_TEKST_2, PROCES_LIMIT_P || '; ' || LIMIT_TEKST_2);
                END
            END
            -- The stock processes of the row's process.
            WEJSCIE_3 = 0;
            WEJSCIE_4 = 0;
            WYNIK = 0;
            WYNIK_W = 0;
            IF (PUNKT = 0 AND PROCES_NAZWA <> '') THEN
                SELECT COALESCE(SUM(IIF(O.ID_TYP_WAZENIA = 4 AND EXTRACT(MONTH FROM O.DATA_OPERACJI) <= 9, O.NETTO, 0)), 0),
                       COALESCE(SUM(IIF(O.ID_TYP_WAZENIA = 4 AND EXTRACT(MONTH FROM O.DATA_OPERACJI) >= 10, O.NETTO, 0)), 0),
                       COALESCE(SUM(IIF(O.ID_TYP_WAZENIA = 3 AND COALESCE(MP.IS_W, 0) <> 1, O.NETTO, 0)), 0),
                       COALESCE(SUM(IIF(O.ID_TYP_WAZENIA = 3 AND COALESCE(MP.IS_W, 0) = 1, O.NETTO, 0)), 0)
                  FROM MAGAZYN_OPERACJE O
                  JOIN MAGAZYN_PROCES MP ON MP.ID = O.ID_MAGAZYN_PROCES AND MP.USUNIETY = 0
                 WHERE O.ID_PRODUKT = :ID_TAB_1 AND O.USUNIETY = 0 AND O.ID_TYP_WAZENIA IN (3, 4)
                   AND O.DATA_OPERACJI >= :OD AND O.DATA_OPERACJI < :DO_
                   AND FN_ODPAD_PROCES_KOD(MP.ID_OD, MP.ID_UN) = :PROCES_NAZWA
                  INTO :WEJSCIE_3, :WEJSCIE_4, :WYNIK, :WYNIK_W;
            PROCES_R5_3 = IIF(PROCES_NAZWA = 'R5', WEJSCIE_3, 0);
            PROCES_R5_4 = IIF(PROCES_NAZWA = 'R5', WEJSCIE_4, 0);
            PROCES_D5_3 = IIF(PROCES_NAZWA = 'D5', WEJSCIE_3, 0);
            PROCES_D5_4 = IIF(PROCES_NAZWA = 'D5', WEJSCIE_4, 0);
            PROCES_R3_3 = IIF(PROCES_NAZWA = 'R3', WEJSCIE_3, 0);
            PROCES_R3_4 = IIF(PROCES_NAZWA = 'R3', WEJSCIE_4, 0);
            PROCES_D8_3 = IIF(PROCES_NAZWA = 'D8', WEJSCIE_3, 0);
            PROCES_D8_4 = IIF(PROCES_NAZWA = 'D8', WEJSCIE_4, 0);
            PROCES_R12_S = IIF(PROCES_NAZWA = 'R12', WEJSCIE_3 + WEJSCIE_4, 0);
            PROCES_R12_P = IIF(PROCES_NAZWA = 'R12', WYNIK, 0);
            PROCES_W_R3 = IIF(PROCES_NAZWA = 'R3', WYNIK_W, 0);
            PROCES_W_D8 = IIF(PROCES_NAZWA = 'D8', WYNIK_W, 0);
            PROCES_W_R12 = IIF(PROCES_NAZWA = 'R12', WYNIK_W, 0);
            WIERSZE = WIERSZE + 1;
            SUSPEND;
        END
        -- A waste with masses but no process still shows them.
        IF (WIERSZE = 0 AND (PROCES_PRZYJETE <> 0 OR PROCES_WYWIEZIONE <> 0 OR PROCES_MAG_ARCH <> 0 OR PROCES_MAG <> 0)) THEN
        BEGIN
            PROCES_NAZWA = '';
            PROCES_SUMA = 0;
            PROCES_LIMIT_S = '';
            PROCES_LIMIT_P = '';
            PROCES_R5_3 = 0;
            PROCES_R5_4 = 0;
            PROCES_D5_3 = 0;
            PROCES_D5_4 = 0;
            PROCES_R3_3 = 0;
            PROCES_R3_4 = 0;
            PROCES_D8_3 = 0;
            PROCES_D8_4 = 0;
            PROCES_R12_S = 0;
            PROCES_R12_P = 0;
            PROCES_W_R3 = 0;
            PROCES_W_D8 = 0;
            PROCES_W_R12 = 0;
            SUSPEND;
        END
    END
END^

SET TERM ; ^
