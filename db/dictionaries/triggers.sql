-- The current definition of every trigger that belongs to this folder, one each.
-- Applied after the numbered steps on every set-up and upgrade that runs a step or
-- finds these files changed (db/README.md); change the object here, never in a step.

SET TERM ^ ;

-- The searchable text of a customer: name, code, tax number, address and postcode with
-- town, upper-cased, the first 150 characters; none for a deleted customer.
CREATE OR ALTER TRIGGER TR_KLIENCI_SZUKAJ FOR KLIENCI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (DELETING OR NEW.USUNIETY <> 0) THEN
        DELETE FROM KLIENCI_SZUKAJ S WHERE S.ID = OLD.ID;
    ELSE
        UPDATE OR INSERT INTO KLIENCI_SZUKAJ (ID, TEKST)
        VALUES (NEW.ID, CAST(LEFT(UPPER(COALESCE(NEW.NAZWA_FIRMY, '') || '|' || COALESCE(NEW.KOD, '') || '|'
                                        || COALESCE(NEW.NIP_NR_DOWODU, '') || '|' || COALESCE(NEW.ADRES, '') || '|'
                                        || COALESCE(NEW.KOD_POCZTOWY, '')), 150)
                             AS VARCHAR(600) CHARACTER SET OCTETS))
        MATCHING (ID);
END^

SET TERM ; ^
