-- The list a weighing appears on follows the kind of scale it was made on: pallet
-- ("L") and belt ("B") weighings are stored by the same registration procedures as
-- vehicle weighings, which leave TYP_WAGI at its default, so the row takes its list
-- from its scale-kind letter.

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
