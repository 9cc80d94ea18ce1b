-- Running totals of what each agreement accepted, so the limit check reads a few rows
-- instead of summing the weighings.
--
-- UMOWY_SUMY holds, per live agreement, the accepted weighings (net of dirt, as the
-- plain sum PR_UMOWY_MASA_PRODUKT counts them) by calendar month and weighing type,
-- with the part paid for (on an invoice or a live KP slip), for three scopes: a line's
-- product (ZAKRES 1, ID_ZAKRESU the product), a joint-limit group (2, the group) and
-- the whole agreement (3, 0). Only weighings inside the agreement's validity are
-- counted, so a month row is exactly what a month window of the check (which is cut
-- to the validity) sums, and a year or the validity is a handful of month rows.
--
-- The rows are kept by triggers in the transaction that changes a weighing (stored,
-- edited, deleted, restored, merged: every write to WAZENIA), a KP slip line or a
-- slip's deletion mark; a change of an agreement's validity, customer, kind, lines or
-- groups recounts that agreement (PR_UMOWY_SUMY_PRZELICZ, also callable by hand with 0
-- for every agreement). The weighing type is part of the key and is read only by the
-- check (FN_UMOWY_DOWOLNY_TYP says which stored agreement type means "any type", as
-- PR_UMOWY_MASA_PRODUKT does), so the totals stay right whichever value marks "any".
--
-- The stock process lines a decision accepts are few and stay summed live by the
-- check (PR_UMOWY_PROCESY_PRODUKT), with the asking document's own lines left out.

CREATE TABLE UMOWY_SUMY (
    ID_UMOWY        INTEGER NOT NULL,
    ZAKRES          SMALLINT NOT NULL,
    ID_ZAKRESU      INTEGER NOT NULL,
    MIESIAC         DATE NOT NULL,
    TYP_KWITU       INTEGER NOT NULL,
    MASA            NUMERIC(18, 2) DEFAULT 0 NOT NULL,
    MASA_ZAPLACONO  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
    CZESC           INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_UMOWY_SUMY PRIMARY KEY (ID_UMOWY, ZAKRES, ID_ZAKRESU, MIESIAC, TYP_KWITU, CZESC)
);

CREATE GENERATOR GEN_UMOWY_SUMY_CZESC;

SET TERM ^ ;

-- Whether an agreement's stored weighing type accepts weighings of every type: NULL
-- (or below 0) does; 0 did too until the step that made NULL the only "every type"
-- and 0 the intake, as the pricing reads it.
CREATE OR ALTER FUNCTION FN_UMOWY_DOWOLNY_TYP (TYP_WAZENIA INTEGER)
RETURNS BOOLEAN
AS
BEGIN
    IF (TYP_WAZENIA IS NULL OR TYP_WAZENIA < 0) THEN
        RETURN TRUE;
    IF (TYP_WAZENIA <> 0) THEN
        RETURN FALSE;
    RETURN NOT EXISTS (SELECT 1 FROM VYK_SCHEMA_HISTORY H
                        WHERE H.SCRIPT_NAME = 'invoices/1000_contract_any_weighing_type.sql');
END^

-- Adds M (and Z paid) to one total: its main row (CZESC 0). When another station's
-- transaction changed that row meanwhile (the engine then refuses the update once the
-- other commits) or made it first, the amount goes into a part row of its own
-- instead, which the readers add up with the main row and the next recount folds in.
CREATE OR ALTER PROCEDURE PR_UMOWY_SUMY_ZAPISZ (
    ID_UMOWY    INTEGER,
    ZAKRES      SMALLINT,
    ID_ZAKRESU  INTEGER,
    MIESIAC     DATE,
    TYP_KWITU   INTEGER,
    M           NUMERIC(18, 2),
    Z           NUMERIC(18, 2))
AS
BEGIN
    BEGIN
        UPDATE UMOWY_SUMY S SET S.MASA = S.MASA + :M, S.MASA_ZAPLACONO = S.MASA_ZAPLACONO + :Z
         WHERE S.ID_UMOWY = :ID_UMOWY AND S.ZAKRES = :ZAKRES AND S.ID_ZAKRESU = :ID_ZAKRESU
           AND S.MIESIAC = :MIESIAC AND S.TYP_KWITU = :TYP_KWITU AND S.CZESC = 0;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO UMOWY_SUMY (ID_UMOWY, ZAKRES, ID_ZAKRESU, MIESIAC, TYP_KWITU, MASA, MASA_ZAPLACONO, CZESC)
            VALUES (:ID_UMOWY, :ZAKRES, :ID_ZAKRESU, :MIESIAC, :TYP_KWITU, :M, :Z, 0);
        WHEN GDSCODE deadlock, GDSCODE update_conflict, GDSCODE lock_conflict, GDSCODE unique_key_violation DO
            INSERT INTO UMOWY_SUMY (ID_UMOWY, ZAKRES, ID_ZAKRESU, MIESIAC, TYP_KWITU, MASA, MASA_ZAPLACONO, CZESC)
            VALUES (:ID_UMOWY, :ZAKRES, :ID_ZAKRESU, :MIESIAC, :TYP_KWITU, :M, :Z, GEN_ID(GEN_UMOWY_SUMY_CZESC, 1));
    END
END^

