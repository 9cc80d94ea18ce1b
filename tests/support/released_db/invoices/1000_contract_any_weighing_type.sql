-- A contract's weighing type: NULL takes weighings of every type, any other value only
-- weighings of that type (0 is the intake, PRZYJĘCIE, as on the weighings). Until now 0
-- stood both for "every type" and, since the types are numbered from 0, for the
-- intake, so a contract for intakes priced and counted issues too.
--
-- The stored rows that mean "every type" become NULL:
--  - a waste decision has no type of its own (every weighing counts): its 0 is NULL;
--  - a customer contract last stored before the weighing types were numbered from 0
--    held 0 for "every type" or 1 for the intake, and the renumbering made both 0.
--    The contract window of that time offered the intake alone (its choice of the
--    types 0 and 1 found only type 1), so a contract stored through it holds the
--    intake and keeps it; the window stored 0 only when it had nothing to offer, with
--    the intake type switched off, and then such a 0 is "every type";
--  - a contract stored since then holds the type chosen in the window: 0 is the intake.
-- A row without a type given is "every type" from now on (no default of 0).

ALTER TABLE UMOWY ALTER COLUMN TYP_WAZENIA DROP DEFAULT;

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE RENUMBERED TIMESTAMP;
    DECLARE INTAKE_ON SMALLINT;
BEGIN
    UPDATE UMOWY U SET U.TYP_WAZENIA = NULL WHERE U.TYP_UMOWY <> 0 AND U.TYP_WAZENIA = 0;
    RENUMBERED = NULL;
    SELECT H.APPLIED_AT FROM VYK_SCHEMA_HISTORY H
     WHERE H.SCRIPT_NAME = 'weighing/974_weighing_types_from_zero.sql'
      INTO :RENUMBERED;
    INTAKE_ON = 0;
    SELECT IIF(COALESCE(T.AKTYWNY, 1) > 0, 1, 0) FROM TYPY_WAZEN T WHERE T.ID = 0 INTO :INTAKE_ON;
    IF (:INTAKE_ON = 0) THEN
        UPDATE UMOWY U SET U.TYP_WAZENIA = NULL
         WHERE U.TYP_UMOWY = 0 AND U.TYP_WAZENIA = 0
           AND (:RENUMBERED IS NULL OR U.DATA_EDYCJI IS NULL OR U.DATA_EDYCJI < :RENUMBERED);
END^

-- As before; the weighing type: NULL any, else the one given (a decision has none).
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
           U.TYP_WAZENIA = IIF(COALESCE(:TYP_UMOWY, 0) = 0 AND :TYP_WAZENIA >= 0, :TYP_WAZENIA, NULL), U.ID_TAB_2 = NULLIF(:ID_TAB_2, 0),
           U.DATA_EDYCJI = CURRENT_TIMESTAMP
     WHERE U.ID = :NEW_ID;
END^

-- As before; a contract of the weighing's type or of every type (NULL) prices it.
CREATE OR ALTER PROCEDURE FV_CENY_WAZEN (
    INPUT_IDS   VARCHAR(32000) CHARACTER SET ASCII,
    ID_KLIENT   INTEGER,
    ID_WALUTA   INTEGER)
RETURNS (
    LP                      INTEGER,
    ID_WAZENIA              INTEGER,
    CENA_JEDN               DECIMAL(18, 5),
    STAWKA_VAT              INTEGER,
    VAT_TYP                 INTEGER,
    RABAT                   INTEGER,
    ID_CENY                 INTEGER,
    ZRODLO                  INTEGER,
    -- What was read of the weighing and its product.
    NR_WAZENIA              TYPE OF COLUMN WAZENIA.NR_WAZENIA,
    ID_FIRMA_LICENCJA       TYPE OF COLUMN WAZENIA.ID_FIRMA_LICENCJA,
    ID_KLIENT_WAZENIA       TYPE OF COLUMN WAZENIA.ID_KLIENT,
    ID_PRODUKT              TYPE OF COLUMN WAZENIA.ID_TAB_1,
    PRODUKT_KOD             TYPE OF COLUMN TAB_1.KOD,
    PRODUKT_NAZWA           TYPE OF COLUMN TAB_1.WARTOSC,
    PRODUKT_WARTOSC_DLA_FV  TYPE OF COLUMN TAB_1.WARTOSC_DLA_FV,
    PRODUKT_ILOSC_SZTUK     TYPE OF COLUMN WAZENIA.ILOSC_SZTUK,
    MASA                    TYPE OF COLUMN WAZENIA.NETTO,
    ID_TAB_4                TYPE OF COLUMN WAZENIA.ID_TAB_4,
    FV_ID                   TYPE OF COLUMN WAZENIA.FV_ID)
