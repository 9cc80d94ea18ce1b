-- Vehicles in transit: ending an open first weighing without a second one, merging
-- two open first weighings of one vehicle into one two-pass weighing; and the plate
-- list of the stored weighings for the vehicle chooser.

SET TERM ^ ;

-- Ends one open first-weighing row (a part of a divided weighing is one row): the
-- weighing is closed with its entry mass as exit mass and a net of 0. STATUS 1 when
-- the row was open and is now closed, 0 when it was not open (already completed,
-- deleted or unknown): the caller then rolls the whole weighing back.
CREATE OR ALTER PROCEDURE PR_ZAKONCZ_WAZENIE (
    ID            INTEGER,
    ZAOKRAGLENIE  DECIMAL(18, 2))
RETURNS (
    STATUS INTEGER)
AS
    DECLARE PODZIAL INTEGER;
    DECLARE TERAZ TIMESTAMP;
BEGIN
    STATUS = 0;
    TERAZ = CAST('NOW' AS TIMESTAMP);
    PODZIAL = NULL;
    SELECT W.ID_PODZIAL_WAZENIA FROM WAZENIA W
     WHERE W.ID = :ID AND W.RODZ_WAZENIA = 1 AND COALESCE(W.USUNIETY, 0) = 0
      WITH LOCK
      INTO :PODZIAL;
    IF (ROW_COUNT = 0) THEN
        EXIT;
    UPDATE WAZENIA W
       SET RODZ_WAZENIA = 2, CIEZAR_WYJAZD = W.CIEZAR_WJAZD, DATA_WYJAZD = :TERAZ, NETTO = 0,
           NETTO_BEZ_ZANIECZYSZCZEN = 0, NETTO_BEZ_OPAKOWAN = 0
     WHERE W.ID = :ID;
    STATUS = ROW_COUNT;
    IF (PODZIAL IS NOT NULL) THEN
        UPDATE PODZIAL_WAZENIA P
           SET RODZ_WAZENIA = 2, CIEZAR_WYJAZD = P.CIEZAR_WJAZD, DATA_WYJAZD = :TERAZ, NETTO = 0
         WHERE P.ID = :PODZIAL AND COALESCE(P.RODZ_WAZENIA, 1) = 1;
END^

-- Two open first weighings of one vehicle become one two-pass weighing: ID_1 stays,
-- with its entry and the entry of ID_2 as its exit; ID_2 is deleted. Both must be open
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
    DECLARE N INTEGER;
BEGIN
    NEW_ID = 0;
    NR_WAGI = 0;
    IF (ID_1 IS NULL OR ID_2 IS NULL OR ID_1 = ID_2) THEN
        EXIT;
    SELECT COUNT(*) FROM WAZENIA W
     WHERE W.ID IN (:ID_1, :ID_2) AND W.RODZ_WAZENIA = 1 AND COALESCE(W.USUNIETY, 0) = 0
       AND W.ID_PODZIAL_WAZENIA IS NULL
      INTO :N;
    IF (N <> 2) THEN
        EXIT;
    SELECT W.CIEZAR_WJAZD, W.NR_WAGI FROM WAZENIA W WHERE W.ID = :ID_1 WITH LOCK INTO :M1, :NR_WAGI;
    SELECT W.CIEZAR_WJAZD, W.DATA_WJAZD, W.DSD_NBR_WJAZD, W.NR_WAGI FROM WAZENIA W WHERE W.ID = :ID_2 WITH LOCK
      INTO :M2, :D2, :DSD2, :WAGA2;
    UPDATE WAZENIA W
       SET RODZ_WAZENIA = 2, CIEZAR_WYJAZD = :M2, DATA_WYJAZD = :D2, DSD_NBR_WYJAZD = :DSD2, NR_WAGI_WYJAZD = :WAGA2,
           NETTO = FN_ZAOKRAGLIJ(ABS(:M1 - :M2), :ZAOKRAGLENIE),
           NETTO_BEZ_ZANIECZYSZCZEN = FN_ZAOKRAGLIJ(ABS(:M1 - :M2), :ZAOKRAGLENIE),
           NETTO_BEZ_OPAKOWAN = FN_ZAOKRAGLIJ(ABS(:M1 - :M2), :ZAOKRAGLENIE),
           REJESTRACJA_SAMOCHODU = :NR_REJ, ID_OPERATOR_WYJAZD = :ID_OPERATOR
     WHERE W.ID = :ID_1;
    UPDATE WAZENIA W SET USUNIETY = 1 WHERE W.ID = :ID_2;
    NEW_ID = ID_1;
    NR_WAGI = COALESCE(NR_WAGI, 0);
END^

-- The plate and wagon numbers of the stored weighings (deleted ones left out), each
-- once, containing the text; dates bound the entry date when given.
CREATE OR ALTER PROCEDURE PR_LISTA_SAM_WAG (
    TEKST       VARCHAR(200),
    DATA_START  TIMESTAMP,
    DATA_STOP   TIMESTAMP)
RETURNS (
    NR_REJ VARCHAR(200))
AS
BEGIN
    FOR SELECT DISTINCT W.REJESTRACJA_SAMOCHODU FROM WAZENIA W
         WHERE COALESCE(W.USUNIETY, 0) = 0 AND W.REJESTRACJA_SAMOCHODU IS NOT NULL
           AND W.REJESTRACJA_SAMOCHODU <> '' AND W.REJESTRACJA_SAMOCHODU <> '- - -'
           AND (COALESCE(:TEKST, '') = '' OR W.REJESTRACJA_SAMOCHODU CONTAINING :TEKST)
           AND (:DATA_START IS NULL OR W.DATA_WJAZD >= :DATA_START)
           AND (:DATA_STOP IS NULL OR W.DATA_WJAZD <= :DATA_STOP)
         ORDER BY 1
          INTO :NR_REJ
    DO SUSPEND;
END^

SET TERM ; ^