-- Adds one amount to the three scopes of one agreement for a product.
CREATE OR ALTER PROCEDURE PR_UMOWY_SUMY_DODAJ_UMOWA (
    ID_UMOWY   INTEGER,
    PRODUKT    INTEGER,
    MIESIAC    DATE,
    TYP_KWITU  INTEGER,
    M          NUMERIC(18, 2),
    Z          NUMERIC(18, 2))
AS
    DECLARE GRUPA INTEGER;
BEGIN
    EXECUTE PROCEDURE PR_UMOWY_SUMY_ZAPISZ(:ID_UMOWY, 1, :PRODUKT, :MIESIAC, :TYP_KWITU, :M, :Z);
    FOR SELECT DISTINCT G.ID FROM UMOWY_POZYCJE P
          JOIN UMOWY_POZYCJE_GRUPY G ON G.ID = P.ID_UMOWY_POZYCJE_GRUPY
         WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :PRODUKT AND G.USUNIETY = 0
          INTO :GRUPA
    DO
        EXECUTE PROCEDURE PR_UMOWY_SUMY_ZAPISZ(:ID_UMOWY, 2, :GRUPA, :MIESIAC, :TYP_KWITU, :M, :Z);
    EXECUTE PROCEDURE PR_UMOWY_SUMY_ZAPISZ(:ID_UMOWY, 3, 0, :MIESIAC, :TYP_KWITU, :M, :Z);
END^

-- Adds one weighing's mass M (and paid part Z; both negative to take it away) to every
-- live agreement that accepts it: a live line of its product, its exit date inside the
-- validity, and for a contract its customer (or, without one, its dictionary-two entry).
CREATE OR ALTER PROCEDURE PR_UMOWY_SUMY_WAZENIE (
    PRODUKT    INTEGER,
    DATA_W     TIMESTAMP,
    TYP_KWITU  INTEGER,
    KLIENT     INTEGER,
    TAB2       INTEGER,
    M          NUMERIC(18, 2),
    Z          NUMERIC(18, 2))
AS
    DECLARE ID_UMOWY INTEGER;
    DECLARE MIESIAC DATE;
BEGIN
    IF (COALESCE(PRODUKT, 0) <= 0 OR DATA_W IS NULL OR (COALESCE(M, 0) = 0 AND COALESCE(Z, 0) = 0)) THEN
        EXIT;
    MIESIAC = CAST(DATA_W AS DATE);
    MIESIAC = DATEADD(1 - EXTRACT(DAY FROM MIESIAC) DAY TO MIESIAC);
    FOR SELECT DISTINCT U.ID FROM UMOWY_POZYCJE PP
          JOIN UMOWY U ON U.ID = PP.ID_UMOWY
         WHERE PP.ID_PRODUKT = :PRODUKT AND PP.USUNIETY = 0 AND U.USUNIETY = 0
           AND (U.DATA_OD IS NULL OR :DATA_W >= CAST(CAST(U.DATA_OD AS DATE) AS TIMESTAMP))
           AND (U.DATA_DO IS NULL OR :DATA_W < CAST(DATEADD(1 DAY TO CAST(U.DATA_DO AS DATE)) AS TIMESTAMP))
           AND (U.TYP_UMOWY <> 0
                OR ((COALESCE(U.ID_KLIENT, 0) = 0 OR :KLIENT = U.ID_KLIENT)
                    AND (COALESCE(U.ID_KLIENT, 0) > 0 OR COALESCE(U.ID_TAB_2, 0) = 0 OR :TAB2 = U.ID_TAB_2)))
          INTO :ID_UMOWY
    DO
        EXECUTE PROCEDURE PR_UMOWY_SUMY_DODAJ_UMOWA(:ID_UMOWY, :PRODUKT, :MIESIAC, COALESCE(:TYP_KWITU, -1),
                                                   COALESCE(:M, 0), COALESCE(:Z, 0));
END^

-- Counts one agreement again from its weighings (0: every agreement).
CREATE OR ALTER PROCEDURE PR_UMOWY_SUMY_PRZELICZ (ID_UMOWY_IN INTEGER)
AS
    DECLARE ID_UMOWY INTEGER;
    DECLARE TYP_UMOWY SMALLINT;
    DECLARE KLIENT INTEGER;
    DECLARE TAB2 INTEGER;
    DECLARE OD TIMESTAMP;
    DECLARE DO_ TIMESTAMP;
    DECLARE PRODUKT INTEGER;
    DECLARE MIESIAC DATE;
    DECLARE TYP INTEGER;
    DECLARE M NUMERIC(18, 2);
    DECLARE Z NUMERIC(18, 2);
