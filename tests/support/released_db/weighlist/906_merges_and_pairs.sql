-- Merging two stored weighings into one two-pass weighing and undoing it, the pairs
-- (links) between weighings, the stored versions of an edited weighing and whether a
-- weighing was sent.
--
-- A merge keeps the first weighing, which gets the second one's pass as its exit,
-- and marks the second deleted. What the merge changed in the first weighing is kept
-- in WAZENIA_POLACZONE, so the merge can be undone: the first weighing gets back its
-- own values and the second one is no longer deleted.
--
-- A pair links weighings through WAZENIA.LACZ_ID_WAZENIA: a pair of two weighings
-- (one join each) names each other; weighings assigned to one weighing (many joins)
-- name it. WAZENIA_LACZENIE keeps who linked or unlinked what, and when.

CREATE GENERATOR GEN_WAZENIA_POLACZONE_ID;
CREATE GENERATOR GEN_WAZENIA_LACZENIE_ID;

CREATE TABLE WAZENIA_POLACZONE (
    ID                        INTEGER NOT NULL,
    ID_WAZENIA                INTEGER NOT NULL,
    ID_WAZENIA_2              INTEGER NOT NULL,
    DATA                      TIMESTAMP,
    ID_USER                   INTEGER,
    RODZ_WAZENIA              SMALLINT,
    CIEZAR_WYJAZD             DECIMAL(18, 2),
    DATA_WYJAZD               TIMESTAMP,
    DSD_NBR_WYJAZD            INTEGER,
    NR_WAGI_WYJAZD            INTEGER,
    TARA_SAMOCHODU            DECIMAL(18, 2),
    NETTO                     DECIMAL(18, 2),
    NETTO_BEZ_ZANIECZYSZCZEN  DECIMAL(18, 2),
    NETTO_BEZ_OPAKOWAN        DECIMAL(18, 2),
    REJESTRACJA_SAMOCHODU     VARCHAR(50),
    ID_OPERATOR_WYJAZD        INTEGER,
    USUNIETY                  SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAZENIA_POLACZONE PRIMARY KEY (ID)
);
CREATE INDEX IX_WAZENIA_POLACZONE_WGT ON WAZENIA_POLACZONE (ID_WAZENIA);

CREATE TABLE WAZENIA_LACZENIE (
    ID            INTEGER NOT NULL,
    ID_WAZENIA_1  INTEGER,
    ID_WAZENIA_2  INTEGER NOT NULL,
    ID_USER       INTEGER,
    DATA          TIMESTAMP,
    USUNIETY      SMALLINT DEFAULT 0,
    CONSTRAINT PK_WAZENIA_LACZENIE PRIMARY KEY (ID)
);
CREATE INDEX IX_WAZENIA_LACZENIE_2 ON WAZENIA_LACZENIE (ID_WAZENIA_2);
CREATE INDEX IX_WAZENIA_LACZ_ID ON WAZENIA (LACZ_ID_WAZENIA);

CREATE EXCEPTION EX_WAZENIE_NIE_DO_PAROWANIA 'A weighing cannot be paired with itself or with a weighing that does not exist';

SET TERM ^ ;

-- Two open first weighings of one vehicle, or two single weighings, become one
-- two-pass weighing: ID_1 stays, with its entry and the pass of ID_2 as its exit;
-- ID_2 is deleted. Both must be of the same kind (1 or 3), not deleted, not booked
-- and undivided, else NEW_ID is 0 and nothing changes.
CREATE OR ALTER PROCEDURE PR_POLACZ_WAZENIA (
    ID_1               INTEGER,
    ID_2               INTEGER,
    NR_REJ             VARCHAR(200),
    ID_OPERATOR        INTEGER,
    OPERATOR_IMIE      VARCHAR(255),
    OPERATOR_NAZWISKO  VARCHAR(255),
    ZAOKRAGLENIE       DECIMAL(18, 2))
RETURNS (
    NEW_ID   INTEGER,
    NR_WAGI  INTEGER)
