-- Accepted mass of a decision counts its processes too, and the limit check sums each
-- product once.
--
-- What a decision accepts: besides the weighings (as before), the source lines of the
-- stock processes run under its recovery (ID_OD) or disposal (ID_UN) process: the
-- issue operations (type 4) of a live process record with that process, of the
-- decision's products, dated in the window, each with the mass that reaches the
-- process result (its mass less its loss in kg, never below 0, less its loss percent
-- of the rest rounded to 2 decimals: the mass the process document checks). A line is
-- never paid for. The limit check of a process document leaves out the document's own
-- lines (those feeding the result operation it names, ID_OPER_MAG_IN), so a process
-- edited again is not counted twice.
--
-- One pass. PR_UMOWY_MASA_PRODUKT sums one product for up to three windows (the
-- agreement's validity, the month and the year of a date) in one walk over its
-- weighings and one over its process lines; the check asks it once for the product
-- asked, and for the other products of a joint group or of the whole agreement only
-- when a limit needs them. PR_UMOWY_MASA keeps its arguments and results.

SET TERM ^ ;

-- What the agreement accepted of one product in each of three windows [OD_n, DO_n)
-- (an empty window, OD_n >= DO_n or NULL, gives 0), with the part paid for; in
-- kilograms. POMIN_OPER: a process result operation whose lines are left out (0 none).
CREATE OR ALTER PROCEDURE PR_UMOWY_MASA_PRODUKT (
    ID_UMOWY   INTEGER,
    PRODUKT    INTEGER,
    OD_1       TIMESTAMP,
    DO_1       TIMESTAMP,
    OD_2       TIMESTAMP,
    DO_2       TIMESTAMP,
    OD_3       TIMESTAMP,
    DO_3       TIMESTAMP,
    POMIN_OPER INTEGER)
RETURNS (
    MASA_1  NUMERIC(18, 2),
    ZAPL_1  NUMERIC(18, 2),
    MASA_2  NUMERIC(18, 2),
    ZAPL_2  NUMERIC(18, 2),
    MASA_3  NUMERIC(18, 2),
    ZAPL_3  NUMERIC(18, 2))
AS
    DECLARE TYP_UMOWY SMALLINT;
    DECLARE TYP_WAZ INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE TAB2 INTEGER;
    DECLARE PROC_OD INTEGER;
    DECLARE PROC_UN INTEGER;
    DECLARE OD TIMESTAMP;
    DECLARE DO_ TIMESTAMP;
    DECLARE S1 NUMERIC(18, 2);
    DECLARE S2 NUMERIC(18, 2);
    DECLARE S3 NUMERIC(18, 2);
BEGIN
    MASA_1 = 0; ZAPL_1 = 0; MASA_2 = 0; ZAPL_2 = 0; MASA_3 = 0; ZAPL_3 = 0;
    -- Empty windows drop out; the rest lie around one date, so their union is one range.
    IF (OD_1 IS NULL OR DO_1 IS NULL OR OD_1 >= DO_1) THEN BEGIN OD_1 = NULL; DO_1 = NULL; END
    IF (OD_2 IS NULL OR DO_2 IS NULL OR OD_2 >= DO_2) THEN BEGIN OD_2 = NULL; DO_2 = NULL; END
    IF (OD_3 IS NULL OR DO_3 IS NULL OR OD_3 >= DO_3) THEN BEGIN OD_3 = NULL; DO_3 = NULL; END
    OD = MINVALUE(COALESCE(OD_1, OD_2, OD_3), COALESCE(OD_2, OD_3, OD_1), COALESCE(OD_3, OD_1, OD_2));
    DO_ = MAXVALUE(COALESCE(DO_1, DO_2, DO_3), COALESCE(DO_2, DO_3, DO_1), COALESCE(DO_3, DO_1, DO_2));
    IF (OD IS NULL OR COALESCE(PRODUKT, 0) <= 0) THEN
        EXIT;
    -- An empty window becomes [OD, OD), which no row is in (a plain false, no NULL).
    IF (OD_1 IS NULL) THEN BEGIN OD_1 = OD; DO_1 = OD; END
    IF (OD_2 IS NULL) THEN BEGIN OD_2 = OD; DO_2 = OD; END
    IF (OD_3 IS NULL) THEN BEGIN OD_3 = OD; DO_3 = OD; END
    SELECT U.TYP_UMOWY, COALESCE(U.TYP_WAZENIA, 0), COALESCE(U.ID_KLIENT, 0), COALESCE(U.ID_TAB_2, 0),
           COALESCE(U.ID_OD, 0), COALESCE(U.ID_UN, 0)
      FROM UMOWY U WHERE U.ID = :ID_UMOWY
      INTO :TYP_UMOWY, :TYP_WAZ, :KLIENT, :TAB2, :PROC_OD, :PROC_UN;
    IF (TYP_UMOWY IS NULL) THEN
        EXIT;
    -- A decision accepts from everybody; a contract from its customer.
    IF (TYP_UMOWY <> 0) THEN
    BEGIN
        KLIENT = 0;
        TAB2 = 0;
    END
    ELSE
    BEGIN
        PROC_OD = 0;
        PROC_UN = 0;
        IF (KLIENT > 0) THEN
            TAB2 = 0;
    END
    -- The weighings. The paid test runs only for a weighing inside the window summed.
    SELECT COALESCE(SUM(IIF(W.DATA_WYJAZD >= :OD_1 AND W.DATA_WYJAZD < :DO_1, W.NETTO_N, 0)), 0),
           COALESCE(SUM(IIF(W.DATA_WYJAZD >= :OD_1 AND W.DATA_WYJAZD < :DO_1 AND W.ZAPLACONE = 1, W.NETTO_N, 0)), 0),
           COALESCE(SUM(IIF(W.DATA_WYJAZD >= :OD_2 AND W.DATA_WYJAZD < :DO_2, W.NETTO_N, 0)), 0),
           COALESCE(SUM(IIF(W.DATA_WYJAZD >= :OD_2 AND W.DATA_WYJAZD < :DO_2 AND W.ZAPLACONE = 1, W.NETTO_N, 0)), 0),
           COALESCE(SUM(IIF(W.DATA_WYJAZD >= :OD_3 AND W.DATA_WYJAZD < :DO_3, W.NETTO_N, 0)), 0),
           COALESCE(SUM(IIF(W.DATA_WYJAZD >= :OD_3 AND W.DATA_WYJAZD < :DO_3 AND W.ZAPLACONE = 1, W.NETTO_N, 0)), 0)
      FROM (SELECT W.DATA_WYJAZD, COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0) AS NETTO_N,
                   IIF(COALESCE(W.FV_ID, 0) > 0
                       OR EXISTS (SELECT 1 FROM KP_POZYCJE K JOIN KP_DANE D ON D.ID = K.ID_KP
                                   WHERE K.ID_WAZENIA = W.ID AND K.USUNIETY = 0 AND D.USUNIETY = 0), 1, 0) AS ZAPLACONE
              FROM WAZENIA W
             WHERE W.ID_TAB_1 = :PRODUKT AND W.DATA_WYJAZD >= :OD AND W.DATA_WYJAZD < :DO_
               AND W.RODZ_WAZENIA IN (2, 3) AND COALESCE(W.USUNIETY, 0) = 0
               AND (:TYP_WAZ = 0 OR W.TYP_KWITU = :TYP_WAZ)
               AND (:KLIENT = 0 OR W.ID_KLIENT = :KLIENT)
               AND (:TAB2 = 0 OR W.ID_TAB_2 = :TAB2)) W
      INTO :MASA_1, :ZAPL_1, :MASA_2, :ZAPL_2, :MASA_3, :ZAPL_3;
    -- The process lines of a decision's own recovery or disposal process.
    IF (PROC_OD > 0 OR PROC_UN > 0) THEN
    BEGIN
        SELECT COALESCE(SUM(IIF(O.DATA_OPERACJI >= :OD_1 AND O.DATA_OPERACJI < :DO_1, O.MASA_N, 0)), 0),
               COALESCE(SUM(IIF(O.DATA_OPERACJI >= :OD_2 AND O.DATA_OPERACJI < :DO_2, O.MASA_N, 0)), 0),
               COALESCE(SUM(IIF(O.DATA_OPERACJI >= :OD_3 AND O.DATA_OPERACJI < :DO_3, O.MASA_N, 0)), 0)
          FROM (SELECT O.DATA_OPERACJI,
                       MAXVALUE(O.NETTO - O.UBYTEK_KG, 0)
                       - IIF(O.UBYTEK_KG > O.NETTO, 0,
                             ROUND(O.UBYTEK_PROCENT * 0.01 * (O.NETTO - O.UBYTEK_KG), 2)) AS MASA_N
                  FROM MAGAZYN_PRODUKT MP
                  JOIN MAGAZYN_OPERACJE O ON O.ID_MAGAZYN_PRODUKT = MP.ID
                  JOIN MAGAZYN_OPERACJE_PROCESY L ON L.ID_OPERACJI = O.ID
                  JOIN MAGAZYN_PROCES P ON P.ID = L.ID_MAGAZYN_PROCES
                 WHERE MP.ID_PRODUKT = :PRODUKT AND O.DATA_OPERACJI >= :OD AND O.DATA_OPERACJI < :DO_
                   AND O.ID_TYP_WAZENIA = 4 AND O.USUNIETY = 0 AND P.USUNIETY = 0
                   AND ((:PROC_OD > 0 AND P.ID_OD = :PROC_OD) OR (:PROC_UN > 0 AND P.ID_UN = :PROC_UN))
                   AND (COALESCE(:POMIN_OPER, 0) <= 0
                        OR (O.ID <> :POMIN_OPER AND L.ID_CHILD IS DISTINCT FROM :POMIN_OPER))) O
          INTO :S1, :S2, :S3;
        MASA_1 = MASA_1 + S1;
        MASA_2 = MASA_2 + S2;
        MASA_3 = MASA_3 + S3;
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
    DECLARE SUMA NUMERIC(18, 2);
    DECLARE ZAPL NUMERIC(18, 2);
    DECLARE NIC NUMERIC(18, 2);
