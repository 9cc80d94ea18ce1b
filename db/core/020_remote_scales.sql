-- Remote-scale servers: stations that serve one of their scales' readings to other
-- stations over the remote-scale link. One server per scale and station; names and
-- ports are unique across the database.

CREATE GENERATOR GEN_SERWER_WAGA_ID;

CREATE TABLE SERWER_WAGA (
    ID                INTEGER NOT NULL,
    NAZWA             VARCHAR(30) NOT NULL,
    NR_WAGI           INTEGER NOT NULL,
    NAZWA_STANOWISKA  VARCHAR(255) NOT NULL,
    NR_PORTU          INTEGER NOT NULL,
    DATA_MODYFIKACJI  TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_SERWER_WAGA PRIMARY KEY (ID)
);