AS
    DECLARE M1 DECIMAL(18, 2);
    DECLARE M2 DECIMAL(18, 2);
    DECLARE D2 TIMESTAMP;
    DECLARE DSD2 INTEGER;
    DECLARE WAGA2 INTEGER;
    DECLARE RODZ1 SMALLINT;
    DECLARE RODZ2 SMALLINT;
    DECLARE N INTEGER;
BEGIN
    NEW_ID = 0;
    NR_WAGI = 0;
    IF (ID_1 IS NULL OR ID_2 IS NULL OR ID_1 = ID_2) THEN
        EXIT;
    SELECT COUNT(*) FROM WAZENIA W
     WHERE W.ID IN (:ID_1, :ID_2) AND W.RODZ_WAZENIA IN (1, 3) AND COALESCE(W.USUNIETY, 0) = 0
       AND COALESCE(W.CZY_ZAKSIEGOWANO, 0) = 0 AND W.ID_PODZIAL_WAZENIA IS NULL
      INTO :N;
    IF (N <> 2) THEN
        EXIT;
    SELECT W.RODZ_WAZENIA, W.CIEZAR_WJAZD, W.NR_WAGI FROM WAZENIA W WHERE W.ID = :ID_1 WITH LOCK
      INTO :RODZ1, :M1, :NR_WAGI;
    SELECT W.RODZ_WAZENIA, W.CIEZAR_WJAZD, W.DATA_WJAZD, W.DSD_NBR_WJAZD, W.NR_WAGI FROM WAZENIA W
     WHERE W.ID = :ID_2 WITH LOCK
      INTO :RODZ2, :M2, :D2, :DSD2, :WAGA2;
    IF (RODZ1 <> RODZ2) THEN
    BEGIN
        NR_WAGI = 0;
        EXIT;
    END
    -- What the merge changes, to undo it.
    INSERT INTO WAZENIA_POLACZONE (ID, ID_WAZENIA, ID_WAZENIA_2, DATA, ID_USER, RODZ_WAZENIA, CIEZAR_WYJAZD,
                                   DATA_WYJAZD, DSD_NBR_WYJAZD, NR_WAGI_WYJAZD, TARA_SAMOCHODU, NETTO,
                                   NETTO_BEZ_ZANIECZYSZCZEN, NETTO_BEZ_OPAKOWAN, REJESTRACJA_SAMOCHODU,
                                   ID_OPERATOR_WYJAZD, USUNIETY)
    SELECT NEXT VALUE FOR GEN_WAZENIA_POLACZONE_ID, W.ID, :ID_2, CAST('NOW' AS TIMESTAMP), :ID_OPERATOR,
           W.RODZ_WAZENIA, W.CIEZAR_WYJAZD, W.DATA_WYJAZD, W.DSD_NBR_WYJAZD, W.NR_WAGI_WYJAZD, W.TARA_SAMOCHODU,
           W.NETTO, W.NETTO_BEZ_ZANIECZYSZCZEN, W.NETTO_BEZ_OPAKOWAN, W.REJESTRACJA_SAMOCHODU,
           W.ID_OPERATOR_WYJAZD, 0
      FROM WAZENIA W WHERE W.ID = :ID_1;
    UPDATE WAZENIA W
       SET RODZ_WAZENIA = 2, CIEZAR_WYJAZD = :M2, DATA_WYJAZD = :D2, DSD_NBR_WYJAZD = :DSD2, NR_WAGI_WYJAZD = :WAGA2,
           TARA_SAMOCHODU = IIF(:RODZ1 = 3, 0, W.TARA_SAMOCHODU),
           NETTO = FN_ZAOKRAGLIJ(ABS(:M1 - :M2), :ZAOKRAGLENIE),
           NETTO_BEZ_ZANIECZYSZCZEN = FN_ZAOKRAGLIJ(ABS(:M1 - :M2), :ZAOKRAGLENIE),
           NETTO_BEZ_OPAKOWAN = FN_ZAOKRAGLIJ(ABS(:M1 - :M2), :ZAOKRAGLENIE),
           REJESTRACJA_SAMOCHODU = :NR_REJ, ID_OPERATOR_WYJAZD = :ID_OPERATOR
     WHERE W.ID = :ID_1;
    UPDATE WAZENIA W SET USUNIETY = 1 WHERE W.ID = :ID_2;
    NEW_ID = ID_1;
    NR_WAGI = COALESCE(NR_WAGI, 0);
