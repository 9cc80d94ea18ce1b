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

SET TERM ; ^

-- What the station already holds.
EXECUTE PROCEDURE PR_UMOWY_SUMY_PRZELICZ(0);
