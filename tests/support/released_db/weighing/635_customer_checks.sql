-- The customers of a comma-separated id list ("5,17"), for the checks before a
-- weighing (blocked customers, customers without a statement on file). Ids that
-- are not numbers or name no customer give no row.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE PR_CUSTOMER_POBIERZ_BY_ID (
    INPUT_IDS VARCHAR(8000))
RETURNS (
    ID_CUSTOMER  INTEGER,
    NAZWA_FIRMY  VARCHAR(255),
    ZABLOKOWANY  SMALLINT,
    OSWIADCZENIE SMALLINT)
AS
    DECLARE VARIABLE REST VARCHAR(8001);
    DECLARE VARIABLE PART VARCHAR(20);
    DECLARE VARIABLE P INTEGER;
BEGIN
    REST = COALESCE(INPUT_IDS, '') || ',';
    WHILE (CHAR_LENGTH(REST) > 0) DO
    BEGIN
        P = POSITION(',' IN REST);
        PART = TRIM(SUBSTRING(REST FROM 1 FOR P - 1));
        REST = SUBSTRING(REST FROM P + 1);
        IF (PART SIMILAR TO '[0-9]{1,9}') THEN
            FOR SELECT K.ID, K.NAZWA_FIRMY, K.ZABLOKOWANY, K.OSWIADCZENIE
                  FROM KLIENCI K
                 WHERE K.ID = CAST(:PART AS INTEGER)
                  INTO :ID_CUSTOMER, :NAZWA_FIRMY, :ZABLOKOWANY, :OSWIADCZENIE
            DO
                SUSPEND;
    END
END^

SET TERM ; ^