END^

-- Undoes the last merge of two weighings of the kind RODZ_WAZENIA (3: two single
-- weighings) into the weighing: it gets back the values it had before (its kind,
-- exit, tare, nets, plate), and the weighing merged into it is no longer deleted.
-- STATUS 1 when undone; 0 when the weighing is no such merge, or no longer the
-- merged two-pass weighing (deleted or booked since).
CREATE OR ALTER PROCEDURE PR_ROZLACZ_WAZENIA (
    ID_WAZENIA    INTEGER,
    RODZ_WAZENIA  SMALLINT)
RETURNS (
    STATUS  INTEGER)
AS
    DECLARE ID_P INTEGER;
    DECLARE ID_2 INTEGER;
    DECLARE N INTEGER;
BEGIN
    STATUS = 0;
    SELECT FIRST 1 P.ID, P.ID_WAZENIA_2 FROM WAZENIA_POLACZONE P
     WHERE P.ID_WAZENIA = :ID_WAZENIA AND COALESCE(P.USUNIETY, 0) = 0 AND P.RODZ_WAZENIA = :RODZ_WAZENIA
     ORDER BY P.ID DESC
      INTO :ID_P, :ID_2;
    IF (ID_P IS NULL) THEN
        EXIT;
    SELECT COUNT(*) FROM WAZENIA W
     WHERE W.ID = :ID_WAZENIA AND W.RODZ_WAZENIA = 2 AND COALESCE(W.USUNIETY, 0) = 0
       AND COALESCE(W.CZY_ZAKSIEGOWANO, 0) = 0
      INTO :N;
    IF (N = 0) THEN
        EXIT;
    MERGE INTO WAZENIA W
    USING (SELECT * FROM WAZENIA_POLACZONE P WHERE P.ID = :ID_P) P ON W.ID = :ID_WAZENIA
    WHEN MATCHED THEN UPDATE SET
        RODZ_WAZENIA = P.RODZ_WAZENIA, CIEZAR_WYJAZD = P.CIEZAR_WYJAZD,
        DATA_WYJAZD = P.DATA_WYJAZD, DSD_NBR_WYJAZD = P.DSD_NBR_WYJAZD, NR_WAGI_WYJAZD = P.NR_WAGI_WYJAZD,
        TARA_SAMOCHODU = P.TARA_SAMOCHODU, NETTO = P.NETTO, NETTO_BEZ_ZANIECZYSZCZEN = P.NETTO_BEZ_ZANIECZYSZCZEN,
        NETTO_BEZ_OPAKOWAN = P.NETTO_BEZ_OPAKOWAN, REJESTRACJA_SAMOCHODU = P.REJESTRACJA_SAMOCHODU,
        ID_OPERATOR_WYJAZD = P.ID_OPERATOR_WYJAZD;
    UPDATE WAZENIA W SET USUNIETY = 0 WHERE W.ID = :ID_2;
    UPDATE WAZENIA_POLACZONE P SET USUNIETY = 1 WHERE P.ID = :ID_P;
    STATUS = 1;
END^

-- Pairs ID_WAZENIA_2 with ID_WAZENIA_1, or (USUNIETY 1) takes ID_WAZENIA_2 out of its
-- pair. With ONLY_ONE_JOIN 1 the two weighings name each other and lose any partner
-- they had; otherwise ID_WAZENIA_2 is assigned to ID_WAZENIA_1 (which may have many).
-- COPY_DATA 1 gives ID_WAZENIA_2 the vehicle, customer and dictionary values of
-- ID_WAZENIA_1.
CREATE OR ALTER PROCEDURE WAZENIA_LACZENIE_INSERT_UPDATE (
    ID_WAZENIA_1   INTEGER,
    ID_WAZENIA_2   INTEGER,
    ONLY_ONE_JOIN  INTEGER,
    COPY_DATA      INTEGER,
    ID_USER        INTEGER,
    USUNIETY       INTEGER)
