-- The current definition of every procedure and function that belongs to this folder, one each.
-- Applied after the numbered steps on every set-up and upgrade that runs a step or
-- finds these files changed (db/README.md); change the object here, never in a step.

SET TERM ^ ;

-- Passages of a period (an empty bound is open), newest first. NR_REJ_IN is a part
-- of the plate, matched without regard to case and taken as it stands (no
-- wildcards). BRAMA_TYP: 0 every passage,
-- 1 entry control (entries), 2 gates opened by hand. ID_IN above 0 gives that one
-- passage only.
CREATE OR ALTER PROCEDURE BRAMA_SELECT (
    ID_IN      INTEGER,
    DATA_OD    TIMESTAMP,
    DATA_DO    TIMESTAMP,
    NR_REJ_IN  VARCHAR(200),
    BRAMA_TYP  SMALLINT)
RETURNS (
    ID                INTEGER,
    NR_REJESTRACYJNY  VARCHAR(200),
    DATA_PRZEJAZDU    TIMESTAMP,
    KIERUNEK          INTEGER,
    ROZPOZNANO        SMALLINT,
    WERYFIKACJA       SMALLINT,
    SCIEZKA           VARCHAR(1020),
    NAZWA_WAGI        VARCHAR(200),
    OTWARCIE_RECZNE   SMALLINT,
    NR_SZLABANU       SMALLINT)
AS
DECLARE VARIABLE PLATE VARCHAR(200);
BEGIN
    PLATE = TRIM(COALESCE(NR_REJ_IN, ''));
    FOR SELECT B.ID, B.NR_REJESTRACYJNY, B.DATA_PRZEJAZDU, B.KIERUNEK, B.ROZPOZNANO, B.WERYFIKACJA,
               B.SCIEZKA, B.NAZWA_WAGI, B.OTWARCIE_RECZNE, B.NR_SZLABANU
          FROM BRAMA B
         WHERE B.DATA_PRZEJAZDU >= COALESCE(:DATA_OD, CAST('1900-01-01' AS TIMESTAMP))
           AND B.DATA_PRZEJAZDU <= COALESCE(:DATA_DO, CAST('9999-12-31' AS TIMESTAMP))
           AND (COALESCE(:ID_IN, 0) <= 0 OR B.ID = :ID_IN)
           AND COALESCE(B.NR_REJESTRACYJNY, '') CONTAINING :PLATE
           AND (COALESCE(:BRAMA_TYP, 0) = 0
                OR (:BRAMA_TYP = 1 AND B.KIERUNEK = 1)
                OR (:BRAMA_TYP = 2 AND B.OTWARCIE_RECZNE = 1))
         ORDER BY B.DATA_PRZEJAZDU DESC
          INTO :ID, :NR_REJESTRACYJNY, :DATA_PRZEJAZDU, :KIERUNEK, :ROZPOZNANO, :WERYFIKACJA,
               :SCIEZKA, :NAZWA_WAGI, :OTWARCIE_RECZNE, :NR_SZLABANU
    DO
        SUSPEND;
END^

SET TERM ; ^