BEGIN
    IF (COALESCE(ID_UMOWY_IN, 0) <= 0) THEN
        DELETE FROM UMOWY_SUMY;
    ELSE
        DELETE FROM UMOWY_SUMY S WHERE S.ID_UMOWY = :ID_UMOWY_IN;
    FOR SELECT U.ID, U.TYP_UMOWY, COALESCE(U.ID_KLIENT, 0), COALESCE(U.ID_TAB_2, 0),
               COALESCE(CAST(CAST(U.DATA_OD AS DATE) AS TIMESTAMP), CAST('1900-01-01' AS TIMESTAMP)),
               COALESCE(CAST(DATEADD(1 DAY TO CAST(U.DATA_DO AS DATE)) AS TIMESTAMP),
                        CAST('9999-12-31' AS TIMESTAMP))
          FROM UMOWY U
         WHERE U.USUNIETY = 0 AND (COALESCE(:ID_UMOWY_IN, 0) <= 0 OR U.ID = :ID_UMOWY_IN)
          INTO :ID_UMOWY, :TYP_UMOWY, :KLIENT, :TAB2, :OD, :DO_
    DO
    BEGIN
        IF (TYP_UMOWY <> 0) THEN
        BEGIN
            KLIENT = 0;
            TAB2 = 0;
        END
        ELSE IF (KLIENT > 0) THEN
            TAB2 = 0;
        FOR SELECT DISTINCT P.ID_PRODUKT FROM UMOWY_POZYCJE P
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT > 0
              INTO :PRODUKT
        DO
            FOR SELECT W.MIESIAC, W.TYP, SUM(W.NETTO_N), SUM(IIF(W.ZAPLACONE = 1, W.NETTO_N, 0))
                  FROM (SELECT DATEADD(1 - EXTRACT(DAY FROM CAST(W.DATA_WYJAZD AS DATE)) DAY
                                       TO CAST(W.DATA_WYJAZD AS DATE)) AS MIESIAC,
                               COALESCE(W.TYP_KWITU, -1) AS TYP,
                               COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0) AS NETTO_N,
                               IIF(COALESCE(W.FV_ID, 0) > 0
                                   OR EXISTS (SELECT 1 FROM KP_POZYCJE K JOIN KP_DANE D ON D.ID = K.ID_KP
                                               WHERE K.ID_WAZENIA = W.ID AND K.USUNIETY = 0 AND D.USUNIETY = 0),
                                   1, 0) AS ZAPLACONE
                          FROM WAZENIA W
                         WHERE W.ID_TAB_1 = :PRODUKT AND W.DATA_WYJAZD >= :OD AND W.DATA_WYJAZD < :DO_
                           AND W.RODZ_WAZENIA IN (2, 3) AND COALESCE(W.USUNIETY, 0) = 0
                           AND (:KLIENT = 0 OR W.ID_KLIENT = :KLIENT)
                           AND (:TAB2 = 0 OR W.ID_TAB_2 = :TAB2)) W
                 GROUP BY W.MIESIAC, W.TYP
                  INTO :MIESIAC, :TYP, :M, :Z
            DO
                IF (M <> 0 OR Z <> 0) THEN
                    EXECUTE PROCEDURE PR_UMOWY_SUMY_DODAJ_UMOWA(:ID_UMOWY, :PRODUKT, :MIESIAC, :TYP, :M, :Z);
    END
END^

-- Whether a weighing is paid for: on an invoice or on a live line of a live KP slip
-- (LINIA_POMIN: a slip line not to look at, 0 none).
CREATE OR ALTER FUNCTION FN_UMOWY_WAZENIE_ZAPLACONE (ID_WAZENIA INTEGER, FV_ID INTEGER, LINIA_POMIN INTEGER)
RETURNS SMALLINT
AS
BEGIN
    IF (COALESCE(FV_ID, 0) > 0) THEN
        RETURN 1;
    IF (EXISTS (SELECT 1 FROM KP_POZYCJE K JOIN KP_DANE D ON D.ID = K.ID_KP
                 WHERE K.ID_WAZENIA = :ID_WAZENIA AND K.USUNIETY = 0 AND D.USUNIETY = 0
                   AND K.ID IS DISTINCT FROM :LINIA_POMIN)) THEN
        RETURN 1;
    RETURN 0;
END^

-- Moves one weighing's mass between paid and unpaid in the totals (ZNAK 1 it became
-- paid, -1 it no longer is).
CREATE OR ALTER PROCEDURE PR_UMOWY_SUMY_ZAPLATA (ID_WAZENIA INTEGER, ZNAK SMALLINT)
AS
    DECLARE PRODUKT INTEGER;
    DECLARE DATA_W TIMESTAMP;
    DECLARE TYP INTEGER;
    DECLARE KLIENT INTEGER;
    DECLARE TAB2 INTEGER;
    DECLARE M NUMERIC(18, 2);
BEGIN
    IF (COALESCE(ID_WAZENIA, 0) <= 0 OR COALESCE(ZNAK, 0) = 0) THEN
        EXIT;
    SELECT W.ID_TAB_1, W.DATA_WYJAZD, W.TYP_KWITU, W.ID_KLIENT, W.ID_TAB_2,
           COALESCE(W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO, 0)
      FROM WAZENIA W
     WHERE W.ID = :ID_WAZENIA AND W.RODZ_WAZENIA IN (2, 3) AND COALESCE(W.USUNIETY, 0) = 0
      INTO :PRODUKT, :DATA_W, :TYP, :KLIENT, :TAB2, :M;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    EXECUTE PROCEDURE PR_UMOWY_SUMY_WAZENIE(:PRODUKT, :DATA_W, :TYP, :KLIENT, :TAB2, 0, :ZNAK * :M);
END^

-- Every write to a weighing takes its old self out of the totals and puts its new self in.
CREATE OR ALTER TRIGGER WAZENIA_UMOWY_SUMY FOR WAZENIA
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 50
AS
    DECLARE ZAPL SMALLINT;
    DECLARE M NUMERIC(18, 2);
