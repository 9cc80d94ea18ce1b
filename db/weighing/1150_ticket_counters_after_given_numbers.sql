-- Ticket counters go on after the numbers already given under their key.
--
-- A weighing that names no enterprise (a new station's, stored before its enterprise
-- was entered) counts under the default enterprise, the first: the counters a database
-- kept for no enterprise join that enterprise's, each key going on after the higher of
-- the two counts.
--
-- Weighings numbered by their own id and year ("ID/year") before the counters came
-- keep their numbers: the plain counter (NUMER/ROK) of each enterprise and year goes on
-- after the highest of them, so that no new weighing carries a number an older one of
-- that year already has.

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE L INTEGER;
    DECLARE R INTEGER;
    DECLARE K INTEGER;
    DECLARE M INTEGER;
    DECLARE D INTEGER;
    DECLARE T INTEGER;
    DECLARE N INTEGER;
BEGIN
    FOR SELECT X.ROK, X.ID_KLIENT, X.MIESIAC, X.DZIEN, X.TYP_KWITU, X.MAX_NBR_KWITU
          FROM NUMERACJA_KWITOW X WHERE X.ID_LICENCJA = 0
          INTO :R, :K, :M, :D, :T, :N
    DO
    BEGIN
        UPDATE NUMERACJA_KWITOW X SET X.MAX_NBR_KWITU = MAXVALUE(X.MAX_NBR_KWITU, :N)
         WHERE X.ID_LICENCJA = 1 AND X.ROK = :R AND X.ID_KLIENT IS NOT DISTINCT FROM :K
           AND X.MIESIAC IS NOT DISTINCT FROM :M AND X.DZIEN IS NOT DISTINCT FROM :D
           AND X.TYP_KWITU IS NOT DISTINCT FROM :T;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, TYP_KWITU, MAX_NBR_KWITU)
            VALUES (1, :R, :K, :M, :D, :T, :N);
    END
    DELETE FROM NUMERACJA_KWITOW X WHERE X.ID_LICENCJA = 0;

    FOR SELECT IIF(COALESCE(W.ID_FIRMA_LICENCJA, 0) = 0, 1, W.ID_FIRMA_LICENCJA),
               CAST(RIGHT(W.NR_WAZENIA, 4) AS INTEGER), MAX(W.ID)
          FROM WAZENIA W
         WHERE W.NR_WAZENIA SIMILAR TO '[0-9]+/[0-9]{4}' AND W.NR_WAZENIA STARTING WITH W.ID || '/'
         GROUP BY 1, 2
          INTO :L, :R, :N
    DO
    BEGIN
        UPDATE NUMERACJA_KWITOW X SET X.MAX_NBR_KWITU = MAXVALUE(X.MAX_NBR_KWITU, :N)
         WHERE X.ID_LICENCJA = :L AND X.ROK = :R AND X.ID_KLIENT IS NULL AND X.MIESIAC IS NULL
           AND X.DZIEN IS NULL AND X.TYP_KWITU IS NULL;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, MAX_NBR_KWITU) VALUES (:L, :R, :N);
    END
END^

SET TERM ; ^
