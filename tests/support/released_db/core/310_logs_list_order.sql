-- The event list newest first without sorting the table: one descending index in the
-- list's own order (DATA DESC, ID DESC), which the list walks from its upper date
-- bound and leaves after the first page. It serves everything the date index did.
-- The date range is written as index bounds; kind and search text are tested row by
-- row while walking.

DROP INDEX IX_LOGS_DATA;

CREATE DESCENDING INDEX IX_LOGS_DATA_ID ON LOGS (DATA, ID);

SET TERM ^ ;

CREATE OR ALTER PROCEDURE LOGS_WAZENIA_SELECT (
    DATA_OD  TIMESTAMP,
    DATA_DO  TIMESTAMP,
    TEKST    VARCHAR(1020),
    TYP_IN   INTEGER)
RETURNS (
    ID             INTEGER,
    DATA           TIMESTAMP,
    TYP            INTEGER,
    INFO           VARCHAR(400),
    SZCZEGOLY      VARCHAR(1020),
    ID_UZYTKOWNIK  INTEGER,
    KOMPUTER       VARCHAR(1020),
    ID_WAZENIA     INTEGER,
    ID_WAGI        INTEGER,
    NAZWA_WAGI     VARCHAR(100))
AS
DECLARE VARIABLE RODZAJ SMALLINT;
DECLARE VARIABLE KAT SMALLINT;
DECLARE VARIABLE WHO VARCHAR(255);
DECLARE VARIABLE T1 VARCHAR(255);
DECLARE VARIABLE T2 VARCHAR(255);
DECLARE VARIABLE FROM_DATE TIMESTAMP;
DECLARE VARIABLE TO_DATE TIMESTAMP;
BEGIN
    TEKST = UPPER(TRIM(COALESCE(TEKST, '')));
    FROM_DATE = COALESCE(DATA_OD, TIMESTAMP '0001-01-01 00:00:00');
    TO_DATE = COALESCE(DATA_DO, TIMESTAMP '9999-12-31 23:59:59.9999');
    FOR SELECT L.ID, L.DATA, L.TYP, L.RODZAJ, L.LOG_1, L.LOG_2, L.UZYTKOWNIK, L.ID_UZYTKOWNIK,
               L.KOMPUTER, L.ID_WAZENIA, L.ID_WAGI
          FROM LOGS L
         WHERE L.DATA >= :FROM_DATE AND L.DATA <= :TO_DATE
         ORDER BY L.DATA DESC, L.ID DESC
          INTO :ID, :DATA, :KAT, :RODZAJ, :T1, :T2, :WHO, :ID_UZYTKOWNIK,
               :KOMPUTER, :ID_WAZENIA, :ID_WAGI
    DO
    BEGIN
        TYP = CASE
                WHEN RODZAJ = 3 THEN 3
                WHEN RODZAJ = 2 THEN 2
                WHEN KAT = 4 THEN 1
                ELSE 0
              END;
        IF ((COALESCE(TYP_IN, -1) < 0 OR TYP = TYP_IN)
            AND (TEKST = '' OR UPPER(COALESCE(T1, '') || ' ' || COALESCE(T2, '') || ' ' || COALESCE(WHO, ''))
                               CONTAINING TEKST)) THEN
        BEGIN
            INFO = T1;
            SZCZEGOLY = IIF(COALESCE(WHO, '') = '', T2, COALESCE(T2, '') || ' (' || WHO || ')');
            NAZWA_WAGI = NULL;
            SUSPEND;
        END
    END
END^

SET TERM ; ^
