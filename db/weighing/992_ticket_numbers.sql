-- Weighing-ticket numbers from the enterprises' counters, by the numbering format
-- all stations share (KONFIGURACJA FORMAT_NUM) and given at the first weighing or at
-- the completing one (TICKET_NUM_ON_FIRST). A number is taken in the transaction that
-- stores the weighing: the counter row stays locked until it ends, so two stations
-- never take one number, and a store that is rolled back gives its number back.
-- Numbers stored before stay as they are.

-- Counters kept per weighing type (the type as stored on the weighing); NULL where
-- the type takes no part in the counter's key.
ALTER TABLE NUMERACJA_KWITOW ADD TYP_KWITU INTEGER;

-- One row per counter key: rows that a race may have doubled keep the highest count.
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE L INTEGER;
    DECLARE R INTEGER;
    DECLARE K INTEGER;
    DECLARE M INTEGER;
    DECLARE D INTEGER;
    DECLARE N INTEGER;
BEGIN
    FOR SELECT ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, MAX(MAX_NBR_KWITU)
          FROM NUMERACJA_KWITOW
         GROUP BY ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN
        HAVING COUNT(*) > 1
          INTO :L, :R, :K, :M, :D, :N DO
    BEGIN
        DELETE FROM NUMERACJA_KWITOW X
         WHERE X.ID_LICENCJA = :L AND X.ROK = :R AND X.ID_KLIENT IS NOT DISTINCT FROM :K
           AND X.MIESIAC IS NOT DISTINCT FROM :M AND X.DZIEN IS NOT DISTINCT FROM :D;
        INSERT INTO NUMERACJA_KWITOW (ID_LICENCJA, ROK, ID_KLIENT, MIESIAC, DZIEN, MAX_NBR_KWITU)
        VALUES (:L, :R, :K, :M, :D, :N);
    END
END^
SET TERM ; ^

CREATE UNIQUE INDEX UX_NUMERACJA_KWITOW_KLUCZ ON NUMERACJA_KWITOW COMPUTED BY (
    ID_LICENCJA || '|' || ROK || '|' || COALESCE(ID_KLIENT, -1) || '|' || COALESCE(MIESIAC, -1) || '|' ||
    COALESCE(DZIEN, -1) || '|' || COALESCE(TYP_KWITU, -1));
