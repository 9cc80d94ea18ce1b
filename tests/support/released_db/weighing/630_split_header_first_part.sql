-- The split header of a divided weighing names its first part as soon as that part is
-- stored, so that a part added at the exit can be completed from it.

SET TERM ^ ;

CREATE OR ALTER TRIGGER WAZENIA_PODZIAL_PIERWSZY FOR WAZENIA
ACTIVE AFTER INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID_PODZIAL_WAZENIA IS NOT NULL) THEN
        UPDATE PODZIAL_WAZENIA P SET ID_WAZENIA = NEW.ID
         WHERE P.ID = NEW.ID_PODZIAL_WAZENIA AND P.ID_WAZENIA IS NULL;
END^

SET TERM ; ^