BEGIN
    IF (UPDATING) THEN
        IF (NEW.ID_TAB_1 IS NOT DISTINCT FROM OLD.ID_TAB_1
            AND NEW.DATA_WYJAZD IS NOT DISTINCT FROM OLD.DATA_WYJAZD
            AND NEW.RODZ_WAZENIA IS NOT DISTINCT FROM OLD.RODZ_WAZENIA
            AND NEW.USUNIETY IS NOT DISTINCT FROM OLD.USUNIETY
            AND NEW.TYP_KWITU IS NOT DISTINCT FROM OLD.TYP_KWITU
            AND NEW.ID_KLIENT IS NOT DISTINCT FROM OLD.ID_KLIENT
            AND NEW.ID_TAB_2 IS NOT DISTINCT FROM OLD.ID_TAB_2
            AND NEW.NETTO IS NOT DISTINCT FROM OLD.NETTO
            AND NEW.NETTO_BEZ_ZANIECZYSZCZEN IS NOT DISTINCT FROM OLD.NETTO_BEZ_ZANIECZYSZCZEN
            AND (COALESCE(NEW.FV_ID, 0) > 0) = (COALESCE(OLD.FV_ID, 0) > 0)) THEN
            EXIT;
    -- A product no agreement has a line of costs one index probe.
    IF (NOT EXISTS (SELECT 1 FROM UMOWY_POZYCJE P
                     WHERE P.ID_PRODUKT IN (OLD.ID_TAB_1, NEW.ID_TAB_1) AND P.USUNIETY = 0)) THEN
        EXIT;
    IF ((UPDATING OR DELETING) AND OLD.RODZ_WAZENIA IN (2, 3) AND COALESCE(OLD.USUNIETY, 0) = 0
        AND COALESCE(OLD.ID_TAB_1, 0) > 0) THEN
    BEGIN
        M = COALESCE(OLD.NETTO_BEZ_ZANIECZYSZCZEN, OLD.NETTO, 0);
        ZAPL = FN_UMOWY_WAZENIE_ZAPLACONE(OLD.ID, OLD.FV_ID, 0);
        EXECUTE PROCEDURE PR_UMOWY_SUMY_WAZENIE(OLD.ID_TAB_1, OLD.DATA_WYJAZD, OLD.TYP_KWITU, OLD.ID_KLIENT,
                                                OLD.ID_TAB_2, -M, -M * ZAPL);
    END
    IF ((UPDATING OR INSERTING) AND NEW.RODZ_WAZENIA IN (2, 3) AND COALESCE(NEW.USUNIETY, 0) = 0
        AND COALESCE(NEW.ID_TAB_1, 0) > 0) THEN
    BEGIN
        M = COALESCE(NEW.NETTO_BEZ_ZANIECZYSZCZEN, NEW.NETTO, 0);
        ZAPL = FN_UMOWY_WAZENIE_ZAPLACONE(NEW.ID, NEW.FV_ID, 0);
        EXECUTE PROCEDURE PR_UMOWY_SUMY_WAZENIE(NEW.ID_TAB_1, NEW.DATA_WYJAZD, NEW.TYP_KWITU, NEW.ID_KLIENT,
                                                NEW.ID_TAB_2, M, M * ZAPL);
    END
END^

-- A KP slip line that starts or stops paying for a weighing moves its mass between
-- unpaid and paid.
CREATE OR ALTER TRIGGER KP_POZYCJE_UMOWY_SUMY FOR KP_POZYCJE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 50
AS
    DECLARE FV INTEGER;
    DECLARE INNE SMALLINT;
    DECLARE BYLO SMALLINT;
    DECLARE JEST SMALLINT;
BEGIN
    IF (UPDATING) THEN
        IF (NEW.ID_WAZENIA IS NOT DISTINCT FROM OLD.ID_WAZENIA AND NEW.USUNIETY = OLD.USUNIETY
            AND NEW.ID_KP = OLD.ID_KP) THEN
            EXIT;
    -- The old weighing.
    IF ((UPDATING OR DELETING) AND COALESCE(OLD.ID_WAZENIA, 0) > 0) THEN
    BEGIN
        FV = NULL;
        SELECT W.FV_ID FROM WAZENIA W WHERE W.ID = OLD.ID_WAZENIA INTO :FV;
        INNE = FN_UMOWY_WAZENIE_ZAPLACONE(OLD.ID_WAZENIA, FV, OLD.ID);
        BYLO = IIF(INNE = 1 OR (OLD.USUNIETY = 0
                                AND EXISTS (SELECT 1 FROM KP_DANE D WHERE D.ID = OLD.ID_KP AND D.USUNIETY = 0)), 1, 0);
        JEST = IIF(INNE = 1 OR (UPDATING AND NEW.ID_WAZENIA IS NOT DISTINCT FROM OLD.ID_WAZENIA AND NEW.USUNIETY = 0
                                AND EXISTS (SELECT 1 FROM KP_DANE D WHERE D.ID = NEW.ID_KP AND D.USUNIETY = 0)), 1, 0);
        IF (BYLO <> JEST) THEN
            EXECUTE PROCEDURE PR_UMOWY_SUMY_ZAPLATA(OLD.ID_WAZENIA, JEST - BYLO);
    END
    -- The new weighing, when it is another one.
    IF ((INSERTING OR (UPDATING AND NEW.ID_WAZENIA IS DISTINCT FROM OLD.ID_WAZENIA))
        AND COALESCE(NEW.ID_WAZENIA, 0) > 0) THEN
    BEGIN
        FV = NULL;
        SELECT W.FV_ID FROM WAZENIA W WHERE W.ID = NEW.ID_WAZENIA INTO :FV;
        INNE = FN_UMOWY_WAZENIE_ZAPLACONE(NEW.ID_WAZENIA, FV, NEW.ID);
        JEST = IIF(INNE = 1 OR (NEW.USUNIETY = 0
                                AND EXISTS (SELECT 1 FROM KP_DANE D WHERE D.ID = NEW.ID_KP AND D.USUNIETY = 0)), 1, 0);
        IF (INNE = 0 AND JEST = 1) THEN
            EXECUTE PROCEDURE PR_UMOWY_SUMY_ZAPLATA(NEW.ID_WAZENIA, 1);
    END
