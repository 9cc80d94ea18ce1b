-- Stations that show a remote scale (clients) register their address under the
-- server record they listen to and refresh it every ten seconds; the serving
-- station reads the clients that refreshed recently and sends them its readings.

CREATE GENERATOR GEN_SERWER_WAGA_KLIENT_ID;

CREATE TABLE SERWER_WAGA_KLIENT (
    ID                INTEGER NOT NULL,
    ID_SERWER         INTEGER NOT NULL,
    IP                VARCHAR(45) NOT NULL,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_SERWER_WAGA_KLIENT PRIMARY KEY (ID),
    CONSTRAINT FK_SERWER_WAGA_KLIENT FOREIGN KEY (ID_SERWER) REFERENCES SERWER_WAGA (ID) ON DELETE CASCADE,
    CONSTRAINT UQ_SERWER_WAGA_KLIENT UNIQUE (ID_SERWER, IP)
);

SET TERM ^ ;

-- Records (or refreshes) the client's address under the server record ID and
-- returns the port the client listens on: the server's port, 0 when there is no
-- such server.
CREATE OR ALTER PROCEDURE PROC_UPDATE_IP (
    ID INTEGER,
    IP VARCHAR(45))
RETURNS (
    PORT_NBR INTEGER)
AS
BEGIN
    PORT_NBR = 0;
    IF (NOT EXISTS(SELECT 1 FROM SERWER_WAGA S WHERE S.ID = :ID)) THEN
        EXIT;
    SELECT S.NR_PORTU FROM SERWER_WAGA S WHERE S.ID = :ID INTO :PORT_NBR;
    UPDATE SERWER_WAGA_KLIENT K SET K.DATA_MODYFIKACJI = CURRENT_TIMESTAMP
     WHERE K.ID_SERWER = :ID AND K.IP = :IP;
    IF (ROW_COUNT = 0) THEN
        INSERT INTO SERWER_WAGA_KLIENT (ID, ID_SERWER, IP, DATA_MODYFIKACJI)
        VALUES (NEXT VALUE FOR GEN_SERWER_WAGA_KLIENT_ID, :ID, :IP, CURRENT_TIMESTAMP);
END^

-- The clients of the servers of one station's scale (by its index 0..4), oldest
-- registration first, each with the database's current time to judge its age by.
CREATE OR ALTER PROCEDURE PR_GET_CLIENTS (
    NAZWA_STANOWISKA  VARCHAR(255),
    NR_WAGI           INTEGER)
RETURNS (
    ID_SERWER         INTEGER,
    NAZWA             VARCHAR(30),
    NR_PORTU          INTEGER,
    IP                VARCHAR(45),
    DATA_MODYFIKACJI  TIMESTAMP,
    DATA_BIEZACA      TIMESTAMP)
AS
BEGIN
    DATA_BIEZACA = CURRENT_TIMESTAMP;
    FOR SELECT S.ID, S.NAZWA, S.NR_PORTU, K.IP, K.DATA_MODYFIKACJI
          FROM SERWER_WAGA S
          JOIN SERWER_WAGA_KLIENT K ON K.ID_SERWER = S.ID
         WHERE S.NAZWA_STANOWISKA = :NAZWA_STANOWISKA AND S.NR_WAGI = :NR_WAGI
         ORDER BY K.ID
          INTO :ID_SERWER, :NAZWA, :NR_PORTU, :IP, :DATA_MODYFIKACJI
    DO
        SUSPEND;
END^

SET TERM ; ^
