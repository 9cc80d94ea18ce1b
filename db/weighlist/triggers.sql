-- The current definition of every trigger that belongs to this folder, one each.
-- Applied after the numbered steps on every set-up and upgrade that runs a step or
-- finds these files changed (db/README.md); change the object here, never in a step.

SET TERM ^ ;

CREATE OR ALTER TRIGGER WAZENIA_TYP_WAGI FOR WAZENIA
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (NEW.RODZAJ_WAGI = 'L') THEN
        NEW.TYP_WAGI = 2;
    ELSE IF (NEW.RODZAJ_WAGI = 'B') THEN
        NEW.TYP_WAGI = 3;
END^

SET TERM ; ^