END^

-- A KP slip marked deleted (or restored) moves the weighings of its live lines.
CREATE OR ALTER TRIGGER KP_DANE_UMOWY_SUMY FOR KP_DANE
ACTIVE AFTER UPDATE POSITION 50
AS
    DECLARE WAZENIE INTEGER;
    DECLARE FV INTEGER;
BEGIN
    IF (NEW.USUNIETY = OLD.USUNIETY OR (NEW.USUNIETY <> 0 AND OLD.USUNIETY <> 0)) THEN
        EXIT;
    FOR SELECT DISTINCT K.ID_WAZENIA, W.FV_ID FROM KP_POZYCJE K
          JOIN WAZENIA W ON W.ID = K.ID_WAZENIA
         WHERE K.ID_KP = NEW.ID AND K.USUNIETY = 0
          INTO :WAZENIE, :FV
    DO
        IF (COALESCE(FV, 0) <= 0
            AND NOT EXISTS (SELECT 1 FROM KP_POZYCJE K JOIN KP_DANE D ON D.ID = K.ID_KP
                             WHERE K.ID_WAZENIA = :WAZENIE AND K.USUNIETY = 0 AND D.USUNIETY = 0
                               AND D.ID <> NEW.ID)) THEN
            EXECUTE PROCEDURE PR_UMOWY_SUMY_ZAPLATA(:WAZENIE, IIF(NEW.USUNIETY = 0, 1, -1));
END^

-- What an agreement counts changes: count it again.
CREATE OR ALTER TRIGGER UMOWY_SUMY_PRZELICZ FOR UMOWY
ACTIVE AFTER UPDATE OR DELETE POSITION 50
AS
BEGIN
    IF (DELETING) THEN
        DELETE FROM UMOWY_SUMY S WHERE S.ID_UMOWY = OLD.ID;
    ELSE IF (NEW.TYP_UMOWY IS DISTINCT FROM OLD.TYP_UMOWY OR NEW.DATA_OD IS DISTINCT FROM OLD.DATA_OD
             OR NEW.DATA_DO IS DISTINCT FROM OLD.DATA_DO OR NEW.ID_KLIENT IS DISTINCT FROM OLD.ID_KLIENT
             OR NEW.ID_TAB_2 IS DISTINCT FROM OLD.ID_TAB_2 OR NEW.USUNIETY IS DISTINCT FROM OLD.USUNIETY
             OR NEW.ID <> OLD.ID) THEN
    BEGIN
        IF (NEW.ID <> OLD.ID) THEN
            DELETE FROM UMOWY_SUMY S WHERE S.ID_UMOWY = OLD.ID;
        EXECUTE PROCEDURE PR_UMOWY_SUMY_PRZELICZ(NEW.ID);
    END
END^

CREATE OR ALTER TRIGGER UMOWY_POZYCJE_SUMY_PRZELICZ FOR UMOWY_POZYCJE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 50
AS
BEGIN
    IF (UPDATING) THEN
        IF (NEW.ID_UMOWY = OLD.ID_UMOWY AND NEW.ID_PRODUKT IS NOT DISTINCT FROM OLD.ID_PRODUKT
            AND NEW.ID_UMOWY_POZYCJE_GRUPY IS NOT DISTINCT FROM OLD.ID_UMOWY_POZYCJE_GRUPY
            AND NEW.USUNIETY = OLD.USUNIETY) THEN
            EXIT;
    IF (INSERTING AND (NEW.USUNIETY <> 0 OR COALESCE(NEW.ID_PRODUKT, 0) <= 0)) THEN
        EXIT;
    IF (UPDATING OR DELETING) THEN
        EXECUTE PROCEDURE PR_UMOWY_SUMY_PRZELICZ(OLD.ID_UMOWY);
    IF (INSERTING OR (UPDATING AND NEW.ID_UMOWY <> OLD.ID_UMOWY)) THEN
        EXECUTE PROCEDURE PR_UMOWY_SUMY_PRZELICZ(NEW.ID_UMOWY);
END^

CREATE OR ALTER TRIGGER UMOWY_GRUPY_SUMY_PRZELICZ FOR UMOWY_POZYCJE_GRUPY
ACTIVE AFTER UPDATE OR DELETE POSITION 50
AS
    DECLARE ID_UMOWY INTEGER;