BEGIN
    PRZYJETO = 0;
    MASA_ZAPLACONO = 0;
    IF (OKNO_OD IS NULL OR OKNO_DO IS NULL OR OKNO_OD >= OKNO_DO) THEN
        EXIT;
    FOR SELECT DISTINCT P.ID_PRODUKT FROM UMOWY_POZYCJE P
         WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT > 0
           AND (:ZAKRES = 3 OR (:ZAKRES = 1 AND P.ID = :ID_ZAKRESU)
                OR (:ZAKRES = 2 AND P.ID_UMOWY_POZYCJE_GRUPY = :ID_ZAKRESU))
          INTO :PRODUKT
    DO
    BEGIN
        EXECUTE PROCEDURE PR_UMOWY_MASA_PRODUKT(:ID_UMOWY, :PRODUKT, :OKNO_OD, :OKNO_DO, NULL, NULL, NULL, NULL, 0)
            RETURNING_VALUES :SUMA, :ZAPL, :NIC, :NIC, :NIC, :NIC;
        PRZYJETO = PRZYJETO + SUMA;
        MASA_ZAPLACONO = MASA_ZAPLACONO + ZAPL;
    END
END^

-- One row per limit above 0 (a line's, its joint group's, a decision's first and
-- second) of the live agreements of the kind valid on the date with a live line of the
-- product, of the customer (a contract; 0 any), of the process asked (a decision; none
-- asked: any), to which the store and the dictionary-four entry belong (an agreement
-- without stores or entries takes any; 0 or -1 asks for none). TYP_WYNIK: 1 line,
-- 2 group, 3 the first and 4 the second limit of the agreement. ID_OPER_MAG_IN: the
-- result operation of the process document that asks, whose own lines are left out.
-- PUKININ is kept for the callers that pass it.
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
    DECLARE INNY INTEGER;
    DECLARE POMIN INTEGER;
    DECLARE DZIEN DATE;
    -- The three windows of the date: 0 validity (V), 1 month (M), 2-4 year (Y), and
    -- which of them a limit of this agreement needs.
    DECLARE V_OD TIMESTAMP;
    DECLARE V_DO TIMESTAMP;
    DECLARE M_OD TIMESTAMP;
    DECLARE M_DO TIMESTAMP;
    DECLARE Y_OD TIMESTAMP;
    DECLARE Y_DO TIMESTAMP;
    DECLARE CHCE_V SMALLINT;
    DECLARE CHCE_M SMALLINT;
    DECLARE CHCE_Y SMALLINT;
    -- The product asked, in the three windows.
    DECLARE P_V NUMERIC(18, 2);
    DECLARE P_VZ NUMERIC(18, 2);
    DECLARE P_M NUMERIC(18, 2);
    DECLARE P_MZ NUMERIC(18, 2);
    DECLARE P_Y NUMERIC(18, 2);
    DECLARE P_YZ NUMERIC(18, 2);
    -- Another product, and the whole agreement.
    DECLARE I_V NUMERIC(18, 2);
    DECLARE I_VZ NUMERIC(18, 2);
    DECLARE I_M NUMERIC(18, 2);
    DECLARE I_MZ NUMERIC(18, 2);
    DECLARE I_Y NUMERIC(18, 2);
    DECLARE I_YZ NUMERIC(18, 2);
    DECLARE A_V NUMERIC(18, 2);
    DECLARE A_VZ NUMERIC(18, 2);
    DECLARE A_M NUMERIC(18, 2);
    DECLARE A_MZ NUMERIC(18, 2);
    DECLARE A_Y NUMERIC(18, 2);
    DECLARE A_YZ NUMERIC(18, 2);
