-- The queue of automatic e-mails (kind 1: an LCD terminal's printer is out of
-- paper). A message is due while it is not sent. A notice queued again for the
-- same kind and recipients is not stored twice: not while one is still waiting,
-- nor within the repeat interval (minutes) after one was sent.

CREATE GENERATOR GEN_EMAIL_ID;

CREATE TABLE EMAIL (
    ID               INTEGER NOT NULL PRIMARY KEY,
    TYP              INTEGER NOT NULL,
    TEMAT            VARCHAR(255),
    TRESC            VARCHAR(4000),
    ODBIORCA         VARCHAR(1000),
    DATA_DODANIA     TIMESTAMP DEFAULT CURRENT_TIMESTAMP NOT NULL,
    DATA_DO_WYSLANIA TIMESTAMP,
    DATA_WYSLANIA    TIMESTAMP,
    WYSLANO          SMALLINT DEFAULT 0 NOT NULL,
    INTERWAL_MIN     INTEGER DEFAULT 0 NOT NULL,
    ID_USER          INTEGER
);
CREATE INDEX EMAIL_DUE ON EMAIL (WYSLANO, TYP);

SET TERM ^ ;

-- ID 0: queues a new message (NEW_ID its id, or 0 when the same notice is already
-- waiting or was sent within its interval). ID above 0 with WYSLANO 1: marks that
-- message sent now (NEW_ID the id).
CREATE OR ALTER PROCEDURE EMAIL_INSERT_UPDATE (
    ID INTEGER,
    TYP INTEGER,
    TEMAT VARCHAR(255),
    TRESC VARCHAR(4000),
    ODBIORCA VARCHAR(1000),
    DATA_DO_WYSLANIA TIMESTAMP,
    WYSLANO SMALLINT,
    INTERWAL_MIN INTEGER,
    ID_USER INTEGER)
RETURNS (NEW_ID INTEGER)
AS
BEGIN
    NEW_ID = 0;
    IF (ID IS NULL OR ID = 0) THEN
    BEGIN
        IF (EXISTS (SELECT 1 FROM EMAIL E
                     WHERE E.TYP = :TYP AND E.ODBIORCA = :ODBIORCA
                       AND (E.WYSLANO = 0
                            OR E.DATA_WYSLANIA > DATEADD(-COALESCE(:INTERWAL_MIN, 0) MINUTE TO CURRENT_TIMESTAMP)))) THEN
            EXIT;
        NEW_ID = GEN_ID(GEN_EMAIL_ID, 1);
        INSERT INTO EMAIL (ID, TYP, TEMAT, TRESC, ODBIORCA, DATA_DO_WYSLANIA, WYSLANO, INTERWAL_MIN, ID_USER)
        VALUES (:NEW_ID, :TYP, :TEMAT, :TRESC, :ODBIORCA, :DATA_DO_WYSLANIA, COALESCE(:WYSLANO, 0),
                COALESCE(:INTERWAL_MIN, 0), :ID_USER);
    END
    ELSE IF (WYSLANO = 1) THEN
    BEGIN
        UPDATE EMAIL E SET E.WYSLANO = 1, E.DATA_WYSLANIA = CURRENT_TIMESTAMP WHERE E.ID = :ID;
        IF (ROW_COUNT > 0) THEN
            NEW_ID = ID;
    END
END^

-- DO_WYSLANIA 1: the messages due for sending (of kind TYP_IN, or of every kind
-- for 0), oldest first; else the message ID_IN.
CREATE OR ALTER PROCEDURE EMAIL_SELECT (
    ID_IN INTEGER,
    TYP_IN INTEGER,
    DO_WYSLANIA SMALLINT)
RETURNS (ID INTEGER, TYP INTEGER, ODBIORCA VARCHAR(1000), TEMAT VARCHAR(255), TRESC VARCHAR(4000),
         WYSLANO SMALLINT)
AS
BEGIN
    FOR SELECT E.ID, E.TYP, E.ODBIORCA, E.TEMAT, E.TRESC, E.WYSLANO
          FROM EMAIL E
         WHERE (:DO_WYSLANIA = 1 AND E.WYSLANO = 0 AND (:TYP_IN = 0 OR E.TYP = :TYP_IN)
                AND (E.DATA_DO_WYSLANIA IS NULL OR E.DATA_DO_WYSLANIA <= CURRENT_TIMESTAMP))
            OR (:DO_WYSLANIA <> 1 AND E.ID = :ID_IN)
         ORDER BY E.ID
          INTO :ID, :TYP, :ODBIORCA, :TEMAT, :TRESC, :WYSLANO
    DO
        SUSPEND;
END^

SET TERM ; ^