BEGIN
    IF (UPDATING) THEN
        IF (NEW.USUNIETY = OLD.USUNIETY AND NEW.ID = OLD.ID) THEN
            EXIT;
    FOR SELECT DISTINCT P.ID_UMOWY FROM UMOWY_POZYCJE P WHERE P.ID_UMOWY_POZYCJE_GRUPY = OLD.ID
          INTO :ID_UMOWY
    DO
        EXECUTE PROCEDURE PR_UMOWY_SUMY_PRZELICZ(:ID_UMOWY);
END^

-- What the stock processes of a decision (its recovery PROC_OD or disposal PROC_UN)
-- accepted of one product in three windows: the issue lines of live process records,
-- each with the mass that reaches the process result; POMIN_OPER a result operation
-- whose own lines are left out (0 none). In kilograms.
CREATE OR ALTER PROCEDURE PR_UMOWY_PROCESY_PRODUKT (
    PROC_OD     INTEGER,
    PROC_UN     INTEGER,
    PRODUKT     INTEGER,
    OD_1        TIMESTAMP,
    DO_1        TIMESTAMP,
    OD_2        TIMESTAMP,
    DO_2        TIMESTAMP,
    OD_3        TIMESTAMP,
    DO_3        TIMESTAMP,
    POMIN_OPER  INTEGER)
RETURNS (
    MASA_1  NUMERIC(18, 2),
    MASA_2  NUMERIC(18, 2),
    MASA_3  NUMERIC(18, 2))
AS
    DECLARE OD TIMESTAMP;
    DECLARE DO_ TIMESTAMP;
BEGIN
    MASA_1 = 0; MASA_2 = 0; MASA_3 = 0;
    IF (COALESCE(PROC_OD, 0) <= 0 AND COALESCE(PROC_UN, 0) <= 0) THEN
        EXIT;
    IF (OD_1 IS NULL OR DO_1 IS NULL OR OD_1 >= DO_1) THEN BEGIN OD_1 = NULL; DO_1 = NULL; END
    IF (OD_2 IS NULL OR DO_2 IS NULL OR OD_2 >= DO_2) THEN BEGIN OD_2 = NULL; DO_2 = NULL; END
    IF (OD_3 IS NULL OR DO_3 IS NULL OR OD_3 >= DO_3) THEN BEGIN OD_3 = NULL; DO_3 = NULL; END
    OD = MINVALUE(COALESCE(OD_1, OD_2, OD_3), COALESCE(OD_2, OD_3, OD_1), COALESCE(OD_3, OD_1, OD_2));
    DO_ = MAXVALUE(COALESCE(DO_1, DO_2, DO_3), COALESCE(DO_2, DO_3, DO_1), COALESCE(DO_3, DO_1, DO_2));
    IF (OD IS NULL OR COALESCE(PRODUKT, 0) <= 0) THEN
        EXIT;
    IF (OD_1 IS NULL) THEN BEGIN OD_1 = OD; DO_1 = OD; END
    IF (OD_2 IS NULL) THEN BEGIN OD_2 = OD; DO_2 = OD; END
    IF (OD_3 IS NULL) THEN BEGIN OD_3 = OD; DO_3 = OD; END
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
      INTO :MASA_1, :MASA_2, :MASA_3;
END^

-- What one scope of an agreement (ZAKRES 1 product, 2 joint group, 3 the agreement,
-- ID_ZAKRESU the product or group) accepted in three windows [OD_n, DO_n) cut to its
-- validity (an empty one gives 0), with the part paid for, from the running totals
-- and the live process lines; in kilograms.
CREATE OR ALTER PROCEDURE PR_UMOWY_SUMY_OKNA (
    ID_UMOWY    INTEGER,
    ZAKRES      SMALLINT,
    ID_ZAKRESU  INTEGER,
    OD_1        TIMESTAMP,
    DO_1        TIMESTAMP,
    OD_2        TIMESTAMP,
    DO_2        TIMESTAMP,
    OD_3        TIMESTAMP,
    DO_3        TIMESTAMP,
    POMIN_OPER  INTEGER)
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
    DECLARE DOWOLNY BOOLEAN;
    DECLARE PROC_OD INTEGER;
    DECLARE PROC_UN INTEGER;
    DECLARE M_1 DATE;
    DECLARE M_2 DATE;
    DECLARE M_3 DATE;
    DECLARE OD DATE;
    DECLARE DO_ TIMESTAMP;
    DECLARE PRODUKT INTEGER;
    DECLARE S1 NUMERIC(18, 2);
    DECLARE S2 NUMERIC(18, 2);
    DECLARE S3 NUMERIC(18, 2);
