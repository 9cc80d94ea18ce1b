-- The axle types as a list as well: with ID_IN above 0 the one type (ID 0 when
-- there is none), otherwise every type not deleted of the country (0: all) whose
-- name or description holds the text (letter case ignored; empty: all), by name.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_OSIE_TYPY_SELECT (
    ID_IN       INTEGER,
    ID_KRAJ_IN  INTEGER,
    TEXT        VARCHAR(100))
RETURNS (
    ID               INTEGER,
    ID_KRAJ          INTEGER,
    TYP_OSI          INTEGER,
    ILOSC_OSI        INTEGER,
    NAZWA            VARCHAR(100),
    OPIS             VARCHAR(255),
    LIMIT_KG         DOUBLE PRECISION,
    TOLERANCJA_KG    DOUBLE PRECISION,
    TOLERANCJA_PROC  DOUBLE PRECISION,
    TOLERANCJA_TYP   SMALLINT,
    LIMIT_KG_MAX     DOUBLE PRECISION)
AS
BEGIN
    IF (ID_IN > 0) THEN
    BEGIN
        ID = 0;
        SELECT FIRST 1 T.ID, T.ID_KRAJ, T.TYP_OSI, T.ILOSC_OSI, T.NAZWA, T.OPIS, T.LIMIT_KG,
               T.TOLERANCJA_KG, T.TOLERANCJA_PROC, T.TOLERANCJA_TYP, T.LIMIT_KG_MAX
          FROM OSIE_TYPY T
         WHERE T.ID = :ID_IN AND T.USUNIETY = 0
          INTO :ID, :ID_KRAJ, :TYP_OSI, :ILOSC_OSI, :NAZWA, :OPIS, :LIMIT_KG,
               :TOLERANCJA_KG, :TOLERANCJA_PROC, :TOLERANCJA_TYP, :LIMIT_KG_MAX;
        IF (ID IS NULL) THEN
            ID = 0;
        SUSPEND;
        EXIT;
    END
    FOR SELECT T.ID, T.ID_KRAJ, T.TYP_OSI, T.ILOSC_OSI, T.NAZWA, T.OPIS, T.LIMIT_KG,
               T.TOLERANCJA_KG, T.TOLERANCJA_PROC, T.TOLERANCJA_TYP, T.LIMIT_KG_MAX
          FROM OSIE_TYPY T
         WHERE T.USUNIETY = 0
           AND (COALESCE(:ID_KRAJ_IN, 0) = 0 OR T.ID_KRAJ = :ID_KRAJ_IN)
           AND (COALESCE(:TEXT, '') = ''
                OR UPPER(T.NAZWA) CONTAINING UPPER(:TEXT) OR UPPER(COALESCE(T.OPIS, '')) CONTAINING UPPER(:TEXT))
         ORDER BY T.NAZWA
          INTO :ID, :ID_KRAJ, :TYP_OSI, :ILOSC_OSI, :NAZWA, :OPIS, :LIMIT_KG,
               :TOLERANCJA_KG, :TOLERANCJA_PROC, :TOLERANCJA_TYP, :LIMIT_KG_MAX
    DO
        SUSPEND;
END^

SET TERM ; ^
