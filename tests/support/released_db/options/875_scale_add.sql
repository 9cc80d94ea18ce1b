-- Adds a scale (ID 0: a new row with the next id) or replaces the named scale's
-- name, flag and kind; returns the scale's id.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_WAGI_DODAJ (
    ID        INTEGER,
    NAZWA     VARCHAR(100),
    AKTYWNA   SMALLINT,
    TYP_WAGI  SMALLINT)
RETURNS (
    NEW_ID    INTEGER)
AS
BEGIN
    IF (ID IS NULL OR ID <= 0) THEN
    BEGIN
        NEW_ID = GEN_ID(GEN_WAGI_ID, 1);
        INSERT INTO WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) VALUES (:NEW_ID, :NAZWA, :AKTYWNA, :TYP_WAGI);
    END
    ELSE
    BEGIN
        NEW_ID = ID;
        UPDATE OR INSERT INTO WAGI (ID, NAZWA, AKTYWNA, TYP_WAGI) VALUES (:NEW_ID, :NAZWA, :AKTYWNA, :TYP_WAGI)
            MATCHING (ID);
    END
END^

SET TERM ; ^