BEGIN
    MASA_1 = 0; ZAPL_1 = 0; MASA_2 = 0; ZAPL_2 = 0; MASA_3 = 0; ZAPL_3 = 0;
    IF (OD_1 IS NULL OR DO_1 IS NULL OR OD_1 >= DO_1) THEN BEGIN OD_1 = NULL; DO_1 = NULL; END
    IF (OD_2 IS NULL OR DO_2 IS NULL OR OD_2 >= DO_2) THEN BEGIN OD_2 = NULL; DO_2 = NULL; END
    IF (OD_3 IS NULL OR DO_3 IS NULL OR OD_3 >= DO_3) THEN BEGIN OD_3 = NULL; DO_3 = NULL; END
    IF (OD_1 IS NULL AND OD_2 IS NULL AND OD_3 IS NULL) THEN
        EXIT;
    SELECT U.TYP_UMOWY, U.TYP_WAZENIA, COALESCE(U.ID_OD, 0), COALESCE(U.ID_UN, 0)
      FROM UMOWY U WHERE U.ID = :ID_UMOWY
      INTO :TYP_UMOWY, :TYP_WAZ, :PROC_OD, :PROC_UN;
    IF (TYP_UMOWY IS NULL) THEN
        EXIT;
    DOWOLNY = FN_UMOWY_DOWOLNY_TYP(TYP_WAZ);
    IF (TYP_UMOWY = 0) THEN
    BEGIN
        PROC_OD = 0;
        PROC_UN = 0;
    END
    -- Each window as the months it starts in and ends before (the totals hold only
    -- weighings inside the validity the windows are cut to).
    M_1 = CAST(OD_1 AS DATE); M_1 = DATEADD(1 - EXTRACT(DAY FROM M_1) DAY TO M_1);
    M_2 = CAST(OD_2 AS DATE); M_2 = DATEADD(1 - EXTRACT(DAY FROM M_2) DAY TO M_2);
    M_3 = CAST(OD_3 AS DATE); M_3 = DATEADD(1 - EXTRACT(DAY FROM M_3) DAY TO M_3);
    OD = MINVALUE(COALESCE(M_1, M_2, M_3), COALESCE(M_2, M_3, M_1), COALESCE(M_3, M_1, M_2));
    DO_ = MAXVALUE(COALESCE(DO_1, DO_2, DO_3), COALESCE(DO_2, DO_3, DO_1), COALESCE(DO_3, DO_1, DO_2));
    IF (M_1 IS NULL) THEN BEGIN M_1 = OD; DO_1 = OD; END
    IF (M_2 IS NULL) THEN BEGIN M_2 = OD; DO_2 = OD; END
    IF (M_3 IS NULL) THEN BEGIN M_3 = OD; DO_3 = OD; END
    SELECT COALESCE(SUM(IIF(S.MIESIAC >= :M_1 AND S.MIESIAC < :DO_1, S.MASA, 0)), 0),
           COALESCE(SUM(IIF(S.MIESIAC >= :M_1 AND S.MIESIAC < :DO_1, S.MASA_ZAPLACONO, 0)), 0),
           COALESCE(SUM(IIF(S.MIESIAC >= :M_2 AND S.MIESIAC < :DO_2, S.MASA, 0)), 0),
           COALESCE(SUM(IIF(S.MIESIAC >= :M_2 AND S.MIESIAC < :DO_2, S.MASA_ZAPLACONO, 0)), 0),
           COALESCE(SUM(IIF(S.MIESIAC >= :M_3 AND S.MIESIAC < :DO_3, S.MASA, 0)), 0),
           COALESCE(SUM(IIF(S.MIESIAC >= :M_3 AND S.MIESIAC < :DO_3, S.MASA_ZAPLACONO, 0)), 0)
      FROM UMOWY_SUMY S
     WHERE S.ID_UMOWY = :ID_UMOWY AND S.ZAKRES = :ZAKRES AND S.ID_ZAKRESU = :ID_ZAKRESU
       AND S.MIESIAC >= :OD AND S.MIESIAC < :DO_
       AND (:DOWOLNY OR S.TYP_KWITU = :TYP_WAZ)
      INTO :MASA_1, :ZAPL_1, :MASA_2, :ZAPL_2, :MASA_3, :ZAPL_3;
    IF (PROC_OD > 0 OR PROC_UN > 0) THEN
        FOR SELECT DISTINCT P.ID_PRODUKT FROM UMOWY_POZYCJE P
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT > 0
               AND (:ZAKRES = 3 OR (:ZAKRES = 1 AND P.ID_PRODUKT = :ID_ZAKRESU)
                    OR (:ZAKRES = 2 AND P.ID_UMOWY_POZYCJE_GRUPY = :ID_ZAKRESU))
              INTO :PRODUKT
        DO
        BEGIN
            EXECUTE PROCEDURE PR_UMOWY_PROCESY_PRODUKT(:PROC_OD, :PROC_UN, :PRODUKT, :OD_1, :DO_1, :OD_2, :DO_2,
                                                       :OD_3, :DO_3, :POMIN_OPER)
                RETURNING_VALUES :S1, :S2, :S3;
            MASA_1 = MASA_1 + S1;
            MASA_2 = MASA_2 + S2;
            MASA_3 = MASA_3 + S3;
        END
END^

