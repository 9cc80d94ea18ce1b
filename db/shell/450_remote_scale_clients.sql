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
