-- A contract's weighing type: NULL takes weighings of every type, any other value only
-- weighings of that type (0 is the intake, PRZYJĘCIE, as on the weighings). Until now 0
-- stood both for "every type" and, since the types are numbered from 0, for the
-- intake, so a contract for intakes priced and counted issues too.
--
-- The stored rows that mean "every type" become NULL:
--  - a waste decision has no type of its own (every weighing counts): its 0 is NULL;
--  - a customer contract last stored before the weighing types were numbered from 0
--    held 0 for "every type" or 1 for the intake, and the renumbering made both 0.
--    The contract window of that time offered the intake alone (its choice of the
--    types 0 and 1 found only type 1), so a contract stored through it holds the
--    intake and keeps it; the window stored 0 only when it had nothing to offer, with
--    the intake type switched off, and then such a 0 is "every type";
--  - a contract stored since then holds the type chosen in the window: 0 is the intake.
-- A row without a type given is "every type" from now on (no default of 0).

ALTER TABLE UMOWY ALTER COLUMN TYP_WAZENIA DROP DEFAULT;

SET TERM ^ ;

EXECUTE BLOCK
AS
    DECLARE RENUMBERED TIMESTAMP;
    DECLARE INTAKE_ON SMALLINT;
BEGIN
    UPDATE UMOWY U SET U.TYP_WAZENIA = NULL WHERE U.TYP_UMOWY <> 0 AND U.TYP_WAZENIA = 0;
    RENUMBERED = NULL;
    SELECT H.APPLIED_AT FROM VYK_SCHEMA_HISTORY H
     WHERE H.SCRIPT_NAME = 'weighing/974_weighing_types_from_zero.sql'
      INTO :RENUMBERED;
    INTAKE_ON = 0;
    SELECT IIF(COALESCE(T.AKTYWNY, 1) > 0, 1, 0) FROM TYPY_WAZEN T WHERE T.ID = 0 INTO :INTAKE_ON;
    IF (:INTAKE_ON = 0) THEN
        UPDATE UMOWY U SET U.TYP_WAZENIA = NULL
         WHERE U.TYP_UMOWY = 0 AND U.TYP_WAZENIA = 0
           AND (:RENUMBERED IS NULL OR U.DATA_EDYCJI IS NULL OR U.DATA_EDYCJI < :RENUMBERED);
END^

SET TERM ; ^