RETURNS (
    NEW_ID INTEGER)
AS
    DECLARE OLD_2 INTEGER;
    DECLARE OLD_1 INTEGER;
    DECLARE N INTEGER;
BEGIN
    IF (ID_WAZENIA_2 IS NULL) THEN
        EXCEPTION EX_WAZENIE_NIE_DO_PAROWANIA;
    SELECT W.LACZ_ID_WAZENIA FROM WAZENIA W WHERE W.ID = :ID_WAZENIA_2 WITH LOCK INTO :OLD_2;
    IF (ROW_COUNT = 0) THEN
        EXCEPTION EX_WAZENIE_NIE_DO_PAROWANIA;
    IF (COALESCE(USUNIETY, 0) > 0) THEN
    BEGIN
        -- Out of its pair: the partner that named it forgets it too.
        UPDATE WAZENIA W SET LACZ_ID_WAZENIA = NULL WHERE W.ID = :OLD_2 AND W.LACZ_ID_WAZENIA = :ID_WAZENIA_2;
        UPDATE WAZENIA W SET LACZ_ID_WAZENIA = NULL WHERE W.ID = :ID_WAZENIA_2;
    END
    ELSE
    BEGIN
        SELECT COUNT(*) FROM WAZENIA W WHERE W.ID = :ID_WAZENIA_1 INTO :N;
        IF (N = 0 OR ID_WAZENIA_1 = ID_WAZENIA_2) THEN
            EXCEPTION EX_WAZENIE_NIE_DO_PAROWANIA;
        IF (COALESCE(ONLY_ONE_JOIN, 0) > 0) THEN
        BEGIN
            SELECT W.LACZ_ID_WAZENIA FROM WAZENIA W WHERE W.ID = :ID_WAZENIA_1 WITH LOCK INTO :OLD_1;
            UPDATE WAZENIA W SET LACZ_ID_WAZENIA = NULL
             WHERE W.ID IN (:OLD_1, :OLD_2) AND W.LACZ_ID_WAZENIA IN (:ID_WAZENIA_1, :ID_WAZENIA_2);
            UPDATE WAZENIA W SET LACZ_ID_WAZENIA = :ID_WAZENIA_2 WHERE W.ID = :ID_WAZENIA_1;
        END
        UPDATE WAZENIA W SET LACZ_ID_WAZENIA = :ID_WAZENIA_1 WHERE W.ID = :ID_WAZENIA_2;
        IF (COALESCE(COPY_DATA, 0) > 0) THEN
            MERGE INTO WAZENIA W
            USING (SELECT * FROM WAZENIA S WHERE S.ID = :ID_WAZENIA_1) S ON W.ID = :ID_WAZENIA_2
            WHEN MATCHED THEN UPDATE SET
                REJESTRACJA_SAMOCHODU = S.REJESTRACJA_SAMOCHODU, NR_NACZEPY = S.NR_NACZEPY, ID_KLIENT = S.ID_KLIENT,
                KOD_FIRMY = S.KOD_FIRMY, NAZWA_FIRMY = S.NAZWA_FIRMY, ID_TAB_1 = S.ID_TAB_1, KOD1 = S.KOD1,
                WARTOSC1 = S.WARTOSC1, ID_TAB_2 = S.ID_TAB_2, KOD2 = S.KOD2, WARTOSC2 = S.WARTOSC2,
                ID_TAB_3 = S.ID_TAB_3, KOD3 = S.KOD3, WARTOSC3 = S.WARTOSC3, ID_TAB_4 = S.ID_TAB_4, KOD4 = S.KOD4,
                WARTOSC4 = S.WARTOSC4, ID_TAB_5 = S.ID_TAB_5, KOD5 = S.KOD5, WARTOSC5 = S.WARTOSC5,
                ID_TAB_6 = S.ID_TAB_6, KOD6 = S.KOD6, WARTOSC6 = S.WARTOSC6, ID_TAB_7 = S.ID_TAB_7, KOD7 = S.KOD7,
                WARTOSC7 = S.WARTOSC7, ID_TAB_8 = S.ID_TAB_8, KOD8 = S.KOD8, WARTOSC8 = S.WARTOSC8,
                ID_TAB_9 = S.ID_TAB_9, KOD9 = S.KOD9, WARTOSC9 = S.WARTOSC9, ID_TAB_10 = S.ID_TAB_10,
                KOD10 = S.KOD10, WARTOSC10 = S.WARTOSC10, ID_TAB_11 = S.ID_TAB_11, KOD11 = S.KOD11,
                WARTOSC11 = S.WARTOSC11;
    END
    NEW_ID = NEXT VALUE FOR GEN_WAZENIA_LACZENIE_ID;
    INSERT INTO WAZENIA_LACZENIE (ID, ID_WAZENIA_1, ID_WAZENIA_2, ID_USER, DATA, USUNIETY)
    VALUES (:NEW_ID, NULLIF(:ID_WAZENIA_1, 0), :ID_WAZENIA_2, :ID_USER, CAST('NOW' AS TIMESTAMP),
            COALESCE(:USUNIETY, 0));