-- The limit check, as before (one row per limit above 0 of the live agreements of the
-- kind valid on the date with a live line of the product, of the customer, process,
-- store and dictionary-four entry asked; TYP_WYNIK 1 line, 2 group, 3 and 4 the
-- agreement's first and second limit), reading the running totals.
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
    DECLARE POMIN INTEGER;
    DECLARE DZIEN DATE;
    DECLARE V_OD TIMESTAMP;
    DECLARE V_DO TIMESTAMP;
    DECLARE M_OD TIMESTAMP;
    DECLARE M_DO TIMESTAMP;
    DECLARE Y_OD TIMESTAMP;
    DECLARE Y_DO TIMESTAMP;
    DECLARE S_V NUMERIC(18, 2);
    DECLARE S_VZ NUMERIC(18, 2);
    DECLARE S_M NUMERIC(18, 2);
    DECLARE S_MZ NUMERIC(18, 2);
    DECLARE S_Y NUMERIC(18, 2);
    DECLARE S_YZ NUMERIC(18, 2);
BEGIN
    DZIEN = CAST(DATA_OPERACJI_IN AS DATE);
    ID_PRODUKT = ID_PRODUKT_IN;
    POMIN = COALESCE(ID_OPER_MAG_IN, 0);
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
        -- The three windows of the date, cut to the validity.
        EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, 0, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :V_OD, :V_DO;
        EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, 1, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :M_OD, :M_DO;
        EXECUTE PROCEDURE PR_UMOWY_OKNO(:ID_UMOWY, 2, :DATA_OPERACJI_IN, 0, 0) RETURNING_VALUES :Y_OD, :Y_DO;

        -- The lines of the product.
        TYP_WYNIK = 1;
        S_V = NULL;
        FOR SELECT COALESCE(P.LIMIT_TYP, 0), P.LIMIT FROM UMOWY_POZYCJE P
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN AND P.LIMIT > 0
             ORDER BY P.ID
              INTO :LIMIT_TYP, :LIMIT
        DO
        BEGIN
            IF (S_V IS NULL) THEN
                EXECUTE PROCEDURE PR_UMOWY_SUMY_OKNA(:ID_UMOWY, 1, :ID_PRODUKT_IN, :V_OD, :V_DO, :M_OD, :M_DO,
                                                     :Y_OD, :Y_DO, :POMIN)
                    RETURNING_VALUES :S_V, :S_VZ, :S_M, :S_MZ, :S_Y, :S_YZ;
            PRZYJETO = DECODE(LIMIT_TYP, 1, S_M, 2, S_Y, 3, S_Y, 4, S_Y, S_V);
            MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, S_MZ, 2, S_YZ, 3, S_YZ, 4, S_YZ, S_VZ);
            SUSPEND;
        END
        -- Their joint limits.
        TYP_WYNIK = 2;
        FOR SELECT DISTINCT G.ID, G.LIMIT, COALESCE(G.LIMIT_TYP, 0) FROM UMOWY_POZYCJE P
              JOIN UMOWY_POZYCJE_GRUPY G ON G.ID = P.ID_UMOWY_POZYCJE_GRUPY
             WHERE P.ID_UMOWY = :ID_UMOWY AND P.USUNIETY = 0 AND P.ID_PRODUKT = :ID_PRODUKT_IN
               AND G.USUNIETY = 0 AND G.LIMIT > 0
             ORDER BY G.ID
              INTO :ELEM, :LIMIT, :LIMIT_TYP
        DO
        BEGIN
            EXECUTE PROCEDURE PR_UMOWY_SUMY_OKNA(:ID_UMOWY, 2, :ELEM, :V_OD, :V_DO, :M_OD, :M_DO, :Y_OD, :Y_DO, :POMIN)
                RETURNING_VALUES :S_V, :S_VZ, :S_M, :S_MZ, :S_Y, :S_YZ;
            PRZYJETO = DECODE(LIMIT_TYP, 1, S_M, 2, S_Y, 3, S_Y, 4, S_Y, S_V);
            MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, S_MZ, 2, S_YZ, 3, S_YZ, 4, S_YZ, S_VZ);
            SUSPEND;
        END
        -- The agreement's own two limits.
        IF (U_LIMIT > 0 OR U_LIMIT_2 > 0) THEN
        BEGIN
            EXECUTE PROCEDURE PR_UMOWY_SUMY_OKNA(:ID_UMOWY, 3, 0, :V_OD, :V_DO, :M_OD, :M_DO, :Y_OD, :Y_DO, :POMIN)
                RETURNING_VALUES :S_V, :S_VZ, :S_M, :S_MZ, :S_Y, :S_YZ;
            IF (U_LIMIT > 0) THEN
            BEGIN
                TYP_WYNIK = 3;
                LIMIT = U_LIMIT;
                LIMIT_TYP = U_LIMIT_TYP;
                PRZYJETO = DECODE(LIMIT_TYP, 1, S_M, 2, S_Y, 3, S_Y, 4, S_Y, S_V);
                MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, S_MZ, 2, S_YZ, 3, S_YZ, 4, S_YZ, S_VZ);
                SUSPEND;
            END
            IF (U_LIMIT_2 > 0) THEN
            BEGIN
                TYP_WYNIK = 4;
                LIMIT = U_LIMIT_2;
                LIMIT_TYP = U_LIMIT_TYP_2;
                PRZYJETO = DECODE(LIMIT_TYP, 1, S_M, 2, S_Y, 3, S_Y, 4, S_Y, S_V);
                MASA_ZAPLACONO = DECODE(LIMIT_TYP, 1, S_MZ, 2, S_YZ, 3, S_YZ, 4, S_YZ, S_VZ);
                SUSPEND;
            END
        END
    END
END^

SET TERM ; ^

-- What the station already holds.
EXECUTE PROCEDURE PR_UMOWY_SUMY_PRZELICZ(0);
