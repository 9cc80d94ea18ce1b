-- The event log: who did what at which station. Rows are only ever added.
-- TYP is the event category the program writes, RODZAJ its severity (1 success,
-- 2 failed login, 3 application error). ID_WAZENIA is filled for weighing edits
-- (category 4, whose details are the weighing id).

CREATE GENERATOR GEN_LOGS_ID;

CREATE TABLE LOGS (
    ID             INTEGER NOT NULL,
    DATA           TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    TYP            SMALLINT,
    RODZAJ         SMALLINT,
    LOG_1          VARCHAR(255),
    LOG_2          VARCHAR(255),
    ID_UZYTKOWNIK  INTEGER,
    UZYTKOWNIK     VARCHAR(255),
    KOMPUTER       VARCHAR(255),
    ID_WAZENIA     INTEGER,
    ID_WAGI        INTEGER,
    CONSTRAINT PK_LOGS PRIMARY KEY (ID)
);

CREATE DESCENDING INDEX IX_LOGS_DATA ON LOGS (DATA);

SET TERM ^ ;

-- ID_LOG 0 adds a row; another ID replaces the texts of that row (and its time when
-- UPDATE_DATE is 1).
CREATE OR ALTER PROCEDURE LOGS_INSERT (
    ID_LOG         INTEGER,
    UPDATE_DATE    SMALLINT,
    TYP            SMALLINT,
    RODZAJ         SMALLINT,
    LOG_1          VARCHAR(255),
    LOG_2          VARCHAR(255),
    ID_UZYTKOWNIK  INTEGER,
    UZYTKOWNIK     VARCHAR(255),
    KOMPUTER       VARCHAR(255))
RETURNS (
    NEW_ID INTEGER)
AS
DECLARE VARIABLE WGT INTEGER;
BEGIN
    WGT = NULL;
    IF (TYP = 4 AND LOG_2 SIMILAR TO '[0-9]{1,9}') THEN
        WGT = CAST(LOG_2 AS INTEGER);
    IF (COALESCE(ID_LOG, 0) > 0) THEN
    BEGIN
        UPDATE LOGS L
           SET L.TYP = :TYP, L.RODZAJ = :RODZAJ, L.LOG_1 = :LOG_1, L.LOG_2 = :LOG_2,
               L.ID_UZYTKOWNIK = :ID_UZYTKOWNIK, L.UZYTKOWNIK = :UZYTKOWNIK,
               L.KOMPUTER = :KOMPUTER, L.ID_WAZENIA = :WGT,
               L.DATA = IIF(:UPDATE_DATE = 1, CURRENT_TIMESTAMP, L.DATA)
         WHERE L.ID = :ID_LOG;
        NEW_ID = IIF(ROW_COUNT > 0, ID_LOG, 0);
    END
    ELSE
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_LOGS_ID;
        INSERT INTO LOGS (ID, TYP, RODZAJ, LOG_1, LOG_2, ID_UZYTKOWNIK, UZYTKOWNIK, KOMPUTER, ID_WAZENIA)
        VALUES (:NEW_ID, :TYP, :RODZAJ, :LOG_1, :LOG_2, :ID_UZYTKOWNIK, :UZYTKOWNIK, :KOMPUTER, :WGT);
    END
END^

-- The event list. The TYP column shown is the kind of the message: 0 information,
-- 1 confirmation (changes of stored weighings), 2 warning (failed logins), 3 error
-- (application errors). NULL dates leave that end of the range open; TEKST (the
-- list's search text, upper case) is looked for in the text and the details; TYP_IN
-- -1 (or NULL) lists every kind. Newest first.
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
BEGIN
    TEKST = UPPER(TRIM(COALESCE(TEKST, '')));
    FOR SELECT L.ID, L.DATA, L.TYP, L.RODZAJ, L.LOG_1, L.LOG_2, L.UZYTKOWNIK, L.ID_UZYTKOWNIK,
               L.KOMPUTER, L.ID_WAZENIA, L.ID_WAGI
          FROM LOGS L
         WHERE (:DATA_OD IS NULL OR L.DATA >= :DATA_OD)
           AND (:DATA_DO IS NULL OR L.DATA <= :DATA_DO)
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