BEGIN
    DZIEN = CAST(DATA_OPERACJI_IN AS DATE);
    ID_PRODUKT = ID_PRODUKT_IN;
    POMIN = COALESCE(ID_OPER_MAG_IN, 0);
    -- Reached through the product's lines, not by walking every agreement.
    FOR SELECT DISTINCT U.ID, U.NR_UMOWY, COALESCE(U.LIMIT, 0), COALESCE(U.LIMIT_TYP, 0), COALESCE(U.LIMIT_2, 0),
               COALESCE(U.LIMIT_TYP_2, 0)
          FROM UMOWY_POZYCJE PP
          JOIN UMOWY U ON U.ID = PP.ID_UMOWY
         WHERE PP.ID_PRODUKT = :ID_PRODUKT_IN AND PP.USUNIETY = 0
           AND U.USUNIETY = 0 AND U.TYP_UMOWY = :TYP_UMOWY_IN
           AND CAST(U.DATA_OD AS DATE) <= :DZIEN
           AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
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
        -- The windows the limits of this agreement need.
        CHCE_V = 0;
        CHCE_M = 0;
        CHCE_Y = 0;
        FOR SELECT COALESCE(P.LIMIT_TYP, 0) FROM UMOWY_POZYCJE P
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN AND P.LIMIT > 0
            UNION
            SELECT COALESCE(G.LIMIT_TYP, 0) FROM UMOWY_POZYCJE P
              JOIN UMOWY_POZYCJE_GRUPY G ON G.ID = P.ID_UMOWY_POZYCJE_GRUPY
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN
               AND G.USUNIETY = 0 AND G.LIMIT > 0
              INTO :LIMIT_TYP
        DO
        BEGIN
            IF (LIMIT_TYP = 1) THEN CHCE_M = 1;
            ELSE IF (LIMIT_TYP BETWEEN 2 AND 4) THEN CHCE_Y = 1;
            ELSE CHCE_V = 1;
        END
        IF (U_LIMIT > 0) THEN
        BEGIN
            IF (U_LIMIT_TYP = 1) THEN CHCE_M = 1;
            ELSE IF (U_LIMIT_TYP BETWEEN 2 AND 4) THEN CHCE_Y = 1;
            ELSE CHCE_V = 1;
        END
        IF (U_LIMIT_2 > 0) THEN
        BEGIN
            IF (U_LIMIT_TYP_2 = 1) THEN CHCE_M = 1;
            ELSE IF (U_LIMIT_TYP_2 BETWEEN 2 AND 4) THEN CHCE_Y = 1;
            ELSE CHCE_V = 1;
        END
        V_OD = NULL; V_DO = NULL; M_OD = NULL; M_DO = NULL; Y_OD = NULL; Y_DO = NULL;
        IF (CHCE_V = 1) THEN
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, 0, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :V_OD, :V_DO;
        IF (CHCE_M = 1) THEN
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, 1, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :M_OD, :M_DO;
        IF (CHCE_Y = 1) THEN
            EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, 2, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :Y_OD, :Y_DO;
        -- The product asked: one pass for every window.
        EXECUTE PROCEDURE PR_UMOWY_MASA_PRODUKT(:ID_UMOWY, :ID_PRODUKT_IN, :V_OD, :V_DO, :M_OD, :M_DO, :Y_OD, :Y_DO,
                                                :POMIN)
            RETURNING_VALUES :P_V, :P_VZ, :P_M, :P_MZ, :P_Y, :P_YZ;

        -- The lines of the product.
        TYP_WYNIK = 1;
        FOR SELECT COALESCE(P.LIMIT_TYP, 0), P.LIMIT FROM UMOWY_POZYCJE P
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN AND P.LIMIT > 0
             ORDER BY P.ID
              INTO :LIMIT_TYP, :LIMIT
        DO
        BEGIN
            PRZYJETO = DECODE(LIMIT_TYP, 1, P_M, 2, P_Y, 3, P_Y, 4, P_Y, P_V);
            MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, P_MZ, 2, P_YZ, 3, P_YZ, 4, P_YZ, P_VZ);
            SUSPEND;
        END
        -- Their joint limits: the product asked, and any other product of the group.
        TYP_WYNIK = 2;
        FOR SELECT DISTINCT G.ID, G.LIMIT, COALESCE(G.LIMIT_TYP, 0) FROM UMOWY_POZYCJE P
              JOIN UMOWY_POZYCJE_GRUPY G ON G.ID = P.ID_UMOWY_POZYCJE_GRUPY
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN
               AND G.USUNIETY = 0 AND G.LIMIT > 0
             ORDER BY G.ID
              INTO :ELEM, :LIMIT, :LIMIT_TYP
        DO
        BEGIN
            PRZYJETO = DECODE(LIMIT_TYP, 1, P_M, 2, P_Y, 3, P_Y, 4, P_Y, P_V);
            MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, P_MZ, 2, P_YZ, 3, P_YZ, 4, P_YZ, P_VZ);
            FOR SELECT DISTINCT P.ID_PRODUKT FROM UMOWY_POZYCJE P
                 WHERE P.ID_UMOWY = :ID_UMOWY AND P.ID_UMOWY_POZYCJE_GRUPY = :ELEM AND P.USUNIETY = 0
                   AND P.ID_PRODUKT > 0 AND P.ID_PRODUKT <> :ID_PRODUKT_IN
                  INTO :INNY
            DO
            BEGIN
                EXECUTE PROCEDURE PR_UMOWY_MASA_PRODUKT(:ID_UMOWY, :INNY, :V_OD, :V_DO, :M_OD, :M_DO, :Y_OD, :Y_DO,
                                                        :POMIN)
                    RETURNING_VALUES :I_V, :I_VZ, :I_M, :I_MZ, :I_Y, :I_YZ;
                PRZYJETO = PRZYJETO + DECODE(LIMIT_TYP, 1, I_M, 2, I_Y, 3, I_Y, 4, I_Y, I_V);
                MASA_ZAPLACONO = MASA_ZAPLACONO + DECODE(LIMIT_TYP, 1, I_MZ, 2, I_YZ, 3, I_YZ, 4, I_YZ, I_VZ);
            END
            SUSPEND;
        END
        -- The agreement's own two limits: every product of it.
        IF (U_LIMIT > 0 OR U_LIMIT_2 > 0) THEN
        BEGIN
            A_V = P_V; A_VZ = P_VZ; A_M = P_M; A_MZ = P_MZ; A_Y = P_Y; A_YZ = P_YZ;
            FOR SELECT DISTINCT P.ID_PRODUKT FROM UMOWY_POZYCJE P
                 WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT > 0
                   AND P.ID_PRODUKT <> :ID_PRODUKT_IN
                  INTO :INNY
            DO
            BEGIN
                EXECUTE PROCEDURE PR_UMOWY_MASA_PRODUKT(:ID_UMOWY, :INNY,
                                                        IIF(:U_LIMIT_TYP = 0 OR :U_LIMIT_TYP_2 = 0, :V_OD, NULL), :V_DO,
                                                        IIF(:U_LIMIT_TYP = 1 OR :U_LIMIT_TYP_2 = 1, :M_OD, NULL), :M_DO,
                                                        IIF(:U_LIMIT_TYP BETWEEN 2 AND 4
                                                            OR :U_LIMIT_TYP_2 BETWEEN 2 AND 4, :Y_OD, NULL), :Y_DO,
                                                        :POMIN)
                    RETURNING_VALUES :I_V, :I_VZ, :I_M, :I_MZ, :I_Y, :I_YZ;
                A_V = A_V + I_V; A_VZ = A_VZ + I_VZ;
                A_M = A_M + I_M; A_MZ = A_MZ + I_MZ;
                A_Y = A_Y + I_Y; A_YZ = A_YZ + I_YZ;
            END
            IF (U_LIMIT > 0) THEN
            BEGIN
                TYP_WYNIK = 3;
                LIMIT = U_LIMIT;
                LIMIT_TYP = U_LIMIT_TYP;
                PRZYJETO = DECODE(LIMIT_TYP, 1, A_M, 2, A_Y, 3, A_Y, 4, A_Y, A_V);
                MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, A_MZ, 2, A_YZ, 3, A_YZ, 4, A_YZ, A_VZ);
                SUSPEND;
            END
            IF (U_LIMIT_2 > 0) THEN
            BEGIN
                TYP_WYNIK = 4;
                LIMIT = U_LIMIT_2;
                LIMIT_TYP = U_LIMIT_TYP_2;
                PRZYJETO = DECODE(LIMIT_TYP, 1, A_M, 2, A_Y, 3, A_Y, 4, A_Y, A_V);
                MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, A_MZ, 2, A_YZ, 3, A_YZ, 4, A_YZ, A_VZ);
                SUSPEND;
            END
        END
    END
END^

SET TERM ; ^
