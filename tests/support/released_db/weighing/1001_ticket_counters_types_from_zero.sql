-- Ticket counters kept per weighing type (NUMERACJA_KWITOW.TYP_KWITU) follow the
-- weighing types numbered from 0. A database that kept such counters before its types
-- were renumbered (its counters came with an earlier upgrade than the renumbering)
-- still holds them under the old ids, 1 the intake to 4 the other weighings, which the
-- renumbering of the weighings did not reach; a database whose types were renumbered
-- first has only counters of the new ids and is left alone.
--
-- Without a weighing stored since the renumbering, each old counter moves one id down
-- as it is. Otherwise the weighings since then have counted on under the new ids
-- already (an issue, now 1, on the old intake's counter): each type's counter then
-- goes on after the higher of its old and its new count, so that no number under a
-- type, nor a "type/number" ticket, is given twice.

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE T_COUNTERS TIMESTAMP;
    DECLARE T_TYPES TIMESTAMP;
    DECLARE I INTEGER;
    DECLARE L INTEGER;
    DECLARE R INTEGER;
    DECLARE K INTEGER;
    DECLARE M INTEGER;
    DECLARE D INTEGER;
    DECLARE N INTEGER;
BEGIN
    T_COUNTERS = NULL;
    T_TYPES = NULL;
    SELECT H.APPLIED_AT FROM VYK_SCHEMA_HISTORY H
     WHERE H.SCRIPT_NAME = 'weighing/992_ticket_numbers.sql' INTO :T_COUNTERS;
    SELECT H.APPLIED_AT FROM VYK_SCHEMA_HISTORY H
     WHERE H.SCRIPT_NAME = 'weighing/974_weighing_types_from_zero.sql' INTO :T_TYPES;
    IF (:T_COUNTERS IS NULL OR :T_TYPES IS NULL OR :T_COUNTERS >= :T_TYPES) THEN
        EXIT;
    IF (NOT EXISTS (SELECT 1 FROM WAZENIA W
                     WHERE W.DATA_WJAZD >= :T_TYPES OR W.DATA_WYJAZD >= :T_TYPES)) THEN
    BEGIN
        -- In ascending order, so that each id is free when the next one moves onto it.
        I = 1;
        WHILE (:I <= 4) DO
        BEGIN
            UPDATE NUMERACJA_KWITOW X SET X.TYP_KWITU = :I - 1 WHERE X.TYP_KWITU = :I;
            I = I + 1;
        END
        EXIT;
    END
    -- Type I takes the higher of its own count and the old count of its meaning (I + 1),
    -- read before it changes (ascending: row I + 1 is still as it was).
    I = 0;
    WHILE (:I < 4) DO
    BEGIN
        FOR SELECT X.ID_LICENCJA, X.ROK, X.ID_KLIENT, X.MIESIAC, X.DZIEN, X.MAX_NBR_KWITU
              FROM NUMERACJA_KWITOW X WHERE X.TYP_KWITU = :I + 1
              INTO :L, :R, :K, :M, :D, :N
        DO
        BEGIN
            UPDATE NUMERACJA_KWITOW X SET X.MAX_NBR_KWITU = MAXVALUE(X.MAX_NBR_KWITU, :N)
             WHERE X.ID_LICENCJA = :L AND X.ROK = :R AND X.ID_KLIENT IS NOT DISTINCT FROM :K
               AND X.MIESIAC IS NOT DISTINCT FROM :M AND X.DZIEN IS NOT DISTINCT FROM :D
               AND X.TYP_KWITU = :I;
            IF (ROW_COUNT = 0) THEN
                INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, TYP_KWITU, MAX_NBR_KWITU)
                VALUES (:L, :R, :K, :M, :D, :I, :N);
        END
        I = I + 1;
    END
END^

SET TERM ; ^
