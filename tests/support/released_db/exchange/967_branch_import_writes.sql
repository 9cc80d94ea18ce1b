-- The branch import writes only what changes.
--
-- A link that already names the station's own record is left as it stands: a weighing
-- pointing at a customer or dictionary record met before no longer rewrites that
-- record's link with the same values on every row, nor does a weighing brought again
-- rewrite its own link.
--
-- The plain index on the trailer number goes: the weighing list searches trailers by
-- their upper-cased beginning (IX_WAZENIA_NACZEPA_UP), and no statement looks a weighing
-- up or orders weighings by the stored trailer text alone, so the index only cost a
-- page write on every weighing stored.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_IMPORT_POWIAZ (
    ID_ODDZIAL  INTEGER,
    TABELA      VARCHAR(31),
    ID_ZRODLOWE INTEGER,
    ID_WLASNE   INTEGER)
AS
BEGIN
    IF (ID_ODDZIAL IS NOT NULL AND ID_ZRODLOWE IS NOT NULL AND ID_WLASNE IS NOT NULL) THEN
        IF (NOT EXISTS (SELECT 1 FROM IMPORT_POWIAZANIA P
                         WHERE P.ID_ODDZIAL = :ID_ODDZIAL AND P.TABELA = :TABELA
                           AND P.ID_ZRODLOWE = :ID_ZRODLOWE AND P.ID_WLASNE = :ID_WLASNE)) THEN
            UPDATE OR INSERT INTO IMPORT_POWIAZANIA (ID_ODDZIAL, TABELA, ID_ZRODLOWE, ID_WLASNE)
            VALUES (:ID_ODDZIAL, :TABELA, :ID_ZRODLOWE, :ID_WLASNE)
            MATCHING (ID_ODDZIAL, TABELA, ID_ZRODLOWE);
END^

SET TERM ; ^

DROP INDEX IX_WAZENIA_NACZEPA;
