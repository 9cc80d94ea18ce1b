-- The grain analysers of the site, shared by all its stations: an analyser that
-- writes result files into a folder (RODZAJ 0) or an analyser data server over
-- TCP (RODZAJ 1). Whether a station uses one is kept in that station's own file;
-- the order of the analysers (KOLEJNOSC) is the order of their settings tabs. A
-- deleted analyser stays as a row marked USUNIETY and is no longer listed.

CREATE GENERATOR GEN_ANALIZATORY_ID;

CREATE TABLE ANALIZATORY (
    ID                INTEGER NOT NULL,
    NAZWA             VARCHAR(150),
    RODZAJ            SMALLINT DEFAULT 0 NOT NULL,
    FOLDER            VARCHAR(1000),
    FSA_IP            VARCHAR(25),
    FSA_PORT          VARCHAR(25),
    KOLEJNOSC         INTEGER DEFAULT 0 NOT NULL,
    ID_USER           INTEGER,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    USUNIETY          SMALLINT DEFAULT 0 NOT NULL,
    CONSTRAINT PK_ANALIZATORY PRIMARY KEY (ID)
);

CREATE EXCEPTION EX_ANALIZATOR_BRAK 'The grain analyser does not exist';

SET TERM ^ ;

-- The analysers (ID_IN 0: all of them, else the one with that id) in their order.
CREATE OR ALTER PROCEDURE ANALIZATORY_SELECT (
    ID_IN INTEGER)
RETURNS (
    ID         INTEGER,
    NAZWA      VARCHAR(150),
    RODZAJ     SMALLINT,
    FOLDER     VARCHAR(1000),
    FSA_IP     VARCHAR(25),
    FSA_PORT   VARCHAR(25),
    KOLEJNOSC  INTEGER)
AS
BEGIN
    FOR SELECT A.ID, A.NAZWA, A.RODZAJ, A.FOLDER, A.FSA_IP, A.FSA_PORT, A.KOLEJNOSC
          FROM ANALIZATORY A
         WHERE A.USUNIETY = 0 AND (COALESCE(:ID_IN, 0) = 0 OR A.ID = :ID_IN)
         ORDER BY A.KOLEJNOSC, A.ID
          INTO :ID, :NAZWA, :RODZAJ, :FOLDER, :FSA_IP, :FSA_PORT, :KOLEJNOSC
    DO
        SUSPEND;
END^

-- Stores one analyser: a new row for ID 0, else the row with that id (also to mark
-- it deleted). An id that names no row is refused, so that an analyser another
-- station removed meanwhile is not stored as a half-empty row.
CREATE OR ALTER PROCEDURE ANALIZATORY_INSERT_UPDATE (
    ID         INTEGER,
    NAZWA      VARCHAR(150),
    RODZAJ     SMALLINT,
    FOLDER     VARCHAR(1000),
    FSA_IP     VARCHAR(25),
    FSA_PORT   VARCHAR(25),
    KOLEJNOSC  INTEGER,
    ID_USER    INTEGER,
    USUNIETY   SMALLINT)
RETURNS (
    NEW_ID INTEGER)
AS
BEGIN
    IF (COALESCE(ID, 0) <= 0) THEN
    BEGIN
        NEW_ID = NEXT VALUE FOR GEN_ANALIZATORY_ID;
        INSERT INTO ANALIZATORY (ID, NAZWA, RODZAJ, FOLDER, FSA_IP, FSA_PORT, KOLEJNOSC, ID_USER, USUNIETY)
        VALUES (:NEW_ID, :NAZWA, COALESCE(:RODZAJ, 0), :FOLDER, :FSA_IP, :FSA_PORT, COALESCE(:KOLEJNOSC, 0),
                :ID_USER, COALESCE(:USUNIETY, 0));
        EXIT;
    END
    UPDATE ANALIZATORY A
       SET A.NAZWA = :NAZWA, A.RODZAJ = COALESCE(:RODZAJ, 0), A.FOLDER = :FOLDER, A.FSA_IP = :FSA_IP,
           A.FSA_PORT = :FSA_PORT, A.KOLEJNOSC = COALESCE(:KOLEJNOSC, 0), A.ID_USER = :ID_USER,
           A.USUNIETY = COALESCE(:USUNIETY, 0), A.DATA_MODYFIKACJI = CURRENT_TIMESTAMP
     WHERE A.ID = :ID;
    IF (ROW_COUNT = 0) THEN
        EXCEPTION EX_ANALIZATOR_BRAK;
    NEW_ID = ID;
END^

SET TERM ; ^