END^

-- A stored version of a weighing: the values its fields had before the change ID of
-- its history (that change and every later one undone), one row per such field, the
-- earliest change of a field last; a first row without a field names the weighing
-- and the time of the change. FLAG tells a change of the data (1) from one of the
-- state (0); both show the weighing as it was before.
CREATE OR ALTER PROCEDURE PR_POBIERZ_MODYFIKACJE_BY_ID (
    ID    INTEGER,
    FLAG  INTEGER)
RETURNS (
    ID_WAZENIA        INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP,
    POLE              VARCHAR(63),
    WARTOSC           VARCHAR(1000))
AS
BEGIN
    SELECT L.ID_WAZENIA, L.DATA FROM LOGS L WHERE L.ID = :ID AND L.TYP = 4 INTO :ID_WAZENIA, :DATA_MODYFIKACJI;
    IF (ID_WAZENIA IS NULL) THEN
        EXIT;
    POLE = NULL;
    WARTOSC = NULL;
    SUSPEND;
    FOR SELECT Z.POLE, Z.STARA_WARTOSC
          FROM LOGS_ZMIANY Z
          JOIN LOGS L ON L.ID = Z.ID_LOG
         WHERE Z.ID_WAZENIA = :ID_WAZENIA AND L.ID >= :ID
         ORDER BY L.ID DESC, Z.ID DESC
          INTO :POLE, :WARTOSC
    DO
        SUSPEND;
END^

-- Whether a weighing was sent to an outside system (TRYB 0: its flag is 1) or is
-- known as not sent (TRYB 1: its flag is 0): WYNIK 1 or 0 (0 for a flag never set);
-- -1 for a weighing that does not exist.
CREATE OR ALTER PROCEDURE PR_SPRAWDZ_CZY_WYSLANO (
    ID_WAZENIA  INTEGER,
    TRYB        INTEGER)
RETURNS (
    WYNIK  INTEGER)
AS
    DECLARE FLAGA SMALLINT;
BEGIN
    WYNIK = -1;
    SELECT W.CZY_WYSLANO FROM WAZENIA W WHERE W.ID = :ID_WAZENIA INTO :FLAGA;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    WYNIK = IIF(COALESCE(TRYB, 0) = 1, IIF(FLAGA IS NOT DISTINCT FROM 0, 1, 0), IIF(FLAGA IS NOT DISTINCT FROM 1, 1, 0));
END^

SET TERM ; ^