AS
    DECLARE WALUTA INTEGER;
    DECLARE KLIENT_IN INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE KIERUNEK INTEGER;
    DECLARE MAGAZYN INTEGER;
    DECLARE TYP_W INTEGER;
    DECLARE DZIEN DATE;
    DECLARE TAB2 INTEGER;
    DECLARE TAB4 INTEGER;
    DECLARE SZTUKI INTEGER;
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
    FOR SELECT I.LP, W.ID, W.NR_WAZENIA, W.ID_FIRMA_LICENCJA, W.ID_KLIENT, W.ID_TAB_1,
               COALESCE(P.KOD, W.KOD1), COALESCE(P.WARTOSC, W.WARTOSC1), P.WARTOSC_DLA_FV,
               IIF(COALESCE(P.MASA_1_SZTUKI, 0) > 0 AND COALESCE(W.ILOSC_SZTUK, 0) > 0, W.ILOSC_SZTUK, 0),
               COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0), W.ID_TAB_4, W.FV_ID,
               IIF(W.TYP_KWITU = 1, 1, 0), W.ID_MAGAZYN1, COALESCE(W.TYP_KWITU, 0),
               CAST(COALESCE(W.DATA_WYJAZD, W.DATA_WJAZD) AS DATE), COALESCE(W.ID_TAB_2, 0),
               COALESCE(W.ID_TAB_4, 0), P.CENA_JEDN, P.STAWKA_VAT, P.VAT_TYP, P.RABAT
          FROM PR_LISTA_ID(:INPUT_IDS) I
          JOIN WAZENIA W ON W.ID = I.ID
          LEFT JOIN TAB_1 P ON P.ID = W.ID_TAB_1
          INTO :LP, :ID_WAZENIA, :NR_WAZENIA, :ID_FIRMA_LICENCJA, :ID_KLIENT_WAZENIA, :ID_PRODUKT,
               :PRODUKT_KOD, :PRODUKT_NAZWA, :PRODUKT_WARTOSC_DLA_FV, :PRODUKT_ILOSC_SZTUK, :MASA, :ID_TAB_4,
               :FV_ID, :KIERUNEK, :MAGAZYN, :TYP_W, :DZIEN, :TAB2, :TAB4, :P_CENA, :P_VAT, :P_VAT_TYP, :P_RABAT
    DO
    BEGIN
        KLIENT = IIF(KLIENT_IN > 0, KLIENT_IN, COALESCE(ID_KLIENT_WAZENIA, 0));
        SZTUKI = IIF(PRODUKT_ILOSC_SZTUK > 0, 1, 0);
        -- A lookup that finds nothing leaves its variables as they were: each starts empty.
        WLASNA = NULL;
        UMOWA_POZ = NULL;
        ID_CENY = NULL;
        RABAT_ID = NULL;
        IF (WALUTA = 0) THEN
            SELECT FIRST 1 C.ID, C.CENA, C.VAT FROM WAZENIA_CENY C
             WHERE C.ID_WAZENIA = :ID_WAZENIA AND COALESCE(C.USUNIETY, 0) = 0 AND C.CENA IS NOT NULL
             ORDER BY C.ID DESC
              INTO :WLASNA, :W_CENA, :W_VAT;
        IF (WLASNA IS NULL AND ID_PRODUKT IS NOT NULL) THEN
            SELECT FIRST 1 P.ID, P.CENA_JEDN, P.VAT, P.VAT_TYP, P.RABAT FROM UMOWY U
              JOIN UMOWY_POZYCJE P ON P.ID_UMOWY = U.ID AND P.USUNIETY = 0
             WHERE U.USUNIETY = 0 AND U.TYP_UMOWY = 0
               AND ((:KLIENT > 0 AND U.ID_KLIENT = :KLIENT)
                    OR (U.ID_KLIENT IS NULL AND :TAB2 > 0 AND U.ID_TAB_2 = :TAB2))
               AND P.ID_PRODUKT = :ID_PRODUKT AND COALESCE(P.ID_WALUTA, 0) = :WALUTA
               AND COALESCE(P.ZA_SZTUKE, 0) = :SZTUKI
               AND (U.TYP_WAZENIA IS NULL OR U.TYP_WAZENIA = :TYP_W)
               AND CAST(U.DATA_OD AS DATE) <= :DZIEN
               AND (U.DATA_DO IS NULL OR CAST(U.DATA_DO AS DATE) >= :DZIEN)
               AND (NOT EXISTS (SELECT 1 FROM UMOWY_TAB_4 E WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0)
                    OR EXISTS (SELECT 1 FROM UMOWY_TAB_4 E
                                WHERE E.ID_UMOWY = U.ID AND E.USUNIETY = 0 AND E.ID_TAB_4 = :TAB4))
             ORDER BY U.DATA_OD DESC, U.ID DESC, P.ID
              INTO :UMOWA_POZ, :U_CENA, :U_VAT, :U_VAT_TYP, :U_RABAT;
        IF (WLASNA IS NULL AND UMOWA_POZ IS NULL) THEN
            SELECT FIRST 1 C.ID, C.CENA_JEDN, C.STAWKA_VAT, C.VAT_TYP FROM TAB_1_CENA C
             WHERE C.ID_TAB_1 = :ID_PRODUKT AND C.USUNIETY = 0
               AND COALESCE(C.ID_TYP_WAZENIA, 0) = :KIERUNEK
               AND COALESCE(C.ID_WALUTA, 0) = :WALUTA
               AND COALESCE(C.LIMIT_OD, 0) <= :MASA
               AND (C.LIMIT_DO IS NULL OR C.LIMIT_DO <= 0 OR :MASA < C.LIMIT_DO)
               AND (C.ID_MAGAZYN IS NULL OR C.ID_MAGAZYN = :MAGAZYN)
             ORDER BY COALESCE(C.LIMIT_OD, 0) DESC, C.ID DESC
              INTO :ID_CENY, :C_CENA, :C_VAT, :C_VAT_TYP;
        IF (UMOWA_POZ IS NULL) THEN
            SELECT FIRST 1 R.ID, R.RABAT FROM FAKTURY_RABATY R
             WHERE R.ID_KLIENT = :KLIENT AND R.ID_TAB_1 = :ID_PRODUKT AND R.USUNIETY = 0
             ORDER BY R.ID DESC
              INTO :RABAT_ID, :R_RABAT;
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

-- As before; a contract counts the weighings of its type, or of every type (NULL).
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
    SELECT U.TYP_UMOWY, COALESCE(U.TYP_WAZENIA, -1), COALESCE(U.ID_KLIENT, 0), COALESCE(U.ID_TAB_2, 0),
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
               AND (:TYP_WAZ < 0 OR W.TYP_KWITU = :TYP_WAZ)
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

-- As before; a contract of the weighing's type or of every type (NULL) prices it.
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
           AND (U.TYP_WAZENIA IS NULL OR U.TYP_WAZENIA = :TYP_KWITU_IN)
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
           AND (U.TYP_WAZENIA IS NULL OR U.TYP_WAZENIA = :TYP_KWITU_IN)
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

SET TERM ; ^
